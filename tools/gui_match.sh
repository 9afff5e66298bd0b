#!/usr/bin/env bash
# A match in a real chess GUI with pondering on: varn3-uci against Debian's stockfish at its
# lowest skill, in xboard through polyglot, on virtual X servers, several matches at once, at
# ten seconds a game and a tenth of a second a move. Prints every game's result, the score and
# how often each engine pondered; fails on an illegal move, a loss on time, a lost engine, an
# unfinished game or a match that does not end in time.
# Installs xboard, polyglot, stockfish and xvfb where missing.
# Usage: bash tools/gui_match.sh ENGINE [GAMES [AT_ONCE]]
set -euo pipefail
source "$(dirname "$0")/packages.sh"
varn_install_packages "${VARN_GUI_MATCH_PACKAGES[@]}"
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "Usage: bash tools/gui_match.sh ENGINE [GAMES [AT_ONCE]], ENGINE a built varn3-uci" \
    "(build/release/src/uci/varn3-uci after bash tools/run.sh)" >&2
  exit 2
fi
engine=$(realpath "$1")
games=${2:-50}
atOnce=${3:-5}
export PATH="$PATH:/usr/games"
work=$(mktemp -d)
perMatch=$(((games + atOnce - 1) / atOnce))

for match in $(seq 1 "$atOnce"); do
  dir="$work/match$match"
  mkdir -p "$dir/first" "$dir/second"
  # A game lasts at most about a minute; a match that takes twice that a game hangs.
  timeout $((perMatch * 120)) xvfb-run -a -e "$dir/xvfb.txt" xboard \
    -fcp "$engine" -fd "$dir/first" -fUCI -scp stockfish -sd "$dir/second" -sUCI \
    -secondOptions "Skill Level=0" \
    -adapterCommand 'polyglot -noini -log true -lf "%fd/polyglot.log" -ec "%fcp" -ed "%fd"' \
    -mg "$perMatch" -tc 0:10 -inc 0.1 -ponder -autoflag -xexit -matchPause 300 \
    -sgf "$dir/games.pgn" >"$dir/xboard.txt" 2>&1 &
  # xvfb-run -a picks a free display; started together, two could pick the same.
  sleep 2
done
status=0
wait || status=1

cat "$work"/match*/games.pgn >"$work/games.pgn"
played=$(grep -c '^\[Result ' "$work/games.pgn" || true)
# A game ends by the rules only: mate, stalemate, repetition, the 50-move rule or no material.
faults=$(grep -o '{[^}]*}' "$work/games.pgn" | grep -v '/' |
  grep -viE 'checkmate|mate\b|stalemate|repetition|50-move|insufficient|material' || true)
unfinished=$(grep -c '^\[Result "\*"\]' "$work/games.pgn" || true)
pondered=$(cat "$work"/match*/first/polyglot.log | grep -c 'Adapter->Engine: go .*ponder' || true)
hits=$(cat "$work"/match*/first/polyglot.log | grep -c 'Adapter->Engine: ponderhit' || true)
grep -h 'final score' "$work"/match*/xboard.txt || true
for result in '1-0' '0-1' '1/2-1/2'; do
  echo "$result: $(grep -c "^\[Result \"$result\"\]" "$work/games.pgn" || true)"
done
echo "games: $played of $games; varn3-uci pondered $pondered times, $hits ponderhits"
echo "records: $work"
if [ -n "$faults" ]; then
  echo "games that did not end by the rules:"
  echo "$faults"
  status=1
fi
[ "$played" -ge "$games" ] && [ "$unfinished" -eq 0 ] || status=1
exit $status
