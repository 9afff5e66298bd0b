#!/usr/bin/env bash
# Sets up and runs every test: installs what is missing, then builds and tests a release
# configuration and one under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
varn_install_packages

jobs=$(nproc)
bash tools/package.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DVARN_PACKAGE_FILE="$PWD/build/package/varn3_1.0_amd64.deb"
cmake --build build/release -j "$jobs"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVARN_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"

status=0
ctest --test-dir build/release --output-on-failure -j "$jobs" || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" || status=1
exit $status
