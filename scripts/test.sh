#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: optimised, and under ASan+UBSan.
set -uo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh || exit 1

status=0
echo "== format"
./scripts/format_check.sh || status=1
run_suite() {
    local dir=$1
    shift
    echo "== $dir"
    if ! ./scripts/build.sh "$dir" "$@"; then
        echo "build failed: $dir"
        status=1
        return
    fi
    ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 600 || status=1
}

run_suite build/test-release -DCMAKE_BUILD_TYPE=Release
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build/test-asan -DCMAKE_BUILD_TYPE=Debug -DYEARLING_SANITIZE=ON -DYEARLING_BENCH=OFF
[ $status -eq 0 ] && echo "all suites passed" || echo "a suite failed"
exit $status
