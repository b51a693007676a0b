#!/usr/bin/env bash
# zelva's command line without a display: help, version and usage errors.
# Usage: check_command_line.sh ZELVA VERSION
set -uo pipefail
zelva=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_usage_error DESCRIPTION TEXT ARGS...: status 2, one stderr line with TEXT, no stdout.
expect_usage_error() {
  local what=$1 text=$2 status=0
  shift 2
  "$zelva" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq 2 ] || fail "$what: exit status $status, not 2"
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "$what: stderr is not one line: $(cat err.txt)"
  grep -qF -- "$text" err.txt || fail "$what: stderr lacks '$text': $(cat err.txt)"
  [ ! -s out.txt ] || fail "$what: wrote to stdout"
}

"$zelva" --help >help.txt 2>err.txt || fail "--help exited non-zero"
grep -q '^Usage: zelva \[SCRIPT\]' help.txt || fail "--help prints no usage: $(cat help.txt err.txt)"
[ "$("$zelva" -h)" = "$(cat help.txt)" ] || fail "-h differs from --help"
[ "$("$zelva" --version)" = "zelva $version" ] || fail "--version does not print 'zelva $version'"

expect_usage_error "unknown option" "unknown option '--bogus'" --bogus
expect_usage_error "unknown short option" "unknown option '-x'" -x script.txt
expect_usage_error "two scripts" "only one SCRIPT" a.txt b.txt

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "command line: all checks passed"
