#!/usr/bin/env bash
# zelva-render --describe from the command line: the gallery's square in
# English and Czech, --limit and --mark, standard input, exit statuses.
# Usage: check_describe.sh RENDER EXAMPLES_DIR
set -uo pipefail
render=$1
examples=$2
source "$(dirname "$0")/../support/command_line_checks.sh"
says() { grep -qxF "$2" out.txt || fail "$1: no '$2' in: $(cat out.txt err.txt)"; }

square=$examples/01-square.txt
expect 0 "the square" --describe "$square"
says "the square" "The lines form 1 square with sides 200 long."
says "the square" "Move 4: a line 200 long to the left, to 350, 350."
[ -s err.txt ] && fail "the square: stderr $(cat err.txt)"

LC_ALL=C.UTF-8 LANGUAGE=cs "$render" --describe "$square" >out.txt 2>err.txt || fail "Czech: exit $?"
says "Czech" "Čáry tvoří 1 čtverec se stranou 200."
says "Czech" "Tah 4: čára dlouhá 200 doleva, do 350, 350."

expect 0 "marked without a limit" --describe --mark "$square"
says "marked" "The turtle is shown at 350, 350, facing to the left."
expect 0 "a limit" --describe --limit 2 --mark "$square"
says "a limit" "The picture has 2 lines."
says "a limit" "The turtle is shown at 550, 150, facing to the right."
grep -q "form" out.txt && fail "two lines form a shape: $(cat out.txt)"

LC_ALL=C "$render" --describe - <"$square" >out.txt 2>err.txt || fail "stdin: exit $?"
says "stdin" "The picture has 4 lines."

expect 1 "missing script" --describe missing.txt
grep -q "^zelva-render: .*missing.txt.*No such file or directory" err.txt || fail "missing: $(cat err.txt)"
[ "$(wc -l <err.txt)" -eq 1 ] || fail "missing: more than one line: $(cat err.txt)"
if [ -w /dev/full ]; then
  LC_ALL=C "$render" --describe "$square" >/dev/full 2>err.txt
  [ $? -eq 1 ] || fail "a full output: wrong status"
  grep -q "cannot write the output" err.txt || fail "a full output: $(cat err.txt)"
fi

expect 2 "usage: with --check" --describe --check "$square"
expect 2 "usage: with OUTPUT" --describe "$square" out.png
expect 2 "usage: with --trace" --describe --trace - "$square"
expect 2 "usage: with a GIF option" --describe --every 2 "$square"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "describe command line: all checks passed"
