#!/usr/bin/env bash
# campaign_bench.sh [runs]: plays all ten campaign levels headless through the console, as the end-to-end
# test tests/e2e/campaign_play.sh does (its checks must pass, so the run measured is a real playthrough),
# and reports game seconds per wall second for each run and their median. Builds yearling in build-bench
# (Release) first; writes every run to build-bench/results/campaign.json.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-5}
build=${BENCH_BUILD:-build-bench}

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target yearling >/dev/null
mkdir -p "$build/results"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The e2e script runs the game through this stand-in, which keeps the commands and times each process.
cat >"$work/yearling" <<EOF
#!/usr/bin/env bash
t0=\$(date +%s.%N)
tee -a "$work/commands" | "$root/$build/yearling" "\$@"
status=\${PIPESTATUS[1]}
t1=\$(date +%s.%N)
echo "\$t0 \$t1" >>"$work/times"
exit \$status
EOF
chmod +x "$work/yearling"

: >"$work/runs"
for ((i = 1; i <= runs; ++i)); do
    : >"$work/commands"
    : >"$work/times"
    if ! bash tests/e2e/campaign_play.sh "$work/yearling" "$root/content" >"$work/play.out" 2>&1; then
        cat "$work/play.out"
        echo "campaign bench: the playthrough failed its checks" >&2
        exit 1
    fi
    # Game time from the commands that run frames, at the headless default of 60 frames a second.
    python3 - "$work/commands" "$work/times" >>"$work/runs" <<'PY'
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
wall = sum(float(b) - float(a) for a, b in (l.split() for l in open(sys.argv[2]) if l.strip()))
print(json.dumps({"game_s": frames / 60, "wall_s": wall, "x_real_time": frames / 60 / wall}))
PY
done

python3 - "$work/runs" "$build/results/campaign.json" <<'PY'
import json, statistics, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
median = statistics.median(r["x_real_time"] for r in rows)
json.dump({"runs": rows, "median_x_real_time": median}, open(sys.argv[2], "w"), indent=1)
for r in rows:
    print(f"campaign: {r['game_s']:.1f} game s in {r['wall_s']:.3f} wall s: {r['x_real_time']:.0f}x real time")
print(f"campaign: median {median:.0f}x real time over {len(rows)} runs")
PY
