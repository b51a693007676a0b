#!/usr/bin/env bash
# The renderer never destroys what it reads, writes into what is not a
# regular file in place, names the file and the system's reason in every
# failure, and leaves no command file behind, also when a signal ends it.
# Usage: check_render_reliability.sh RENDER SCRIPTS_DIR
set -uo pipefail
render=$1 scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir tmp
export TMPDIR=$work/tmp
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_message DESCRIPTION EXPECTED_LINE ARGS...: status 1 and exactly that one stderr line.
expect_message() {
  local what=$1 line=$2 status=0
  shift 2
  "$render" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "$what: exit status $status"
  [ "$(cat err.txt)" = "zelva-render: $line" ] || fail "$what: stderr is '$(cat err.txt)'"
}

no_leftovers() {
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$1: left behind in the temporary folder: $(ls -A "$TMPDIR")"
}

# The script itself is never overwritten, whatever name it goes by.
cp "$scripts/square.txt" script.txt
ln script.txt hard.txt
ln -s script.txt link.txt
for output in script.txt hard.txt link.txt; do
  # --format: a .txt suffix names no picture format of its own.
  expect_message "output $output" "Cannot create file $output: it is the script itself" \
    --format bmp script.txt "$output"
  expect_message "trace $output" "Cannot create file $output: it is the script itself" \
    --trace "$output" script.txt picture.bmp
done
cmp -s script.txt "$scripts/square.txt" || fail "the script was changed"
[ ! -e picture.bmp ] || fail "a picture was written although the trace was refused"

# What is not a regular file is written in place.
mkfifo fifo
timeout 30 cat fifo >from-fifo.bmp &
"$render" script.txt fifo || fail "saving into a FIFO failed"
wait
[ "$(stat -c %s from-fifo.bmp)" = 1960054 ] || fail "the FIFO's reader got no picture"
[ -p fifo ] || fail "the FIFO was replaced"
"$render" script.txt /dev/stdout | cat >from-stdout.bmp
[ "$(stat -c %s from-stdout.bmp)" = 1960054 ] || fail "/dev/stdout into a pipe got no picture"

# Every failure names the file and the reason.
expect_message "empty script name" "Cannot open file (empty name): No such file or directory" \
  "" picture.bmp
expect_message "empty output name" "Cannot create file (empty name): No such file or directory" \
  script.txt ""
expect_message "missing script" "Cannot open file missing.txt: No such file or directory" \
  missing.txt picture.bmp
expect_message "full output" "Cannot write file /dev/full: No space left on device" \
  script.txt /dev/full
expect_message "full trace" "Cannot write file /dev/full: No space left on device" \
  --trace /dev/full script.txt picture.bmp
expect_message "trace in a missing folder" \
  "Cannot create file nope/trace.txt: No such file or directory" \
  --trace nope/trace.txt script.txt picture.bmp
no_leftovers "failures"

# An endless script on standard input stops when its command file can grow
# no more, and says which file; nothing of it stays. (A size limit stands in
# for a full disk; the signal it sends is the program's to ignore.)
(
  ulimit -f 1024
  exec "$render" - picture.bmp </dev/zero
) >out.txt 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "endless script: exit status $status"
grep -Eq "^zelva-render: Cannot write file $TMPDIR/zelva-render-.{6}/data.txt: File too large$" \
  err.txt || fail "endless script: stderr is '$(cat err.txt)'"
no_leftovers "endless script"

# A picture beyond the size limit: reported, and no part of it left.
(
  ulimit -f 100
  exec "$render" script.txt too-large.bmp
) >out.txt 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "picture beyond the size limit: exit status $status"
[ "$(cat err.txt)" = "zelva-render: Cannot write file too-large.bmp: File too large" ] ||
  fail "picture beyond the size limit: stderr is '$(cat err.txt)'"
[ ! -e too-large.bmp ] || fail "a part of the picture was left"
no_leftovers "picture beyond the size limit"

