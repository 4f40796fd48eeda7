#!/usr/bin/env bash
# level_selection.sh <yearling> <content dir>: on a fresh profile the play button opens level selection with
# only level 1 open and reports the panel; a level press stores the level, shows the loading panel and loads
# the gameplay scene 5 s later, not before.
set -uo pipefail
yearling=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="$work/profile"
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# play <name>: runs the commands of rows file <name> (command<TAB>check<TAB>expected per line) on the profile,
# then checks each one-line answer. Checks: "." the answer as JSON; "=" the answer's raw text; "count" the
# answer is a list holding expected[0] exactly expected[1] times; any other word: that field of the node
# object answered, or of every node when the answer is a list.
play() {
    local rows="$work/$1.rows"
    cut -f1 "$rows" | "$yearling" --headless --content "$content" --profile "$profile" \
        >"$work/$1.out" 2>"$work/$1.err"
    local status=$?
    [ $status -eq 0 ] || fail "$1: the game exited $status: $(cat "$work/$1.err")"
    python3 - "$rows" "$work/$1.out" "$1" <<'PY' || failed=1
import json, sys

rows = [line.split("\t") for line in open(sys.argv[1]).read().splitlines() if line.strip()]
answers = open(sys.argv[2]).read().splitlines()
run = sys.argv[3]
bad = 0
if len(answers) != len(rows):
    print(f"FAIL: {run}: {len(rows)} commands got {len(answers)} answers")
    bad = 1
for (command, check, expected), answer in zip(rows, answers):
    want = expected if check == "=" else json.loads(expected)
    try:
        got = answer if check == "=" else json.loads(answer)
        if check == "count":
            got = got.count(want[0])
            want = want[1]
        elif check not in (".", "="):
            got = [item[check] for item in got] if isinstance(got, list) else got[check]
    except (ValueError, KeyError, TypeError, AttributeError) as e:
        got = f"unreadable answer {answer!r} ({e})"
    if got != want:
        print(f"FAIL: {run}: {command}: {check} is {got!r}, expected {want!r}")
        bad = 1
sys.exit(bad)
PY
}

opened='{"status":"Start","text":"LevelSelection Screen 3"}'
# Level 3 is locked on a fresh profile, so its button cannot be pressed; the handler itself does not check.
cat >"$work/first.rows" <<EOF
analytics	count	[$opened, 0]
press /Canvas/MainMenu/PlayBtn	=	ok
get MainMenuScript.LevelSelection	activeInHierarchy	true
get @LevelSelectionScript.locks[0]	activeInHierarchy	false
get @LevelSelectionScript.locks[1]	activeInHierarchy	true
get @LevelSelectionScript.locks[9]	activeInHierarchy	true
get LevelSelectionScript.Loading	path	"/Canvas/Loading"
analytics	count	[$opened, 1]
press /Canvas/LevelSelection/BackBtn	=	ok
press /Canvas/MainMenu/PlayBtn	=	ok
analytics	count	[$opened, 2]
get MainMenuScript.Loading	activeInHierarchy	false
call LevelSelectionScript.LevelButtonClicked 3	=	ok
pref CurrentLevel	.	3
get MainMenuScript.Loading	activeInHierarchy	true
wait 4.9	=	ok
scene	index	0
wait 0.2	=	ok
scene	index	1
pref CurrentLevel	.	3
EOF
play first

# Level 2's lock takes the press meant for its button; level 1's button, open, gets it.
cat >"$work/pointer.rows" <<EOF
press /Canvas/MainMenu/PlayBtn	=	ok
screenpos /Canvas/LevelSelection/Level2	.	[410.0,279.0]
pointer down 410 279	=	ok
pointer up 410 279	=	ok
get MainMenuScript.Loading	activeInHierarchy	false
pref CurrentLevel	.	3
screenpos /Canvas/LevelSelection/Level1	.	[180.0,279.0]
pointer down 180 279	=	ok
pointer up 180 279	=	ok
get MainMenuScript.Loading	activeInHierarchy	true
pref CurrentLevel	.	1
EOF
play pointer

[ $failed -eq 0 ] && echo "level selection: passed"
exit $failed
