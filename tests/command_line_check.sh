#!/usr/bin/env bash
# command_line_check.sh PROGRAM NAME VERSION [REFUSED...]: the arguments every program answers
# alike. --help (with the manual page's name, or with DESCRIBED_IN's text instead where it is
# set) and --version print on standard output and end with 0, in any order; any other
# argument, and each REFUSED command line, is refused with one line naming it and exit code 2.
set -uo pipefail
program=$1 name=$2 version=$3
described_in=${DESCRIBED_IN:-man 6 $name}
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

# Each line answered, whatever the order: the first of --help and --version in it answers.
usage_first="Usage: $name ["
for line in "--help" "--help --version" "--help --help" "--version --help"; do
  read -r -a arguments <<<"$line"
  run 0 "${arguments[@]}"
  [ -s "$err" ] && fail "$line: wrote on standard error: $(cat "$err")"
  if [ "${arguments[0]}" = --help ]; then
    [ "$(head -c ${#usage_first} "$out")" = "$usage_first" ] ||
      fail "$line: no usage line: $(head -n 1 "$out")"
    grep -qF "$described_in" "$out" || fail "$line: the usage names no $described_in"
    [ -n "${DESCRIBED_IN:-}" ] && grep -qF "man 6" "$out" && fail "$line: the usage names a manual page"
  else
    [ "$(cat "$out")" = "$name $version" ] || fail "$line: said '$(cat "$out")'"
  fi
done

# The refused argument is the last of each line.
for line in "--bogus" "-h" "help" "--version x" "--help --version x" "$@"; do
  read -r -a arguments <<<"$line"
  run 2 "${arguments[@]}"
  [ -s "$out" ] && fail "$line: wrote on standard output: $(cat "$out")"
  [ "$(wc -l <"$err")" -eq 1 ] || fail "$line: not one line on standard error: $(cat "$err")"
  grep -qF -- "'${arguments[-1]}'" "$err" || fail "$line: the message names no '${arguments[-1]}'"
done
[ "$failures" -eq 0 ] && echo "$name answers --help, --version and refuses the rest"
exit $((failures > 0))
