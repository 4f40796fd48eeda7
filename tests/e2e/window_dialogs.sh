#!/usr/bin/env bash
# window_dialogs.sh <yearling> <content dir>: in the real window under Xvfb, keys and clicks act only on
# the topmost dialog. Enter over the open quest board does not press the menu's Play beneath it; an ad card
# is drawn over the game (the picture changes where it sits), takes the clicks while it is up and closes
# with Escape once its wait is over; the help holds the game still and gives the clock back when closed.
set -uo pipefail
yearling=$1
content=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/in_xvfb.sh" "$@"
source "$here/lib/window_driver.sh"
pictures="$here/lib/pictures.py"

start_game "$work/profile"
ask "frames 5"

# Enter with the quest board open: the board is the topmost dialog, Play lies beneath it.
ask "press /Canvas/MainMenu/QuestsBtn"
ask "frames 2"
xdotool key --window "$wid" Return
ask "frames 5"
ask "get MainMenuScript.LevelSelection"
expect_field activeInHierarchy false
ask "get /Canvas/QuestBoard/Panel"
expect_field activeInHierarchy true
xdotool key --window "$wid" Escape
poll "get /Canvas/QuestBoard/Panel" activeInHierarchy false 10 || fail "Escape did not close the quest board"
xdotool key --window "$wid" Return
poll "get MainMenuScript.LevelSelection" activeInHierarchy true 10 || fail "Enter did not press Play once the board was closed"
ask "press /Canvas/LevelSelection/BackBtn"
ask "frames 2"

# An interstitial card over the care scene.
ask "screenshot $work/before.png"
ask "frames 2"
ask "call MainMenuScript.AdCall"
ask "frames 5"
ask "screenshot $work/card.png"
ask "frames 2"
python3 "$pictures" differ "$work/before.png" "$work/card.png" 0.3 0.4 0.7 0.6 || fail "no ad card was drawn"
click_node /Canvas/MainMenu/PlayBtn
ask "get MainMenuScript.LevelSelection"
expect_field activeInHierarchy false
ask "wait 5.5"
xdotool key --window "$wid" Escape
ask "frames 5"
ask "ads shown"
ask "frames 2"
ask "screenshot $work/after.png"
ask "frames 2"
python3 "$pictures" differ "$work/after.png" "$work/card.png" 0.3 0.4 0.7 0.6 || fail "the card stayed up after Escape"

# The help holds the game still.
ask "timescale"
expect_json 1.0
xdotool key --window "$wid" F1
ask "frames 3"
ask "timescale"
expect_json 0.0
xdotool key --window "$wid" F1
ask "frames 3"
ask "timescale"
expect_json 1.0

stop_game 0
exit $failed
