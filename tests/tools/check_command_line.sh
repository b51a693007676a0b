#!/usr/bin/env bash
# The renderer's command line: help, argument errors, failures and outputs.
# Usage: check_command_line.sh RENDER SCRIPTS_DIR
set -uo pipefail
render=$1 scripts=$2
source "$(dirname "$0")/../support/command_line_checks.sh"

# expect_error DESCRIPTION EXPECTED_TEXT ARGS...: exit non-zero, one stderr line holding the text.
expect_error() {
  local what=$1 text=$2
  shift 2
  if "$render" "$@" >out.txt 2>err.txt; then fail "$what: exited 0"; return; fi
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "$what: stderr is not one line: $(cat err.txt)"
  grep -qF -- "$text" err.txt || fail "$what: stderr lacks '$text': $(cat err.txt)"
}

# expect_usage_error DESCRIPTION EXPECTED_TEXT ARGS...: exit status 2 and one stderr line.
expect_usage_error() {
  local what=$1 text=$2 status=0
  shift 2
  "$render" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq 2 ] || fail "$what: exit status $status, not 2"
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "$what: stderr is not one line: $(cat err.txt)"
  grep -qF -- "$text" err.txt || fail "$what: stderr lacks '$text': $(cat err.txt)"
}

"$render" --help >help.txt 2>&1 || fail "--help exited non-zero"
grep -q "Usage: zelva-render" help.txt || fail "--help prints no usage"

expect_error "no arguments" "expected SCRIPT and OUTPUT"
expect_error "one argument" "expected SCRIPT and OUTPUT" "$scripts/square.txt"
expect_error "unknown option" "unknown option --bogus" --bogus "$scripts/square.txt" out.bmp
expect_error "limit not a number" "--limit" --limit 12x "$scripts/square.txt" out.bmp
expect_error "limit out of range" "--limit" --limit 2147483648 "$scripts/square.txt" out.bmp
expect_error "limit missing" "--limit needs a value" "$scripts/square.txt" out.bmp --limit
expect_error "missing script" "Cannot open file $work/missing.txt" "$work/missing.txt" out.bmp
expect_error "output in missing folder" "Cannot create file $work/nope/out.bmp" \
  "$scripts/square.txt" "$work/nope/out.bmp"
expect_error "trace in missing folder" "Cannot create file $work/nope/t.txt" \
  --trace "$work/nope/t.txt" "$scripts/square.txt" out.bmp

"$render" --limit -2147483648 "$scripts/square.txt" negative.bmp || fail "negative limit refused"
[ "$(stat -c %s negative.bmp 2>/dev/null)" = 1960054 ] || fail "negative limit: no BMP"

