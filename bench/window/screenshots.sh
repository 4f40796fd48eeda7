#!/usr/bin/env bash
# screenshots.sh <yearling> <out dir> [quality]: pictures of the care scene and of campaign levels 1, 4 and
# 7 (after their dialogs are closed) at 1280x720 under Xvfb, to compare the look before and after a change
# to the renderer. Quality defaults to the profile's (2).
set -euo pipefail
yearling=$(realpath "$1")
out=$(realpath -m "$2")
quality=${3:-2}
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${YEARLING_IN_XVFB:-}" ]; then
    export YEARLING_IN_XVFB=1
    exec xvfb-run -a -s '-screen 0 1280x720x24' bash "$0" "$@"
fi
content=$root/content
here=$root/tests/e2e
mkdir -p "$out"
source "$here/lib/window_driver.sh"

start_game "$work/profile"
ask "call MainMenuScript.SelectQuality $quality"
ask "frames 120"
ask "screenshot $out/care_q$quality.png"
for level in 1 4 7; do
    ask "setpref CurrentLevel int $level"
    ask "load 1"
    poll scene index 1 60 || fail "level $level: the gameplay scene did not load"
    begin_play || fail "level $level did not start"
    ask "frames 120" # past the fade-in as play begins
    ask "screenshot $out/level${level}_q$quality.png"
done
stop_game 0
exit $failed
