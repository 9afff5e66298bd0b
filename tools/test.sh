#!/usr/bin/env bash
# Sets up and runs every test: installs what is missing, then builds and tests a release
# configuration and one under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/test_builds.sh
varn_install_packages

jobs=$(nproc)
varn_configure_release build/release
cmake --build build/release -j "$jobs"
varn_configure_sanitize build/sanitize
cmake --build build/sanitize -j "$jobs"

status=0
varn_run_tests build/release || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 varn_run_tests build/sanitize || status=1
exit $status
