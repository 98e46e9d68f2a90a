#!/usr/bin/env bash
# The real game when the platform lets it down, each case a run of the real
# executable:
# - no display: the failure text alone on standard error, status 255;
# - no audio device (an audio driver that does not exist, then SDL's disk
#   driver with a file it cannot create): the game plays on silently to the
#   title, and Exit ends it with status 0;
# - no joystick: none is attached to the virtual display, and every run
#   below goes through without one;
# - the window closed in the middle of a match: the close request a window
#   manager sends (WM_DELETE_WINDOW) ends the game with status 0; the window
#   destroyed under it, or its X connection killed, ends it at once too
#   (Xlib's own status), never by a signal and never hanging.
# The title run also writes the frame log (DARTS_FRAME_LOG) and prints the
# pacing it shows: the splash's presents and ten seconds of the title.
# Arguments: the game executable and the build directory. Skips (status 0,
# a "skipped" line) when a tool is missing, except under CI=true, where that
# fails; every step has a time limit.

set -u
exe=${1:?usage: platform_faults.sh GAME BUILD_DIR}
build=${2:?usage: platform_faults.sh GAME BUILD_DIR}

# shellcheck source=lib/x_session.sh
source "$(dirname "$0")/lib/x_session.sh" Xvfb xdotool import convert timeout python3 awk
shot_prefix=e2e-faults

# ---------------------------------------------------------------- no display
# With no driver named, SDL would fall back to its invisible offscreen
# driver; the game must refuse it. (A console with a DRM device could
# really open a screen, so that case is left out there.)
check_no_display "no display, x11 driver" SDL_VIDEODRIVER=x11
if [ ! -e /dev/dri/card0 ]; then
  check_no_display "no display, no driver named" -u SDL_VIDEODRIVER
fi

# ---------------------------------------------------------------- X server
start_xvfb 600

# No joystick: SDL finds joysticks among the machine's input devices.
if ls /dev/input/js* /dev/input/event* >/dev/null 2>&1; then
  echo "note: this machine has input devices; the runs may not be without a joystick"
fi

# ---------------------------------------------------------------- helpers
options_shows() { picture_shows "$1" "$eng/gameoptions.png" 0 0 255 5 5 795 595 30 0 70; }

# Starts the game with the given environment settings.
start_game() {
  env SDL_VIDEODRIVER=x11 "$@" timeout 120 "$exe" >"$tmp/game.out" 2>"$tmp/game.err" &
  game_pid=$!
}

# Waits up to the seconds for the game to end: sets status (empty if it is
# still running, and then it is killed).
wait_end() {
  local i
  status=
  for ((i = 0; i < $1 * 10; i++)); do
    if ! game_alive; then
      wait "$game_pid"
      status=$?
      game_pid=
      return
    fi
    sleep 0.1
  done
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=
}

# From the title to the first match: Play, Play on the options screen, Play
# on the bracket. Player 1 is a person, so the match waits for the aim.
to_match() {
  local label=$1 win
  wait_for "$label-title" 20 title_shows || return 1
  win=$(game_window)
  [ -n "$win" ] && timeout 5 xdotool windowfocus --sync "$win" 2>/dev/null
  click_at 150 490
  wait_for "$label-options" 10 options_shows || return 1
  click_at 626 537
  wait_for "$label-bracket" 10 bracket_shows || return 1
  click_at 626 537
  timeout 5 xdotool mousemove 512 384 2>/dev/null
  wait_for "$label-match" 10 board_shows || return 1
  sleep 3  # past the announcement: the person is aiming
  shoot "$build/e2e-faults-$label-aiming.png"
  game_alive
}

# Sends the window the close request of a window manager's close button.
send_close_request() {
  python3 - "$1" <<'EOF'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(2)
win = int(sys.argv[1])
ev = Event()
ev.xclient.type = 33  # ClientMessage
ev.xclient.window = win
ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ev.xclient.format = 32
ev.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
ok = x.XSendEvent(d, win, 0, 0, ctypes.byref(ev))
x.XFlush(d)
x.XCloseDisplay(d)
sys.exit(0 if ok else 3)
EOF
}

# ---------------------------------------------------------------- no audio
# An audio driver that does not exist: no device at all. The game runs the
# splash and reaches the title, stays on it, and Exit ends it with 0.
frames="$tmp/frames.log"
start_game SDL_AUDIODRIVER=no-such-driver DARTS_FRAME_LOG="$frames"
sleep 4  # no screenshots during the splash, whose presents are timed
if ! wait_for silent-title 25 title_shows; then
  fail "without an audio device the title screen did not show"
else
  sleep 11
  game_alive || fail "without an audio device the game ended by itself on the title"
  click_at 650 490
