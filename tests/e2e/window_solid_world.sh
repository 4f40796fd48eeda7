#!/usr/bin/env bash
# window_solid_world.sh <yearling> <content dir>: in the real window under Xvfb, held keys run the horse into
# the world's solids. Level 1: W held from the start walks the foal up to the fence across its way, and it
# stays there. Level 2: S held for twelve seconds gallops the horse back toward the south edge of the meadow;
# the hedge and the wall over it hold it on the ground instead of letting it run off into the void. Level 10:
# W held before the race leaves the rival where it stands. The console (through the pipe) starts the levels
# and reads the positions; the keys are real key presses.
# SOLID_WORLD_SHOTS=<dir> keeps a screenshot of each stop there.
set -uo pipefail
yearling=$1
content=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/in_xvfb.sh" "$@"
source "$here/lib/window_driver.sh"

# where: the horse's world position from the console, in $x and $z (not in a subshell: ask counts replies).
where() {
    ask "get /Player"
    read -r x z < <(python3 -c 'import json, sys; p = json.loads(sys.argv[1])["position"]; print(p[0], p[2])' "$reply") ||
        fail "no position in: $reply"
}

# below <a> <b>: true when a < b.
below() { python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) < float(sys.argv[2]) else 1)' "$1" "$2"; }

# play_level <n>: opens level n from the console and closes its opening dialogs, so the run has begun.
play_level() {
    ask "setpref CurrentLevel int $1"
    ask "load 1"
    poll "get GameplayHandlerScript.curentLevel" . "$1" 30 || fail "level $1 did not load"
    if [ "$1" -le 5 ]; then
        poll "get GameplayHandlerScript.Intro" active true 10 || fail "level $1's intro did not show"
        ask "press /Canvas/Intro/OkBtn"
    fi
    poll "get GameplayHandlerScript.ObjectiveDialog" active true 10 || fail "level $1's objective did not show"
    ask "press /Canvas/ObjectiveDialog/Panel/OkBtn"
    poll "get GameplayHandlerScript.isGameStart" . true 10 || fail "level $1 did not start"
}

# hold <key> <seconds>: the key held down in the window for that long.
hold() {
    xdotool keydown --window "$wid" "$1"
    sleep "$2"
    xdotool keyup --window "$wid" "$1"
}

shot() {
    [ -n "${SOLID_WORLD_SHOTS:-}" ] || return 0
    mkdir -p "$SOLID_WORLD_SHOTS"
    ask "screenshot $SOLID_WORLD_SHOTS/$1.png"
}

start_game "$work/profile"
ask "frames 5"

# Level 1: the fence runs across the way at z -26, its near face at -26.1; the foal's box reaches 0.66
# ahead of its centre. From z -40 a trot covers the 13 units in about three seconds.
play_level 1
where
start_z=$z
hold w 5
where
shot fence
echo "level 1: W held 5 s from z $start_z, stopped at z $z"
below "$start_z" -39 || fail "level 1 did not start at its spawn: z $start_z"
below -28 "$z" || fail "held W did not bring the foal to the fence: z $z"
below "$z" -26.3 || fail "held W walked the foal through the fence: z $z"
# Still held there a second later.
hold w 1.5
where
below "$z" -26.3 || fail "the fence let the foal through on a second push: z $z"

# Level 2: the horse gallops (9 a second) back from z -36; the meadow ends at z -120, its hedge at -118.6.
play_level 2
hold s 12
where
shot edge
echo "level 2: S held 12 s, stopped at x $x, z $z"
below "$z" -110 || fail "twelve seconds of S did not bring the horse to the edge: at x $x, z $z"
below -120 "$z" || fail "the horse left the ground past the south edge: at x $x, z $z"
# Pushing on along the edge keeps it on the ground.
hold s 2
where
below -120 "$z" || fail "the horse got through the boundary: z $z"

# Level 10: the rival waits at its start for the race; W held meanwhile is the player's, not the rival's.
ask "setpref CurrentLevel int 10"
ask "load 1"
poll "get GameplayHandlerScript.curentLevel" . 10 30 || fail "level 10 did not load"
ask "get /Levels/Level10/Targets/AI"
rival_before=$(json_field "$reply" position)
hold w 2
ask "get /Levels/Level10/Targets/AI"
rival_after=$(json_field "$reply" position)
echo "level 10: the rival stood at $rival_before, after W held 2 s at $rival_after"
[ "$rival_before" = "$rival_after" ] || fail "held W moved the rival from $rival_before to $rival_after"

stop_game 0
[ $failed -eq 0 ] && echo "window solid world: passed"
exit $failed
