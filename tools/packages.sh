# Installs the Debian packages a command needs, where any is missing. Sourced by the other
# commands in tools/; with VARN_LIST_PACKAGES=1 a command prints the packages it needs, one a
# line, and stops there.

# Building the programs and playing.
VARN_BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libpng-dev libx11-dev)
# Making the Debian package: the build flags, and the dependencies found from the programs.
VARN_PACKAGE_PACKAGES=(dpkg-dev file)
# Running the tests: the test and benchmark libraries, the reference engine, a display of the
# tests' own, and the checks of the package and of the installed files.
VARN_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  stockfish pgn-extract xvfb xdotool x11-apps
  lintian desktop-file-utils appstream man-db groff-base gtk-update-icon-cache
)
# The web page: building it, and testing it in a real browser.
VARN_WEB_PACKAGES=(emscripten python3)
VARN_BROWSER_TEST_PACKAGES=(chromium chromium-driver python3-selenium firefox-esr python3-websockets)

# The Windows build (SDL2's source comes through apt, unpacked by dpkg-dev), and running it
# under Wine for its tests.
VARN_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix nsis zip dpkg-dev)
VARN_WINE_PACKAGES=(wine64 unzip)

# varn_install_packages PACKAGE...
varn_install_packages() {
  if [ -n "${VARN_LIST_PACKAGES:-}" ]; then
    printf '%s\n' "$@"
    exit 0
  fi
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
