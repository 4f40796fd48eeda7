#!/usr/bin/env python3
"""goals.py <results dir> [window.json]: the table of the engine's speed goals, each with the ratio measured
in this run and pass or miss. Exits 1 when a goal is missed (or its benchmark did not run) and 0 otherwise.

Every figure is a median over the run's repetitions; ratios compare benchmarks of the same program, run
interleaved in the same process, so the machine's drifting load weighs on both sides alike."""
import json
import os
import statistics
import sys

results = sys.argv[1]
window_file = sys.argv[2] if len(sys.argv) > 2 else None


def load(program):
    path = os.path.join(results, program + ".json")
    if not os.path.exists(path):
        return {}
    medians = {}
    for b in json.load(open(path)).get("benchmarks", []):
        if b.get("aggregate_name") != "median" or b.get("error_occurred"):
            continue
        name = b["run_name"].removesuffix("/real_time")
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        ips = b.get("items_per_second")
        medians[name] = {
            "real_ns": b["real_time"] * scale,
            "cpu_ns": b["cpu_time"] * scale,
            "ns_per_item": 1e9 / ips if ips else None,
        }
    return medians


rows = []  # (goal, measured text, limit text, passed or None when it could not be measured)


def ratio_goal(goal, program, top, bottom, limit, key="ns_per_item", unit="x"):
    data = load(program)
    if top in data and bottom in data and data[top][key] and data[bottom][key]:
        value = data[top][key] / data[bottom][key]
        rows.append((goal, f"{value:.2f}{unit}", f"<= {limit}{unit}", value <= limit))
    else:
        rows.append((goal, "not run", f"<= {limit}{unit}", None))


def value_goal(goal, value, shown, limit_text, passed):
    rows.append((goal, shown if value is not None else "not run", limit_text,
                 passed if value is not None else None))


# 1. Delayed calls and sequences against a bare virtual call, and linear in N.
for name, bench in (("delayed calls (typed)", "BM_DelayedCalls"),
                    ("delayed calls out of order", "BM_DelayedCallsOutOfOrder"),
                    ("sequences, wait(0)", "BM_SequencesWaitZero"),
                    ("sequences, wait(1/60)", "BM_SequencesWaitFrame")):
    ratio_goal(f"{name} at 1 000, x bare virtual call", "scheduler_bench", f"{bench}/1000",
               "BM_BareVirtualLoop/1000", 5)
    ratio_goal(f"{name}, per item at 10 000 / at 1 000", "scheduler_bench", f"{bench}/10000",
               f"{bench}/1000", 1.5)

# 2. Static events: raise against a loop of std::function; subscribe + disconnect linear.
for n in (100, 1000, 10000):
    ratio_goal(f"static event raise at {n}, x std::function loop", "event_bench",
               f"BM_StaticEventRaise/{n}", f"BM_BareFunctionLoop/{n}", 3)
ratio_goal("subscribe + disconnect, per item at 10 000 / at 100", "event_bench",
           "BM_StaticEventSubscribeDisconnect/10000", "BM_StaticEventSubscribeDisconnect/100", 1.5)

# 3. Physics: 1 000 bodies and 50 triggers against bare Bullet stepping the same bodies.
physics = load("physics_bench")
# CPU time, as for the other in-memory benchmarks: on a shared machine the wall clock also counts the
# minutes the process waited for a core.
ratio_goal("physics step, 1 000 bodies, x bare Bullet", "physics_bench", "BM_PhysicsStep/1000",
           "BM_BareBulletStep/1000", 1.5, key="cpu_ns")
step = physics.get("BM_PhysicsStep/1000")
value_goal("physics step, 1 000 bodies, ms (CPU)", step, f"{step['cpu_ns'] / 1e6:.2f} ms" if step else "",
           "<= 1.1 ms", step is not None and step["cpu_ns"] <= 1.1e6)
ratio_goal("pointer ray, 1 000 colliders / 100 (a broadphase, not a scan)", "physics_bench",
           "BM_PointerRaycast/1000", "BM_PointerRaycast/100", 3, key="cpu_ns")

# 4. The window, from the runs bench/window/window_bench.sh left; without them the goal reads "not run",
# which counts as unmet, so that --check never passes on a table that leaves the window out.
four = []
if window_file and os.path.exists(window_file):
    four = [r for r in json.load(open(window_file)) if r.get("threads") == 4]
window_keys = sorted({k for r in four for k in r if k.endswith("_fps")})
for key in window_keys:
    fps = statistics.median(r[key] for r in four if key in r)
    value_goal(f"window, 4 cores, {key.replace('_', ' ')}", fps, f"{fps:.1f}", ">= 60", fps >= 60)
if not window_keys:
    value_goal("window, 4 cores, fps (bench/window/window_bench.sh)", None, "", ">= 60", False)

# 5. The whole campaign headless.
campaign_file = os.path.join(results, "campaign.json")
campaign = json.load(open(campaign_file))["median_x_real_time"] if os.path.exists(campaign_file) else None
value_goal("campaign headless, x real time", campaign, f"{campaign:.0f}x" if campaign else "", ">= 500x",
           campaign is not None and campaign >= 500)

# The profile store's own goals, on wall time: SQLite waits on the disk, which CPU time does not see.
store = load("profile_store_bench")
for kind in ("int", "float", "text"):
    write = store.get(f"BM_ProfileWrite/{kind}")
    value_goal(f"profile write ({kind}), ns", write, f"{write['ns_per_item']:.1f} ns" if write else "",
               "<= 50 ns", write is not None and write["ns_per_item"] <= 50)
    upsert = store.get(f"BM_BareUpsert/{kind}")
    if write and upsert:
        speedup = upsert["ns_per_item"] / write["ns_per_item"]
        value_goal(f"profile write ({kind}), x faster than an upsert", speedup, f"{speedup:.0f}x",
                   ">= 300x", speedup >= 300)
    else:
        value_goal(f"profile write ({kind}), x faster than an upsert", None, "", ">= 300x", False)
for n in (2, 50):
    ratio_goal(f"profile commit of {n} keys, x bare transaction", "profile_store_bench",
               f"BM_ProfileCommit/{n}", f"BM_BareTransaction/{n}", 1.2)

width = max(len(r[0]) for r in rows)
print(f"{'goal':<{width}}  {'measured':>10}  {'limit':>9}  result")
missed = 0
for goal, measured, limit, passed in rows:
    result = "pass" if passed else ("miss" if passed is False else "not run")
    missed += 0 if passed else 1
    print(f"{goal:<{width}}  {measured:>10}  {limit:>9}  {result}")
print(f"\n{len(rows) - missed} of {len(rows)} goals met")
sys.exit(1 if missed else 0)
