#!/usr/bin/env bash
# The real game in a real window: a virtual X display (Xvfb) of 1024 x 768,
# so every checked pixel and every pointer move goes through the window's
# scale of 1.28; SDL's disk audio driver; real X input from xdotool and
# screenshots of the root window. A person plays: Play on the title, the
# options screen, the player dialog with a typed name, the bracket screen,
# one dart aimed by pointer motion and thrown with the space bar, then Esc
# in the next throw, and Exit on the title (the path without a display is
# tested by platform_faults.sh). Arguments: the game executable and the
# build directory (screenshots are left there). Skips (status 0, a
# "skipped" line) when a tool is missing, except under CI=true, where that
# fails; every step has a time limit.

set -u
exe=${1:?usage: window.sh GAME BUILD_DIR}
build=${2:?usage: window.sh GAME BUILD_DIR}

# shellcheck source=lib/x_session.sh
source "$(dirname "$0")/lib/x_session.sh" Xvfb xdotool import convert timeout od stat
shot_prefix=e2e-window
pusher_pid=
e2e_cleanup_more() { [ -n "$pusher_pid" ] && kill "$pusher_pid" 2>/dev/null; }

# Hex colour of one pixel of a picture, e.g. FFFFFF.
pixel() { timeout 10 convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }

start_xvfb 300

# ---------------------------------------------------------------- the game
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/audio.raw" \
  timeout 240 "$exe" >"$tmp/game.out" 2>"$tmp/game.err" &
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
[ "$logo_seen" = 1 ] || fail "no screenshot showed the logo centred on the screen"

# ---------------------------------------------------------------- helpers
# Opaque texels (x y pairs) of a picture, every fourth of a rectangle
# around (cx, cy), whose neighbours within r pixels all have their colour:
# points that still show it when the picture is drawn a little scaled.
# flat_points PICTURE CX CY RX RY R
flat_points() {
  local pic=$1 cx=$2 cy=$3 rx=$4 ry=$5 r=$6
  timeout 30 convert "$pic" -crop "$((2 * rx + 1))x$((2 * ry + 1))+$((cx - rx))+$((cy - ry))" +repage \
    -depth 8 txt:- 2>/dev/null |
    awk -F'[,:() ]+' -v ox=$((cx - rx)) -v oy=$((cy - ry)) -v r="$r" -v w=$((2 * rx + 1)) -v h=$((2 * ry + 1)) '
      function abs(v) { return v < 0 ? -v : v }
      /^[0-9]/ { R[$1, $2] = $3; G[$1, $2] = $4; B[$1, $2] = $5; A[$1, $2] = $6 }
      END {
        for (y = r; y < h - r; y += 4) for (x = r; x < w - r; x += 4) {
          if (A[x, y] < 255) continue
          ok = 1
          for (dy = -r; dy <= r && ok; dy++) for (dx = -r; dx <= r && ok; dx++)
            if (A[x + dx, y + dy] < 255 || abs(R[x + dx, y + dy] - R[x, y]) > 8 ||
                abs(G[x + dx, y + dy] - G[x, y]) > 8 || abs(B[x + dx, y + dy] - B[x, y]) > 8) ok = 0
          if (ok) printf "%d %d ", x + ox, y + oy
        }
      }'
}

# Bounding box "w h x y", in frame pixels, of what is brighter than pct %
# grey in the frame rectangle (x, y, w, h) of a screenshot; "0 0 0 0" when
# nothing is.
bright_box() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 pct=$6 box
  box=$(timeout 20 convert "$shot" -crop "$(($(sx $((x + w))) - $(sx "$x")))x$(($(sx $((y + h))) - $(sx "$y")))+$(sx "$x")+$(sx "$y")" +repage \
    -colorspace Gray -threshold "$pct%" -format '%[fx:maxima] %@' info: 2>/dev/null)
  awk -v box="$box" 'BEGIN {
    split(box, part, " ")
    if (part[1] + 0 == 0) { print "0 0 0 0"; exit }
    n = split(part[2], v, /[x+]/)
    printf "%d %d %d %d\n", v[1] / 1.28, v[2] / 1.28, v[3] / 1.28, v[4] / 1.28 }'
}

# Bounding box, as bright_box gives it (relative to the rectangle), of the
# pixels that differ between two screenshots within a frame rectangle.
diff_box() {
  local a=$1 b=$2 x=$3 y=$4 w=$5 h=$6
  timeout 20 convert "$a" "$b" -compose difference -composite "$tmp/diff.png" 2>/dev/null
  bright_box "$tmp/diff.png" "$x" "$y" "$w" "$h" 12
}

