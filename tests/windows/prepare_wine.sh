#!/usr/bin/env bash
# prepare_wine.sh WINE64 WINESERVER TEMPLATE ZIP PROGRAMS: the Wine prefix the Windows tests copy
# (built once, in 10-20 s) and the zip unpacked into PROGRAMS, afresh.
set -euo pipefail
wine64=$1 wineserver=$2 template=$3 zip=$4 programs=$5
if [ ! -f "$template/.varn-ready" ]; then
  rm -rf "$template"
  # Without the .NET and HTML engines, which Wine would offer to download.
  WINEPREFIX="$template" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$wine64" wineboot --init
  WINEPREFIX="$template" "$wineserver" -w
  touch "$template/.varn-ready"
fi
rm -rf "$programs"
mkdir -p "$programs"
unzip -q -j "$zip" -d "$programs"
