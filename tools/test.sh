#!/usr/bin/env bash
# Sets up and runs every test: installs what is missing, builds the Debian package, the arm64
# package and the Windows build, then builds and tests a release configuration, which also tests
# the packages, the arm64 programs under qemu and the Windows programs under Wine, one under
# AddressSanitizer and UndefinedBehaviorSanitizer, the tests of the search on several threads
# under ThreadSanitizer, and the web page in a headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/test_builds.sh
source tools/web_build.sh
source tools/windows_build.sh
source tools/arm64_build.sh
varn_install_packages "${VARN_BUILD_PACKAGES[@]}" "${VARN_PACKAGE_PACKAGES[@]}" \
  "${VARN_TEST_PACKAGES[@]}" "${VARN_WEB_PACKAGES[@]}" "${VARN_BROWSER_TEST_PACKAGES[@]}" \
  "${VARN_WINDOWS_PACKAGES[@]}" "${VARN_WINE_PACKAGES[@]}" "${VARN_ARM64_PACKAGES[@]}"

jobs=$(nproc)
bash tools/package.sh
varn_build_arm64
varn_build_windows
varn_configure_release build/release \
  -DVARN_PACKAGE_FILE="$(echo "$PWD"/build/package/varn3_*_"$(dpkg --print-architecture)".deb)" \
  -DVARN_WINDOWS_DIR="$PWD/$VARN_WINDOWS_DIR" -DVARN_ARM64_DIR="$PWD/$VARN_ARM64_DIR"
cmake --build build/release -j "$jobs"
varn_configure_sanitize build/sanitize
cmake --build build/sanitize -j "$jobs"
varn_configure_thread build/thread
cmake --build build/thread -j "$jobs" --target engine_tests uci_tests varn3-uci
varn_build_web

status=0
varn_run_tests build/release || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 varn_run_tests build/sanitize || status=1
TSAN_OPTIONS=halt_on_error=1 varn_run_tests build/thread -R "$varn_threaded_tests" || status=1
# Debian's python, which has Debian's selenium and websockets.
/usr/bin/python3 tests/web/page_test.py || status=1
exit $status
