#!/usr/bin/env bash
# Builds the Debian package (CPack, with Debian's build flags) twice from the
# same commit and checks it:
#   - reproducible: the two builds give the same .deb, byte for byte
#     (its times are the last commit's);
#   - hardened: both programs are PIE, with full RELRO and immediate binding,
#     the stack protector and fortified functions, and hardening-check
#     agrees;
#   - complete: programs, manual pages, bash completion, desktop entries,
#     metainfo and the screenshot it names, icons, examples and the web page
#     under /usr/share/zelva/web;
#   - the desktop entries and metainfo validate (desktop-file-validate,
#     appstreamcli --pedantic, appstream-util validate-relax);
#   - lintian finds no error or warning.
# The checking tools come with scripts/install-deps.sh --package.
#   - the package's own zelva-render draws the gallery exactly and replays
#     the golden traces.
# With --install, also installs it with apt into a fresh Debian 12 tree made
# by debootstrap and draws there (root or sudo, debootstrap and a connection
# to Debian's archive; a few minutes more).
# Usage: bash scripts/check-package.sh [--install]
#   MIRROR=http://deb.debian.org/debian   the archive debootstrap and apt use
#   KEEP_TREE=1                           leave the Debian tree for a look
set -euo pipefail
cd "$(dirname "$0")/.."
install=false
case "${1:-}" in
  --install) install=true ;;
  "") ;;
  *) echo "usage: check-package.sh [--install]" >&2; exit 2 ;;
esac
step() { echo "== $*"; }
fail() { echo "FAIL: $*"; exit 1; }
for tool in lintian hardening-check appstream-util appstreamcli desktop-file-validate xmllint compare; do
  command -v "$tool" >/dev/null || fail "$tool is missing: bash scripts/install-deps.sh --package"
done

