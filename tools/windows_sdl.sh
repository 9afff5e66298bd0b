# SDL2 for the Windows build: the release the Linux build uses, from Debian's own source
# package, built with the Windows toolchain into build/windows/sdl. Sourced by tools/windows.sh.
# The source comes through apt under a private configuration whose source list holds the
# machine's Debian entries as deb-src; the machine's own apt settings stay as they are.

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
  varn_debian_source_entries >"$out/apt/sources.list"
  local apt=(-o Dir::Etc::SourceList="$out/apt/sources.list" -o Dir::Etc::SourceParts="$out/apt/parts"
    -o Dir::State::Lists="$out/apt/lists" -o Dir::Cache="$out/apt/cache"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root)
  apt-get "${apt[@]}" update
  (cd "$out/src" && apt-get "${apt[@]}" source "$VARN_SDL_PACKAGE=$VARN_SDL_VERSION")
  local sdl_source
  sdl_source=$(find "$out/src" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n1)
  cmake -S "$sdl_source" -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out/install" -DSDL_SHARED=ON -DSDL_STATIC=OFF \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
  cmake --build "$out/build" -j "$(nproc)"
  cmake --install "$out/build"
  touch "$stamp"
}

# The machine's enabled Debian entries (one-line and deb822 alike) as deb-src, one-line.
varn_debian_source_entries() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*debian.*\)$/deb-src \1/p' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'function flush() {
           if (types ~ /(^| )deb( |$)/ && uris ~ /debian/ && enabled != "no")
             for (i = 1; i <= split(uris, u, " "); ++i)
               for (j = 1; j <= split(suites, s, " "); ++j)
                 print "deb-src" (signed ? " [signed-by=" signed "]" : "") " " u[i] " " s[j] " " components
           types = uris = suites = components = signed = enabled = ""
         }
         /^[[:space:]]*$/ { flush(); next }
         /^#/ { next }
         { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ /, "")
           if (key == "types") types = $0; else if (key == "uris") uris = $0
           else if (key == "suites") suites = $0; else if (key == "components") components = $0
           else if (key == "signed-by") signed = $0; else if (key == "enabled") enabled = tolower($0) }
         END { flush() }' "$file"
  done
}
