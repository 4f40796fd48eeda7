#!/usr/bin/env bash
# console_command_line.sh <yearling> <content dir>: the options of `yearling`, good and bad, and the game's
# own content starting up on build index 0.
set -uo pipefail
yearling=$1
content=$2
data="$(cd "$(dirname "$0")/../data/console" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own: never the player's, and never locked by a test running beside it.
export XDG_DATA_HOME="$work/data"
mkdir -p "$work/empty"
failed=0

# run <name> <expected status> <stdin text> <text the output must hold> <where: out|err> -- <options...>
run() {
    local name=$1 want_status=$2 input=$3 want_text=$4 where=$5
    shift 6
    printf '%b' "$input" | "$yearling" "$@" > "$work/out" 2> "$work/err"
    local status=$?
    if [ "$status" -ne "$want_status" ]; then
        echo "$name: exit status $status, expected $want_status"
        failed=1
    fi
    if ! grep -qF -- "$want_text" "$work/$where"; then
        echo "$name: std$where does not hold '$want_text'; it was:"
        cat "$work/$where"
        failed=1
    fi
}

run "help" 0 "" "--headless" out -- --help
run "fps of 0" 2 "" "--fps" err -- --headless --content "$data" --fps 0
run "fps not a number" 2 "" "--fps" err -- --headless --content "$data" --fps fast
run "unknown option" 2 "" "--bogus" err -- --headless --bogus
run "missing script" 2 "" "--script" err -- --headless --content "$data" --script "$work/none.txt"
run "missing content folder" 2 "" "--content" err -- --headless --content "$work/none"
run "content without a build table" 2 "scene\n" "build.json" err -- --headless --content "$work/empty"
# Without a display the window cannot open: it says so, names the headless console and does not wait.
DISPLAY="" WAYLAND_DISPLAY="" run "no display" 2 "scene\n" "yearling --headless" err -- --content "$data"
run "screenshot needs the window" 2 "" "--screenshot-after" err -- --headless --content "$data" \
    --screenshot-after 5 "$work/x.png"
run "profile folder accepted" 0 "prefs\n" "{}" out -- --headless --content "$data" --profile "$work/profile"
run "game content starts" 0 "scene\n" '{"index":0,"name":"MainMenu"}' out -- --headless --content "$content"
run "game content loads cleanly" 0 "log\n" '[' out -- --headless --content "$content"
if grep -qE 'did not load|SceneError' "$work/out"; then
    echo "game content loads cleanly: the log tells of a load failure:"
    cat "$work/out"
    failed=1
fi
exit $failed
