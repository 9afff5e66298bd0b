#!/usr/bin/env bash
# Sets up and builds the web page, then serves it on 127.0.0.1 until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/web_build.sh
varn_install_packages "${VARN_BUILD_PACKAGES[@]}" "${VARN_WEB_PACKAGES[@]}"
varn_build_web
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "VARN 3 is at http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web/page "$port"
