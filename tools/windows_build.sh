# The Windows build, in build/windows: varn3.exe and varn3-uci.exe cross-built with mingw-w64,
# the zip and the installer. Sourced by tools/windows.sh and tools/test.sh.

VARN_WINDOWS_DIR=build/windows

# varn_build_windows: SDL2 (kept from an earlier run), the icon drawn by a Linux build of
# varn3-icon, then the programs, build/windows/varn3-<version>-windows-x64.zip and
# build/windows/varn3-<version>-setup.exe.
varn_build_windows() {
  local source_dir out jobs wine
  source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  out="$source_dir/$VARN_WINDOWS_DIR"
  jobs=$(nproc)
  varn_build_sdl "$source_dir" "$out"
  # The icon drawer, a tool of the build alone, needs no profile.
  cmake -S "$source_dir" -B "$out/host" -DCMAKE_BUILD_TYPE=Release -DVARN_TESTS=OFF -DVARN_BENCH=OFF \
    -DVARN_PGO=OFF
  cmake --build "$out/host" -j "$jobs" --target varn3-icon
  # The profile run of the engine, under Wine in a prefix of its own, without the .NET and HTML
  # engines, which Wine would offer to download.
  wine="env;WINEPREFIX=$out/profile-wine;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;"
  wine+=$(varn_wine_program wine64)
  cmake -S "$source_dir" -B "$out/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
    -DSDL2_DIR="$out/sdl/install/lib/cmake/SDL2" -DVARN_ICON_TOOL="$out/host/src/game/varn3-icon" \
    -DVARN_WINDOWS_OUTPUT="$out"
  cmake --build "$out/build" -j "$jobs"
}

# varn_wine_program NAME: Debian's wine64 keeps its programs (wine64, wineserver64) in the
# package's own folder, off the PATH; the path of the one named.
varn_wine_program() {
  local file
  dpkg -L wine64 | while read -r file; do
    if [ "${file##*/}" = "$1" ] && [ -f "$file" ] && [ -x "$file" ]; then
      echo "$file"
      break
    fi
  done
}

# SDL2 for Windows: the release the Linux build uses, from Debian's own source package, built
# with the same toolchain. The source comes through apt under a private configuration whose
# source list holds the machine's Debian entries as deb-src; the machine's apt settings stay as
# they are.

VARN_SDL_PACKAGE=libsdl2
VARN_SDL_VERSION=2.26.5+dfsg-1

# varn_build_sdl SOURCE_DIR BUILD_DIR: SDL2.dll and its headers in BUILD_DIR/sdl/install, kept
# there for the next build.
varn_build_sdl() {
  local source_dir=$1 out=$2/sdl
  local stamp="$out/install/built-$VARN_SDL_VERSION"
  [ -f "$stamp" ] && return 0
  rm -rf "$out"
  mkdir -p "$out/apt/lists/partial" "$out/apt/cache/archives/partial" "$out/apt/parts" "$out/src"
  varn_debian_entries deb-src >"$out/apt/sources.list"
  local apt=(-o Dir::Etc::SourceList="$out/apt/sources.list" -o Dir::Etc::SourceParts="$out/apt/parts"
    -o Dir::State::Lists="$out/apt/lists" -o Dir::Cache="$out/apt/cache"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User="$(id -un)")
  apt-get "${apt[@]}" update
  (cd "$out/src" && apt-get "${apt[@]}" source "$VARN_SDL_PACKAGE=$VARN_SDL_VERSION")
  local sdl_source
  sdl_source=$(find "$out/src" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n1)
  cmake -S "$sdl_source" -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out/install" -DSDL_SHARED=ON -DSDL_STATIC=OFF \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
  cmake --build "$out/build" -j "$(nproc)"
  cmake --install "$out/build" --strip
  touch "$stamp"
}
