#!/usr/bin/env bash
# window_pace.sh <yearling> <content dir>: the pace button under real keys in the window under Xvfb. On
# level 2 (a gallop) Shift walks and the button then offers "Gallop", and Shift gallops again; on the
# tutorial (a trot) Shift walks once, the button greys to "Walking" and a second Shift changes nothing; E
# does not end the tutorial before the step that asks for the power, and a click on the greyed button is no
# press either.
set -uo pipefail
yearling=$1
content=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/in_xvfb.sh" "$@"
source "$here/lib/window_driver.sh"

run=/Canvas/GameplayButtons/RunBtn
shift_key() {
    xdotool key --window "$wid" Shift_L
    ask "frames 2"
}
open_level() {
    ask "setpref CurrentLevel int $1"
    ask "load 1"
    ask "frames 2"
    ask "press /Canvas/Intro/OkBtn"
    ask "press /Canvas/ObjectiveDialog/Panel/OkBtn"
    ask "frames 2"
}

start_game "$work/profile"
ask "ads interstitial off"
open_level 2
ask "get $run/Label"
expect_field text '"Walk"'
shift_key
ask "get AnimalLocomotion.speedIndex"
expect_json 1
ask "get $run/Label"
expect_field text '"Gallop"'
shift_key
ask "get AnimalLocomotion.speedIndex"
expect_json 5
ask "get $run/Gait"
expect_field text '"now galloping"'

open_level 1
ask "get $run/Gait"
expect_field text '"now trotting"'
xdotool key --window "$wid" e
ask "frames 5"
ask "get /Canvas/Tutorial/PowerBtn"
expect_field active false
shift_key
ask "get AnimalLocomotion.speedIndex"
expect_json 1
ask "get $run/Label"
expect_field text '"Walking"'
ask "get $run"
expect_field interactable false
shift_key
click_node $run
ask "frames 2"
ask "get AnimalLocomotion.speedIndex"
expect_json 1
ask "wait 3.5"
ask "get GameplayHandlerScript.CompleteDialog"
expect_field active false

stop_game 0
[ $failed -eq 0 ] && echo "window pace: passed"
exit $failed
