# The arm64 build, in build/arm64: the programs cross-built with Debian's cross compiler against
# Debian's own arm64 libraries, unpacked into a sysroot of the build's own, and packed as the
# amd64 package's twin, build/arm64/varn3_<version>_arm64.deb. Built plainly, without a
# profile: its profile would be taken under emulation, not on an arm64 processor. Sourced by
# tools/arm64.sh and tools/test.sh, after tools/packages.sh.

source "$(dirname "${BASH_SOURCE[0]}")/package_build.sh"

VARN_ARM64_DIR=build/arm64

# varn_build_arm64 [OPTION...]: the sysroot (kept from an earlier run), then the programs and
# the package; the options go to cmake's configure step.
varn_build_arm64() {
  local source_dir out
  source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  out="$source_dir/$VARN_ARM64_DIR"
  varn_arm64_sysroot "$out"
  DEB_HOST_ARCH=arm64 varn_configure_package "$out" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_SYSROOT="$out/sysroot" -DVARN_PGO=OFF "$@"
  cmake --build "$out" -j "$(nproc)"
  DEB_HOST_ARCH=arm64 DPKG_ADMINDIR="$out/dpkg" varn_pack "$out"
}

# varn_arm64_sysroot OUT: in OUT/sysroot the arm64 builds of the libraries the build links (the
# -dev packages of VARN_BUILD_PACKAGES) and of the C++ runtime, with all they need, unpacked by
# mmdebstrap without running their scripts (so with no chroot and no root: chrootless), from
# the Debian archives this machine uses; OUT/dpkg describes them to dpkg-shlibdeps as installed
# where they lie. Kept while the list is the same.
varn_arm64_sysroot() {
  local out=$1 packages=(libstdc++6) package
  for package in "${VARN_BUILD_PACKAGES[@]}"; do
    if [[ "$package" == lib*-dev ]]; then packages+=("$package"); fi
  done
  local stamp="$out/sysroot.packages"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ] && return 0
  rm -rf "$out/sysroot" "$out/dpkg" "$stamp"
  mkdir -p "$out"
  varn_debian_entries deb | mmdebstrap --mode=chrootless --variant=extract --architectures=arm64 \
    --include="$(IFS=,; echo "${packages[*]}")" --skip=cleanup/apt/cache "" "$out/sysroot" -
  varn_describe_packages "$out/sysroot" "$out/dpkg" arm64
  rm -f "$out"/sysroot/var/cache/apt/archives/*.deb
  echo "${packages[*]}" >"$stamp"
}

# varn_describe_packages ROOT ADMINDIR ARCHITECTURE: a dpkg database in ADMINDIR in which the
# packages left in ROOT's apt cache, of ARCHITECTURE (and all), are installed, their files at
# their places under ROOT: their control fields, file lists, symbols and shlibs files.
varn_describe_packages() {
  local root=$1 db=$2 architecture=$3 deb name control file
  rm -rf "$db"
  mkdir -p "$db/info" "$db/updates"
  echo 1 >"$db/info/format"
  : >"$db/status"
  control=$(mktemp -d)
  for deb in "$root"/var/cache/apt/archives/*.deb; do
    name=$(dpkg-deb -f "$deb" Package)
    # Packages that install beside their other architectures' have their files' names qualified.
    if [ "$(dpkg-deb -f "$deb" Multi-Arch)" = same ]; then name+=":$architecture"; fi
    { dpkg-deb -f "$deb" | sed '1a Status: install ok installed'; echo; } >>"$db/status"
    dpkg-deb -c "$deb" | awk -v root="$root" '{
      path = $6; sub(/^\./, "", path); sub(/\/$/, "", path); print root (path == "" ? "/." : path) }' \
      >"$db/info/$name.list"
    rm -rf "${control:?}"/*
    dpkg-deb -e "$deb" "$control"
    for file in symbols shlibs; do
      if [ -f "$control/$file" ]; then cp "$control/$file" "$db/info/$name.$file"; fi
    done
  done
  rm -rf "$control"
  echo "$architecture" >"$db/arch"
}