fi
wait_end 10
if [ -z "$status" ]; then
  fail "without an audio device the game did not end after Exit"
elif [ "$status" -ne 0 ]; then
  fail "without an audio device the game ended with status $status: $(head -c 300 "$tmp/game.err")"
fi
[ -s "$tmp/game.err" ] && fail "without an audio device the game wrote: $(head -c 300 "$tmp/game.err")"

# The frame log: the splash's 101 presents first, then the second's hold
# before the two black frames.
if [ ! -s "$frames" ]; then
  fail "DARTS_FRAME_LOG wrote no frame log"
else
  first_probe=$(grep -n -m1 '^probe' "$frames" | cut -d: -f1)
  [ -n "$first_probe" ] && [ "$first_probe" -le 101 ] &&
    echo "note: the vertical-sync probe presented $(grep -c '^probe' "$frames") frames before the splash"
  grep -v '^probe' "$frames" | awk '
    { t[++n] = $1 }
    function sorted(a, k, p,   i, j, v) {
      for (i = 1; i <= k; i++) s[i] = a[i]
      for (i = 2; i <= k; i++) { v = s[i]; for (j = i - 1; j >= 1 && s[j] > v; j--) s[j + 1] = s[j]; s[j + 1] = v }
      i = int(p * k + 0.999999); return s[i < 1 ? 1 : i]
    }
    END {
      if (n < 106) { print "FAIL: only " n " presents in the frame log"; exit 1 }
      if (t[102] - t[101] < 1000) { print "FAIL: no second-long hold after the 101st present"; exit 1 }
      for (i = 2; i <= 101; i++) d[i - 1] = t[i] - t[i - 1]
      for (i = 3; i <= 101; i++) e[i - 2] = t[i] - t[i - 1]
      printf "note: splash: 101 presents in %.1f ms; from the second on a mean interval of %.3f ms (%.2f a second), 99th percentile %.2f ms, longest %.2f ms, the first %.1f ms\n",
        t[101] - t[1], (t[101] - t[2]) / 99, 99000 / (t[101] - t[2]), sorted(e, 99, 0.99), sorted(e, 99, 1), d[1]
      # Ten seconds of the title, from a second after its first frame (the
      # 105th present, after the two black frames and the loading picture).
      for (i = 106; i <= n; i++) if (t[i] >= t[105] + 1000) { a = i; break }
      m = 0
      for (i = a + 1; i <= n && t[i] <= t[a] + 10000; i++) { f[++m] = t[i] - t[i - 1]; b = i }
      if (m < 100) { print "FAIL: the title ran " m " frames in the frame log"; exit 1 }
      printf "note: title: %d frames in %.1f ms, %.3f a second; mean interval %.3f ms, 99th percentile %.2f ms, longest %.2f ms\n",
        m, t[b] - t[a], m * 1000 / (t[b] - t[a]), (t[b] - t[a]) / m, sorted(f, m, 0.99), sorted(f, m, 1)
    }' || failures=$((failures + 1))
fi

# ---------------------------------------------------------------- closed mid-match
# SDL's disk driver with a file it cannot create: a device that will not
# open. The match runs silently and the window's close request ends it.
start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/no-such-dir/audio.raw"
if ! to_match close-request; then
  fail "without an audio device the game did not reach the match"
else
  win=$(game_window)
  send_close_request "$win" || fail "the close request could not be sent to window ${win:-none}"
fi
wait_end 10
if [ -z "$status" ]; then
  fail "the game still ran 10 s after its window's close request"
elif [ "$status" -ne 0 ]; then
  fail "the window's close request ended the game with status $status: $(head -c 300 "$tmp/game.err")"
fi
[ -s "$tmp/game.err" ] && fail "after the close request the game wrote: $(head -c 300 "$tmp/game.err")"
[ -e "$tmp/no-such-dir" ] && fail "the disk audio driver made its directory"

# The window destroyed by another client, and the game's X connection
# killed: the game cannot go on; it must end at once, not by a signal.
for how in windowclose windowkill; do
  start_game SDL_AUDIODRIVER=dummy
  if ! to_match "$how"; then
    fail "$how: the game did not reach the match"
  else
    timeout 5 xdotool "$how" "$(game_window)" 2>/dev/null
  fi
  wait_end 10
  if [ -z "$status" ]; then
    fail "$how: the game still ran 10 s after its window went"
  elif [ "$status" -ge 128 ]; then
    fail "$how: the game was ended by signal $((status - 128)): $(head -c 300 "$tmp/game.err")"
  else
    echo "note: $how mid-match: status $status"
  fi
done

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "ok: no display (text and 255), no audio device (silent to the title, Exit 0), no joystick, the window's close request mid-match (0); a destroyed window and a killed connection end at once"