key() { timeout 10 xdotool key --delay 40 "$@" 2>/dev/null; }

audio_samples() { echo $(($(stat -c %s "$tmp/audio.raw" 2>/dev/null || echo 0) / 2)); }

# Samples of a WAV clip as signed 16-bit values, one a line.
wav_samples() {
  local file=$1 bits=$2 off
  off=$(grep -obUa data "$file" | head -n1 | cut -d: -f1)
  if [ "$bits" = 8 ]; then
    tail -c +$((off + 9)) "$file" | od -An -v -t u1 -w1 | awk '{ print ($1 - 128) * 256 }'
  else
    tail -c +$((off + 9)) "$file" | od -An -v -t d2 -w2
  fi
}

# Best normalised correlation of a clip (at half the output rate, every
# second output sample) with the output, for clip offsets from..to in the
# output: prints "correlation sample". Template: count clip samples from
# the clip's index first.
# correlate CLIPFILE FIRST COUNT FROM TO
correlate() {
  local clip=$1 first=$2 count=$3 from=$4 to=$5
  tail -n +$((first + 1)) "$clip" | head -n "$count" >"$tmp/template"
  tail -c +$((from * 2 + 1)) "$tmp/audio.raw" | head -c $(((to - from + 2 * count) * 2)) |
    od -An -v -t d2 -w2 >"$tmp/signal"
  awk -v from="$from" 'NR == FNR { t[n++] = $1; next } { s[m++] = $1 }
    END {
      for (i = 0; i < n; i++) mean += t[i]
      mean /= n
      for (i = 0; i < n; i++) { t[i] -= mean; tt += t[i] * t[i] }
      best = -2; at = -1
      for (lag = 0; lag + 2 * (n - 1) < m; lag++) {
        sx = 0; sxx = 0; sxy = 0
        for (i = 0; i < n; i++) { v = s[lag + 2 * i]; sx += v; sxx += v * v; sxy += v * t[i] }
        var = sxx - sx * sx / n
        if (var <= 0 || tt <= 0) continue
        c = sxy / sqrt(var * tt)
        if (c > best) { best = c; at = lag }
      }
      printf "%.3f %d\n", best, from + at }' "$tmp/template" "$tmp/signal"
}

# ---------------------------------------------------------------- screens
# The logo's centre at (400, 185): within 30 pixels of it, breathing moves
# a texel by 3 pixels at most.
logo_points=
logo_shows() {
  [ -n "$logo_points" ] || logo_points=$(flat_points "$eng/title.png" 297 185 30 20 3)
  local m n
  # shellcheck disable=SC2086
  read -r m n <<<"$(match_points "$1" "$eng/title.png" 103 0 255 1 $logo_points)"
  [ "${n:-0}" -gt 10 ] && [ $((m * 100)) -ge $((70 * n)) ]
}
options_shows() {
  picture_shows "$1" "$eng/gameoptions.png" 0 0 255 5 5 795 595 30 0 70 &&
    picture_shows "$1" "$eng/button-change.png" 464 106 255 5 5 95 36 6 0 90
}
dialog_shows() { picture_shows "$1" "$eng/playeroptions.png" 95 85 255 10 5 600 60 10 0 90; }
ended=0
end_here() {
  ended=1
  fail "$*"
}

# The title screen, which waits for input.
if ! wait_for title 15 title_shows; then
  end_here "the title screen's Play and Exit buttons did not show"
fi
audio_title=$(audio_samples)
if [ "$ended" = 0 ]; then
  sleep 3
  game_alive || end_here "the game ended by itself on the title screen"
fi
if [ "$ended" = 0 ]; then
  # The falling boards' light may cross the logo in a shot; one of a few
  # must show it clearly.
  logo_ok=0
  for _ in 1 2 3 4 5 6; do
    shoot "$build/e2e-window-title.png"
    title_shows "$build/e2e-window-title.png" || break
    if logo_shows "$build/e2e-window-title.png"; then
      logo_ok=1
      break
    fi
    sleep 0.3
  done
  title_shows "$build/e2e-window-title.png" || fail "the title's buttons are gone after three seconds"
  [ "$logo_ok" = 1 ] || fail "the logo does not stand at (400, 185)"
  win=$(game_window)
  [ -n "$win" ] && timeout 5 xdotool windowfocus --sync "$win" 2>/dev/null
  audio_play=$(audio_samples)
  click_at 150 490
  move_to 560 590
  wait_for options 10 options_shows || end_here "Play on the title did not open the options screen"
