#!/usr/bin/env bash
# profile_persistence.sh <yearling> <content dir>: what the console writes to the profile is there after a
# restart and in the sqlite3 shell, and a second game on the same profile is refused without touching it.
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

first=$(printf 'setpref Cash int 250\nsetpref Name text "Star Blaze"\nsetpref Experience float 87.5\n' |
    "$yearling" --headless --content "$content" --profile "$profile" 2>"$work/err")
[ "$first" = $'ok\nok\nok' ] || fail "writing keys answered: $first"

again=$(printf 'pref Cash\npref Name\npref Experience\n' | "$yearling" --headless --content "$content" --profile "$profile")
[ "$again" = $'250\n"Star Blaze"\n87.5' ] || fail "after a restart the keys read: $again"

if command -v sqlite3 >/dev/null; then
    shell=$(sqlite3 "$profile/profile.sqlite" "SELECT key, kind, value FROM profile WHERE key IN ('Cash', 'Name') ORDER BY key")
    [ "$shell" = $'Cash|int|250\nName|text|Star Blaze' ] || fail "the sqlite3 shell sees: $shell"
else
    fail "sqlite3 is not installed"
fi

[ "$(stat -c %a "$profile")" = 700 ] || fail "profile folder is $(stat -c %a "$profile"), not 700"
[ "$(stat -c %a "$profile/profile.sqlite")" = 600 ] || fail "profile file is not 600"

# A first game holds the profile while a second one tries it.
exec {to_first}> >("$yearling" --headless --content "$content" --profile "$profile" > "$work/first.out" 2>&1)
# It holds the lock once it answers a line, however slow the machine is.
echo scene >&"$to_first"
deadline=$((SECONDS + 120))
until [ -s "$work/first.out" ] || [ $SECONDS -gt $deadline ]; do sleep 0.05; done
before=$(sha256sum "$profile/profile.sqlite" | cut -d' ' -f1)
printf 'setpref Cash int 1\n' | "$yearling" --headless --content "$content" --profile "$profile" > "$work/second.out" 2> "$work/second.err"
status=$?
[ $status -eq 2 ] || fail "the second game exited $status, not 2"
grep -q "another Yearling is already running on the profile" "$work/second.err" || fail "no clear message: $(cat "$work/second.err")"
[ ! -s "$work/second.out" ] || fail "the second game answered commands: $(cat "$work/second.out")"
after=$(sha256sum "$profile/profile.sqlite" | cut -d' ' -f1)
[ "$before" = "$after" ] || fail "the second game changed the profile file"
exec {to_first}>&-
wait

final=$(printf 'pref Cash\n' | "$yearling" --headless --content "$content" --profile "$profile")
[ "$final" = 250 ] || fail "after both games Cash reads $final"

[ $failed -eq 0 ] && echo "profile persistence: passed"
exit $failed
