#!/usr/bin/env bash
# zelva-render --check and --explain from the command line: exit statuses,
# standard input and FIFOs, binary files, and the Czech messages.
# Usage: check_command_line.sh RENDER
set -uo pipefail
render=$1
source "$(dirname "$0")/../support/command_line_checks.sh"

printf 'p(2) f(100) r(90) f(100)\n' >clean.txt
printf 'p(2) F(100) f(10)\n' >trap.txt

expect 0 "clean script" --check clean.txt
[ -s out.txt ] && fail "clean script: output $(cat out.txt)"
expect 1 "script with a trap" --check trap.txt
grep -q '^trap.txt:1:6: warning: .* \[unknown-command\]$' out.txt || fail "no warning at 1:6: $(cat out.txt)"
grep -q '^trap.txt:1:6: note: ' out.txt || fail "no note at 1:6"

expect 2 "missing script" --check missing.txt
grep -qx "zelva-render: missing.txt: No such file or directory" err.txt || fail "missing: $(cat err.txt)"
expect 2 "directory" --check "$work"
grep -qx "zelva-render: $work: Is a directory" err.txt || fail "directory: $(cat err.txt)"
if [ "$(id -u)" -ne 0 ]; then
  cp trap.txt locked.txt && chmod 000 locked.txt
  expect 2 "unreadable script" --check locked.txt
  grep -q "Permission denied" err.txt || fail "unreadable: $(cat err.txt)"
fi

LC_ALL=C "$render" --check - <trap.txt >out.txt 2>&1
[ $? -eq 1 ] || fail "stdin: wrong status"
grep -q '^<stdin>:1:6: warning:' out.txt || fail "stdin: $(cat out.txt)"
cat trap.txt | LC_ALL=C "$render" --explain - >out.txt 2>&1 || fail "explain from a pipe failed"
[ "$(wc -l <out.txt)" -eq 3 ] || fail "explain from a pipe: $(cat out.txt)"
mkfifo script.fifo
(timeout 10 sh -c 'cat trap.txt >script.fifo' &)
LC_ALL=C "$render" --explain script.fifo >out.txt 2>&1 || fail "explain from a FIFO failed"
grep -qx 'script.fifo:1:1: p 2: pen down, width 2' out.txt || fail "FIFO: $(cat out.txt)"

{ printf 'PNG\0'; head -c 200000 /dev/urandom; } >binary.bin
expect 1 "binary file" --check binary.bin
[ "$(grep -c warning out.txt)" -eq 1 ] || fail "binary: more than one warning: $(head -5 out.txt)"
grep -q '\[binary\]$' out.txt || fail "binary: $(cat out.txt)"

expect 2 "usage: two modes" --check --explain clean.txt
expect 2 "usage: --check with --mark" --check --mark clean.txt
expect 2 "usage: --check with OUTPUT" --check clean.txt out.bmp

expect 0 "explain with a limit" --explain --limit 1 clean.txt
[ "$(wc -l <out.txt)" -eq 2 ] || fail "--limit 1: $(cat out.txt)"

# Czech through LANGUAGE works without any generated locale; through LANG
# once the cs_CZ.UTF-8 locale exists (scripts/install-deps.sh makes it).
LC_ALL=C.UTF-8 LANGUAGE=cs "$render" --check trap.txt >out.txt 2>&1
grep -q 'není příkaz, takže se nic nestane' out.txt || fail "LANGUAGE=cs: $(cat out.txt)"
if locale -a | grep -ix 'cs_CZ.utf-\?8' >/dev/null; then
  env -u LC_ALL -u LANGUAGE LANG=cs_CZ.UTF-8 "$render" --explain trap.txt >out.txt 2>&1
  grep -qx 'trap.txt:1:1: p 2: pero dole, šířka 2' out.txt || fail "LANG=cs_CZ.UTF-8: $(cat out.txt)"
else
  fail "the cs_CZ.UTF-8 locale is missing: run scripts/install-deps.sh"
fi
LANG=en_US.UTF-8 LC_ALL= LANGUAGE= "$render" --explain trap.txt >out.txt 2>&1
grep -qx 'trap.txt:1:1: p 2: pen down, width 2' out.txt || fail "English: $(cat out.txt)"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "check command line: all checks passed"
