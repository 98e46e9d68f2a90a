#!/usr/bin/env bash
# The real game in a real window: a virtual X display (Xvfb), SDL's disk
# audio driver, real X input from xdotool and screenshots of the root
# window. Also the path without any display. Arguments: the game
# executable and the build directory (screenshots are left there).
# Skips (status 0, a "skipped" line) when the X tools are not installed;
# every step has a time limit.

set -u
exe=${1:?usage: window.sh GAME BUILD_DIR}
build=${2:?usage: window.sh GAME BUILD_DIR}

for tool in Xvfb xdotool import convert timeout; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 0
  fi
done

tmp=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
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

# Hex colour of one pixel of a picture, e.g. FFFFFF.
pixel() { timeout 10 convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }

# ---------------------------------------------------------------- no display
# Stands first: it needs no X server. The failure text must be all that is
# written to standard error.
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
}
check_no_display "no display, x11 driver" SDL_VIDEODRIVER=x11
# With no driver named, SDL would fall back to its invisible offscreen
# driver; the game must refuse it. (A console with a DRM device could
# really open a screen, so that case is left out there.)
if [ ! -e /dev/dri/card0 ]; then
  check_no_display "no display, no driver named" -u SDL_VIDEODRIVER
fi

# ---------------------------------------------------------------- X server
# A desktop larger than the game, with no window manager: the window must
# still cover it, the 800 x 600 frame scaled by 1.28 onto 1024 x 768.
timeout 300 Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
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

# ---------------------------------------------------------------- the game
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/audio.raw" \
  timeout 120 "$exe" >"$tmp/game.out" 2>"$tmp/game.err" &
game_pid=$!

# The publisher splash: a white screen, the logo fading in, shrinking onto
# the centre, held for a second. Shots are taken until it has been seen.
white_seen=0
logo_seen=0
for i in $(seq 60); do
  kill -0 "$game_pid" 2>/dev/null || break
  shot="$tmp/shot-$i.png"
  timeout 10 import -window root "$shot" 2>/dev/null || continue
  if [ "$(pixel "$shot" 2 2)" = FFFFFF ] && [ "$(pixel "$shot" 1021 765)" = FFFFFF ] &&
    [ "$(pixel "$shot" 1021 2)" = FFFFFF ] && [ "$(pixel "$shot" 2 765)" = FFFFFF ]; then
    white_seen=1
    cp "$shot" "$build/e2e-window-splash.png"
    # The logo at its final size: a box of other colours centred on the
    # screen's centre, (400, 300) of the frame.
    box=$(timeout 10 convert "$shot" -fuzz 3% -trim -format '%w %h %X %Y' info: 2>/dev/null)
    read -r w h x y <<<"$box"
    x=${x#+}
    y=${y#+}
    if [ -n "${w:-}" ] && [ "$w" -lt 900 ] && [ "$w" -gt 100 ]; then
      cx=$((x + w / 2))
      cy=$((y + h / 2))
      if [ "$cx" -ge 500 ] && [ "$cx" -le 524 ] && [ "$cy" -ge 372 ] && [ "$cy" -le 396 ]; then
        logo_seen=1
        cp "$shot" "$build/e2e-window-logo.png"
      fi
    fi
  elif [ "$white_seen" = 1 ]; then
    break  # the splash is over
  fi
  sleep 0.1
done
[ "$white_seen" = 1 ] || fail "no screenshot showed the splash's white screen"
source_dir=$(grep -m1 '^CMAKE_HOME_DIRECTORY' "$build/CMakeCache.txt" 2>/dev/null | cut -d= -f2)
if [ -n "$source_dir" ] && [ ! -e "$source_dir/incbins/pelmaroc.png" ]; then
  echo "note: the publisher logo is not built in yet; its place is not checked"
elif [ "$logo_seen" = 0 ]; then
  fail "no screenshot showed the logo centred on the screen"
fi

# The game goes on to the title screen; Esc there means Exit. A game that
# already ended by itself is fine too.
stayed=0
for _ in $(seq 80); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  stayed=1
  timeout 10 import -window root "$build/e2e-window-title.png" 2>/dev/null
  win=$(timeout 5 xdotool search --name '^Quillarby$' 2>/dev/null | head -n1)
  [ -n "$win" ] && timeout 5 xdotool windowfocus --sync "$win" 2>/dev/null
  timeout 5 xdotool mousemove 512 384 2>/dev/null
  timeout 5 xdotool key Escape 2>/dev/null
fi
status=
for _ in $(seq 100); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    status=$?
    game_pid=
    break
  fi
  sleep 0.1
done
if [ -z "$status" ]; then
  fail "the game did not end (after Esc: $stayed)"
elif [ "$status" -ne 0 ]; then
  fail "the game ended with status $status: $(head -c 300 "$tmp/game.err")"
fi

# Sound: the disk driver writes what the mixer gave it. Once a screen with
# sound is reached, some of it must be other than silence.
if [ ! -s "$tmp/audio.raw" ]; then
  fail "the audio device wrote nothing"
elif [ "$stayed" = 1 ]; then
  loudest=$(od -An -v -t d2 -w2 "$tmp/audio.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')
  [ "$loudest" -gt 0 ] || fail "the audio output is all silence"
fi

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "ok: splash seen, exit status 0, no-display text and status 255"
