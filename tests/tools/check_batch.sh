#!/usr/bin/env bash
# The renderer's batch mode on a small class: outputs, summary rows, the
# contact sheet's links, comparisons with a model answer, and bad folders.
# Usage: check_batch.sh RENDER SCRIPTS_DIR
set -uo pipefail
render=$1 scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run_batch STATUS ARGS...: runs a batch and checks its exit status.
run_batch() {
  local expected=$1 status=0
  shift
  "$render" --batch "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq "$expected" ] || fail "--batch $*: exit status $status, not $expected: $(cat err.txt)"
}

# row NAME: the summary.csv row of script NAME in folder $csv_dir.
row() { grep "^$1," "$csv_dir/summary.csv"; }

# A class: three good scripts, one that cannot be opened, one that cannot
# finish quickly, a FIFO and a file the pattern leaves out.
mkdir class
cp "$scripts/square.txt" "$scripts/spiral.txt" "$scripts/pens.txt" class/
ln -s "$work/nowhere.txt" class/broken.txt
{ printf 'p(600)'; yes 'f(700)r(179)' | head -n 200000; } >class/slow.txt
mkfifo class/pipe.txt
echo 'f(10)' >class/notes.md

run_batch 1 class out --timeout 5 --limit 2147483647 --jobs 2
csv_dir=out
[ "$(wc -l <out.txt)" -eq 1 ] || fail "not one summary line: $(cat out.txt)"
grep -qF "6 scripts: 3 rendered, 1 failed, 1 timed out, 1 skipped" out.txt || fail "summary: $(cat out.txt)"
[ "$(wc -l <out/summary.csv)" -eq 7 ] || fail "summary.csv has not 6 rows: $(cat out/summary.csv)"
row square.txt | grep -q "^square.txt,rendered,9,4," || fail "square row: $(row square.txt)"
row broken.txt | grep -q ",failed,.*Cannot open file class/broken.txt" || fail "broken row: $(row broken.txt)"
row slow.txt | grep -q ",timed out," || fail "slow row: $(row slow.txt)"
row pipe.txt | grep -q ",skipped,.*FIFO" || fail "FIFO row: $(row pipe.txt)"
grep -q "notes" out/summary.csv && fail "the pattern did not leave out notes.md"
grep -qF "class/broken.txt" err.txt || fail "the failure was not reported: $(cat err.txt)"
for name in square spiral pens; do
  "$render" "class/$name.txt" "single-$name.png" || fail "single render of $name"
  # The same pixels; the batch writes them with the faster PNG writer.
  [ "$(compare -metric AE "out/$name.png" "single-$name.png" null: 2>&1)" = 0 ] ||
    fail "$name.png differs from a single render"
done
for name in broken slow pipe; do
  [ ! -e "out/$name.png" ] && [ ! -e "out/thumbs/$name.png" ] || fail "outputs left for $name"
done
leftovers=$(find out -type f ! -name '*.png' ! -name index.html ! -name summary.csv)
[ -z "$leftovers" ] || fail "files left in the output folder: $leftovers"
[ -z "$(ls -A "$TMPDIR")" ] || fail "temporary files left behind: $(ls -A "$TMPDIR")"
find . -name data.txt | grep -q . && fail "a command file was left behind"

# What --check finds: counted for a rendered script, written nowhere, and left
# out for a script that failed, timed out or was skipped.
head -n 1 out/summary.csv | grep -q ",message,check_warnings" || fail "no check_warnings column"
row square.txt | grep -q "^square.txt,rendered,9,4,[0-9.]*,,0,,,"$'\r'"$" || fail "clean square: $(row square.txt)"
for name in broken slow pipe; do
  row $name.txt | grep -q ","$'\r'"$" || fail "$name has a check count: $(row $name.txt)"
done
mkdir traps
printf 'F(100)\n' >traps/trap.txt
run_batch 0 traps traps-out
csv_dir=traps-out
row trap.txt | grep -qE "^trap.txt,rendered,.*,[1-9][0-9]*,1,1,\"'F' is not a command" ||
  fail "trap not counted or its first warning missing: $(row trap.txt)"
