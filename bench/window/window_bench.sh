#!/usr/bin/env bash
# window_bench.sh [runs]: the whole game in its window at 1280x720 under Xvfb on Mesa's software renderer
# (llvmpipe), with the X server and the game pinned to as many cores as the renderer has threads
# (taskset), so that a shared many-core machine measures what a machine of that size would do.
#
# Configurations (threads:quality, BENCH_CONFIGS="4:2 2:1 2:2" by default): LP_NUM_THREADS threads on that
# many cores at that graphics quality. Each run measures frames per second of the care scene and of each
# campaign level 1 to 10 (300 drawn frames each, after 30 to warm up) with the CPU time a frame took (game
# and X server), the time from start to the first drawn frame, and the peak resident memory. Prints the medians over the runs (default 3) and writes every
# measurement to build-window-rel/bench/window.json. Builds the Release tree first.
#
# The cores: BENCH_CORES (a taskset list such as 4-7), else the quietest ones over two seconds of
# /proc/stat; a configuration of fewer threads takes the first cores of that set. BENCH_YEARLING names
# another game binary to measure (no build then), e.g. a copy of an earlier one for a side-by-side figure;
# BENCH_RESULTS another file for the runs, BENCH_CONTENT the content that binary was built with.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=build-window-rel
results=${BENCH_RESULTS:-$root/$build/bench/window.json}

