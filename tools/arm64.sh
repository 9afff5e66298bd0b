#!/usr/bin/env bash
# Builds VARN 3 for arm64 (Raspberry Pi OS, Debian's arm64 port): installs what is missing,
# cross-builds the programs and leaves the Debian package build/arm64/varn3_<version>_arm64.deb.
# Arguments go to cmake's configure step (-DVARN3_HOMEPAGE=...).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/arm64_build.sh
varn_install_packages "${VARN_BUILD_PACKAGES[@]}" "${VARN_PACKAGE_PACKAGES[@]}" \
  "${VARN_ARM64_PACKAGES[@]}"
varn_build_arm64 "$@"
ls -l "$VARN_ARM64_DIR"/varn3_*_arm64.deb
