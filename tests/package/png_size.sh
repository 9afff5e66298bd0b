# png_size FILE: the width and height of a PNG, from its IHDR chunk ("640x480"). Sourced by the
# package checks.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'
}
