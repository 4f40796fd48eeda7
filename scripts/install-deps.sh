#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test, if any are missing.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libepoxy-dev libimgui-dev libstb-dev
          libbullet-dev libsqlite3-dev sqlite3 nlohmann-json3-dev libfmt-dev libcli11-dev libglm-dev
          fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth xdotool clang-format)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
