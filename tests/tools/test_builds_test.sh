#!/usr/bin/env bash
# The test command's builds, given folders configured earlier with the tests and benchmarks
# off (as tools/run.sh and the install commands leave build/release): its configure step turns
# them back on, and its test run fails while it finds no test.
# Usage: test_builds_test.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
source "$1/tools/test_builds.sh"
scratch="$2"
rm -rf "$scratch"
failed=0
for build in release sanitize; do
  dir="$scratch/$build"
  cmake -S "$1" -B "$dir" -DVARN_TESTS=OFF -DVARN_BENCH=OFF >/dev/null || exit 1
  if varn_run_tests "$dir" >/dev/null 2>&1; then
    echo "$build: a test run that found no test passed"
    failed=1
  fi
  "varn_configure_$build" "$dir" >/dev/null || exit 1
  for option in VARN_TESTS VARN_BENCH; do
    if ! grep -qx "$option:BOOL=ON" "$dir/CMakeCache.txt"; then
      echo "$build: $option stayed off"
      failed=1
    fi
  done
done
rm -rf "$scratch"
exit $failed
