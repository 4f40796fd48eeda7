#!/usr/bin/env bash
# kill_trials.sh [trials] [build dir]: kill -9 trials, 100 of each kind by default, against the game of that
# build (default build/test-release): the store's own trials (tests/platform/sqlite_crash_test.cpp, during
# play and during a restore from the backup), then the real game during scripted play and during recovery
# (scripts/kill_trials.py). Prints the counts; exit status 1 if any trial lost anything.
set -uo pipefail
cd "$(dirname "$0")/.."
trials=${1:-100}
dir=${2:-build/test-release}
[ -x "$dir/yearling" ] || { echo "no game in $dir: build it first (./scripts/build.sh $dir ...)"; exit 1; }
status=0
YEARLING_KILL_TRIALS=$trials "$dir/tests/yearling_platform_tests" --gtest_filter='SqliteProfileCrash.*' --gtest_brief=1 \
    && echo "store kill trials: $trials during play, $trials during a restore: passed" || status=1
python3 scripts/kill_trials.py "$dir/yearling" content "$trials" play || status=1
python3 scripts/kill_trials.py "$dir/yearling" content "$trials" recovery || status=1
exit $status
