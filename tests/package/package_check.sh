#!/usr/bin/env bash
# package_check.sh DEB EXTRACTED VERSION BUILT_UCI: the package holds exactly the expected
# files; its version is the release's with the build's time, its architecture dpkg's; lintian
# (down to its notes), desktop-file-validate, appstreamcli and man accept them; its
# dependencies were computed; its licence is MIT throughout; built without a web address, it
# names none; and the extracted engine's bench signature is the build's.
set -uo pipefail
deb=$1 root=$2 version=$3 built_uci=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/../failures.sh"

expected="./usr/games/varn3
./usr/games/varn3-uci
./usr/share/applications/varn3.desktop
./usr/share/doc/varn3/changelog.gz
./usr/share/doc/varn3/copyright
./usr/share/icons/hicolor/128x128/apps/varn3.png
./usr/share/icons/hicolor/256x256/apps/varn3.png
./usr/share/icons/hicolor/32x32/apps/varn3.png
./usr/share/icons/hicolor/48x48/apps/varn3.png
./usr/share/icons/hicolor/64x64/apps/varn3.png
./usr/share/man/man6/varn3-uci.6.gz
./usr/share/man/man6/varn3.6.gz
./usr/share/metainfo/org.example.varn3.metainfo.xml"
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
[ "$listed" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "the package's files differ from the expected:
$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$listed"))"
package_version=$(dpkg-deb -f "$deb" Version)
[[ "$package_version" =~ ^[0-9.]+\+[0-9]{14}$ && "${package_version%+*}" = "$version" ]] ||
  fail "version $package_version"
architecture=$(dpkg --print-architecture)
[ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ] ||
  fail "architecture $(dpkg-deb -f "$deb" Architecture), not $architecture"
[ "$(basename "$deb")" = "varn3_${package_version}_$architecture.deb" ] ||
  fail "named $(basename "$deb")"
changelog_version=$(zcat "$root/usr/share/doc/varn3/changelog.gz" |
  sed -n '1s/^varn3 (\(.*\)).*/\1/p')
[ "$changelog_version" = "$package_version" ] || fail "the changelog's version $changelog_version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in "libc6 (>= " "libsdl2-2.0-0 (>= " "libstdc++6 (>= "; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

source "$(dirname "$0")/png_size.sh"
for size in 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/varn3.png
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "icon $icon is $(png_size "$icon")"
done

lintian --fail-on error,warning,info -I --pedantic --tag-display-limit 0 "$deb" ||
  fail "lintian reports errors, warnings or notes"

entry=$root/usr/share/applications/varn3.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -qx "Exec=/usr/games/varn3" "$entry" || fail "the desktop entry runs $(grep Exec "$entry")"
metainfo=$root/usr/share/metainfo/org.example.varn3.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
# The metainfo with the desktop entry it names, as a software centre finds them.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli refuses the tree"

copyright=$root/usr/share/doc/varn3/copyright
grep -q "MIT licence" "$copyright" && grep -qF "$(sed -n 5p "$source_dir/LICENSE")" "$copyright" ||
  fail "the copyright file gives no MIT licence: $(cat "$copyright")"
grep -qi "rights reserved" "$copyright" && fail "the copyright file reserves the rights"
grep -qx "  <project_license>MIT</project_license>" "$metainfo" || fail "the metainfo names no MIT"

# No placeholder web address in any file, and no homepage, the package built without one.
while IFS= read -r -d '' file; do
  zcat -f "$file" | grep -aqE 'https?://[^[:space:]"<>]*example' &&
    fail "$file names an example address"
done < <(find "$root" -type f -print0)
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package names a homepage"
grep -qE '<url|<screenshot' "$metainfo" && fail "the metainfo names a homepage or a screenshot"

for page in varn3 varn3-uci; do
  file=$root/usr/share/man/man6/$page.6.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page warns: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$file" 2>/dev/null | sed 's/.\x08//g')
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS"; do
    grep -qx "$section" <<<"$text" || fail "man $page has no $section"
  done
done
grep -qF "xboard -fcp varn3-uci -fUCI" <<<"$text" || fail "man varn3-uci tells no GUI how to run it"

signature() {
  timeout 120 "$1" bench </dev/null | grep -o '^Total [0-9]* trials'
}
packaged=$(signature "$root/usr/games/varn3-uci")
built=$(signature "$built_uci")
[ -n "$packaged" ] && [ "$packaged" = "$built" ] ||
  fail "bench of the package '$packaged', of the build '$built'"

finish "the package holds what it must and passes the checks"
