#!/usr/bin/env bash
# The batch under hostile conditions: signals with several workers, linked
# scripts, folders that overlap, two batches at once, names that collide,
# models and scripts that are not what they seem, and the timeout.
# Usage: check_batch_reliability.sh RENDER SCRIPTS_DIR
set -uo pipefail
render=$1 scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A script that takes long to draw (wide pens), in a few copies.
slow_script() { printf 'p(600)'; yes 'f(700)r(179)' | head -n "$1"; }

# A signal during a batch of several workers: every private command file
# goes, and the status is the signal's. Job control keeps SIGINT from being
# ignored in the background; SIGQUIT leaves no core file.
mkdir slow
slow_script 200000 >slow/a.txt
for name in b c d; do cp slow/a.txt slow/$name.txt; done
set -m
ulimit -c 0
for signal in INT TERM HUP QUIT; do
  "$render" --batch slow slow-out --jobs 2 --timeout 60 --limit 2147483647 >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    [ "$(find "$TMPDIR" -name data.txt | wc -l)" -ge 2 ] && break
    sleep 0.1
  done
  [ "$(find "$TMPDIR" -name data.txt | wc -l)" -ge 2 ] || fail "$signal: two workers never ran at once"
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "$signal: exit status $status"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$signal: left in the temporary folder: $(ls -A "$TMPDIR")"
  rm -rf "${TMPDIR:?}"/*
done
set +m

# run_batch STATUS ARGS...: runs a batch and checks its exit status.
run_batch() {
  local expected=$1 status=0
  shift
  "$render" --batch "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq "$expected" ] || fail "--batch $*: exit status $status, not $expected: $(cat err.txt)"
}

# A script that is a link out of the class's folder is skipped unless asked
# for, and nothing of the file it leads to reaches the outputs.
mkdir linked
printf 'f(10) SECRET-WORDS' >private.txt
chmod 600 private.txt
ln -s ../private.txt linked/notes.txt
cp "$scripts/square.txt" linked/square.txt
ln -s square.txt linked/same.txt
run_batch 1 linked linked-out
grep -q "^notes.txt,skipped,.*outside the input folder" linked-out/summary.csv ||
  fail "link out of the folder: $(cat linked-out/summary.csv)"
grep -q "^same.txt,rendered," linked-out/summary.csv || fail "link inside the folder was not rendered"
grep -rq "SECRET" linked-out && fail "the linked file's text reached the outputs"
[ ! -e linked-out/notes.png ] || fail "the linked file was drawn"
run_batch 0 linked linked-follow --follow-links
grep -q "^notes.txt,rendered," linked-follow/summary.csv || fail "--follow-links did not take the link"

# With a model, every output has a name of its own: a.diff.txt's pictures
# are not a.txt's.
mkdir pair
printf 'p(1) f(50)' >pair/a.txt
printf 'p(1) r(90) f(50)' >pair/a.diff.txt
run_batch 1 pair pair-out --compare pair/a.txt
[ "$(find pair-out -name '*.png' | wc -l)" -eq 8 ] || fail "outputs share names: $(cd pair-out && find . -name '*.png')"
"$render" --batch pair pair-one --compare pair/a.txt --glob a.diff.txt >/dev/null 2>&1
for file in thumbs/a.diff.png diffs/a.diff.png diffs/thumbs/a.diff.png; do
  cmp -s "pair-out/$file" "pair-one/$file" || fail "$file is not a.diff.txt's own"
done

# The scripts' folder may not be any folder the batch writes into.
mkdir -p over/thumbs over/diffs
cp "$scripts/square.txt" over/thumbs/a.txt
cp "$scripts/square.txt" over/diffs/a.txt
run_batch 2 over/thumbs over
grep -qF "IN_DIR is a folder the batch writes into (over/thumbs)" err.txt || fail "thumbs: $(cat err.txt)"
run_batch 2 over/diffs over --compare over/diffs/a.txt
grep -qF "(over/diffs)" err.txt || fail "diffs: $(cat err.txt)"
[ "$(ls over/thumbs over/diffs | grep -c png)" -eq 0 ] || fail "a refused batch wrote into its scripts"

# Two batches into one folder at once: the second is refused, the first
# goes on.
mkdir one
slow_script 100000 >one/a.txt
"$render" --batch one shared --timeout 60 --limit 2147483647 >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [ -n "$(find "$TMPDIR" -name data.txt)" ] && break; sleep 0.1; done
run_batch 1 linked shared
grep -qF "Cannot write into folder shared: another batch is writing into it" err.txt ||
  fail "second batch: $(cat err.txt)"
[ ! -e shared/square.png ] || fail "the second batch wrote into the first one's folder"
kill "$first"
wait "$first" 2>/dev/null

# Models that are not what they seem: refused at once, one line naming the
# model, nothing read beyond a header.
# big_png SIDE: a PNG whose header promises SIDE x SIDE pixels.
big_png() {
  python3 -c '
import struct, sys, zlib
side = int(sys.argv[1])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
sys.stdout.buffer.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
    + chunk(b"IDAT", zlib.compress(b"\0" * (3 * side + 1))) + chunk(b"IEND", b""))' "$1"
}
# A sanitizer's shadow memory does not fit under a memory limit. grep reads
# ldd's output to its end: under pipefail, an ldd cut off by grep -q's early
# exit would fail the condition now and then.
limit_memory="ulimit -v 400000"
if ldd "$render" | grep -E 'lib(a|ub|t)san' >/dev/null; then
  echo "SKIP: the models' memory limit (a sanitizer build)"
  limit_memory=:
fi
mkfifo model-fifo.png
ln -s /dev/zero model-zero.bmp
big_png 16384 >model-big.png
for model in model-fifo.png model-zero.bmp model-big.png; do
  status=0
  ( $limit_memory; exec timeout 20 "$render" --batch pair model-out --compare "$model" ) \
    >out.txt 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "$model: exit status $status"
  [ "$(wc -l <err.txt)" -eq 1 ] && grep -qF "$model: " err.txt || fail "$model: stderr is '$(cat err.txt)'"
done
grep -qF "the picture is 16384 x 16384" err.txt || fail "big model: $(cat err.txt)"

# The timeout covers all work on a script (reading a long script, the
# second reading for the check), and the message gives the time it took.
# The long script takes several seconds to read and check even on a fast,
# idle machine.
mkdir long
python3 -c "import sys; sys.stdout.write('F(1)' * 50000000)" >long/unknown.txt
truncate -s 1G long/sparse.txt
start=$SECONDS
run_batch 1 long long-out --timeout 1
[ $((SECONDS - start)) -le 6 ] || fail "the timeout let the batch run $((SECONDS - start)) s"
for name in unknown sparse; do
  grep -Eq "^$name.txt,timed out,.*Gave up on long/$name.txt after 1\.[0-9]* s" long-out/summary.csv ||
    fail "$name: $(grep "^$name" long-out/summary.csv)"
  [ ! -e "long-out/$name.png" ] || fail "$name: a picture was left"
done
[ -z "$(ls -A "$TMPDIR")" ] || fail "timeout: left in the temporary folder: $(ls -A "$TMPDIR")"
rm long/sparse.txt

# Beyond the file size limit: each failure says why, nothing is left.
(
  ulimit -f 100
  exec "$render" --batch pair big-out --format bmp --jobs 2
) >out.txt 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "file size limit: exit status $status"
grep -qF "Cannot write file big-out/a.bmp: File too large" err.txt || fail "file size limit: $(cat err.txt)"
[ -z "$(find big-out -name '*.bmp')" ] || fail "file size limit: a part of a picture was left"
[ -z "$(ls -A "$TMPDIR")" ] || fail "file size limit: left in the temporary folder: $(ls -A "$TMPDIR")"

# A name the folder takes but an output's longer name does not: the
# system's reason is given.
mkdir longname
long=$(printf 'n%.0s' $(seq 255))
cp "$scripts/square.txt" "longname/$long"
run_batch 1 longname longname-out --glob '*' --compare longname/"$long"
grep -qF "File name too long" err.txt || fail "long name: $(cat err.txt)"

# A full disk under the table: the batch says why, and still closes with
# its summary line.
mkdir full-out
ln -s /dev/full full-out/summary.csv
run_batch 1 pair full-out
grep -qF "Cannot write file full-out/summary.csv: No space left on device" err.txt ||
  fail "full disk: $(cat err.txt)"
grep -q "^zelva-render: 2 scripts: 2 rendered" out.txt || fail "full disk: no summary line: $(cat out.txt)"
[ -s full-out/index.html ] || fail "full disk: the sheet was not written"

# Learners' names and text reach the terminal, the sheet and the table
# escaped: no byte that steers a terminal or turns the line around, and two
# names that differ never look alike.
mkdir names
ln -s missing "names/$(printf '\033]0;PWNED\a')x.txt"
mkfifo "names/$(printf 'c1\302\233')31m.txt"
ln -s ../private.txt "names/$(printf '\342\200\256')txt.exe.txt"
cp "$scripts/square.txt" "names/byte$(printf '\377').txt"
cp "$scripts/square.txt" 'names/byte\xFF.txt'
printf 'f(10)\nq\302\233x(1)\nz\233(2)\n' >"names/$(printf 'a\033[31m')b.txt"
run_batch 1 names names-out
"$render" --check "names/$(printf 'a\033[31m')b.txt" >>err.txt 2>&1
"$render" --explain "names/$(printf 'a\033[31m')b.txt" >>err.txt 2>&1
for shown in err.txt names-out/summary.csv names-out/index.html; do
  for raw in '\033' '\a' '\302\233' '\233(' '\342\200\256'; do
    ! LC_ALL=C grep -qF "$(printf "$raw")" "$shown" || fail "names: $shown holds the bytes $raw"
  done
done
for expected in 'Cannot open file names/\e]0;PWNED\x07x.txt: No such file' \
  'Skipped names/c1\u009B31m.txt: a FIFO' 'Skipped names/\u202Etxt.exe.txt: a link' \
  'names/a\e[31mb.txt:2:1: warning: ' "'q\\u009Bx'" "'z\\x9B(2)'" 'names/a\e[31mb.txt:2:1: q\u009Bx: '; do
  grep -qF "$expected" err.txt || fail "names: no \"$expected\" in: $(cat err.txt)"
done
# What --check quotes is escaped once, on the sheet as on the terminal.
grep -qF 'q\u009Bx' names-out/index.html || fail "names: the sheet lacks the quoted q\u009Bx"
! grep -qF 'q\\u009B' names-out/index.html || fail "names: the sheet escapes the quoted text twice"
for name in 'byte\xFF.txt' 'byte\\xFF.txt'; do
  cut -d, -f1 names-out/summary.csv | grep -qxF "$name" || fail "names: no row for $name"
  grep -qF ">$name<" names-out/index.html || fail "names: no card for $name"
done

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "batch reliability: all checks passed"
