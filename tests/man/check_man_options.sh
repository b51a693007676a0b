#!/usr/bin/env bash
# A manual page lists the options that the program's --help lists, no more
# and no fewer. The page may also name -h, --help and --version when the
# program takes them without listing them.
# Usage: check_man_options.sh PROGRAM PAGE.scd
set -uo pipefail
program=$1 page=$2
name=$(basename "$program")

# Option names in a text: -x or --long-name, standing alone.
option_names() { grep -oE -- '(^|[^[:alnum:]_-])--?[[:alpha:]][[:alnum:]-]*' | sed 's/^[^-]*//' | sort -u; }

help_options=$("$program" --help | option_names)
# The page's OPTIONS section, up to the next section.
page_options=$(sed -n '/^# OPTIONS$/,/^# /{/^\*/p}' "$page" | option_names)
[ -n "$page_options" ] || { echo "FAIL: $page has no options in its OPTIONS section"; exit 1; }

failures=0
for option in $help_options; do
  grep -qx -- "$option" <<<"$page_options" || {
    echo "FAIL: $name --help lists $option, the page does not"
    failures=$((failures + 1))
  }
done
for option in $page_options; do
  grep -qx -- "$option" <<<"$help_options" && continue
  if [[ $option =~ ^(-h|--help|--version)$ ]] && "$program" "$option" >/dev/null 2>&1; then
    continue
  fi
  echo "FAIL: the page lists $option, $name --help does not"
  failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || exit 1
echo "$name: the page and --help list the same options:" $help_options
