#!/usr/bin/env bash
# campaign_bench.sh [runs]: plays all ten campaign levels headless through the console, as the end-to-end
# test tests/e2e/campaign_play.sh does (its checks must pass, so the run measured is a real playthrough),
# and reports game seconds per wall second for each run and their median: over the span of play (from the
# game's first answer to its last) and over the whole processes, start and exit included. Beside them, the
# game's own CPU time (user and system), which a busy machine inflates much less than the wall clock; the
# goal is the wall-clock figure. Builds yearling in build-bench (Release) first; writes every run to
# build-bench/results/campaign.json.
#   BENCH_CORES=0-6     runs every playthrough (the game and the script around it) pinned to those cores
#   BENCH_YEARLING=PATH measures that binary instead (a copy of an earlier build, for a side-by-side figure)
#   BENCH_RESULTS=FILE  writes the runs there instead
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-5}
build=${BENCH_BUILD:-build-bench}
results=${BENCH_RESULTS:-$build/results/campaign.json}

if [ -n "${BENCH_YEARLING:-}" ]; then
    game=$(realpath "$BENCH_YEARLING")
else
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    cmake --build "$build" --target yearling >/dev/null
    game="$root/$build/yearling"
fi
mkdir -p "$(dirname "$results")"
pin=()
[ -n "${BENCH_CORES:-}" ] && pin=(taskset -c "$BENCH_CORES")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Passes the game's answers on and notes when the first and the last came: the span of play, without the
# process's start (libraries, the profile, the first scene) and exit. Bash with its own clock starts in a
# few milliseconds, well before the game's first answer.
cat >"$work/stamp.sh" <<'STAMP'
first= last=
while IFS= read -r line; do
    last=$EPOCHREALTIME
    first=${first:-$last}
    printf '%s\n' "$line"
done
[ -n "$first" ] && echo "$first $last" >>"$1"
exit 0
STAMP

# The e2e script runs the game through this stand-in, which keeps the commands and times each process
# (bash's time keyword gives the game's own user and system seconds; the game's errors go on to the script).
cat >"$work/yearling" <<WRAPPER
#!/usr/bin/env bash
TIMEFORMAT='%3U %3S'
t0=\$(date +%s.%N)
tee -a "$work/commands" | { time "$game" "\$@" 2>&4; } 4>&2 2>>"$work/cpu" | bash "$work/stamp.sh" "$work/spans"
status=\${PIPESTATUS[1]}
t1=\$(date +%s.%N)
echo "\$t0 \$t1" >>"$work/times"
exit \$status
WRAPPER
chmod +x "$work/yearling"

: >"$work/runs"
for ((i = 1; i <= runs; ++i)); do
    : >"$work/commands"
    : >"$work/times"
    : >"$work/spans"
    : >"$work/cpu"
    if ! "${pin[@]}" bash tests/e2e/campaign_play.sh "$work/yearling" "$root/content" >"$work/play.out" 2>&1; then
        cat "$work/play.out"
        echo "campaign bench: the playthrough failed its checks" >&2
        exit 1
    fi
    # Game time from the commands that run frames, at the headless default of 60 frames a second.
    python3 - "$work/commands" "$work/times" "$work/spans" "$work/cpu" >>"$work/runs" <<'PY'
import json, math, sys
frames = 0
for line in open(sys.argv[1]):
    words = line.split()
    if not words:
        continue
    if words[0] == "frames":
        frames += int(words[1])
    elif words[0] == "wait":
        frames += math.ceil(float(words[1]) * 60 - 1e-9)
    elif words[0] == "drag":
        frames += max(1, math.ceil(float(words[-1]) * 60 - 1e-9))
def total(path):
    return sum(float(b) - float(a) for a, b in (l.split() for l in open(path) if l.strip()))
wall, play = total(sys.argv[2]), total(sys.argv[3])
row = {"game_s": frames / 60, "play_s": play, "wall_s": wall, "x_real_time": frames / 60 / play,
       "x_real_time_whole_process": frames / 60 / wall}
cpu = [sum(map(float, l.split())) for l in open(sys.argv[4]) if len(l.split()) == 2]
if cpu:  # the processes' CPU time, start and exit included
    row["cpu_s"] = sum(cpu)
    row["x_cpu_time"] = frames / 60 / sum(cpu)
print(json.dumps(row))
PY
done

python3 - "$work/runs" "$results" "${BENCH_CORES:-}" <<'PY'
import json, statistics, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
median = statistics.median(r["x_real_time"] for r in rows)
whole = statistics.median(r["x_real_time_whole_process"] for r in rows)
out = {"runs": rows, "median_x_real_time": median, "median_x_real_time_whole_process": whole}
cpu = all("x_cpu_time" in r for r in rows)
if cpu:
    out["median_x_cpu_time"] = statistics.median(r["x_cpu_time"] for r in rows)
if sys.argv[3]:
    out["cores"] = sys.argv[3]
json.dump(out, open(sys.argv[2], "w"), indent=1)
for r in rows:
    cpu_text = f"; {r['cpu_s']:.3f} s of CPU: {r['x_cpu_time']:.0f}x" if "cpu_s" in r else ""
    print(f"campaign: {r['game_s']:.1f} game s in {r['play_s']:.3f} s of play: {r['x_real_time']:.0f}x real time"
          f" ({r['wall_s']:.3f} s with the processes' start and exit: {r['x_real_time_whole_process']:.0f}x"
          f"{cpu_text})")
pinned = f", pinned to cores {sys.argv[3]}" if sys.argv[3] else ""
cpu_text = f"; {out['median_x_cpu_time']:.0f}x game s per CPU s" if cpu else ""
print(f"campaign: median {median:.0f}x real time over {len(rows)} runs{pinned} ({whole:.0f}x with start and"
      f" exit{cpu_text})")
PY