fi

# The options screen: two entrants, so rows 00 and 01 with their change
# buttons lit and the six below them dark and not drawn.
if [ "$ended" = 0 ]; then
  # Once the pointer has been seen away from the rows.
  sleep 0.3
  shot="$build/e2e-window-options.png"
  shoot "$shot"
  picture_shows "$shot" "$eng/button-change.png" 464 162 255 5 5 95 36 6 0 90 ||
    fail "row 01's change button is not lit"
  for row in 2 7; do
    picture_shows "$shot" "$eng/button-change.png" 464 $((106 + 56 * row)) 50 5 5 95 36 6 0 90 ||
      fail "row 0$row's change button is not dark"
    picture_shows "$shot" "$eng/gameoptions.png" 0 0 255 20 $((106 + 56 * row)) 460 $((146 + 56 * row)) 8 0 98 ||
      fail "row 0$row is drawn with two entrants"
  done
  read -r name_w _ <<<"$(bright_box "$shot" 72 106 160 43 40)"
  [ "$name_w" -gt 100 ] || fail "row 00 does not show the eight letters of PLAYER 1 (lit width $name_w)"
  read -r count_w _ <<<"$(bright_box "$shot" 634 128 74 81 40)"
  [ "$count_w" -gt 40 ] || fail "the entrant count is not shown (lit width $count_w)"

  click_at 514 126
  wait_for dialog 10 dialog_shows || end_here "the change button of row 00 did not open the dialog"
fi

# The dialog: the old name rubbed out and a new one typed with real keys.
if [ "$ended" = 0 ]; then
  move_to 300 560
  sleep 0.3
  shoot "$tmp/dialog-before.png"
  key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  timeout 10 xdotool type --delay 60 zed 2>/dev/null
  sleep 0.5
  shot="$build/e2e-window-dialog.png"
  shoot "$shot"
  dialog_shows "$shot" || fail "the dialog's panel is not at (95, 85)"
  # Behind the panel, the options screen as it was.
  picture_shows "$shot" "$eng/gameoptions.png" 0 0 255 10 530 790 590 20 0 80 ||
    fail "the options screen does not show behind the dialog"
  read -r before_w _ <<<"$(bright_box "$tmp/dialog-before.png" 514 345 170 43 40)"
  read -r after_w _ <<<"$(bright_box "$shot" 514 345 170 43 40)"
  [ "$before_w" -gt 100 ] || fail "the dialog did not show the old name (lit width $before_w)"
  [ "$after_w" -gt 30 ] && [ "$after_w" -lt 85 ] ||
    fail "the dialog does not show three typed letters (lit width $after_w)"
  key Return
  wait_for options-named 10 options_shows || end_here "Enter did not close the dialog"
fi
if [ "$ended" = 0 ]; then
  read -r name_w _ <<<"$(bright_box "$build/e2e-window-options-named.png" 72 106 160 43 40)"
  [ "$name_w" -gt 30 ] && [ "$name_w" -lt 85 ] || fail "row 00 does not show the new name (lit width $name_w)"
  click_at 626 537
  wait_for bracket 10 bracket_shows || end_here "Play on the options screen did not open the bracket"
fi

# The bracket of two: the typed name first, the opponent below.
if [ "$ended" = 0 ]; then
  shot="$build/e2e-window-bracket.png"
  read -r w _ <<<"$(bright_box "$shot" 419 155 150 38 50)"
  [ "$w" -gt 30 ] && [ "$w" -lt 85 ] || fail "the bracket does not show the typed name at (419, 152) (lit width $w)"
  read -r w _ <<<"$(bright_box "$shot" 419 411 150 38 50)"
  [ "$w" -gt 10 ] || fail "the bracket shows no opponent at (419, 408)"
  click_at 626 537
  # Rest on the centre, so the first aiming frame sees no sideways motion.
  timeout 5 xdotool mousemove 512 384 2>/dev/null
  wait_for match 10 board_shows || end_here "Play on the bracket did not start the match"
fi

# Pointer motion down every 20 ms: the person's aim is pushed onto the
# bottom of its area, in the number ring below the 3.
push() {
  while :; do
    xdotool mousemove_relative -- 0 "$1" 2>/dev/null
    sleep 0.02
  done
}
hand_shows() {
  local d
  read -r d _ <<<"$(diff_box "$build/e2e-window-match.png" "$1" 340 540 160 59)"
  [ "$d" -gt 20 ]
}
if [ "$ended" = 0 ]; then
  push 4 &
  pusher_pid=$!
  wait_for aiming 20 hand_shows || end_here "the person's hand did not come to the bottom of the board"