# A device that is no terminal is no script, also for the learners' tools.
expect_message "device script" "Cannot open file /dev/zero: a device, not a script" \
  /dev/zero picture.bmp
for mode in --check --explain; do
  status=0
  "$render" "$mode" /dev/zero >out.txt 2>err.txt || status=$?
  [ "$status" -eq 2 ] && grep -qF "/dev/zero: a device, not a script" err.txt ||
    fail "$mode /dev/zero: status $status, stderr '$(cat err.txt)'"
done
no_leftovers "device script"

# An output name ending in "/" names a folder: the reason is the folder's.
touch file.png
expect_message "missing folder" "Cannot create file missing/: No such file or directory" \
  script.txt missing/
expect_message "file as a folder" "Cannot create file file.png/: Not a directory" \
  script.txt file.png/
expect_message "existing folder" "Cannot create file tmp/: Is a directory" script.txt tmp/

# The learners' tools give the system's reason too (here: no descriptor left
# for the command file). A sanitizer's run-time needs descriptors of its own,
# and so does an emulator that runs the program (a cross build's RENDER is a
# script that starts it).
own_descriptors=""
# grep reads ldd's output to its end: under pipefail, an ldd cut off by
# grep -q's early exit would fail the condition now and then.
ldd "$render" 2>/dev/null | grep -E 'lib(a|ub|t)san' >/dev/null && own_descriptors="a sanitizer build"
[ "$(head -c 2 "$render")" = "#!" ] && own_descriptors="the program runs through an emulator"
[ -n "$own_descriptors" ] && echo "SKIP: the learners' tools without descriptors ($own_descriptors)"
for mode in --check --explain; do
  [ -n "$own_descriptors" ] && break
  status=0
  (
    for fd in $(ls /proc/$BASHPID/fd); do [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done
    ulimit -n 4
    exec "$render" "$mode" script.txt
  ) >out.txt 2>err.txt || status=$?
  [ "$status" -eq 2 ] && grep -qF "Too many open files" err.txt ||
    fail "$mode without descriptors: status $status, stderr '$(cat err.txt)'"
done
no_leftovers "learners' tools"

# Standard input as the script.
printf 'p(1) f(10)' | "$render" - stdin.bmp || fail "'-' as SCRIPT failed"
[ "$(stat -c %s stdin.bmp 2>/dev/null)" = 1960054 ] || fail "'-' as SCRIPT drew no picture"

# A signal while the script is still being read: the command file goes, and
# the status is the signal's. Job control keeps SIGINT from being ignored;
# SIGQUIT leaves no core file.
set -m
ulimit -c 0
mkfifo slow
for signal in INT TERM HUP QUIT; do
  sleep 30 >slow &
  writer=$!
  "$render" slow picture.bmp 2>err.txt &
  render_pid=$!
  for _ in $(seq 50); do [ -n "$(ls -A "$TMPDIR")" ] && break; sleep 0.1; done
  [ -n "$(ls -A "$TMPDIR")" ] || fail "$signal: the render made no command file"
  kill -s "$signal" "$render_pid"
  wait "$render_pid"
  status=$?
  kill "$writer" 2>/dev/null
  wait "$writer" 2>/dev/null
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "$signal: exit status $status"
  no_leftovers "$signal"
done
set +m

# A trace read by a reader that stops early ends quietly.
{ printf 'p(1)'; for _ in $(seq 20000); do printf 'f(1)r(1)'; done; } >long.txt
"$render" --trace - long.txt picture-pipe.bmp 2>err.txt | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 141 ] || fail "trace into a closed pipe: exit status $status"
[ ! -s err.txt ] || fail "trace into a closed pipe: stderr is '$(cat err.txt)'"
[ ! -e picture-pipe.bmp ] || fail "trace into a closed pipe: a picture was written"
no_leftovers "closed pipe"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "renderer reliability: all checks passed"
