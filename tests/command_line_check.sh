#!/usr/bin/env bash
# command_line_check.sh PROGRAM NAME VERSION [REFUSED...]: the arguments every program answers
# alike. --help and --version print on standard output and end with 0; any other argument,
# and each REFUSED command line, is refused with one line naming it and exit code 2.
set -uo pipefail
program=$1 name=$2 version=$3
shift 3
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

fail() {
  echo "FAIL: $name $*" >&2
  failures=$((failures + 1))
}

# run EXPECTED_CODE ARGUMENTS...
run() {
  local expected=$1
  shift
  timeout 20 "$program" "$@" >"$out" 2>"$err" </dev/null
  local code=$?
  [ "$code" -eq "$expected" ] || fail "$*: exit code $code, not $expected"
}

run 0 --help
head -n 1 "$out" | grep -q "^Usage: $name \[" || fail "--help: no usage line: $(head -n 1 "$out")"
[ -s "$err" ] && fail "--help wrote on standard error: $(cat "$err")"

run 0 --version
[ "$(cat "$out")" = "$name $version" ] || fail "--version said '$(cat "$out")'"
[ -s "$err" ] && fail "--version wrote on standard error: $(cat "$err")"

# The refused argument is the last of each line.
for line in "--bogus" "-h" "help" "--help --version" "--version x" "$@"; do
  read -r -a arguments <<<"$line"
  run 2 "${arguments[@]}"
  [ -s "$out" ] && fail "$line: wrote on standard output: $(cat "$out")"
  [ "$(wc -l <"$err")" -eq 1 ] || fail "$line: not one line on standard error: $(cat "$err")"
  grep -qF -- "'${arguments[-1]}'" "$err" || fail "$line: the message names no '${arguments[-1]}'"
done
[ "$failures" -eq 0 ] && echo "$name answers --help, --version and refuses the rest"
exit $((failures > 0))
