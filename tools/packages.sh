# Installs the Debian packages a command needs, where any is missing. Sourced by the other
# commands in tools/; with VARN_LIST_PACKAGES=1 a command prints the packages it needs, one a
# line, and stops there.

# Building the programs and playing.
VARN_BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libpng-dev libx11-dev)
# Making the Debian package: the build flags, and the dependencies found from the programs.
VARN_PACKAGE_PACKAGES=(dpkg-dev file)
# Running the tests: the test and benchmark libraries, the reference engine, a display of the
# tests' own, the checks of the package and of the installed files, and git for the test of the
# README's commands on a fresh clone.
VARN_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  stockfish pgn-extract xvfb xdotool x11-apps
  lintian desktop-file-utils appstream man-db groff-base gtk-update-icon-cache git
)
# The web page: building it, and testing it in a real browser.
VARN_WEB_PACKAGES=(emscripten python3)
VARN_BROWSER_TEST_PACKAGES=(chromium chromium-driver python3-selenium firefox-esr python3-websockets)

# The Windows build (SDL2's source comes through apt, unpacked by dpkg-dev; the engine's
# profile run is under Wine), and the zip unpacked for its tests under Wine.
VARN_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix nsis zip dpkg-dev wine64)
VARN_WINE_PACKAGES=(unzip)

# The arm64 build: the cross compiler, the sysroot's Debian packages unpacked by mmdebstrap, and
# qemu, which runs arm64 programs for the build and the tests.
VARN_ARM64_PACKAGES=(g++-aarch64-linux-gnu mmdebstrap qemu-user-static)
# The match in a chess GUI (tools/gui_match.sh), and the book's authoring help
# (tools/book_lines.py).
VARN_GUI_MATCH_PACKAGES=(xboard polyglot stockfish xvfb)
VARN_BOOK_PACKAGES=(stockfish)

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
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    # A Debian installed with a root password has no sudo: say so before anything changes.
    if ! command -v sudo >/dev/null; then
      echo "This command needs the Debian packages ${missing[*]}, and installing them takes root," \
        "but this system has no sudo. Run the command as root, or install sudo (as root:" \
        "apt-get install sudo, then adduser $(id -un) sudo, and log in again)." >&2
      exit 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# varn_debian_entries TYPE: the machine's enabled Debian entries (one-line and deb822 alike) as
# one-line entries of TYPE (deb, deb-src), for apt and mmdebstrap under configurations of their
# own; the machine's apt settings stay as they are.
varn_debian_entries() {
  local type=$1 file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n "s/^[[:space:]]*deb[[:space:]]\\+\\(.*debian.*\\)\$/$type \\1/p" "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v type="$type" 'function flush() {
           if (types ~ /(^| )deb( |$)/ && uris ~ /debian/ && enabled != "no")
             for (i = 1; i <= split(uris, u, " "); ++i)
               for (j = 1; j <= split(suites, s, " "); ++j)
                 print type (signed ? " [signed-by=" signed "]" : "") " " u[i] " " s[j] " " components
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
