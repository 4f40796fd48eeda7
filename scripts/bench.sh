#!/usr/bin/env bash
# bench.sh [benchmark options...]: builds the optimised tree in build-bench, runs every program of bench/
# (5 repetitions, aggregates only) and writes its JSON to build-bench/results/<program>.json; ends with a
# table of median ns per item and the ratio to the file's first BM_Bare* baseline at the same N.
# Extra options go to every program, e.g. --benchmark_filter=Frame or --benchmark_min_time=2.
# BENCH_REPETITIONS overrides the repetition count.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
results=$build/results
repetitions=${BENCH_REPETITIONS:-5}

programs=()
for source in bench/*.cpp; do
    programs+=("$(basename "$source" .cpp)")
done

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target "${programs[@]}"

mkdir -p "$results"
for program in "${programs[@]}"; do
    echo "== $program"
    "$build/bench/$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_out="$results/$program.json" --benchmark_out_format=json "$@"
done

# Medians only: the machine is shared, a single run says little.
summary() {
    jq -r '
        def arg: .run_name | split("/") | last;
        def ns_per_item: if .items_per_second then 1e9 / .items_per_second else null end;
        def fixed: if . == null then "-" else (. * 100 | round / 100 | tostring) end;
        [.benchmarks[] | select(.aggregate_name == "median")] as $medians
        | (reduce ($medians[] | select(.run_name | startswith("BM_Bare"))) as $b
               ({}; if has($b | arg) then . else . + {($b | arg): ($b | ns_per_item)} end)) as $base
        | $medians[]
        | (ns_per_item) as $ns
        | [.run_name, "\(.real_time | fixed) \(.time_unit)", ($ns | fixed),
           (if $base[arg] and $ns then ($ns / $base[arg]) | fixed else "-" end)]
        | @tsv' "$@"
}
echo
{
    printf 'benchmark\tmedian time\tns/item\tx baseline\n'
    for program in "${programs[@]}"; do summary "$results/$program.json"; done
} | column -t -s $'\t'
