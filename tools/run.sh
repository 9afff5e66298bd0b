#!/usr/bin/env bash
# Sets up, builds the programs and starts the game. The build folder is the one of the README's
# install commands, configured alike and built whole (the engine and the manual pages too), so
# that those commands, and the engine's, go on from it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
varn_install_packages "${VARN_BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DVARN_TESTS=OFF -DVARN_BENCH=OFF
cmake --build build/release -j "$(nproc)"
exec build/release/src/game/varn3
