#!/usr/bin/env bash
# Sets up and runs every test: installs what is missing, then builds and tests a release
# configuration and one under AddressSanitizer and UndefinedBehaviorSanitizer, and runs the tests
# of the search on several threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
varn_install_packages

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVARN_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
cmake -S . -B build/thread -DCMAKE_BUILD_TYPE=Debug -DVARN_THREAD_SANITIZE=ON
cmake --build build/thread -j "$jobs" --target engine_tests uci_tests varn3-uci

threaded='Parallel|Threads'
status=0
ctest --test-dir build/release --output-on-failure -j "$jobs" || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" || status=1
TSAN_OPTIONS=halt_on_error=1 \
  ctest --test-dir build/thread --output-on-failure -j "$jobs" -R "$threaded" || status=1
exit $status
