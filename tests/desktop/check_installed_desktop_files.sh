#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop files there:
# both validators pass, one application id names the desktop entry, the
# metainfo and the icons, the entry starts an installed program with a file,
# and every icon is the 32 x 32 one with each pixel repeated.
# Usage: check_installed_desktop_files.sh BUILD_DIR APP_ID
set -uo pipefail
build=$1 id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >install.log 2>&1 || { cat install.log; exit 1; }
share=$prefix/share
entry=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
[ -f "$entry" ] || fail "no desktop entry $entry"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"

desktop-file-validate "$entry" | grep -v ': hint: ' | grep . && fail "desktop-file-validate complains"
appstreamcli validate --no-net "$metainfo" >validate.log 2>&1 || fail "appstreamcli: $(cat validate.log)"

value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Icon)" = "$id" ] || fail "Icon is '$(value Icon)', not $id"
[ "$(value Exec)" = "zelva %f" ] || fail "Exec is '$(value Exec)'"
# Czech desktops show the Czech name and comment.
[ "$(value 'Name\[cs\]')" = "Želva" ] || fail "Name[cs] is '$(value 'Name\[cs\]')'"
[ -n "$(value 'Comment\[cs\]')" ] || fail "no Comment[cs]"
[ -x "$prefix/bin/zelva" ] || fail "the entry's program is not installed"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $id.desktop"

icons=$share/icons/hicolor
base=$icons/32x32/apps/$id.png
for size in 32 64 128 256; do
  icon=$icons/${size}x$size/apps/$id.png
  [ "$(identify -format %wx%h "$icon" 2>/dev/null)" = "${size}x$size" ] || { fail "no ${size}px icon"; continue; }
  # Crisp: shrinking back by sampling and growing again gives the same pixels.
  differences=$(convert "$base" -sample "${size}x$size" miff:- |
    compare -metric AE miff:- "$icon" null: 2>&1)
  [ "$differences" = 0 ] || fail "${size}px icon is not the 32px one scaled up: $differences pixels differ"
done

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "desktop files: all checks passed"
