#!/usr/bin/env bash
# campaign_levels.sh <yearling> <content dir>: each of the ten levels of the real gameplay scene starts with
# its own level node, environment, spawn point, objective, age label and HUD, and begins play on the OK press.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

# The expected spawn points and objectives are read from the scene file itself.
python3 - "$content/scenes/Gameplay.json" >"$work/levels.rows" <<'PY'
import json, sys
nodes = {n["name"]: n for n in json.load(open(sys.argv[1]))["nodes"]}
handler = nodes["GameManager"]["components"][0]
spawns = {s["name"]: s for s in nodes["SpawnPoints"]["children"]}
envs = ["Meadow"] * 3 + ["Snowfield"] * 3 + ["Forest"] * 3 + ["Meadow"]
ages = ["4 Months", "Foal", "Foal", "Foal", "1 Year", "1.2 Year", "1.4 Year", "1.6 Year", "1.8 Year", "2 Year"]
for level in range(1, 11):
    env = envs[level - 1]
    position = [float(v) for v in spawns[f"Spawn{level}"]["position"]]
    rows = [
        (f"setpref CurrentLevel int {level}", "=", "ok"), ("load 1", "=", "ok"), ("frames 1", "=", "ok"),
        ("get GameplayHandlerScript.CL", "path", json.dumps(f"/Levels/Level{level}")),
        (f"get /Environments/{env}", "active", "true"),
        ("get /SnowParticals", "active", json.dumps(env == "Snowfield")),
        ("get /Player", "position", json.dumps(position)),
        ("get GameplayHandlerScript.ObjectiveText", "text", json.dumps(handler["Objectives"][level - 1])),
        ("get GameplayHandlerScript.AgeText", "text", json.dumps(ages[level - 1])),
        ("get GameplayHandlerScript.HealthText", "text", json.dumps("100 / 100")),
        ("get GameplayHandlerScript.isGameStart", ".", "false"),
        ("press /Canvas/ObjectiveDialog/Panel/OkBtn", "=", "ok"),
        ("get GameplayHandlerScript.isGameStart", ".", "true"),
        (f"get /Levels/Level{level}/Start", "active", "false"),
    ]
    for row in rows:
        print("\t".join(row))
PY
play levels

[ $failed -eq 0 ] && echo "campaign levels: passed"
exit $failed
