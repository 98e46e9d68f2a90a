# Shared by the scripted runs of the real executable: sourced after `exe`
# and `build` are set (the game executable and the build directory), with
# the tools the script needs as arguments. Gives a temporary folder, the
# failure count, the check of the path without a display, a virtual X
# display of 1024 x 768 (so the 800 x 600 frame is shown at 1.28 times its
# size) and the helpers that read screenshots and drive the pointer.
# Skips the script (status 0, a "skipped" line) when a tool is missing,
# except under CI=true, where that fails.

for tool in "$@"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [ "${CI:-}" = true ]; then
      echo "FAIL: $tool is not installed"
      exit 1
    fi
    echo "skipped: $tool is not installed"
    exit 0
  fi
done

tmp=$(mktemp -d)
xvfb_pid=
game_pid=
# A script may define e2e_cleanup_more to stop processes of its own.
cleanup() {
  declare -F e2e_cleanup_more >/dev/null && e2e_cleanup_more
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

source_dir=$(grep -m1 '^CMAKE_HOME_DIRECTORY' "$build/CMakeCache.txt" 2>/dev/null | cut -d= -f2)
src_dir=${source_dir:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)}
gen="$src_dir/incbins/general"
eng="$src_dir/incbins/English"

# ---------------------------------------------------------------- no display
# The failure text alone on standard error, nothing on standard output,
# status 255. check_no_display LABEL ENV-ARGUMENTS...
check_no_display() {
  local label=$1
  shift
  local status
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" timeout 20 "$exe" >"$tmp/nodisplay.out" 2>"$tmp/nodisplay.err"
  status=$?
  [ "$status" -eq 255 ] || fail "$label: status $status, not 255"
  printf 'Unable to create graphics mode\n' >"$tmp/expected.err"
  cmp -s "$tmp/nodisplay.err" "$tmp/expected.err" ||
    fail "$label: standard error is not just the failure text: $(head -c 300 "$tmp/nodisplay.err")"
  [ -s "$tmp/nodisplay.out" ] && fail "$label: wrote to standard output"
}

# ---------------------------------------------------------------- X server
# A desktop larger than the game, with no window manager: the window must
# still cover it. start_xvfb SECONDS (how long the server may live)
start_xvfb() {
  timeout "$1" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$tmp/display" ]; then
    echo "FAIL: Xvfb did not start: $(head -c 300 "$tmp/xvfb.log")"
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$tmp/display")"
  unset WAYLAND_DISPLAY
}

# ---------------------------------------------------------------- screenshots
# The screen pixel at the centre of frame pixel v: the window shows the
# 800 x 600 frame at 1.28 times its size, nearest-neighbour.
sx() { echo $((($1 * 128 + 64) / 100)); }

# "r g b a" of points (x y pairs) of a picture, one line a point.
colours() {
  local img=$1 fmt=""
  shift
  while [ $# -ge 2 ]; do
    fmt="$fmt%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)] %[fx:int(255*p{$1,$2}.a+0.5)]\n"
    shift 2
  done
  timeout 30 convert "$img" -format "$fmt" info: 2>/dev/null
}

# Compares texels (x y pairs) of a picture with a screenshot where the
# frame drew it at (left, top), tinted by tint/255: prints "matched
# compared". Texels below half alpha are skipped, and with only_opaque=1
# all but the fully opaque ones.
# match_points SHOT PICTURE LEFT TOP TINT ONLY_OPAQUE X Y ...
match_points() {
  local shot=$1 pic=$2 left=$3 top=$4 tint=$5 opaque=$6 scr=()
  shift 6
  local tex=("$@") i
  for ((i = 0; i + 1 < ${#tex[@]}; i += 2)); do
    scr+=("$(sx $((left + tex[i])))" "$(sx $((top + tex[i + 1])))")
  done
  paste -d' ' <(colours "$pic" "${tex[@]}") <(colours "$shot" "${scr[@]}") |
    awk -v tint="$tint" -v opaque="$opaque" '
      function abs(v) { return v < 0 ? -v : v }
      {
        if ($4 < 128 || (opaque && $4 < 255)) next
        n++
        if (abs(int($1 * tint / 255) - $5) <= 24 && abs(int($2 * tint / 255) - $6) <= 24 &&
            abs(int($3 * tint / 255) - $7) <= 24) m++
      }
      END { print m + 0, n + 0 }'
}

# The same on a grid of texels.
# match_picture SHOT PICTURE LEFT TOP TINT X0 Y0 X1 Y1 STEP ONLY_OPAQUE
match_picture() {
  local tex=() x y
  for ((y = $7; y <= $9; y += ${10})); do
    for ((x = $6; x <= $8; x += ${10})); do tex+=("$x" "$y"); done
  done
  match_points "$1" "$2" "$3" "$4" "$5" "${11}" "${tex[@]}"
}

# At least pct % of the compared texels match: match_picture's arguments,
# then pct.
picture_shows() {
  local m n
  read -r m n <<<"$(match_picture "${@:1:11}")"
  [ "${n:-0}" -gt 0 ] && [ $((m * 100)) -ge $((${12} * n)) ]
}

# What the screens show, by their own pictures.
title_shows() {
  picture_shows "$1" "$eng/icon-title-play.png" 50 390 255 10 10 190 190 20 0 80 &&
    picture_shows "$1" "$eng/icon-title-exit.png" 550 390 255 10 10 190 190 20 0 80
}
bracket_shows() { picture_shows "$1" "$eng/tournament.png" 0 0 255 5 5 795 595 30 0 85; }
# The board of design 0 below the announcement box and the hand's reach.
board_shows() { picture_shows "$1" "$gen/dartboard0.png" 126 26 255 20 400 530 490 15 0 90; }

shoot() { timeout 10 import -window root "$1" 2>/dev/null; }
game_alive() { kill -0 "$game_pid" 2>/dev/null; }

# Takes screenshots until the check (a command given the shot) holds or the
# seconds run out; the last shot is left as $build/$shot_prefix-NAME.png.
shot_prefix=e2e
wait_for() {
  local name=$1 seconds=$2 check=$3 i
  for ((i = 0; i < seconds * 4; i++)); do
    game_alive || return 1
    shoot "$tmp/wait.png" || continue
    if "$check" "$tmp/wait.png"; then
      cp "$tmp/wait.png" "$build/$shot_prefix-$name.png"
      return 0
    fi
    sleep 0.25
  done
  cp "$tmp/wait.png" "$build/$shot_prefix-$name.png" 2>/dev/null
  return 1
}

# ---------------------------------------------------------------- input
move_to() { timeout 5 xdotool mousemove "$(sx "$1")" "$(sx "$2")" 2>/dev/null; }
# A click at a frame point; the pointer rests there a moment first, so the
# game sees it on the button when it reads the click.
click_at() {
  move_to "$1" "$2"
  sleep 0.15
  timeout 5 xdotool click 1 2>/dev/null
  sleep 0.15
}
game_window() { timeout 5 xdotool search --name '^Quillarby$' 2>/dev/null | head -n1; }
