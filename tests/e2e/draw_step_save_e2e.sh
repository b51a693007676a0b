#!/usr/bin/env bash
# The window program driven by mouse and keyboard on a private X server:
# "Vykreslit cele" shows what zelva-render draws for the same script; after
# "Nacist soubor" and three presses of "Nakreslit dalsi tah" it shows the
# renderer's marked picture of three moves; "Ulozit vysledek" saves through
# the dialog exactly the BMP that the renderer writes; closing ends with 0.
# Usage: draw_step_save_e2e.sh ZELVA ZELVA_RENDER SEND_CLOSE_REQUEST WORKDIR
set -euo pipefail
zelva=$1 render=$2 send_close=$3 workdir=$4
source "$(dirname "$0")/../support/x_session.sh"
mkdir -p "$workdir" && cd "$workdir"
rm -f ./*.rgb ./*.png ./*.bmp data.txt

# A dozen forward moves in four colours and three widths, one with the pen up.
cat >colours.txt <<'EOF'
p(3) c(255,0,0) f(100) r(90) f(80)
c(0,128,255) r(45) f(120) p(0) f(30)
p(2) c(0,160,0) l(135) f(150) r(90) f(60)
c(200,0,200) r(30) f(90) l(60) f(70) r(120) f(110)
p(5) c(255,128,0) f(40) l(90) f(50) r(10) f(25)
EOF
script="$PWD/colours.txt"
"$render" "$script" whole.png
"$render" --mark --limit 3 "$script" three.png
"$render" --mark --limit 3 "$script" three.bmp
picture_as_rgb whole.png whole.rgb
picture_as_rgb three.png three.rgb

start_x_server
start_program "$zelva"

# Edit1 (client 712, 8, 225 x 21), then "Vykreslit cele" (712, 96, 265 x 33).
replace_text_at 824 18 "$script"
click_at 844 112
wait_until_settled drawn.rgb 0.3 50
differences=$(differing_pixels drawn.rgb whole.rgb)
[[ $differences == 0 ]] || fail "the drawn script differs from the renderer's in $differences pixels"

# "Nacist soubor" (712, 56, 265 x 33), then "Nakreslit dalsi tah" (712, 136, 129 x 41) three times.
# Each press waits for the picture to settle, so that no action runs inside another.
click_at 844 72
wait_until_settled loaded.rgb 0.3 50
for _ in 1 2 3; do
  click_at 776 156
  wait_until_settled stepped.rgb 0.3 50
done
differences=$(differing_pixels stepped.rgb three.rgb)
[[ $differences == 0 ]] || fail "the third step differs from the renderer's in $differences pixels"

# Saved into the working directory itself, which the dialog then keeps.
save_through_dialog "$PWD/saved.bmp" "$(stat -c %s three.bmp)"
cmp saved.bmp three.bmp || fail "the saved picture is not the renderer's BMP of three marked moves"

close_program "$send_close"
echo "PASS"
