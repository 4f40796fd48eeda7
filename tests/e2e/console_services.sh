#!/usr/bin/env bash
# console_services.sh <yearling> <content dir>: the game's own first scene answers the commands that drive
# its services (analytics, ads, the pointer, screen positions) with replies of the right shape. Only shapes
# are checked: what the scene holds and sends will change with the content.
set -uo pipefail
yearling=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# @UiRect: the first active widget, whatever the scene calls it; a widget needs no camera to be placed.
printf 'analytics\nads shown\npointer down 10 10\npointer up 10 10\nscreenpos @UiRect\n' |
    "$yearling" --headless --content "$content" --profile "$work/profile" > "$work/out" 2> "$work/err"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status, expected 0; stderr: $(cat "$work/err")"
mapfile -t replies < "$work/out"
[ "${#replies[@]}" -eq 5 ] || fail "expected 5 reply lines, got ${#replies[@]}: $(cat "$work/out")"

number='-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?'
event='\{"status":"(Start|Complete|Fail)","text":"([^"\\]|\\.)*"\}'
# match <what> <reply> <extended regular expression for the whole reply>
match() {
    [[ $2 =~ ^$3$ ]] || fail "$1 answered: $2"
}
match "analytics" "${replies[0]-}" "\[($event(,$event)*)?\]"
match "ads shown" "${replies[1]-}" '\[("(banner|interstitial|rewarded)"(,"(banner|interstitial|rewarded)")*)?\]'
match "pointer down" "${replies[2]-}" 'ok'
match "pointer up" "${replies[3]-}" 'ok'
match "screenpos" "${replies[4]-}" "\[$number,$number\]"
[ -f "$work/profile/profile.sqlite" ] || fail "the run kept no profile in the folder it was given"
exit $failed
