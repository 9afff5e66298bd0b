#!/usr/bin/env bash
# release_check.sh WINE64 WINESERVER TEMPLATE ZIP SETUP VERSION: the zip holds the programs, SDL2.dll,
# the README and the licences, in CR LF lines; the game is a GUI program and the engine a console one, neither
# needing a DLL but Windows' own (and the game SDL2.dll), both with the icon and the version
# among their resources; the installer, silent, in a fresh prefix for all users (as an
# admin, which Wine's user is) and for the user alone, puts the files, the Start menu entries
# and the uninstaller's entry in place, the installed programs start, and the silent uninstall
# leaves nothing of them behind.
set -uo pipefail
wine64=$1 wineserver=$2 template=$3 zip=$4 setup=$5 version=$6
source "$(dirname "$0")/../failures.sh"

expected="varn3-$version-windows-x64/
varn3-$version-windows-x64/LICENSE.txt
varn3-$version-windows-x64/README.txt
varn3-$version-windows-x64/SDL2-LICENSE.txt
varn3-$version-windows-x64/SDL2.dll
varn3-$version-windows-x64/varn3-uci.exe
varn3-$version-windows-x64/varn3.exe"
listed=$(unzip -Z1 "$zip" | sort)
[ "$listed" = "$expected" ] || fail "the zip holds: $listed"

# The programs, out of the zip.
programs=$(mktemp -d)
trap 'rm -rf "$programs"' EXIT
unzip -q -j "$zip" -d "$programs"
for text in README.txt LICENSE.txt SDL2-LICENSE.txt; do
  LC_ALL=C grep -qv $'\r$' "$programs/$text" && fail "$text has lines without Windows' CR LF"
done
# A text as it stands among a program's resources: in UTF-16, each character a byte and a zero.
utf16() {
  sed 's/./&\\x00/g' <<<"$1"
}
for case in "varn3.exe GUI SDL2.dll" "varn3-uci.exe CUI -"; do
  read -r program subsystem dll <<<"$case"
  headers=$(x86_64-w64-mingw32-objdump -p "$programs/$program")
  grep -q "^Subsystem.*(Windows $subsystem)" <<<"$headers" || fail "$program is no $subsystem program"
  dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | grep -vx -e KERNEL32.dll -e msvcrt.dll -e "$dll")
  [ -z "$dlls" ] && continue
  fail "$program needs $dlls"
done
for program in varn3.exe varn3-uci.exe; do
  # The version's value follows its name, padded to four bytes.
  LC_ALL=C grep -q -a -P "$(utf16 FileVersion)(\\x00\\x00)+$(utf16 "$version")" "$programs/$program" ||
    fail "$program holds no version $version"
  # The icon's largest picture: the header of a 256 x 256 bitmap of 32 bits.
  LC_ALL=C grep -q -a -P '\x28\x00{3}\x00\x01\x00{2}\x00\x02\x00{2}\x01\x00\x20\x00' \
    "$programs/$program" || fail "$program holds no icon"
done

export WINEPREFIX WINEDEBUG=-all
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\VARN 3'
# MODE FOLDER MENU REGISTRY: the option, and where that mode puts the programs, the Start menu
# entries and the uninstaller's entry.
check_mode() {
  local mode=$1 folder=$2 menu=$3 registry=$4
  WINEPREFIX=$(mktemp -d "$template-release-XXXXXX")
  cp -a "$template/." "$WINEPREFIX"
  local drive="$WINEPREFIX/drive_c"
  timeout 120 "$wine64" "$setup" /S "$mode" || fail "$mode: the installer failed"
  "$wineserver" -w
  local installed="$drive/$folder" link="$drive/$menu"
  for file in varn3.exe varn3-uci.exe SDL2.dll README.txt LICENSE.txt SDL2-LICENSE.txt uninstall.exe; do
    [ -f "$installed/$file" ] || fail "$mode: no $installed/$file"
  done
  for entry in "VARN 3.lnk" "VARN 3 engine (UCI).lnk"; do
    [ -f "$link/$entry" ] || fail "$mode: no Start menu entry $link/$entry"
  done
  "$wine64" reg query "$registry\\$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "$mode: no entry in the installed apps ($registry)"
  [ "$(timeout 60 "$wine64" "$installed/varn3.exe" --version | tr -d '\r')" = "varn3 $version" ] ||
    fail "$mode: the installed varn3.exe does not start"
  local answer
  answer=$(printf 'uci\nquit\n' | timeout 60 "$wine64" "$installed/varn3-uci.exe" | tr -d '\r')
  grep -q '^uciok' <<<"$answer" || fail "$mode: the installed varn3-uci.exe does not start"
  # README.txt describes every option the engine offers.
  local option
  for option in $(sed -n 's/^option name \([^ ]*\) .*/\1/p' <<<"$answer"); do
    tr -d '\r' <"$installed/README.txt" | grep -qx "  $option" ||
      fail "$mode: README.txt does not describe the option $option"
  done

  timeout 120 "$wine64" "$installed/uninstall.exe" /S || fail "$mode: the uninstaller failed"
  "$wineserver" -w
  local left
  left=$(find "$drive" -iname '*varn*')
  [ -z "$left" ] || fail "$mode: the uninstaller left $left"
  "$wine64" reg query "$registry\\$uninstall_key" >/dev/null 2>&1 &&
    fail "$mode: the uninstaller left its entry in the installed apps"
  "$wineserver" -k 2>/dev/null
  rm -rf "$WINEPREFIX"
}
check_mode /AllUsers "Program Files/VARN 3" "ProgramData/Microsoft/Windows/Start Menu/Programs/VARN 3" HKLM
# Wine's user is the system's.
profile="users/$(id -un)/AppData"
check_mode /CurrentUser "$profile/Local/Programs/VARN 3" \
  "$profile/Roaming/Microsoft/Windows/Start Menu/Programs/VARN 3" HKCU
finish "the zip and the installer hold, install and uninstall VARN 3"
