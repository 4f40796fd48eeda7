#!/usr/bin/env bash
# exit_and_signals.sh <yearling> <content dir>: SIGTERM and SIGINT save and end the headless game at once,
# also in the middle of a long `frames` (exit status 128 + the signal); a last save that cannot reach the
# disk (a file-size limit) is told and the exit fails (3); a profile moved aside by the game stays 0600.
set -uo pipefail
yearling=$1
content=$2
work=$(mktemp -d)
game=""
trap '[ -n "$game" ] && kill -9 "$game" 2>/dev/null; exec 3>&- 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# stop_with <signal> <profile> <lines...>: sends the lines, then the signal once the first has answered;
# sets $status and $took (seconds from the signal to the exit).
stop_with() {
    local signal=$1 profile=$2
    shift 2
    rm -f "$work/in"
    mkfifo "$work/in"
    : >"$work/out" # there before the game's own redirection, so that the wait below counts from 0
    "$yearling" --headless --content "$content" --profile "$profile" <"$work/in" >"$work/out" 2>"$work/err" &
    game=$!
    exec 3>"$work/in"
    local line
    for line in "$@"; do echo "$line" >&3; done
    local deadline=$((SECONDS + 60))
    while [ "$(wc -l <"$work/out")" -lt 1 ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    [ "$(wc -l <"$work/out")" -ge 1 ] || fail "the game did not answer its first line within 60 s"
    sleep 0.3 # the long command is under way
    local start
    start=$(date +%s.%N)
    kill -"$signal" "$game"
    status=0
    wait "$game" || status=$?
    took=$(python3 -c "import sys; print(round($(date +%s.%N) - $start, 2))")
    game=""
    exec 3>&-
}

# Within a second; a sanitized build's leak check at exit alone can take longer on a busy machine.
limit=1.0
[ -n "${ASAN_OPTIONS:-}" ] && limit=3.0
stop_with TERM "$work/p1" "setpref Marker int 7" "frames 10000000"
[ $status -eq 143 ] || fail "SIGTERM during frames: exit status $status, expected 143: $(tail -2 "$work/err")"
python3 -c "import sys; sys.exit(0 if $took < $limit else 1)" || fail "SIGTERM during frames took ${took}s to exit"
[ "$(sed -n 2p "$work/out")" = "error: stopped: the game is closing" ] ||
    fail "the frames line answered: $(sed -n 2p "$work/out") (all: $(tr '\n' '|' <"$work/out"); stderr: $(tail -3 "$work/err" | tr '\n' '|'))"
saved=$(echo "pref Marker" | "$yearling" --headless --content "$content" --profile "$work/p1" 2>/dev/null)
[ "$saved" = 7 ] || fail "what was written before SIGTERM reads $saved"

stop_with INT "$work/p1" "setpref Marker int 8"
[ $status -eq 130 ] || fail "SIGINT while idle: exit status $status, expected 130"
saved=$(echo "pref Marker" | "$yearling" --headless --content "$content" --profile "$work/p1" 2>/dev/null)
[ "$saved" = 8 ] || fail "what was written before SIGINT reads $saved"

# A file-size limit the profile runs into: a save error told on stderr, exit status 3, not a crash.
big=$(python3 -c "print('x' * 400000)")
(
    ulimit -f 300
    printf 'setpref Big text "%s"\nframes 1\n' "$big" |
        "$yearling" --headless --content "$content" --profile "$work/p1" >"$work/out" 2>"$work/err"
)
status=$?
[ $status -eq 3 ] || fail "a save past the file-size limit exited $status, expected 3: $(tail -2 "$work/err")"
grep -q "your latest progress could not be saved: the profile file has reached the largest file size" "$work/err" ||
    fail "no clear message for the file-size limit: $(tail -2 "$work/err")"
saved=$(echo "pref Marker" | "$yearling" --headless --content "$content" --profile "$work/p1" 2>/dev/null)
[ "$saved" = 8 ] || fail "after the failed save the profile reads $saved"

# A bad profile goes aside private, in a folder the game narrows to 0700.
mkdir -p "$work/p2"
chmod 0755 "$work/p2"
echo "not a database" >"$work/p2/profile.sqlite"
chmod 0644 "$work/p2/profile.sqlite"
echo scene | "$yearling" --headless --content "$content" --profile "$work/p2" >/dev/null 2>"$work/err"
grep -q "could not be read" "$work/err" || fail "the bad profile was not told: $(cat "$work/err")"
[ "$(stat -c %a "$work/p2")" = 700 ] || fail "the profile folder is $(stat -c %a "$work/p2")"
for aside in "$work"/p2/profile.sqlite.corrupt-*; do
    [ "$(stat -c %a "$aside")" = 600 ] || fail "$aside is $(stat -c %a "$aside")"
done

[ $failed -eq 0 ] && echo "exit and signals: passed"
exit $failed
