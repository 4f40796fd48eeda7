#!/usr/bin/env bash
# window_play.sh <yearling> <content dir>: the real window under Xvfb on a fresh profile. Real mouse clicks
# (xdotool) press the play button and level 1; the gameplay scene loads; clicks close the intro and the
# objective; held W walks the horse; a screenshot shows the 3D view and the HUD. The console is driven
# through a pipe all along, and once typed into its overlay (once the game says the overlay holds the
# keyboard). Also: `screenshot` refuses in a headless run, `--screenshot-after` saves a PNG and exits, and
# SIGTERM during a long `frames` saves and closes the window.
set -uo pipefail
yearling=$1
content=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/in_xvfb.sh" "$@"
source "$here/lib/window_driver.sh"

start_game "$work/profile"
ask scene
expect_field index 0
# The console overlay answers a typed line as the pipe does.
type_in_console "get /Canvas/MainMenu/PlayBtn"
expect_field interactable true

click_node /Canvas/MainMenu/PlayBtn
poll "get MainMenuScript.LevelSelection" activeInHierarchy true 10 || fail "the play click did not open level selection"
click_node /Canvas/LevelSelection/Level1
poll scene index 1 30 || fail "level 1's click did not load the gameplay scene"
ask "get GameplayHandlerScript.curentLevel"
expect_json 1

poll "get GameplayHandlerScript.Intro" active true 10 || fail "the intro did not show"
click_node /Canvas/Intro/OkBtn
poll "get GameplayHandlerScript.ObjectiveDialog" active true 10 || fail "the intro's OK click did nothing"
click_node /Canvas/ObjectiveDialog/Panel/OkBtn
poll "get GameplayHandlerScript.isGameStart" . true 10 || fail "the objective's OK click did not start the level"
ask "get GameplayHandlerScript.GameplayButtons"
expect_field active true

# The keyboard walks the horse: W held for a second moves it from the start.
ask "get /Player"
before=$reply
xdotool keydown --window "$wid" w
sleep 1.5
xdotool keyup --window "$wid" w
ask "get /Player"
moved=$(python3 -c '
import json, sys
a = json.loads(sys.argv[1])["position"]; b = json.loads(sys.argv[2])["position"]
print(sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5)' "$before" "$reply")
python3 -c "import sys; sys.exit(0 if float('$moved') > 0.3 else 1)" || fail "held W moved the horse only $moved units"

ask "screenshot $work/level.png"
expect_raw ok
check_picture "$work/level.png" hud || fail "the level's screenshot does not show both the 3D view and the HUD"
ask "screenshot $work/no/such/dir/x.png"
case $reply in "error: "*) ;; *) fail "a screenshot into a missing folder answered $reply" ;; esac
stop_game 1 # that failed line

# Headless runs have no window to take a picture of.
reply=$(echo "screenshot $work/headless.png" | "$yearling" --headless --content "$content" --profile "$work/p2" 2>/dev/null)
case $reply in "error: screenshot is window only"*) ;; *) fail "headless screenshot answered: $reply" ;; esac

# --screenshot-after: the care scene's frame 20, then the game exits by itself.
timeout 60 "$yearling" --content "$content" --profile "$work/p3" --screenshot-after 20 "$work/care.png" \
    </dev/null >/dev/null 2>"$work/care.err"
status=$?
[ $status -eq 0 ] || fail "--screenshot-after exited $status: $(tail -3 "$work/care.err")"
check_picture "$work/care.png" hud || fail "the care scene's screenshot is not the game"

# Within a second; a sanitized build's leak check at exit alone can take longer on a busy machine.
limit=1.0
[ -n "${ASAN_OPTIONS:-}" ] && limit=3.0
# SIGTERM in the middle of a long `frames`: the window saves what was written and exits at once.
rm -f "$work/in"
answers=0
start_game "$work/p4"
ask "setpref Marker int 9"
echo "frames 1000000" >&3
sleep 1
term_start=$(date +%s.%N)
kill -TERM "$game"
status=0
wait "$game" || status=$?
took=$(python3 -c "print(round($(date +%s.%N) - $term_start, 2))")
game=""
exec 3>&-
[ $status -eq 143 ] || fail "SIGTERM during frames in the window: exit status $status, expected 143"
python3 -c "import sys; sys.exit(0 if $took < $limit else 1)" || fail "the window took ${took}s to exit on SIGTERM"
saved=$(echo "pref Marker" | "$yearling" --headless --content "$content" --profile "$work/p4" 2>/dev/null)
[ "$saved" = 9 ] || fail "what was written before SIGTERM reads $saved"

[ $failed -eq 0 ] && echo "window play: passed"
exit $failed
