#!/usr/bin/env bash
# The page of zelva-render names the formats of the program's format table,
# as its --help lists them: the names after --format in the OPTIONS section
# and the suffixes in the DESCRIPTION, each in the table's order.
# Usage: check_man_formats.sh PROGRAM PAGE.scd
set -uo pipefail
program=$1 page=$2

# The table's lines in --help: "  NAME .SUFFIX... HELP".
table=$("$program" --help | grep -E '^  [a-z0-9]+( \.[a-z0-9]+)+ ')
[ -n "$table" ] || { echo "FAIL: $program --help lists no formats"; exit 1; }
help_names=$(awk '{print $1}' <<<"$table" | paste -sd' ')
help_suffixes=$(grep -oE ' \.[a-z0-9]+' <<<"$table" | tr -d ' ' | paste -sd' ')

# "(bmp, png, svg, pdf or gif)" after *--format* _NAME_.
page_names=$(sed -n '/^\*--format\* _NAME_$/,/^$/p' "$page" | tr '\n' ' ' |
  grep -oE '\([a-z0-9, ]+\)' | head -1 | tr -d '(),' | sed 's/ or / /' | tr -s ' ')
# Every _.suffix_ of the DESCRIPTION section.
page_suffixes=$(sed -n '/^# DESCRIPTION$/,/^# OPTIONS$/p' "$page" | grep -oE '_\.[a-z0-9]+_' |
  tr -d '_' | paste -sd' ')

failures=0
[ "$page_names" = "$help_names" ] || {
  echo "FAIL: the page's --format lists '$page_names', the format table '$help_names'"
  failures=$((failures + 1))
}
[ "$page_suffixes" = "$help_suffixes" ] || {
  echo "FAIL: the page's DESCRIPTION names the suffixes '$page_suffixes', the format table '$help_suffixes'"
  failures=$((failures + 1))
}
[ "$failures" -eq 0 ] || exit 1
echo "the page names the formats of the table: $help_names ($help_suffixes)"
