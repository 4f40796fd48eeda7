#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window on the player's profile. Without a display
# it says so and points to the headless console instead of waiting for a window that cannot open.
set -euo pipefail
cd "$(dirname "$0")/.."
headless=0
for arg in "$@"; do
    [ "$arg" = "--headless" ] && headless=1
done
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play: there is no display here (DISPLAY and WAYLAND_DISPLAY are unset), so the game window cannot open." >&2
    echo "play: for the console without a window, run: ./scripts/play.sh --headless" >&2
    exit 2
fi
./scripts/install-deps.sh
./scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DYEARLING_TESTS=OFF -DYEARLING_BENCH=OFF
exec build/release/yearling "$@"
