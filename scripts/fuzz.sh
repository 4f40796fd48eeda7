#!/usr/bin/env bash
# fuzz.sh [seconds per target] [target...]: builds the libFuzzer targets of fuzz/ with clang (ASan+UBSan,
# in build/fuzz) and runs each for that long (default 600) on its corpus in fuzz/corpus/<target>/, which
# grows with what it finds. A crash stops that target; its input is left in build/fuzz/crashes/<target>/
# to be turned into a unit test. Prints one summary line per target.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(tick_stamp_fuzz console_line_fuzz scene_file_fuzz)
cxx=$(command -v clang++-16 || command -v clang++) || { echo "fuzz.sh needs clang 16 (apt-get install clang-16 libclang-rt-16-dev)"; exit 1; }
cc=${cxx/clang++/clang}

dir=build/fuzz
if [ ! -f "$dir/build.ninja" ]; then
    CC=$cc CXX=$cxx cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYEARLING_SANITIZE=ON \
        -DYEARLING_FUZZ=ON -DYEARLING_TESTS=OFF -DYEARLING_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -Wno-error" >/dev/null || exit 1
fi
cmake --build "$dir" --parallel 6 --target "${targets[@]}" || exit 1

status=0
for target in "${targets[@]}"; do
    corpus=fuzz/corpus/$target
    crashes=$dir/crashes/$target
    mkdir -p "$corpus" "$crashes"
    log=$dir/$target.log
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$dir/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" >"$log" 2>&1
    code=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    found=$(find "$crashes" -type f | wc -l)
    echo "$target: ${seconds}s, ${runs:-?} runs, corpus $(find "$corpus" -type f | wc -l) files, $found crash file(s), exit $code"
    [ $code -eq 0 ] || status=1
done
exit $status
