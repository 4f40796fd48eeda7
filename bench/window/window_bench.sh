#!/usr/bin/env bash
# window_bench.sh [runs]: the whole game in its window at 1280x720 under Xvfb on Mesa's software renderer
# (llvmpipe). For 2, 4 and all cores (LP_NUM_THREADS), each run measures: frames per second of the care
# scene and of campaign level 1 (300 drawn frames each, after 30 to warm up), the time from start to the
# first drawn frame, and the peak resident memory. Prints the medians over the runs (default 5) and
# writes every measurement to build-window-rel/bench/window.json. Builds the Release tree first.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
runs=${1:-5}
build=build-window-rel

if [ -z "${YEARLING_IN_XVFB:-}" ]; then
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYEARLING_TESTS=OFF -DYEARLING_BENCH=OFF >/dev/null
    fi
    cmake --build "$build" --target yearling >/dev/null
    export YEARLING_IN_XVFB=1
    exec xvfb-run -a -s '-screen 0 1280x720x24' bash "$0" "$@"
fi

yearling=$root/$build/yearling
content=$root/content
here=$root/tests/e2e
mkdir -p "$build/bench"
results=$build/bench/window.json
source "$here/lib/window_driver.sh"

now() { date +%s.%N; }

# timed_frames <n>: $seconds for n drawn frames through the console (not in a subshell: ask counts).
timed_frames() {
    local t0 t1
    t0=$(now)
    ask "frames $1"
    t1=$(now)
    seconds=$(python3 -c "print($t1 - $t0)")
}

one_run() { # <threads> -> JSON line
    export LP_NUM_THREADS=$1
    # Start to first frame: the whole run of --screenshot-after 1 (start, first frame, PNG, exit) bounds it.
    local t0 t1
    t0=$(now)
    "$yearling" --content "$content" --profile "$work/first$1" --screenshot-after 1 "$work/first.png" \
        </dev/null >/dev/null 2>&1
    t1=$(now)
    local first
    first=$(python3 -c "print($t1 - $t0)")
    rm -rf "$work/profile$1" "$work/in"
    answers=0
    start_game "$work/profile$1"
    ask "frames 30"
    timed_frames 300
    local care=$seconds
    ask "press /Canvas/MainMenu/PlayBtn"
    ask "press /Canvas/LevelSelection/Level1"
    ask "wait 5.2"
    ask "press /Canvas/Intro/OkBtn"
    ask "press /Canvas/ObjectiveDialog/Panel/OkBtn"
    ask "scene"
    expect_field index 1
    ask "frames 30"
    timed_frames 300
    local level=$seconds
    local peak
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$game/status")
    stop_game 0
    python3 -c "
import json
print(json.dumps({'threads': $1, 'care_fps': 300 / $care, 'level_fps': 300 / $level,
                  'first_frame_s': $first, 'peak_rss_mb': $peak / 1024}))"
}

cores=$(nproc)
: >"$results.lines"
for threads in 2 4 "$cores"; do
    for ((i = 1; i <= runs; ++i)); do
        one_run "$threads" >>"$results.lines"
    done
done
python3 - "$results.lines" "$results" <<'PY'
import json, statistics, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
json.dump(rows, open(sys.argv[2], "w"), indent=1)
print(f"{'cores':>5} {'care fps':>9} {'level fps':>10} {'first frame s':>14} {'peak RSS MB':>12}   (medians of {len(rows) // 3} runs)")
base = None
for threads in sorted({r["threads"] for r in rows}):
    mine = [r for r in rows if r["threads"] == threads]
    m = {k: statistics.median(r[k] for r in mine) for k in ("care_fps", "level_fps", "first_frame_s", "peak_rss_mb")}
    base = base or m
    print(f"{threads:>5} {m['care_fps']:>9.1f} {m['level_fps']:>10.1f} {m['first_frame_s']:>14.3f} {m['peak_rss_mb']:>12.1f}"
          f"   level fps x{m['level_fps'] / base['level_fps']:.2f} of 2 cores")
PY
[ $failed -eq 0 ]