"$render" "$scripts/square.txt" square.png || fail "PNG output failed"
[ "$(head -c 8 square.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "not a PNG"
# One picture of few colours is a palette PNG (colour type 3); a batch's are
# written by the faster writer, as red, green and blue (type 2).
[ "$(od -An -tx1 -j 25 -N1 square.png | tr -d ' ')" = 03 ] || fail "one picture is not a palette PNG"
mkdir -p class && cp "$scripts/square.txt" class/
"$render" --batch class class-out >/dev/null 2>&1 || fail "the batch failed"
[ "$(od -An -tx1 -j 25 -N1 class-out/square.png | tr -d ' ')" = 02 ] || fail "the batch's PNG is not RGB"

"$render" --trace - "$scripts/diagonal.txt" d.bmp >stdout-trace.txt || fail "--trace - failed"
grep -qx "line-to 357 343" stdout-trace.txt || fail "--trace - wrote no trace to stdout"

# Formats: the suffix in any case, --format, and '-' for standard output.
png_signature=89504e470d0a1a0a
first_bytes() { head -c "$1" "$2" | od -An -tx1 | tr -d ' \n'; }
expect_usage_error "unknown suffix" ".png" "$scripts/square.txt" out.jpeg
[ ! -e out.jpeg ] || fail "unknown suffix: a file was written"
expect_usage_error "unknown format" "known: bmp, png" --format tiff "$scripts/square.txt" out.png
expect_usage_error "no background for pixels" "--no-background" --no-background "$scripts/square.txt" out.png
expect_usage_error "no frames" "--every needs a number of moves from 1" --every 0 "$scripts/square.txt" a.gif
expect_usage_error "negative delay" "--delay needs milliseconds from 0" --delay -5 "$scripts/square.txt" a.gif
expect_usage_error "negative hold" "--hold needs milliseconds" --hold -1 "$scripts/square.txt" a.gif
expect_usage_error "frames of a still" "--every applies to GIF" --every 3 "$scripts/square.txt" a.png
expect_usage_error "empty storyboard" "--storyboard needs a number of moves from 1 to 64" \
  --storyboard 0 "$scripts/square.txt" a.png
expect_usage_error "storyboard as vectors" "--storyboard applies to PNG" --storyboard 3 "$scripts/square.txt" a.svg
expect_usage_error "trace and picture both on stdout" "standard output" --trace - "$scripts/square.txt" -
"$render" "$scripts/square.txt" upper.PNG || fail "upper-case .PNG failed"
[ "$(first_bytes 8 upper.PNG)" = "$png_signature" ] || fail "upper-case .PNG is not a PNG"
"$render" --format png "$scripts/square.txt" forced.bmp || fail "--format png failed"
[ "$(first_bytes 8 forced.bmp)" = "$png_signature" ] || fail "--format png wrote no PNG"
"$render" "$scripts/square.txt" - >stdout.png || fail "- as OUTPUT failed"
cmp -s stdout.png square.png || fail "- as OUTPUT: not the PNG that a file gets"
if command -v script >/dev/null; then
  script -qec "'$render' '$scripts/square.txt' -" /dev/null >tty.txt 2>&1 && fail "- on a terminal: exited 0"
  grep -q "Standard output is a terminal" tty.txt || fail "- on a terminal: $(cat tty.txt)"
fi
"$render" --format bmp "$scripts/square.txt" - | cmp -s - negative.bmp && fail "stdout BMP equals the blank one"
"$render" --format bmp "$scripts/square.txt" - >stdout.bmp || fail "--format bmp - failed"
"$render" "$scripts/square.txt" square.bmp || fail "BMP output failed"
cmp -s stdout.bmp square.bmp || fail "--format bmp -: not the BMP that a file gets"
"$render" --no-background "$scripts/square.txt" clear.SVG || fail "SVG output failed"
grep -q "<svg" clear.SVG || fail "clear.SVG is not an SVG"
"$render" "$scripts/square.txt" square.pdf || fail "PDF output failed"
[ "$(head -c 5 square.pdf)" = "%PDF-" ] || fail "square.pdf is not a PDF"
"$render" --every 2 --delay 100 --hold 500 "$scripts/square.txt" square.gif || fail "GIF output failed"
[ "$(head -c 6 square.gif)" = "GIF89a" ] || fail "square.gif is not a GIF"
awk 'BEGIN { for (i = 0; i < 300; i++) printf "p(1) c(%d,%d,0) f(1) ", i % 256, i / 256 }' >rainbow.txt
status=0
"$render" rainbow.txt rainbow.gif 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "GIF with more than 256 colours: exit status $status, not 1"
grep -q "^zelva-render: rainbow.gif: warning: .*fixed palette" err.txt || fail "no palette warning: $(cat err.txt)"
[ -s rainbow.gif ] || fail "GIF with more than 256 colours was not written"
# Every format: the same trace, and a missing folder fails as a BMP save does.
"$render" --trace trace.png.txt --mark --limit 5 "$scripts/pens.txt" pens.png || fail "pens.png failed"
for format in svg pdf gif; do
  "$render" --trace "trace.$format.txt" --mark --limit 5 "$scripts/pens.txt" "pens.$format" ||
    fail "pens.$format failed"
  cmp -s trace.png.txt "trace.$format.txt" || fail "the trace of a $format differs from a PNG's"
  expect_error "$format in missing folder" "Cannot create file $work/nope/out.$format" \
    "$scripts/square.txt" "$work/nope/out.$format"
done
"$render" --trace trace.board.txt --mark --limit 5 --storyboard 3 "$scripts/pens.txt" board.png ||
  fail "storyboard failed"
cmp -s trace.png.txt trace.board.txt || fail "the trace of a storyboard differs from a PNG's"

if [ -w /dev/full ]; then
  "$render" "$scripts/square.txt" - >/dev/full 2>err.txt && fail "standard output full: exited 0"
  grep -qF "standard output: No space left on device" err.txt || fail "full stdout: $(cat err.txt)"
fi

# --version; --mark without --limit marks the script's last forward move (4 in the square).
"$render" --version >out.txt 2>&1 || fail "--version: exit status $?"
grep -qx "zelva-render [0-9][0-9.]*" out.txt || fail "--version: $(cat out.txt)"
"$render" --mark "$scripts/square.txt" marked-all.png || fail "--mark without --limit failed"
"$render" --mark --limit 4 "$scripts/square.txt" marked-4.png
"$render" "$scripts/square.txt" unmarked.png
cmp -s marked-all.png marked-4.png || fail "--mark without --limit did not mark the last move"
cmp -s marked-all.png unmarked.png && fail "--mark without --limit left the picture unmarked"

[ "$(ls | grep -c data.txt)" -eq 0 ] || fail "a command file was left in the working folder"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "command line: all checks passed"
