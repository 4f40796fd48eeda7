#!/usr/bin/env bash
# bench.sh [--check] [benchmark options...]: builds the optimised tree in build-bench, runs every program of
# bench/ (5 repetitions, interleaved at random, aggregates only) with its JSON in
# build-bench/results/<program>.json, and the headless campaign (bench/campaign_bench.sh). Ends with a
# table of median ns per item and the ratio to the file's first BM_Bare* baseline at the same N, then the
# table of every speed goal with its measured ratio and pass or miss (bench/goals.py; the window's figures
# join it when bench/window/window_bench.sh has left build-window-rel/bench/window.json).
# --check: exit 1 when a goal is missed. Other options go to every program, e.g. --benchmark_filter=Frame.
# BENCH_REPETITIONS overrides the repetition count, CAMPAIGN_RUNS the campaign's (5).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
results=$build/results
repetitions=${BENCH_REPETITIONS:-5}

check=0
options=()
for arg in "$@"; do
    if [ "$arg" = "--check" ]; then check=1; else options+=("$arg"); fi
done

programs=()
for source in bench/*.cpp; do
    programs+=("$(basename "$source" .cpp)")
done

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target "${programs[@]}" yearling

mkdir -p "$results"
for program in "${programs[@]}"; do
    echo "== $program"
    # Interleaved repetitions: a ratio's two sides see the same drift of a shared machine's load.
    "$build/bench/$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_enable_random_interleaving=true \
        --benchmark_out="$results/$program.json" --benchmark_out_format=json ${options[@]+"${options[@]}"}
done
echo "== campaign"
bash bench/campaign_bench.sh "${CAMPAIGN_RUNS:-5}"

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

echo
status=0
python3 bench/goals.py "$results" build-window-rel/bench/window.json || status=$?
if [ $check -eq 1 ]; then exit $status; fi
