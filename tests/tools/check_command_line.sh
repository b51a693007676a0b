#!/usr/bin/env bash
# The renderer's command line: help, argument errors, failures and outputs.
# Usage: check_command_line.sh RENDER SCRIPTS_DIR
set -uo pipefail
render=$1 scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_error DESCRIPTION EXPECTED_TEXT ARGS...: exit non-zero, one stderr line holding the text.
expect_error() {
  local what=$1 text=$2
  shift 2
  if "$render" "$@" >out.txt 2>err.txt; then fail "$what: exited 0"; return; fi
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

"$render" --trace - "$scripts/diagonal.txt" d.bmp >stdout-trace.txt || fail "--trace - failed"
grep -qx "line-to 357 343" stdout-trace.txt || fail "--trace - wrote no trace to stdout"

[ "$(ls | grep -c data.txt)" -eq 0 ] || fail "a command file was left in the working folder"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "command line: all checks passed"
