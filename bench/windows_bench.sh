#!/usr/bin/env bash
# After tools/test.sh (or a release build and tools/windows.sh): the engine's bench under Wine
# against the Linux build, in trials per second, the best of RUNS runs of each taken in turns so
# that the machine's load falls on both alike; then under Wine on 8 threads (or every core, if
# fewer) against one. Each run is two benches, each of a second at least.
# Usage: bench/windows_bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows_build.sh
runs=${1:-3}
linux=build/release/src/uci/varn3-uci
windows=build/windows/build/src/uci/varn3-uci.exe
wine64=$(varn_wine_program wine64)
export WINEPREFIX="$PWD/build/windows/bench-wine" WINEDEBUG=-all

# rate THREADS COMMAND...: the trials per second of two benches on THREADS threads, given one
# after the other to the engine COMMAND starts.
rate() {
  local threads=$1
  shift
  printf 'bench %s\n' "$threads" "$threads" | "$@" |
    tr -d '\r' | sed -n 's/^Total .*: \([0-9]*\) trials in \([0-9]*\) ms, .*$/\1 \2/p' |
    awk '{ trials += $1; ms += $2 } END { if (ms > 0) printf "%d\n", trials * 1000 / ms }'
}
best() {
  local best=0 rate
  for rate in "$@"; do ((rate > best)) && best=$rate; done
  echo "$best"
}

"$wine64" "$windows" --version >/dev/null 2>&1  # the prefix, made on the first run
threads=$(nproc)
((threads > 8)) && threads=8
linux_rates=() wine_rates=() wine_threads_rates=()
for ((run = 0; run < runs; ++run)); do
  linux_rates+=("$(rate 1 "$linux")")
  wine_rates+=("$(rate 1 "$wine64" "$windows")")
  wine_threads_rates+=("$(rate "$threads" "$wine64" "$windows")")
done
linux_best=$(best "${linux_rates[@]}")
wine_best=$(best "${wine_rates[@]}")
wine_threads_best=$(best "${wine_threads_rates[@]}")
echo "bench, one thread, best of $runs: Linux $linux_best trials/s, Wine $wine_best trials/s"
awk -v w="$wine_best" -v l="$linux_best" 'BEGIN { printf "Wine against Linux: %.2f x\n", w / l }'
echo "bench under Wine, $threads threads: $wine_threads_best trials/s"
awk -v t="$wine_threads_best" -v o="$wine_best" -v n="$threads" \
  'BEGIN { printf "%d threads against one under Wine: %.2f x\n", n, t / o }'