if [ "${1:-}" != "--inner" ]; then
    runs=${1:-3}
    configs=${BENCH_CONFIGS:-4:2 2:1 2:2}
    if [ -z "${BENCH_YEARLING:-}" ]; then
        if [ ! -f "$build/build.ninja" ]; then
            cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYEARLING_TESTS=OFF -DYEARLING_BENCH=OFF >/dev/null
        fi
        cmake --build "$build" --target yearling >/dev/null
    fi
    mkdir -p "$(dirname "$results")"
    most=0
    for config in $configs; do most=$((${config%%:*} > most ? ${config%%:*} : most)); done
    if [ -n "${BENCH_CORES:-}" ]; then
        cores=$(python3 -c "
import sys
out = []
for part in sys.argv[1].split(','):
    a, _, b = part.partition('-')
    out += range(int(a), int(b or a) + 1)
print(' '.join(map(str, out)))" "$BENCH_CORES")
    else
        cores=$(python3 - "$most" <<'PY'
import sys, time
def sample():
    busy = {}
    for line in open("/proc/stat"):
        name, *fields = line.split()
        if name.startswith("cpu") and name != "cpu":
            v = list(map(int, fields))
            busy[int(name[3:])] = (sum(v), v[3] + v[4])
    return busy
a = sample()
time.sleep(2)
b = sample()
load = {c: 1 - (b[c][1] - a[c][1]) / max(1, b[c][0] - a[c][0]) for c in a}
quiet = sorted(sorted(load, key=load.get)[: int(sys.argv[1])])
print(" ".join(map(str, quiet)))
PY
        )
    fi
    read -r -a core_list <<<"$cores"
    if [ "${#core_list[@]}" -lt "$most" ]; then
        echo "window_bench: $most cores wanted, only ${core_list[*]} given" >&2
        exit 2
    fi
    echo "cores: ${core_list[*]} (X server and game pinned; runs: $runs)"
    : >"$results.lines"
    for config in $configs; do
        threads=${config%%:*}
        quality=${config##*:}
        set_list=$(IFS=,; echo "${core_list[*]:0:$threads}")
        for ((i = 1; i <= runs; ++i)); do
            # A run that fails says why on its output; only whole runs' lines are kept.
            taskset -c "$set_list" xvfb-run -a -s '-screen 0 1280x720x24' \
                bash "$0" --inner "$threads" "$quality" "$set_list" >"$results.run" ||
                { echo "a run failed ($threads threads, quality $quality):" >&2; cat "$results.run" >&2; }
            grep '^{' "$results.run" >>"$results.lines" || true
        done
    done
    python3 - "$results.lines" "$results" <<'PY'
import json, statistics, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
if not rows:
    sys.exit("window_bench: no run finished")
json.dump(rows, open(sys.argv[2], "w"), indent=1)
scenes = ["care_fps"] + [f"level{n}_fps" for n in range(1, 11)]
configs = sorted({(r["threads"], r["quality"]) for r in rows}, key=lambda c: (-c[0], c[1]))
print(f"{'threads':>7} {'quality':>7} {'cores':>8} {'runs':>4}  " + " ".join(f"{s.removesuffix('_fps'):>7}" for s in scenes)
      + f" {'first s':>8} {'RSS MB':>7}")
for threads, quality in configs:
    mine = [r for r in rows if (r["threads"], r["quality"]) == (threads, quality)]
    med = lambda k: statistics.median(r[k] for r in mine)
    print(f"{threads:>7} {quality:>7} {mine[0]['cores']:>8} {len(mine):>4}  "
          + " ".join(f"{med(s):>7.1f}" for s in scenes)
          + f" {med('first_frame_s'):>8.3f} {med('peak_rss_mb'):>7.1f}")
    print(f"{'':>7} {'':>7} {'':>8} {'':>4}  " + " ".join(f"{med(s.replace('_fps', '_cpu_ms')):>7.1f}" for s in scenes)
          + "   CPU ms a frame")
print("(frames per second, and below them the CPU milliseconds of game and X server a frame; medians of the"
      " runs; every run in " + sys.argv[2] + ")")
PY
    exit 0
fi

# Inside Xvfb, already pinned: one run of one configuration, printed as one JSON line.
threads=$2
quality=$3
set_list=$4
export LP_NUM_THREADS=$threads
yearling=${BENCH_YEARLING:-$root/$build/yearling}
content=${BENCH_CONTENT:-$root/content}
here=$root/tests/e2e
source "$here/lib/window_driver.sh"

now() { date +%s.%N; }

# CPU seconds the game and this run's X server have used so far (user and system, every thread).
xserver=$(pgrep -P "$PPID" Xvfb || true)
cpu_seconds() {
    local total=0 pid
    for pid in $game $xserver; do
        total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
    done
    python3 -c "print($total / $(getconf CLK_TCK))"
}

# measure <name>: $fps[name] over 300 drawn frames after 30, and $cpu[name], the CPU milliseconds a
# frame (game and X server): the work itself, which a machine busy with other jobs does not inflate as
# it does the wall clock (not in a subshell: ask counts).
declare -A fps cpu
measure() {
    local t0 t1 c0 c1
    ask "frames 30"
    t0=$(now)
    c0=$(cpu_seconds)
    ask "frames 300"
    t1=$(now)
    c1=$(cpu_seconds)
    fps[$1]=$(python3 -c "print(300 / ($t1 - $t0))")
    cpu[$1]=$(python3 -c "print(($c1 - $c0) * 1000 / 300)")
}

# Start to first frame: the whole run of --screenshot-after 1 (start, first frame, PNG, exit) bounds it.
t0=$(now)
"$yearling" --content "$content" --profile "$work/first" --screenshot-after 1 "$work/first.png" \
    </dev/null >/dev/null 2>&1
t1=$(now)
first=$(python3 -c "print($t1 - $t0)")

start_game "$work/profile"
ask "call MainMenuScript.SelectQuality $quality"
expect_raw ok
measure care
for level in 1 2 3 4 5 6 7 8 9 10; do
    ask "setpref CurrentLevel int $level"
    ask "load 1"
    poll scene index 1 60 || fail "level $level: the gameplay scene did not load"
    begin_play || fail "level $level did not start"
    measure "level$level"
done
peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$game/status")
stop_game 0
[ $failed -eq 0 ] || exit 1
scenes=(care level1 level2 level3 level4 level5 level6 level7 level8 level9 level10)
figures=()
for scene in "${scenes[@]}"; do figures+=("$scene" "${fps[$scene]}" "${cpu[$scene]}"); done
python3 - "$threads" "$quality" "$set_list" "$first" "$peak" "${figures[@]}" <<'PY'
import json, sys
threads, quality, cores, first, peak, *figures = sys.argv[1:]
row = {"threads": int(threads), "quality": int(quality), "cores": cores}
for i in range(0, len(figures), 3):
    row[f"{figures[i]}_fps"] = float(figures[i + 1])
    row[f"{figures[i]}_cpu_ms"] = float(figures[i + 2])
row.update({"first_frame_s": float(first), "peak_rss_mb": int(peak) / 1024})
print(json.dumps(row))
PY
