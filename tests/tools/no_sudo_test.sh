#!/usr/bin/env bash
# A normal user's command on a system without sudo, with a package missing: before anything
# is installed, one plain message saying what to do, and exit code 1, with no shell error.
# The user, the package record and apt are stand-ins; the PATH holds no sudo.
# Usage: no_sudo_test.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
source_dir=$1 scratch=$2
rm -rf "$scratch"
bin=$scratch/bin
mkdir -p "$bin"
trap 'rm -rf "$scratch"' EXIT
for tool in bash grep; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
printf '#!%s\n[ "$1" = -u ] && echo 1000 || echo someone\n' "$(command -v bash)" >"$bin/id"
printf '#!%s\necho "unknown ok not-installed"\n' "$(command -v bash)" >"$bin/dpkg-query"
printf '#!%s\ntouch "%s/apt-ran"\n' "$(command -v bash)" "$scratch" >"$bin/apt-get"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"

PATH=$bin bash -c 'source "$0/tools/packages.sh" && varn_install_packages cmake' "$source_dir" \
  >"$scratch/out" 2>"$scratch/err"
code=$?
source "$(dirname "$0")/../failures.sh"
[ "$code" -eq 1 ] || fail "exit code $code, not 1"
[ -e "$scratch/apt-ran" ] && fail "apt-get ran"
grep -q 'not found\|line [0-9]' "$scratch/err" && fail "a shell error: $(cat "$scratch/err")"
grep -q 'cmake' "$scratch/err" || fail "the message names no missing package: $(cat "$scratch/err")"
grep -q 'as root' "$scratch/err" && grep -q 'install sudo' "$scratch/err" ||
  fail "the message says neither to run as root nor to install sudo: $(cat "$scratch/err")"
[ -s "$scratch/out" ] && fail "wrote on standard output: $(cat "$scratch/out")"
finish "without sudo, the command says what to do before installing anything"
