#!/usr/bin/env bash
# rebuild_check.sh SOURCE_DIR INSTALLED_DEB SCRATCH: a copy of the sources with a change, its
# package built by tools/package.sh with a web address and a distributor's names. With
# INSTALLED_DEB installed, the README's `apt install` of the rebuilt package installs it over
# the other (apt only plans it here, on a copy of dpkg's record with INSTALLED_DEB in it); the
# rebuilt package holds the change, names the web address as its homepage, with the screenshot
# published there, and the distributor's maintainer and AppStream id. Built once more without
# them, the package has none of them: INSTALLED_DEB's names, and no homepage.
set -uo pipefail
source_dir=$1 installed=$2 scratch=$3
homepage=https://varn3.test
maintainer="A Distributor <varn3@distributor.test>"
appstream_id=test.distributor.varn3
source "$(dirname "$0")/png_size.sh"
source "$(dirname "$0")/../failures.sh"

rm -rf "$scratch"
copy=$scratch/source
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf - ||
  exit 1
change="Comment=Rebuilt with a change"
sed -i "s/^Comment=.*/$change/" "$copy/src/game/install/varn3.desktop.in"
# package.sh ARGUMENTS...: the package built in the copy.
package() {
  bash "$copy/tools/package.sh" "$@" >"$scratch/build.log" 2>&1 || {
    tail -n 30 "$scratch/build.log"
    exit 1
  }
  rebuilt=$(echo "$copy"/build/package/varn3_*.deb)
}
file_of() {
  dpkg-deb --fsys-tarfile "$rebuilt" | tar -xOf - "./$1"
}
package -DVARN3_HOMEPAGE="$homepage" -DVARN3_MAINTAINER="$maintainer" \
  -DVARN3_APPSTREAM_ID="$appstream_id"
file_of usr/share/applications/varn3.desktop | grep -qx "$change" ||
  fail "the rebuilt package lacks the change"

# dpkg's record of the installed packages, with INSTALLED_DEB in varn3's place.
status=$scratch/status
awk -v RS= -v ORS='\n\n' '!/^Package: varn3\n/' /var/lib/dpkg/status >"$status"
{
  echo "Package: varn3"
  echo "Status: install ok installed"
  dpkg-deb -f "$installed" | grep -v '^Package:'
} >>"$status"
plan=$(apt-get -s -o Dir::State::status="$status" -o Dir::Cache::pkgcache= \
  -o Dir::Cache::srcpkgcache= install "$rebuilt" 2>&1)
old=$(dpkg-deb -f "$installed" Version) new=$(dpkg-deb -f "$rebuilt" Version)
grep -qF "Inst varn3 [$old] ($new " <<<"$plan" ||
  fail "apt does not put $new over the installed $old: $plan"

[ "$(dpkg-deb -f "$rebuilt" Homepage)" = "$homepage" ] ||
  fail "the homepage is '$(dpkg-deb -f "$rebuilt" Homepage)'"
[ "$(dpkg-deb -f "$rebuilt" Maintainer)" = "$maintainer" ] ||
  fail "the maintainer is '$(dpkg-deb -f "$rebuilt" Maintainer)'"
file_of usr/share/doc/varn3/changelog.gz | zcat | grep -qF -- " -- $maintainer  " ||
  fail "the changelog is not signed by $maintainer"
metainfo=$scratch/metainfo.xml
file_of "usr/share/metainfo/$appstream_id.metainfo.xml" >"$metainfo" ||
  fail "no metainfo named $appstream_id"
grep -qF "<id>$appstream_id</id>" "$metainfo" || fail "the metainfo's id is not $appstream_id"
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
  fail "the metainfo names no homepage"
grep -qF ">$homepage/screenshots/board.png</image>" "$metainfo" ||
  fail "the metainfo names no screenshot at the homepage"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
screenshot=$copy/build/package/src/game/screenshots/board.png
[ "$(png_size "$screenshot")" = 640x480 ] ||
  fail "no 640 x 480 screenshot to publish at $screenshot"

# Once more with no setting: none of the earlier build's stays.
package
for field in Homepage Maintainer; do
  [ "$(dpkg-deb -f "$rebuilt" "$field")" = "$(dpkg-deb -f "$installed" "$field")" ] ||
    fail "built without settings, the $field is '$(dpkg-deb -f "$rebuilt" "$field")'"
done
listed=$(dpkg-deb -c "$rebuilt" | grep -o '[^/]*\.metainfo\.xml$')
[ "$listed" = "$(dpkg-deb -c "$installed" | grep -o '[^/]*\.metainfo\.xml$')" ] ||
  fail "built without settings, the metainfo is $listed"
file_of "usr/share/metainfo/$listed" | grep -qE '<url|<screenshot' &&
  fail "built without settings, the metainfo names a homepage or a screenshot"

finish "the rebuilt package replaces the installed one, with its homepage and names, and only then"
