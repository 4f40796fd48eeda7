#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the player's profile.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DYEARLING_TESTS=OFF -DYEARLING_BENCH=OFF
exec build/release/yearling "$@"