grep -q "warning" err.txt out.txt && fail "check warnings printed during a batch: $(cat out.txt err.txt)"
grep -qE "[1-9][0-9]* warnings? from --check" traps-out/index.html &&
  grep -qF "Line 1, column 1: &#39;F&#39; is not a command" traps-out/index.html ||
  fail "the contact sheet lacks the trap's warnings: $(grep -i check traps-out/index.html)"
csv_dir=out

# Every link and picture of the contact sheet exists (but the broken script's).
xmllint --html --noout out/index.html 2>lint.txt || fail "index.html does not parse: $(cat lint.txt)"
links=$(xmllint --html --xpath '//a/@href | //img/@src' out/index.html 2>/dev/null |
  sed -E 's/^ *(href|src)="([^"]*)"/\2/' | grep -v broken.txt)
[ "$(echo "$links" | grep -c .)" -eq 11 ] || fail "too few links in index.html: $links"
while read -r link; do
  [ -e "out/$(printf '%b' "${link//%/\\x}")" ] || fail "index.html links to a missing $link"
done <<<"$links"
grep -q "<script" out/index.html && fail "index.html holds a script"
grep -q 'href="[^"]*broken' out/index.html && fail "index.html links to the dangling broken.txt"
grep -qF "<li>notes.md: its name does not match *.txt</li>" out/index.html ||
  fail "notes.md is not listed as not taken: $(grep -A5 'not taken' out/index.html)"

# Formats, and a batch in which every script renders.
mkdir good
cp "$scripts/square.txt" "$scripts/marker.txt" good/
run_batch 0 good out2 --format png,bmp,svg,gif --mark --limit 2
# cairo numbers its surfaces per process, so an SVG's group id depends on how
# many came before it in the same process; everything else must be the same.
surface_ids() { sed -E 's/id="surface[0-9]+"/id="surface"/' "$1"; }
for suffix in bmp svg gif; do
  "$render" --mark --limit 2 good/marker.txt "single-marker.$suffix"
  cmp -s <(surface_ids "out2/marker.$suffix") <(surface_ids "single-marker.$suffix") ||
    fail "marker.$suffix: not the single render's"
done

# Compare: a script with itself passes, a different drawing does not.
run_batch 0 good cmp-self --compare good/square.txt --glob 'square.*'
csv_dir=cmp-self
row square.txt | grep -q ",0,100,100,100,pass,,," || fail "self compare: $(row square.txt)"
run_batch 1 good cmp --compare good/square.txt
csv_dir=cmp
row marker.txt | grep -qF ',fail,4,pen-width 2,pen-width 1,"Move 1, line 1 of the script: the model has the pen p(2), this script has the pen p(1)."' ||
  fail "marker vs square: $(row marker.txt)"
[ -e cmp/diffs/marker.png ] && [ -e cmp/diffs/thumbs/marker.png ] || fail "no diff picture"
# The sheet: the assignment's title, the day, and what every diff's colours mean.
run_batch 1 good cmp-titled --compare good/square.txt --title 'House & garden'
grep -qF '<h1>House &amp; garden</h1>' cmp-titled/index.html || fail "no title on the sheet"
grep -qE '<p class="date">Date: [0-9]{4}-[0-9]{2}-[0-9]{2}</p>' cmp-titled/index.html || fail "no date on the sheet"
[ "$(grep -c 'grey: in both' cmp-titled/index.html)" = "$(ls cmp-titled/diffs/thumbs | wc -l)" ] ||
  fail "not every diff has its legend"
run_batch 0 good cmp-picture --compare single-square.png --glob 'square.txt'
run_batch 0 good cmp-pass --compare good/square.txt --pass-at 0
run_batch 0 good cmp-bmp --compare single-marker.bmp --mark --limit 2 --glob marker.txt
# A model answer saved by a paint program as a palette BMP, plain and RLE8.
if command -v convert >/dev/null; then
  for kind in none RLE; do
    convert single-square.png -type palette -compress "$kind" "BMP3:model-$kind.bmp"
    run_batch 0 good "cmp-$kind" --compare "model-$kind.bmp" --glob 'square.txt'
  done
fi

# A script that fails on a second run leaves no picture of the first.
mkdir again
cp "$scripts/square.txt" again/
run_batch 0 again again-out
rm again/square.txt
ln -s "$work/nowhere.txt" again/square.txt
run_batch 1 again again-out
[ ! -e again-out/square.png ] && [ ! -e again-out/thumbs/square.png ] || fail "a stale picture was kept"
mkdir empty
run_batch 1 empty empty-out
grep -qF "no files match *.txt" err.txt || fail "an empty folder: $(cat err.txt)"

# The default pattern takes letters in either case; a pattern given is taken as written.
mkdir upper
cp "$scripts/square.txt" upper/Ondra.TXT
run_batch 0 upper upper-out
csv_dir=upper-out
row Ondra.TXT | grep -q ",rendered," || fail "Ondra.TXT not taken: $(cat upper-out/summary.csv)"
run_batch 1 upper upper-glob --glob '*.txt'
grep -qF "<li>Ondra.TXT: its name does not match *.txt</li>" upper-glob/index.html ||
  fail "Ondra.TXT not listed under --glob '*.txt'"

# A GIF that needed a fixed palette: warned about on the card and in the exit status.
mkdir colours
for i in $(seq 0 299); do printf 'p(3) c(%d,%d,0) f(1) r(1) ' "$((i % 256))" "$((i / 256 * 100))"; done >colours/many.txt
run_batch 1 colours colours-out --format gif
grep -qF "Warning: more than 256 colours" colours-out/index.html || fail "no GIF warning on the card"
grep -qF "with warnings" out.txt || fail "no GIF warning in the summary line: $(cat out.txt)"

# Names a spreadsheet would take for a formula are written as text.
mkdir formula
cp "$scripts/square.txt" "formula/=1+2.txt"
cp "$scripts/square.txt" "formula/@SUM(1).txt"
run_batch 0 formula formula-out
csv_dir=formula-out
grep -q "^'=1+2.txt,rendered," formula-out/summary.csv || fail "formula name: $(cat formula-out/summary.csv)"
grep -q "^'@SUM(1).txt,rendered," formula-out/summary.csv || fail "@ name: $(cat formula-out/summary.csv)"

# Bad folders and models: one line each, and nothing written.
expect_failure() {
  local what=$1 expected=$2 text=$3 status=0
  shift 3
  "$render" --batch "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq "$expected" ] || fail "$what: exit status $status, not $expected"
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "$what: stderr is not one line: $(cat err.txt)"
  grep -qF -- "$text" err.txt || fail "$what: stderr lacks '$text': $(cat err.txt)"
}
touch plain-file
expect_failure "missing input" 1 "Cannot read folder missing: No such file" missing bad1
expect_failure "same folders" 2 "same folder" good good/.
expect_failure "output under a file" 1 "Cannot create folder plain-file/x" good plain-file/x
expect_failure "missing model" 1 "nowhere.png" good bad2 --compare nowhere.png
expect_failure "FIFO model" 1 "FIFO" good bad3 --compare class/pipe.txt
expect_failure "bad pass mark" 2 "--pass-at" good bad4 --pass-at 101
expect_failure "pass mark without a model" 2 "--pass-at needs --compare" good bad7 --pass-at 50
expect_failure "no jobs" 2 "--jobs" good bad5 --jobs 0
expect_failure "unknown format" 2 "unknown format" good bad6 --format png,tiff
[ ! -e bad1 ] && [ ! -e bad2 ] && [ ! -e bad3 ] && [ ! -e bad7 ] || fail "a failed batch left an output folder"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "batch: all checks passed"
