#!/usr/bin/env bash
# The Debian packages each command would install, as it lists them without installing
# (VARN_LIST_PACKAGES=1). Every command can build the programs; playing, making the package and
# building the page take none of the developer set, and the test command takes all of it.
# Usage: package_lists_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
build=(g++ cmake make libsdl2-dev libpng-dev libx11-dev)
developer=(
  libgtest-dev libgmock-dev libbenchmark-dev stockfish pgn-extract xvfb xdotool x11-apps lintian
  desktop-file-utils appstream man-db groff-base gtk-update-icon-cache chromium chromium-driver
  python3-selenium firefox-esr python3-websockets wine64 unzip
)
failed=0

# COMMAND DEVELOPER_SET: whether the command lists the developer set, "none" or "all".
for case in "run none" "package none" "web none" "windows none" "test all"; do
  read -r command developer_set <<<"$case"
  if ! listed=$(VARN_LIST_PACKAGES=1 timeout 20 bash "$source_dir/tools/$command.sh"); then
    echo "tools/$command.sh lists no packages"
    failed=1
    continue
  fi
  for package in "${build[@]}"; do
    grep -qx -- "$package" <<<"$listed" || {
      echo "tools/$command.sh lacks $package"
      failed=1
    }
  done
  for package in "${developer[@]}"; do
    if grep -qx -- "$package" <<<"$listed"; then
      [ "$developer_set" = all ] || {
        echo "tools/$command.sh installs the developer's $package"
        failed=1
      }
    elif [ "$developer_set" = all ]; then
      echo "tools/$command.sh lacks the developer's $package"
      failed=1
    fi
  done
done
exit $failed
