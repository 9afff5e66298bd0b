# The Debian package's build, shared by tools/package.sh (for this machine) and tools/arm64.sh
# (the arm64 cross build). Sourced. dpkg-buildflags, and the dpkg-shlibdeps that cpack runs,
# take the package's architecture from DEB_HOST_ARCH where it is set, this machine's otherwise.

# varn_configure_package DIR [OPTION...]: the programs alone, for /usr/games, with Debian's
# hardening flags. The settings are this command line's alone: none stays from an earlier build's.
varn_configure_package() {
  local source_dir flags cxxflags ldflags
  rm -f "$1/CMakeCache.txt"
  source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  flags=(env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get)
  cxxflags="$("${flags[@]}" CPPFLAGS) $("${flags[@]}" CXXFLAGS)"
  ldflags="$("${flags[@]}" LDFLAGS)"
  cmake -S "$source_dir" -B "$1" -DCMAKE_BUILD_TYPE=Release -DVARN_TESTS=OFF -DVARN_BENCH=OFF \
    -DVARN_PROGRAM_DIR=games -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${@:2}"
}

# varn_pack DIR: CPack's DEB generator packs what the install rules put under /usr, as
# DIR/varn3_<version>_<architecture>.deb; the earlier builds' packages go, so that the name
# matches this one alone.
varn_pack() {
  rm -f "$1"/varn3_*.deb
  (cd "$1" && cpack --config CPackConfig.cmake)
}
