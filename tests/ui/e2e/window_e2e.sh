#!/usr/bin/env bash
# End-to-end run of the window program on a private X server: the window's
# class, place and size, a white picture, typing a move limit and stepping it with
# the Up key (seen in how far "Vykreslit cele" draws), and closing.
# Usage: window_e2e.sh ZELVA SEND_CLOSE_REQUEST WORKDIR
set -euo pipefail
zelva=$1 send_close=$2 workdir=$3
source "$(dirname "$0")/../../support/x_session.sh"
mkdir -p "$workdir" && cd "$workdir"
rm -f data.txt ./*.rgb ./*.rgb.previous

# A hundred one-pixel moves up from the centre with the pen down.
{ printf 'p(1)'; for _ in $(seq 100); do printf 'f(1)'; done; } >soubor.txt

start_x_server
start_program "$zelva"

# Docks tie the window to its desktop entry by the class of WM_CLASS.
wm_class=$(xprop -id "$window" WM_CLASS)
[[ $wm_class == *'"zelva", "cz.zelva.Zelva"' ]] || fail "the window's $wm_class"

geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
[[ "$left,$top ${width}x$height" == "216,181 991x754" ]] ||
  fail "window at $left,$top ${width}x$height"

# The colour of picture pixel x, y in a raw RGB picture, as six hex digits.
pixel() {
  od -An -tx1 -j $((($3 * 700 + $2) * 3)) -N3 "$1" | tr -d ' \n'
}

wait_until_settled start.rgb 0.3 30
for point in "0 0" "350 350" "699 699"; do
  colour=$(pixel start.rgb $point)
  [[ $colour == ffffff ]] || fail "picture not white at $point: $colour"
done

# Into CSTahu (client 776, 32, 201 x 22): replace its text by 41, then Up.
replace_text_at 850 43 41
xdotool key Up
# "Vykreslit cele" (client 712, 96, 265 x 33) draws moves up to the limit.
click_at 840 112
# Move k sets picture row 350 - (k - 1): 42 moves reach row 309, not 308.
for _ in $(seq 100); do
  grab_picture drawn.rgb
  [[ $(pixel drawn.rgb 350 309) == 000000 ]] && break
  sleep 0.1
done
wait_until_settled drawn.rgb 0.3 30
[[ $(pixel drawn.rgb 350 309) == 000000 ]] || fail "move 42 not drawn: limit is not 42"
[[ $(pixel drawn.rgb 350 307) == ffffff ]] || fail "drawn beyond move 42"

close_program "$send_close"
echo "PASS"
