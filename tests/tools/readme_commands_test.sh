#!/usr/bin/env bash
# The README's commands as a new user runs them, in order, on a fresh clone with a home of its
# own: the Run command (the game played to QUIT on an Xvfb), then the engine's command, then the
# user install, which must work in the folder the Run command left, and its removal, which must
# leave no file behind. Each command is checked to stand in the README as written here.
# Usage: readme_commands_test.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
source_dir=$1 scratch=$2
source "$(dirname "$0")/../failures.sh"
rm -rf "$scratch"
mkdir -p "$scratch/home"
trap 'rm -rf "$scratch"' EXIT
git clone -q "$source_dir" "$scratch/clone" || exit 1
cd "$scratch/clone" || exit 1
export HOME=$scratch/home

# COMMAND: fails unless the README holds COMMAND as a line of its own, indented as code.
in_readme() {
  grep '^    ' README.md | sed 's/^ *//' | grep -qxF -- "$1" || fail "the README has no command '$1'"
}

# The game, started by the Run command, is played to QUIT; standard input is no terminal, so the
# exit notice waits for no key.
in_readme "bash tools/run.sh"
cat >"$scratch/play.sh" <<'PLAY'
bash tools/run.sh >"$1/run.txt" 2>&1 </dev/null &
run=$!
window=$(timeout 600 xdotool search --sync --name '^VARN 3$' | head -n 1)
[ -n "$window" ] || { kill $run; exit 1; }
sleep 2
# The pointer over the window gives it the keys, as no window manager does.
xdotool mousemove 640 512 key --delay 200 space Escape q
wait $run
PLAY
timeout 900 xvfb-run -a bash "$scratch/play.sh" "$scratch"
code=$?
[ "$code" -eq 0 ] || fail "the Run command ended with $code: $(tail -n 20 "$scratch/run.txt")"
grep -qF "VARN 3 is free" "$scratch/run.txt" || fail "the game printed no exit notice"

in_readme "build/release/src/uci/varn3-uci"
answer=$(printf 'setoption name OwnBook value false\nposition startpos\ngo depth 4\n' |
  timeout 60 build/release/src/uci/varn3-uci 2>&1)
grep -q '^bestmove ' <<<"$answer" || fail "the engine's command gave: $answer"

install='cmake --install build/release --prefix "$HOME/.local"'
grep -qF -- '--prefix "$HOME/.local"' README.md || fail "the README names no user install"
installed=$(eval "$install" 2>&1) || fail "the user install failed: $installed"
for file in bin/varn3 bin/varn3-uci share/man/man6/varn3.6.gz share/man/man6/varn3-uci.6.gz \
  share/applications/varn3.desktop share/doc/varn3/copyright; do
  [ -f "$HOME/.local/$file" ] || fail "the user install put no $file"
done

remove="xargs -d '\\n' rm -f -- < build/release/install_manifest.txt"
in_readme "$remove"
in_readme 'rmdir "$HOME/.local/share/doc/varn3"'
eval "$remove" || fail "the removal failed"
rmdir "$HOME/.local/share/doc/varn3" || fail "the removal left files in share/doc/varn3"
left=$(find "$HOME/.local" ! -type d)
[ -z "$left" ] || fail "the removal left $left"

finish "the README's commands run in order on a fresh clone"