fi
if [ "$ended" = 0 ]; then
  sleep 0.5
  audio_space=$(audio_samples)
  key space
  kill "$pusher_pid" 2>/dev/null
  wait "$pusher_pid" 2>/dev/null
  # The next dart's aim is pushed up and away, baring the landed one:
  # 49 frames to the landing, then some 40 for the aim to rise.
  push -4 &
  pusher_pid=$!
  sleep 2.5
  shot="$build/e2e-window-landed.png"
  shoot "$shot"
  audio_landed=$(audio_samples)
  # What changed in the board's foot since the match began: one dart
  # hanging from its point at the bottom of the aim's area (y 514 to 520).
  read -r w h x y <<<"$(diff_box "$build/e2e-window-match.png" "$shot" 280 380 340 219)"
  if [ "$w" -eq 0 ]; then
    fail "no dart stands in the board's foot after the throw"
  elif [ "$w" -gt 100 ] || [ "$h" -lt 30 ] || [ $((380 + y)) -lt 500 ] || [ $((380 + y)) -gt 530 ]; then
    fail "what changed in the board's foot is not one dart landed near y 517: ${w}x$h at ($((280 + x)), $((380 + y)))"
  fi
  key Escape
  kill "$pusher_pid" 2>/dev/null
  wait "$pusher_pid" 2>/dev/null
  pusher_pid=
  wait_for title-again 15 title_shows || end_here "Esc during the throw did not lead back to the title"
fi
if [ "$ended" = 0 ]; then
  click_at 650 490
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
  fail "the game did not end after Exit"
elif [ "$status" -ne 0 ]; then
  fail "the game ended with status $status: $(head -c 300 "$tmp/game.err")"
fi

# ---------------------------------------------------------------- sound
# The disk driver writes what the mixer gave it, at 44100 samples a second
# of mono 16-bit, in real time.
rate=44100
if [ ! -s "$tmp/audio.raw" ]; then
  fail "the audio device wrote nothing"
elif [ "$ended" = 0 ]; then
  wav_samples "$gen/ditty.wav" 8 >"$tmp/ditty"
  wav_samples "$gen/hitboard.wav" 16 >"$tmp/hitboard"
  # The tune from its first sound: the first sound of the game, heard
  # before Play was clicked, and still the tune two seconds later.
  tune_first=$(awk '$1 > 2000 || $1 < -2000 { print NR - 1; exit }' "$tmp/ditty")
  out_first=$(od -An -v -t d2 -w2 "$tmp/audio.raw" | awk '$1 > 2000 || $1 < -2000 { print NR - 1; exit }')
  if [ -z "$out_first" ] || [ "$out_first" -gt "$audio_play" ]; then
    fail "no sound came out before Play on the title (first at ${out_first:-never}, Play at $audio_play)"
  else
    read -r c at <<<"$(correlate "$tmp/ditty" "$tune_first" 2048 $((out_first - 400)) $((out_first + 400)))"
    awk -v c="$c" 'BEGIN { exit !(c > 0.9) }' || fail "the title's first sound is not the tune (correlation $c)"
    later=$((at + 2 * 44100))
    read -r c2 at2 <<<"$(correlate "$tmp/ditty" $((tune_first + 44100)) 2048 $((later - 200)) $((later + 200)))"
    awk -v c="$c2" 'BEGIN { exit !(c > 0.9) }' || fail "two seconds on, the title does not play the tune (correlation $c2)"
  fi
  # The dart's landing: 49 frames after the frame that read the space bar.
  from=$((audio_space + 20 * rate / 60))
  to=$((audio_space + 100 * rate / 60))
  [ "$to" -le "$audio_landed" ] || to=$audio_landed
  read -r c at <<<"$(correlate "$tmp/hitboard" 0 256 "$from" "$to")"
  lag_frames=$(((at - audio_space) * 60 / rate))
  if ! awk -v c="$c" 'BEGIN { exit !(c > 0.5) }'; then
    fail "hitboard.wav is not heard after the throw (best correlation $c at frame $lag_frames)"
  elif [ "$lag_frames" -lt 45 ] || [ "$lag_frames" -gt 66 ]; then
    fail "hitboard.wav is heard $lag_frames frames after the space bar, not at the landing (49, and a few frames for the key and the device)"
  fi
  echo "note: tune correlation $c2, hitboard correlation $c at $lag_frames frames after space"
fi

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "ok: splash, title, options, dialog, bracket and a landed dart seen; the tune and the landing heard; exit status 0"
