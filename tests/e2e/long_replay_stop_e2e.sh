#!/usr/bin/env bash
# A long "Vykreslit cele" stopped by typing 0 into the move-limit box while it
# runs: the picture stops growing short of the whole drawing, "Ulozit vysledek"
# saves what the screen shows, "Clear" then whitens it, and closing ends with 0.
# Usage: long_replay_stop_e2e.sh ZELVA ZELVA_RENDER SEND_CLOSE_REQUEST WORKDIR
set -euo pipefail
zelva=$1 render=$2 send_close=$3 workdir=$4
source "$(dirname "$0")/../support/x_session.sh"
mkdir -p "$workdir" && cd "$workdir"
rm -f ./*.rgb ./*.png ./*.bmp data.txt

# About 200,000 forward moves: a wide pen sweeps the picture row by row, down
# and up again, in a new colour each sweep, so any stop short of the end
# leaves a picture unlike the whole drawing. The pen is down from the first
# move, so that even the earliest stop leaves a line.
awk 'BEGIN {
  printf "p(25) f(340) l(90) f(340) r(180)\n"
  split("255,0,0 0,128,255 0,160,0 200,0,200 255,128,0 0,0,0 128,128,0", colours, " ")
  for (sweep = 0; sweep < 442; sweep++) {
    printf "c(%s)\n", colours[sweep % 7 + 1]
    a = sweep % 2 == 0 ? "r" : "l"
    b = sweep % 2 == 0 ? "l" : "r"
    for (row = 0; row < 113; row++) printf "f(680)%s(90)f(3)%s(90)f(680)%s(90)f(3)%s(90)\n", a, a, b, b
  }
}' >sweeps.txt
script="$PWD/sweeps.txt"
"$render" "$script" whole.png
picture_as_rgb whole.png whole.rgb
: >empty.txt
"$render" empty.txt white.bmp
picture_as_rgb white.bmp white.rgb

start_x_server
start_program "$zelva"

# Edit1 (client 712, 8), "Vykreslit cele" (712, 96), then at once 0 into CSTahu (776, 32, 201 x 22).
replace_text_at 824 18 "$script"
click_at 844 112
replace_text_at 850 43 0
wait_until_settled stopped.rgb 0.5 60
[[ $(differing_pixels stopped.rgb white.rgb) != 0 ]] || fail "nothing was drawn before the stop"
[[ $(differing_pixels stopped.rgb whole.rgb) != 0 ]] ||
  fail "the whole drawing was made: the replay ended before the limit 0 was typed"

# The program answers: the picture saved is the one shown, and "Clear" (712, 224) whitens it.
save_through_dialog "$PWD/stopped.bmp" "$(stat -c %s white.bmp)"
picture_as_rgb stopped.bmp saved.rgb
differences=$(differing_pixels saved.rgb stopped.rgb)
[[ $differences == 0 ]] || fail "the saved picture differs from the one shown in $differences pixels"
click_at 844 240
wait_until_settled cleared.rgb 0.3 50
differences=$(differing_pixels cleared.rgb white.rgb)
[[ $differences == 0 ]] || fail "after Clear $differences pixels are not white"

close_program "$send_close"
echo "PASS"
