#!/usr/bin/env bash
# package_check.sh ARM64_DIR NATIVE_DEB SCRATCH: the arm64 package that tools/arm64.sh leaves
# alone in ARM64_DIR is the twin of this machine's, NATIVE_DEB: the same files with the same
# owners and modes; the same control fields but for the version (its build's own, of the same
# release), the architecture (arm64) and the installed size; the same bytes in every file but
# the programs, which are arm64's, and the changelog, which names the version; named for its
# version and arm64; and lintian, down to its notes, silent on it.
set -uo pipefail
native=$2 scratch=$3
debs=("$1"/varn3_*_arm64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
  echo "FAIL: no single arm64 package in $1: ${debs[*]}" >&2
  exit 1
}
deb=${debs[0]}
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch/arm64" "$scratch/native"
dpkg-deb -x "$deb" "$scratch/arm64" && dpkg-deb -x "$native" "$scratch/native" || exit 1

files() {
  dpkg-deb -c "$1" | awk '{print $1, $2, $6}' | LC_ALL=C sort
}
diff <(files "$native") <(files "$deb") || fail "the files differ from this machine's package's"

version=$(dpkg-deb -f "$deb" Version)
native_version=$(dpkg-deb -f "$native" Version)
[[ "$version" =~ ^[0-9.]+\+[0-9]{14}$ && "${version%+*}" = "${native_version%+*}" ]] ||
  fail "version $version beside $native_version"
[ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] ||
  fail "architecture $(dpkg-deb -f "$deb" Architecture)"
[ "$(basename "$deb")" = "varn3_${version}_arm64.deb" ] || fail "named $(basename "$deb")"
fields() {
  dpkg-deb -f "$1" | grep -vE '^(Version|Architecture|Installed-Size):'
}
diff <(fields "$native") <(fields "$deb") || fail "the control fields differ"
[[ "$(dpkg-deb -f "$deb" Depends)" == *"libsdl2-2.0-0 (>= "* ]] ||
  fail "Depends names no version of SDL: $(dpkg-deb -f "$deb" Depends)"

while IFS= read -r -d '' file; do
  path=${file#"$scratch/arm64"}
  case $path in
  /usr/games/*)
    file -b "$file" | grep -q "ARM aarch64.*, stripped" || fail "$path is $(file -b "$file")"
    ;;
  */changelog.gz)
    cmp -s <(zcat "$file" | sed "1s/($version)/(VERSION)/") \
      <(zcat "$scratch/native$path" | sed "1s/($native_version)/(VERSION)/") ||
      fail "the changelogs differ but for the version"
    ;;
  *) cmp -s "$file" "$scratch/native$path" || fail "$path differs from this machine's" ;;
  esac
done < <(find "$scratch/arm64" -type f -print0)

lintian --fail-on error,warning,info -I --pedantic --tag-display-limit 0 "$deb" ||
  fail "lintian reports errors, warnings or notes"

rm -rf "$scratch"
[ "$failures" -eq 0 ] && echo "the arm64 package is this machine's twin and passes lintian"
exit $((failures > 0))
