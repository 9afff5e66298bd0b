# Sourced by the tests written in shell: `fail MESSAGE` says a failure on standard error and
# counts it; `finish SUMMARY` says SUMMARY where none failed, and ends the test, failed where
# any did.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  [ "$failures" -eq 0 ] && echo "$1"
  exit $((failures > 0))
}
