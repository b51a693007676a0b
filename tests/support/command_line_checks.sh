# Sourced by the command-line checks after they have read their arguments
# into `render`: runs them in a scratch folder removed at exit, counts
# failures, and gives `expect STATUS DESCRIPTION ARGS...`, which runs the
# renderer with English messages into out.txt and err.txt and checks the
# exit status.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect() {
  local status=$1 what=$2
  shift 2
  LC_ALL=C LANGUAGE= "$render" "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" -eq "$status" ] || fail "$what: exit $got, expected $status: $(cat out.txt err.txt)"
}
