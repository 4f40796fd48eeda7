#!/usr/bin/env bash
# soak.sh [seconds] [build dir]: random console input with random and out-of-range arguments, headless,
# for that long (default 3600) against the game of that build (default build/test-asan, the sanitized one).
# Reports lines, errors, the memory curve and any crash (scripts/soak.py does the driving).
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
dir=${2:-build/test-asan}
[ -x "$dir/yearling" ] || { echo "no game in $dir: build it first (./scripts/build.sh $dir ...)"; exit 1; }
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    python3 scripts/soak.py "$dir/yearling" content "$seconds" "${3:-}"
