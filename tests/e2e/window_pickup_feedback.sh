#!/usr/bin/env bash
# window_pickup_feedback.sh <yearling> <content dir>: in the real window under Xvfb, what a pick-up shows. A
# level-4 spirit, see-through, is drawn where the sky lies behind it; picked, it bursts into a pop drawn there
# too, and a moment later the place shows sky again.
set -uo pipefail
yearling=$1
content=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/in_xvfb.sh" "$@"
source "$here/lib/window_driver.sh"
pictures="$here/lib/pictures.py"
ghost=/Levels/Level4/Targets/Spirits/Ghosts/Ghost1

start_game "$work/profile"
ask "setpref CurrentLevel int 4"
ask "load 1"
ask "frames 5"
ask "press /Canvas/Intro/OkBtn"
ask "frames 5"
ask "press /Canvas/ObjectiveDialog/Panel/OkBtn"
# The level opens out of black, two seconds of game time, however slowly the frames come.
poll "get /Canvas/BlackImg" active false 60 || fail "the opening fade did not clear"
# The camera low beside the spirit: the sky lies behind it.
ask "set OrbitCameraRig.target $ghost"
ask "set OrbitCameraRig.distance 6"
ask "set OrbitCameraRig.height 0.3"
ask "frames 30"
ask "screenpos $ghost"
box=$(python3 -c '
import json, sys
x, y = json.loads(sys.argv[1])
y -= 120  # the head and shoulders of the spirit, which its pop covers as it grows and rises
print(f"{(x - 40) / 1280:.4f} {(y - 40) / 720:.4f} {(x + 40) / 1280:.4f} {(y + 40) / 720:.4f}")' "$reply")
ask "screenshot $work/standing.png"
expect_raw ok

ask "timescale 0.2" # the pop lasts half a second of game time: slowed, one frame cannot leap past it
ask "touch /Player $ghost"
ask "press /Canvas/GameplayButtons/PickBtn"
# Held still while it is looked at: on a loaded machine the asks below can take longer than the slowed pop.
ask "timescale 0"
ask "get $ghost"
expect_field active false
ask "screenshot $work/pop.png"
ask "get /PickupFeedback/Pops/6"
expect_field name '"GhostPop"'
ask "timescale 1"
poll "get /PickupFeedback/Pops/6" . null 30 || fail "the pop did not go: $reply"
ask "screenshot $work/gone.png"

# shellcheck disable=SC2086
python3 "$pictures" differ "$work/standing.png" "$work/gone.png" $box ||
    fail "the see-through spirit is not drawn against the sky"
# shellcheck disable=SC2086
python3 "$pictures" differ "$work/pop.png" "$work/gone.png" $box || fail "the pick-up's pop is not drawn"
stop_game 0
[ $failed -eq 0 ] && echo "window pick-up feedback: passed"
exit $failed
