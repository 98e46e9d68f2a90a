#!/usr/bin/env bash
# Builds the soak program and runs it.
#
#   tests/soak/run_soak.sh release [TOURNAMENTS [FRAMES [SEED]]]
#       TOURNAMENTS whole tournaments (default 200) and FRAMES of random
#       input (default 200000) in a release build (build-soak)
#   tests/soak/run_soak.sh asan [TOURNAMENTS [FRAMES [SEED]]]
#       the same under AddressSanitizer, LeakSanitizer and
#       UndefinedBehaviorSanitizer (build-asan; defaults 20 and 50000)
#   tests/soak/run_soak.sh memory [SEED]
#       one tournament of eight with where its peak resident set goes
#   tests/soak/run_soak.sh ci BUILD_DIR
#       the short sanitizer run CTest makes
#
# SOAK_BUILD_DIR overrides the build directory, SOAK_JOBS the build's jobs.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
mode="${1:-}"
jobs="${SOAK_JOBS:-$(nproc)}"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

build_release() {
  cmake -S "$src" -B "$1" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$1" -j "$jobs" --target darts_soak >/dev/null
}
build_sanitized() {
  cmake -S "$src" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDARTS_TESTS=OFF \
    -DDARTS_BENCH=OFF -DDARTS_SOAK_SANITIZED_TEST=OFF \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
  cmake --build "$1" -j "$jobs" --target darts_soak >/dev/null
}
# A finding ends the run with a non-zero status.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

case "$mode" in
  release)
    dir="${SOAK_BUILD_DIR:-$src/build-soak}"
    build_release "$dir"
    "$dir/darts_soak" tournaments "${2:-200}" "${4:-1}"
    "$dir/darts_soak" random "${3:-200000}" "${4:-1}"
    ;;
  asan)
    dir="${SOAK_BUILD_DIR:-$src/build-asan}"
    build_sanitized "$dir"
    "$dir/darts_soak" tournaments "${2:-20}" "${4:-1}"
    "$dir/darts_soak" random "${3:-50000}" "${4:-1}"
    ;;
  memory)
    dir="${SOAK_BUILD_DIR:-$src/build-soak}"
    build_release "$dir"
    "$dir/darts_soak" memory "${2:-1}"
    ;;
  ci)
    dir="${2:?build directory}"
    build_sanitized "$dir"
    # Two tournaments, of two and of four, one of each game type, and a few
    # thousand frames of random input.
    "$dir/darts_soak" tournaments 2 7
    "$dir/darts_soak" random 4000 7
    ;;
  *)
    sed -n '2,17p' "$0" >&2
    exit 2
    ;;
esac
