#!/usr/bin/env bash
# gameplay_scene_generated.sh <yearling> <content dir>: the committed gameplay scene is what its generator
# writes, so an edit of the JSON by hand (or a generator change not run) is caught.
set -uo pipefail
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$content/../tools/scenes/gameplay_scene.py" "$work/Gameplay.json" >/dev/null || { echo "FAIL: the generator failed"; exit 1; }
if ! cmp -s "$work/Gameplay.json" "$content/scenes/Gameplay.json"; then
    echo "FAIL: content/scenes/Gameplay.json differs from what tools/scenes/gameplay_scene.py writes; run it"
    diff "$work/Gameplay.json" "$content/scenes/Gameplay.json" | head -20
    exit 1
fi
echo "gameplay scene generated: passed"
