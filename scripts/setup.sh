#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds the game, then
#   setup.sh play   starts the game
#   setup.sh test   runs every test
set -euo pipefail

mode=${1:-play}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev)
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev libpixman-1-dev xvfb xdotool x11-apps imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

jobs=$(nproc 2>/dev/null || echo 4)
if [ "$mode" = test ]; then
  cmake -S "$root" -B "$build" -DDARTS_TESTS=ON -DDARTS_BENCH=ON >/dev/null
  cmake --build "$build" -j "$jobs"
  cd "$build"
  ctest --output-on-failure -j "$jobs" --timeout 600
else
  cmake -S "$root" -B "$build" -DDARTS_TESTS=OFF -DDARTS_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$jobs" --target quillarby
  exec "$build/quillarby"
fi