# cpack takes the package's times from the last commit (packaging/
# cpack_project_config.cmake.in) unless SOURCE_DATE_EPOCH is set.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
folder=build/package
work=$(mktemp -d /tmp/zelva-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A build from scratch in the package preset's folder: the same path both
# times, as a distribution's builders use.
build_package() {
  rm -rf "$folder"
  cmake --preset package >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
  cmake --build --preset package -j 4 >"$work/build.log" || { tail -30 "$work/build.log"; exit 1; }
  (cd "$folder" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
}

step "building the package (times of $(date -u -d "@$epoch" '+%F %T') UTC)"
build_package
package=$(ls "$folder"/zelva_*.deb)
cp "$package" "$work/first.deb"
step "building it again"
build_package
cmp "$work/first.deb" "$package" || fail "two builds of the same commit gave different packages"
echo "reproducible: $(basename "$package"), $(stat -c %s "$package") bytes, $(sha256sum <"$package" | cut -c1-16)"
times=$(dpkg-deb --fsys-tarfile "$package" | TZ=UTC tar -tv --full-time | awk '{print $4 " " $5}' | sort -u)
[ "$times" = "$(date -u -d "@$epoch" '+%F %T')" ] || fail "the package's files are not of the commit's time: $times"
dpkg-deb --field "$package" Depends | sed 's/^/depends: /'

tree=$work/tree
dpkg-deb -x "$package" "$tree"

step "hardening"
# readelf's view of one program: PIE, RELRO, BIND_NOW, stack protector, fortify.
check_hardening() {
  local program=$1 dynamic
  dynamic=$(readelf -d "$program")
  readelf -h "$program" | grep -q 'Type: *DYN' || fail "$program is not position independent"
  grep -q 'PIE' <<<"$dynamic" || fail "$program is not marked PIE"
  readelf -l "$program" | grep -q GNU_RELRO || fail "$program has no RELRO"
  grep -qE 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic" || fail "$program does not bind immediately"
  readelf --dyn-syms -W "$program" >"$work/symbols"
  grep -q '__stack_chk_fail' "$work/symbols" || fail "$program has no stack protector"
  grep -qE '__[a-z0-9_]+_chk(@| |$)' "$work/symbols" || fail "$program uses no fortified function"
  echo "$program: PIE, full RELRO, stack protector, fortified functions"
}
for program in zelva zelva-render; do
  check_hardening "$tree/usr/bin/$program"
done
# Without its control-flow check: no program linked on Debian 12 passes it,
# as the C library's start files (Scrt1.o, crti.o) carry no CET marks and so
# the linker marks no program, and Debian 12's dpkg-buildflags has no such
# feature to ask for.
hardening-check --nocfprotection "$tree/usr/bin/zelva" "$tree/usr/bin/zelva-render" ||
  fail "hardening-check"

step "contents"
for file in usr/bin/zelva usr/bin/zelva-render \
  usr/share/man/man1/zelva.1.gz usr/share/man/man1/zelva-render.1.gz \
  usr/share/bash-completion/completions/zelva usr/share/bash-completion/completions/zelva-render \
  usr/share/applications/cz.zelva.Zelva.desktop usr/share/applications/cz.zelva.Zelva.Web.desktop \
  usr/share/metainfo/cz.zelva.Zelva.metainfo.xml usr/share/zelva/screenshots/window.png \
  usr/share/icons/hicolor/scalable/apps/cz.zelva.Zelva.svg \
  usr/share/doc/zelva/copyright usr/share/doc/zelva/changelog.gz \
  usr/share/doc/zelva/examples/17-dragon-galaxy.txt \
  usr/share/zelva/web/index.html usr/share/zelva/web/page.js usr/share/zelva/web/zelva.js \
  usr/share/zelva/web/zelva-class.js \
  usr/share/zelva/web/licences.txt; do
  [ -f "$tree/$file" ] || fail "/$file is not in the package"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=usr/share/icons/hicolor/${size}x${size}/apps/cz.zelva.Zelva.png
  [ -f "$tree/$icon" ] || fail "/$icon is not in the package"
done
# The page is the one the release build makes.
if [ -d build/release/site ]; then
  diff -r build/release/site "$tree/usr/share/zelva/web" >/dev/null ||
    fail "the packaged page differs from the release build's (build/release/site)"
  echo "the page is the release build's"
fi
grep -q "^Exec=xdg-open /usr/share/zelva/web/index.html$" \
  "$tree/usr/share/applications/cz.zelva.Zelva.Web.desktop" || fail "the browser's entry does not open the page"

metainfo=$tree/usr/share/metainfo/cz.zelva.Zelva.metainfo.xml
# The screenshot's address is the web site's; its path there is the path of
# the shipped file under /usr/share/zelva, at the size the metainfo gives.
screenshot=$(xmllint --xpath 'string(//screenshot[@type="default"]/image)' "$metainfo")
size=$(xmllint --xpath 'concat(//screenshot[@type="default"]/image/@width, "x",
  //screenshot[@type="default"]/image/@height)' "$metainfo")
shipped=$tree/usr/share/zelva/${screenshot#https://zelva.cz/}
[ -f "$shipped" ] || fail "the metainfo's screenshot $screenshot is not shipped under /usr/share/zelva"
[ "$(identify -format %wx%h "$shipped")" = "$size" ] || fail "the screenshot is not $size, as the metainfo says"
echo "screenshot: $screenshot is /usr/share/zelva/${screenshot#https://zelva.cz/} ($size)"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli: $metainfo"
appstream-util validate-relax --nonet "$metainfo" || fail "appstream-util: $metainfo"
for entry in "$tree"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
done

step "lintian"
lintian --fail-on error,warning --info "$package" || fail "lintian"

step "the package's zelva-render draws the gallery"
for script in examples/[0-9]*.txt; do
  name=$(basename "$script" .txt)
  "$tree/usr/bin/zelva-render" "$script" "$work/$name.png"
  differences=$(compare -metric AE "$work/$name.png" "examples/pictures/$name.png" null: 2>&1) || true
  [ "$differences" = 0 ] || fail "$name is drawn differently ($differences pixels)"
done
echo "every example is drawn exactly"
# The golden traces: the replay's every drawing call, as the tests record them.
for golden in tests/tools/golden/{square,diagonal,numbers,spiral}.trace; do
  name=$(basename "$golden" .trace)
  "$tree/usr/bin/zelva-render" --trace "$work/$name.trace" "tests/tools/scripts/$name.txt" "$work/$name.bmp"
  cmp -s "$golden" "$work/$name.trace" || fail "the replay of $name differs from its golden trace"
done
echo "the golden traces are replayed exactly"

if $install; then
  bash packaging/install-into-debian.sh "$package"
fi
echo "PASS: $(basename "$package") is reproducible, hardened and complete"
