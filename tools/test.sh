#!/usr/bin/env bash
# Sets up and runs every test: installs what is missing, then builds and tests a release
# configuration and one under AddressSanitizer and UndefinedBehaviorSanitizer, and the web page
# in a headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/web_build.sh
varn_install_packages "${VARN_WEB_PACKAGES[@]}" "${VARN_BROWSER_TEST_PACKAGES[@]}"

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVARN_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
varn_build_web

status=0
ctest --test-dir build/release --output-on-failure -j "$jobs" || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" || status=1
# Debian's python, which has Debian's selenium.
/usr/bin/python3 tests/web/page_test.py || status=1
exit $status
