#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop files there:
# both validators pass, one application id names the desktop entry, the
# metainfo, the window's class and the icons, the entry starts an installed
# program with a file, a Czech desktop shows the Czech names that msgfmt
# merged in from po/cs.po, every icon is there (those of a multiple of 32
# pixels the 32 x 32 one with each pixel repeated), the metainfo's screenshot
# is installed, and the browser's entry opens the installed page.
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
appstreamcli validate --pedantic --no-net "$metainfo" >validate.log 2>&1 || fail "appstreamcli: $(cat validate.log)"
if command -v appstream-util >/dev/null; then
  appstream-util validate-relax --nonet "$metainfo" >validate.log 2>&1 || fail "appstream-util: $(cat validate.log)"
fi

value() { sed -n "s/^$1=//p" "${2:-$entry}"; }
[ "$(value Icon)" = "$id" ] || fail "Icon is '$(value Icon)', not $id"
[ "$(value Exec)" = "zelva %f" ] || fail "Exec is '$(value Exec)'"
[ "$(value StartupWMClass)" = "$id" ] || fail "StartupWMClass is '$(value StartupWMClass)', not $id"
[ "$(value Categories)" = "Education;" ] || fail "Categories is '$(value Categories)': one main category"
# Czech desktops show the Czech name and comment; software centres the
# Czech name and summary.
[ "$(value 'Name\[cs\]')" = "Želva" ] || fail "Name[cs] is '$(value 'Name\[cs\]')'"
[ "$(value 'Comment\[cs\]')" = "Kreslení želví grafiky podle skriptu" ] ||
  fail "Comment[cs] is '$(value 'Comment\[cs\]')'"
grep -qF '<name xml:lang="cs">Želva</name>' "$metainfo" || fail "the metainfo has no Czech name"
grep -qF '<summary xml:lang="cs">Kreslení želví grafiky podle skriptu</summary>' "$metainfo" ||
  fail "the metainfo has no Czech summary"
[ -x "$prefix/bin/zelva" ] || fail "the entry's program is not installed"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $id.desktop"
# The screenshot, named by the web site's address, is installed at that
# address's path under share/zelva.
screenshot=$(xmllint --xpath 'string(//screenshot[@type="default"]/image)' "$metainfo" 2>/dev/null)
[[ $screenshot == https://zelva.cz/* && -f $share/zelva/${screenshot#https://zelva.cz/} ]] ||
  fail "the metainfo's screenshot '$screenshot' is not installed under share/zelva"

icons=$share/icons/hicolor
base=$icons/32x32/apps/$id.png
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$icons/${size}x$size/apps/$id.png
  [ "$(identify -format %wx%h "$icon" 2>/dev/null)" = "${size}x$size" ] || { fail "no ${size}px icon"; continue; }
  [ $((size % 32)) -eq 0 ] || continue
  # Crisp: shrinking back by sampling and growing again gives the same pixels.
  differences=$(convert "$base" -sample "${size}x$size" miff:- |
    compare -metric AE miff:- "$icon" null: 2>&1)
  [ "$differences" = 0 ] || fail "${size}px icon is not the 32px one scaled up: $differences pixels differ"
done
scalable=$icons/scalable/apps/$id.svg
xmllint --noout "$scalable" 2>/dev/null || fail "no scalable icon, or not XML: $scalable"
grep -q 'viewBox="0 0 32 32"' "$scalable" || fail "the scalable icon is not the 32 x 32 design"

# The browser's entry, where the web page is built.
web_entry=$share/applications/$id.Web.desktop
if [ -f "$web_entry" ]; then
  desktop-file-validate "$web_entry" | grep -v ': hint: ' | grep . && fail "desktop-file-validate complains of $web_entry"
  # The entry names the page under the configured prefix, installed here
  # under the scratch one.
  page=$(value Exec "$web_entry" | sed -n 's/^xdg-open //p')
  [[ $page == /*/share/zelva/web/index.html && -f $prefix/share/zelva/web/index.html ]] ||
    fail "the browser's entry opens '$page', not the installed page"
  [ "$(value 'Name\[cs\]' "$web_entry")" = "Želva v prohlížeči" ] || fail "the browser's entry has no Czech name"
fi

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "desktop files: all checks passed"
