#!/usr/bin/env bash
# Builds the Debian package build/package/varn3_<version>_<architecture>.deb: installs what is
# missing, builds the programs alone with Debian's hardening flags, and has CPack's DEB
# generator pack what the install rules put under /usr, the programs in /usr/games. Each build
# is a new version, so that the package manager takes it over the one installed. Arguments go
# to cmake's configure step (-DVARN3_HOMEPAGE=..., -DVARN3_MAINTAINER=...,
# -DVARN3_APPSTREAM_ID=...).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/package_build.sh
varn_install_packages "${VARN_BUILD_PACKAGES[@]}" "${VARN_PACKAGE_PACKAGES[@]}"

varn_configure_package build/package "$@"
cmake --build build/package -j "$(nproc)"
varn_pack build/package
ls build/package/varn3_*_"$(dpkg --print-architecture)".deb
