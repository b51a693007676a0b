#!/usr/bin/env bash
# The manual pages' ENVIRONMENT sections and the code agree: every variable
# the code reads with getenv is on a page, and every variable a page names is
# read by the code (with getenv, or as a locale variable by setlocale or
# newlocale, or TMPDIR by std::filesystem::temp_directory_path).
# Usage: check_man_environment.sh SOURCE_DIR PAGE.scd...
set -uo pipefail
source_dir=$1
shift
code=$(cd "$source_dir" && ls -d src tools web/core 2>/dev/null)

# getenv("NAME"), or getenv(kName) with kName = "NAME" in the same file.
read_by_code() {
  local file call
  (cd "$source_dir" && grep -rlE 'getenv\(' $code --include=*.cpp --include=*.h) |
    while read -r file; do
      grep -oE 'getenv\([^)]*\)' "$source_dir/$file" | while read -r call; do
        call=${call#getenv(}
        call=${call%)}
        if [[ $call == \"*\" ]]; then
          echo "${call//\"/}"
        else
          grep -oE "$call = \"[A-Z_]+\"" "$source_dir/$file" | grep -oE '"[A-Z_]+"' | tr -d '"'
        fi
      done
    done | sort -u
}
# The variables a page's ENVIRONMENT section names: _NAME_ at a line's start.
on_pages() {
  local page
  for page in "$@"; do
    sed -n '/^# ENVIRONMENT$/,/^# /p' "$page" | grep -E '^_' | grep -oE '_[A-Z][A-Z0-9_]*_' | sed 's/^_//; s/_$//'
  done
}
uses_locale=$(cd "$source_dir" && grep -rlE 'setlocale\(LC_ALL, ""\)|newlocale\(' $code --include=*.cpp)
uses_temp=$(cd "$source_dir" && grep -rl 'temp_directory_path' $code --include=*.cpp)

failures=0
code_variables=$(read_by_code)
page_variables=$(on_pages "$@" | sort -u)
for variable in $code_variables; do
  grep -qx "$variable" <<<"$page_variables" && continue
  echo "FAIL: the code reads \$$variable, no page's ENVIRONMENT names it"
  failures=$((failures + 1))
done
for variable in $page_variables; do
  grep -qx "$variable" <<<"$code_variables" && continue
  [[ $variable =~ ^(LANG|LANGUAGE|LC_[A-Z]+)$ && -n $uses_locale ]] && continue
  [[ $variable == TMPDIR && -n $uses_temp ]] && continue
  echo "FAIL: a page's ENVIRONMENT names \$$variable, which the code does not read"
  failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || exit 1
echo "the pages' ENVIRONMENT sections name what the code reads:" $page_variables
