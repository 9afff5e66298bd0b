# Builds the web page into build/web/page with Debian's emscripten. Sourced by the commands that
# need the page.

varn_build_web() {
  # Debian's emscripten finds its JavaScript modules only here when another node is on the PATH.
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release
  cmake --build build/web -j "$(nproc)"
}
