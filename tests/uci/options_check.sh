#!/usr/bin/env bash
# options_check.sh UCI SOURCE_DIR: the options the engine offers in its answer to `uci`, each
# with its type, range and default, are the ones src/uci/install/options.txt describes (for the
# manual page and the Windows README.txt) and the README's "In a chess GUI" section names.
set -uo pipefail
uci=$1 source_dir=$2
source "$(dirname "$0")/../failures.sh"
descriptions=$(grep -v '^#' "$source_dir/src/uci/install/options.txt")
readme=$(sed -n '/^## In a chess GUI/,/^## /p' "$source_dir/README.md" | tr '\n' ' ')
cores=$(getconf _NPROCESSORS_ONLN)
offered=$(printf 'uci\nquit\n' | timeout 20 "$uci" | grep '^option name ')
[ -n "$offered" ] || fail "the engine offers no option"
while read -r _ _ name _ type _ default _ low _ high; do
  # How the texts say the range and the default.
  range="" shown=$default
  if [ "$type" = spin ]; then
    range="$low to $high"
    [ "$high" = "$cores" ] && range="$low up to the number of cores"
  else
    shown=$([ "$default" = true ] && echo on || echo off)
  fi
  first=$(grep -A1 -x "$name" <<<"$descriptions" | sed -n 2p)
  expected="$type, ${range:+$range, }default $default:"
  [ "${first:0:${#expected}}" = "$expected" ] ||
    fail "options.txt says of $name '$first', not '$expected ...'"
  said=$(grep -o "\`$name\` ([^)]*" <<<"$readme")
  grep -qF "(${range:+$range, }default $shown" <<<"$said" ||
    fail "the README says of $name '$said', not '(${range:+$range, }default $shown'"
done <<<"$offered"
described=$(grep -c -E '^(check|spin), ' <<<"$descriptions")
[ "$described" -eq "$(wc -l <<<"$offered")" ] ||
  fail "options.txt describes $described options, the engine offers $(wc -l <<<"$offered")"
finish "the engine's $(wc -l <<<"$offered") options are described as offered"
