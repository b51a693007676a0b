#!/usr/bin/env bash
# A program's bash completion offers the options its --help lists, no more
# and no fewer; zelva-render's offers the format table's names after
# --format (also as --format=, and as a list with --batch), and files.
# Usage: check_completion.sh PROGRAM COMPLETION
set -uo pipefail
program=$(realpath "$1") completion=$(realpath "$2")
name=$(basename "$program")
# shellcheck source=/dev/null
source "$completion"
function=$(complete -p "$name" | grep -oE -- '-F [^ ]+' | cut -c4-)
[ -n "$function" ] || { echo "FAIL: $completion completes no $name"; exit 1; }

# What the completion offers for the words typed so far, the last one being
# completed, one a line, sorted.
offered() {
  COMP_WORDS=("$name" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  "$function"
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort
}
failures=0
expect() {  # WHAT EXPECTED OFFERED
  [ "$2" = "$3" ] && return
  echo "FAIL: $1: expected '$(paste -sd' ' <<<"$2")', offered '$(paste -sd' ' <<<"$3")'"
  failures=$((failures + 1))
}

options=$("$program" --help | grep -oE -- '(^|[^[:alnum:]_-])--?[[:alpha:]][[:alnum:]-]*' |
  sed 's/^[^-]*//' | sort -u)
# The window's -h is in its --help; the same for both programs.
expect "options" "$options" "$(offered -)"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/class" && touch "$folder/circle.txt"
cd "$folder" || exit 1
expect "a script" "circle.txt
class" "$(offered c)"

if [ "$name" = zelva-render ]; then
  formats=$("$program" --help | grep -E '^  [a-z0-9]+( \.[a-z0-9]+)+ ' | awk '{print $1}' | sort)
  expect "--format" "$formats" "$(offered --format "")"
  expect "--format=p" "$(grep '^p' <<<"$formats")" "$(offered --format = p)"
  expect "--format=" "$formats" "$(offered --format =)"
  expect "a list after --batch" "png,svg" "$(offered --batch in out --format png,s)"
  expect "--batch's folders" "class" "$(offered --batch c)"
  expect "--limit's number" "" "$(offered --limit "")"
fi
[ "$failures" -eq 0 ] || exit 1
echo "$name: the completion offers the options of --help:" $options
