#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
varn_install_packages "${VARN_BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVARN_TESTS=OFF -DVARN_BENCH=OFF
cmake --build build/release -j "$(nproc)" --target varn3
exec build/release/src/game/varn3
