#!/usr/bin/env bash
# Builds VARN 3 for Windows: installs what is missing, cross-builds varn3.exe and varn3-uci.exe
# and leaves build/windows/varn3-<version>-windows-x64.zip and build/windows/varn3-<version>-setup.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/windows_build.sh
varn_install_packages "${VARN_BUILD_PACKAGES[@]}" "${VARN_WINDOWS_PACKAGES[@]}"
varn_build_windows
ls -l build/windows/varn3-*-windows-x64.zip build/windows/varn3-*-setup.exe
