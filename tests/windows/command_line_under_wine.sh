#!/usr/bin/env bash
# command_line_under_wine.sh WINE64 WINESERVER TEMPLATE PROGRAM NAME VERSION [REFUSED...]: the
# arguments every program answers alike (tests/command_line_check.sh), asked of the Windows
# PROGRAM under Wine in a prefix of its own, its lines' CR LF read as the Linux programs' LF.
# Windows has no manual pages: the usage points to the README.txt beside the program, and to
# the folders the installer puts it in.
set -uo pipefail
wine64=$1 wineserver=$2 template=$3 program=$4
shift 4
export WINEPREFIX WINEDEBUG=-all
WINEPREFIX=$(mktemp -d "$template-command-line-XXXXXX")
runner="$WINEPREFIX/run.sh"
trap '"$wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
cp -a "$template/." "$WINEPREFIX"
cat >"$runner" <<RUNNER
#!/usr/bin/env bash
out=\$(mktemp) err=\$(mktemp)
"$wine64" "$program" "\$@" >"\$out" 2>"\$err"
code=\$?
tr -d '\r' <"\$out"
tr -d '\r' <"\$err" >&2
rm -f "\$out" "\$err"
exit \$code
RUNNER
chmod +x "$runner"
DESCRIBED_IN="README.txt beside $1.exe, or where VARN 3 is installed:" \
  bash "$(dirname "$0")/../command_line_check.sh" "$runner" "$@"
