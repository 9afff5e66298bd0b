#!/usr/bin/env bash
# Sets up and runs every test: installs what is missing, builds the Debian package, then builds
# and tests a release configuration, which also tests the package, and one under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/test_builds.sh
varn_install_packages

jobs=$(nproc)
bash tools/package.sh
varn_configure_release build/release -DVARN_PACKAGE_FILE="$PWD/build/package/varn3_1.0_amd64.deb"
cmake --build build/release -j "$jobs"
varn_configure_sanitize build/sanitize
cmake --build build/sanitize -j "$jobs"

status=0
varn_run_tests build/release || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 varn_run_tests build/sanitize || status=1
exit $status
