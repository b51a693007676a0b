#!/usr/bin/env bash
# End-to-end run of the window program on a private X server: the window's
# place and size, a white picture, typing a move limit and stepping it with
# the Up key (seen in how far "Vykreslit cele" draws), and closing.
# Usage: window_e2e.sh ZELVA SEND_CLOSE_REQUEST WORKDIR
set -euo pipefail
zelva=$1 send_close=$2 workdir=$3
mkdir -p "$workdir" && cd "$workdir"
rm -f data.txt screenshot-*.png

display=""
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
done
[[ -n $display ]] || { echo "no free display number"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb_pid=$!
zelva_pid=""
cleanup() {
  [[ -n $zelva_pid ]] && kill "$zelva_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

fail() { echo "FAIL: $*"; exit 1; }

# A hundred one-pixel moves up from the centre with the pen down.
{ printf 'p(1)'; for _ in $(seq 100); do printf 'f(1)'; done; } >soubor.txt

"$zelva" >zelva.log 2>&1 &
zelva_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Form1$' | head -n1)
[[ -n $window ]] || fail "no window titled Form1"
sleep 0.5

geometry=$(xwininfo -id "$window")
left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
[[ "$left,$top ${width}x$height" == "216,181 991x754" ]] ||
  fail "window at $left,$top ${width}x$height"

# Colour of the screen pixel at client coordinates x, y.
pixel() {
  import -window root "screenshot-$3.png"
  convert "screenshot-$3.png" -format "%[pixel:p{$((left + $1)),$((top + $2))}]" info:
}
is_white() { [[ $1 =~ ^(white|gray\(255\)|srgb\(255,255,255\))$ ]]; }
is_black() { [[ $1 =~ ^(black|gray\(0\)|srgb\(0,0,0\))$ ]]; }

# The picture control starts at client 8, 8; its centre is picture 350, 350.
for point in "8 8" "358 358" "707 707"; do
  colour=$(pixel $point start)
  is_white "$colour" || fail "picture not white at $point: $colour"
done

# Into CSTahu (client 776, 32, 201 x 22): replace its text by 41, then Up.
xdotool mousemove $((left + 850)) $((top + 43)) click 1
xdotool key ctrl+a
xdotool type --delay 50 41
xdotool key Up
# "Vykreslit cele" (client 712, 96, 265 x 33) draws moves up to the limit.
xdotool mousemove $((left + 840)) $((top + 112)) click 1
sleep 1
# Move k sets picture row 350 - (k - 1): 42 moves reach row 309, not 308.
is_black "$(pixel 358 $((8 + 309)) drawn)" || fail "move 42 not drawn: limit is not 42"
is_white "$(pixel 358 $((8 + 307)) drawn)" || fail "drawn beyond move 42"

"$send_close" "$window"
for _ in $(seq 50); do kill -0 "$zelva_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$zelva_pid" 2>/dev/null && fail "program still running after the close request"
wait "$zelva_pid" || fail "exit code $?"
zelva_pid=""
echo "PASS"
