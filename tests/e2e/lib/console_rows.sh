# Sourced by the end-to-end scripts that check the console row by row. Needs $yearling and $content set.
# Gives $work (a temp folder, removed at exit), $profile (a fresh profile folder in it), $failed, fail and play.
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
# object answered, or of every node when the answer is a list (a.b: field b of field a).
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
            for part in check.split("."):  # a dotted check reaches inside: animator.Food
                got = [item[part] for item in got] if isinstance(got, list) else got[part]
    except (ValueError, KeyError, TypeError, AttributeError) as e:
        got = f"unreadable answer {answer!r} ({e})"
    if got != want:
        print(f"FAIL: {run}: {command}: {check} is {got!r}, expected {want!r}")
        bad = 1
sys.exit(bad)
PY
}
