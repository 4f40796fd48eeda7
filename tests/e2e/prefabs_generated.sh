#!/usr/bin/env bash
# prefabs_generated.sh <yearling> <content dir>: the committed generated prefabs (the stable's, the environment
# scenes' boundaries) are what their generators write, so an edit of the JSON by hand (or a generator change
# not run) is caught.
set -uo pipefail
content=$2
failed=0
for generator in stable_prefabs environment_bounds; do
    work=$(mktemp -d)
    python3 "$content/../tools/scenes/$generator.py" "$work" >/dev/null || { echo "FAIL: $generator.py failed"; exit 1; }
    for made in "$work"/*.json; do
        name=$(basename "$made")
        if ! cmp -s "$made" "$content/prefabs/$name"; then
            echo "FAIL: content/prefabs/$name differs from what tools/scenes/$generator.py writes; run it"
            diff "$made" "$content/prefabs/$name" | head -20
            failed=1
        fi
    done
    rm -rf "$work"
done
[ $failed -eq 0 ] && echo "generated prefabs: passed"
exit $failed
