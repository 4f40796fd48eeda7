#!/usr/bin/env bash
# console_lockstep.sh <yearling> <content dir>: drives the console through a pipe one line at a time, as
# another program would: each reply must arrive before the next line is sent, with the pipe still open.
set -uo pipefail
yearling=$1
data="$(cd "$(dirname "$0")/../data/console" && pwd)"
failed=0
# A profile of its own: never the player's, and never locked by a test running beside it.
export XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

coproc GAME { "$yearling" --headless --content "$data" 2>/dev/null; }
to_game=${GAME[1]}
from_game=${GAME[0]}
game_pid=$GAME_PID # bash unsets GAME_PID once the game has ended, which may be before the wait below

# ask <line> <expected reply>: sends one line and waits (at most 10 s) for its one reply.
ask() {
    local reply
    printf '%s\n' "$1" >&"$to_game"
    if ! IFS= read -r -t 10 reply <&"$from_game"; then
        echo "no reply to '$1' within 10 s (replies held back until input ends?)"
        failed=1
        return 1
    fi
    if [ "$reply" != "$2" ]; then
        echo "to '$1': expected '$2', got '$reply'"
        failed=1
    fi
}

ask "scene" '{"index":0,"name":"Start"}' &&
    ask "frames 2" "ok" &&
    ask "bogus" "error: unknown command bogus" &&
    # Lines without a reply must not make the next reply late or out of step.
    printf '# a comment\n\n' >&"$to_game" &&
    ask "get DemoSpinner.paused" "false" &&
    ask "call DemoSpinner.Pause" "ok" &&
    ask "get DemoSpinner.paused" "true"

exec {to_game}>&-
wait "$game_pid"
status=$?
if [ "$status" -ne 1 ]; then
    echo "exit status $status after a failed command, expected 1"
    failed=1
fi
exit $failed
