#!/usr/bin/env bash
# `zelva SCRIPT` on a small laptop or netbook screen, with or without a window
# manager: the whole window is on the screen (moved, and shrunk to the screen's
# height where it must be), and on a 1366 x 768 screen it shows the picture
# that zelva-render draws for the same script. Closing ends with 0.
# Usage: open_script_e2e.sh ZELVA ZELVA_RENDER SEND_CLOSE_REQUEST WORKDIR SIZE none|openbox
set -euo pipefail
zelva=$1 render=$2 send_close=$3 workdir=$4 size=$5 manager=${6:-}
source "$(dirname "$0")/../support/x_session.sh"
mkdir -p "$workdir" && cd "$workdir"
rm -f ./*.rgb ./*.png data.txt
screen_width=${size%x*} screen_height=${size#*x}

mkdir -p scripts
cat >scripts/star.txt <<'SCRIPT'
p(3) c(220,40,0) f(150) r(144) f(300) r(144) f(300) r(144) f(300) r(144) f(300) r(144) f(150)
p(1) c(0,90,200) r(90) f(320)
SCRIPT
"$render" scripts/star.txt expected.png
picture_as_rgb expected.png expected.rgb

start_x_server "$size"
[[ $manager == openbox ]] && start_window_manager
# Started from elsewhere with a relative name, as a file manager or shell would.
mkdir -p elsewhere && cd elsewhere
start_program "$zelva" ../scripts/star.txt
cd ..

# The outer rectangle: the client area grown by the frame that the window
# manager reports (none without one).
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
frame_left=${frame_left:-0} frame_right=${frame_right:-0}
frame_top=${frame_top:-0} frame_bottom=${frame_bottom:-0}
geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
outer_left=$((left - frame_left)) outer_top=$((top - frame_top))
outer_width=$((width + frame_left + frame_right)) outer_height=$((height + frame_top + frame_bottom))
outer="$outer_left,$outer_top ${outer_width}x$outer_height"
((outer_left >= 0 && outer_top >= 0 && outer_left + outer_width <= screen_width &&
  outer_top + outer_height <= screen_height)) || fail "window at $outer is not all on the $size screen"
expected_height=$((screen_height < 754 ? screen_height : 754))
[[ "${outer_width}x$outer_height" == "991x$expected_height" ]] ||
  fail "window is $outer, expected 991x$expected_height"

if ((screen_height >= 754)); then
  wait_until_settled shown.rgb 0.3 50
  differences=$(differing_pixels shown.rgb expected.rgb)
  [[ $differences == 0 ]] || fail "the window's picture differs from the renderer's in $differences pixels"
fi
[[ -f scripts/data.txt ]] || fail "no command file in the script's folder"

close_program "$send_close"
echo "PASS: $outer on $size, window manager: $manager"
