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
  # clang and its runtime (libFuzzer, sanitizers) build the fuzzers; libspng
  # and stb_image are only compared with the game's decoder in the bench.
  packages+=(libgtest-dev libbenchmark-dev libpixman-1-dev libspng-dev libstb-dev xvfb xdotool
             imagemagick python3 clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # sudo drops the caller's environment, so the setting goes through it.
  if [ "$(id -u)" -eq 0 ]; then
    as_root=(env DEBIAN_FRONTEND=noninteractive)
  else
    as_root=(sudo DEBIAN_FRONTEND=noninteractive)
  fi
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

jobs=$(nproc 2>/dev/null || echo 4)
if [ "$mode" = test ]; then
  cmake -S "$root" -B "$build" -DDARTS_TESTS=ON -DDARTS_BENCH=ON -DDARTS_FUZZ=ON >/dev/null
  cmake --build "$build" -j "$jobs"
  cd "$build"
  ctest --output-on-failure -j "$jobs" --timeout 600
else
  cmake -S "$root" -B "$build" -DDARTS_TESTS=OFF -DDARTS_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$jobs" --target quillarby
  exec "$build/quillarby"
fi
