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
varn_install_packages "${VARN_BUILD_PACKAGES[@]}" "${VARN_PACKAGE_PACKAGES[@]}"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# The settings are this command line's alone: none stays from an earlier build's.
rm -f build/package/CMakeCache.txt
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DVARN_TESTS=OFF -DVARN_BENCH=OFF \
  -DVARN_PROGRAM_DIR=games -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@"
cmake --build build/package -j "$(nproc)"
# The earlier builds' packages go, so that build/package/varn3_*.deb names this one alone.
rm -f build/package/varn3_*.deb
(cd build/package && cpack --config CPackConfig.cmake)
ls build/package/varn3_*_"$(dpkg --print-architecture)".deb
