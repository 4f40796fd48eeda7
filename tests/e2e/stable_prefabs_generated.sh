#!/usr/bin/env bash
# stable_prefabs_generated.sh <yearling> <content dir>: the committed stable prefabs are what their generator
# writes, so an edit of the JSON by hand (or a generator change not run) is caught.
set -uo pipefail
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$content/../tools/scenes/stable_prefabs.py" "$work" >/dev/null || { echo "FAIL: the generator failed"; exit 1; }
failed=0
for made in "$work"/*.json; do
    name=$(basename "$made")
    if ! cmp -s "$made" "$content/prefabs/$name"; then
        echo "FAIL: content/prefabs/$name differs from what tools/scenes/stable_prefabs.py writes; run it"
        diff "$made" "$content/prefabs/$name" | head -20
        failed=1
    fi
done
[ $failed -eq 0 ] && echo "stable prefabs generated: passed"
exit $failed
