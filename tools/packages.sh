# Installs the Debian packages that building, running and testing need, where any is missing.
# Sourced by the other commands in tools/.

VARN_PACKAGES=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libpng-dev libx11-dev
  stockfish xvfb xdotool x11-apps
  dpkg-dev lintian desktop-file-utils appstream man-db groff-base
)

# The web page: building it, and testing it in a real browser.
VARN_WEB_PACKAGES=(emscripten python3)
VARN_BROWSER_TEST_PACKAGES=(chromium chromium-driver python3-selenium firefox-esr python3-websockets)

varn_install_packages() {
  local missing=()
  local package
  for package in "${VARN_PACKAGES[@]}" "$@"; do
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
