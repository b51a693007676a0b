# Shared by the end-to-end runs and the window benchmark: a private X server,
# the window program on it, clicks and typing at the window's client
# coordinates, and reading back the picture as the screen shows it. Sourced,
# not run; the caller sets -euo pipefail. The X server's log goes to xvfb.log
# in the current directory.

fail() {
  echo "FAIL: $*"
  exit 1
}

# Starts Xvfb (24-bit, 1280x1024 unless $1 gives another size) on a free
# display and exports DISPLAY. The server picks the display itself and names
# it once it accepts clients (-displayfd), so runs started side by side never
# share one.
start_x_server() {
  rm -f xvfb.display
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp >xvfb.log 2>&1 3>xvfb.display &
  xvfb_pid=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    if [[ -s xvfb.display ]]; then
      display=":$(head -n1 xvfb.display)"
      export DISPLAY=$display
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    sleep 0.1
  done
  fail "the X server did not start: $(cat xvfb.log)"
}

zelva_pid=""
xvfb_pid=""
wm_pid=""
stop_everything() {
  if [[ -n $zelva_pid ]]; then kill "$zelva_pid" 2>/dev/null || true; fi
  if [[ -n $wm_pid ]]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop_everything EXIT

# Starts openbox on the X server and waits until it manages the screen. On a
# loaded machine openbox now and then gives up at once on a display that
# just answered; a second start then succeeds.
start_window_manager() {
  local attempt
  for attempt in 1 2 3; do
    HOME=$PWD openbox --sm-disable >openbox.log 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$wm_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$wm_pid" 2>/dev/null && break
    sleep 0.5
  done
  fail "openbox did not start: $(cat openbox.log)"
}

# Starts the program (with any further arguments) in the current directory and
# finds its window; sets window, left and top (the client area's corner on the
# screen).
start_program() {
  "$@" >zelva.log 2>&1 &
  zelva_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) || true
  [[ -n $window ]] || fail "no window titled Form1"
  local geometry
  geometry=$(xwininfo -id "$window")
  left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
  top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
  sleep 0.3
}

# Asks the window to close as a window manager would and expects exit code 0.
close_program() {
  "$1" "$window"
  for _ in $(seq 100); do
    kill -0 "$zelva_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$zelva_pid" 2>/dev/null && fail "program still running after the close request"
  local status=0
  wait "$zelva_pid" || status=$?
  zelva_pid=""
  [[ $status -eq 0 ]] || fail "program ended with exit code $status"
}

# A left click at client coordinates x, y. (No --sync: it waits for a motion
# that never comes when the pointer is already there; the server keeps the
# order of the move and the click anyway.)
click_at() {
  xdotool mousemove $((left + $1)) $((top + $2)) click 1
}

# Clicks into a text box at client x, y and replaces its whole text.
replace_text_at() {
  click_at "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 5 -- "$3"
}

# The picture control (700 x 700 at client 8, 8) as shown on screen, as raw
# 8-bit RGB bytes in the file $1.
grab_picture() {
  import -window root miff:- |
    convert miff:- -crop "700x700+$((left + 8))+$((top + 8))" +repage -depth 8 "rgb:$1"
}

# Waits until two screenshots of the picture, $2 seconds apart, are the same,
# within $3 tries; leaves the settled picture in $1.
wait_until_settled() {
  local out=$1 pause=$2 tries=$3
  grab_picture "$out.previous"
  for _ in $(seq "$tries"); do
    sleep "$pause"
    grab_picture "$out"
    if cmp -s "$out" "$out.previous"; then
      rm -f "$out.previous"
      return 0
    fi
    mv "$out" "$out.previous"
  done
  fail "the picture did not settle in $tries tries"
}

# A picture file (PNG or BMP) as raw 8-bit RGB bytes, for comparing with grab_picture.
picture_as_rgb() {
  convert "$1" -depth 8 "rgb:$2"
}

# Number of pixels in which two raw 700 x 700 RGB pictures differ.
differing_pixels() {
  compare -metric AE -size 700x700 -depth 8 "rgb:$1" "rgb:$2" null: 2>&1 || true
}

# Visible top-level windows other than the main window.
other_windows() {
  local all
  all=$(xdotool search --onlyvisible --name '.' 2>/dev/null) || true
  grep -vx "$window" <<<"$all" || true
}

# Presses "Ulozit vysledek" and saves through the dialog under the full path
# $1; waits until the file has the size $2 (every picture file has one size).
save_through_dialog() {
  local path=$1 size=$2 dialog=""
  click_at 844 200
  for _ in $(seq 100); do
    dialog=$(other_windows | head -n1)
    [[ -n $dialog ]] && break
    sleep 0.1
  done
  [[ -n $dialog ]] || fail "no save dialog appeared"
  sleep 0.5
  xdotool windowfocus --sync "$dialog" || true
  # The file-name field has the keyboard focus when the dialog opens.
  xdotool key ctrl+a
  xdotool type --delay 5 -- "$path"
  xdotool key Return
  for _ in $(seq 200); do
    if [[ -z $(other_windows) && -f $path && $(stat -c %s "$path") == "$size" ]]; then return 0; fi
    sleep 0.1
  done
  fail "the dialog did not save a picture of $size bytes to $path"
}
