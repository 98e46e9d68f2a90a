#!/usr/bin/env bash
# Only the platform layer talks to SDL: no SDL header anywhere else in src/.
set -euo pipefail
root=${1:?source dir}
strays=$(grep -rlE '#\s*include\s*[<"]SDL' "$root/src" --include='*.h' --include='*.cpp' | grep -v "^$root/src/platform/" || true)
if [ -n "$strays" ]; then
  echo "SDL headers outside src/platform/:"
  echo "$strays"
  exit 1
fi
echo "SDL headers stay inside src/platform/"
