#!/usr/bin/env python3
"""Authoring help for the opening book, driven by stockfish over a pipe.

  book_lines.py check [--depth N] [FILE]  replays every line of the book source, reports illegal
                                          moves and each line's final evaluation (centipawns,
                                          White's view) and flags lines outside the limits
  book_lines.py text                      reads lines of standard notation ("1.e4 e5 2.Nf3 ...")
                                          from stdin and prints them as book lines ("e2e4e7e5...")
  book_lines.py notation                  reads book lines from stdin and prints standard notation
  book_lines.py eval [--depth N]          reads book lines from stdin and prints each evaluation
  book_lines.py trace [--depth N]         the same after every half-move, to find a sound end
  book_lines.py extend [--depth N] [--plies N]
                                          prints each line continued by stockfish's best play
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

DEFAULT_SOURCE = os.path.join(os.path.dirname(__file__), "..", "src", "book", "book_lines.cpp")
LIMIT = 120  # centipawns against the side a table serves, as the test judges


def install_packages():
    """Installs stockfish where missing, as the other commands in tools/ install theirs (with
    VARN_LIST_PACKAGES=1 it lists it and the program ends)."""
    packages = os.path.join(os.path.dirname(os.path.abspath(__file__)), "packages.sh")
    done = subprocess.run(["bash", "-c", 'source "$0" && varn_install_packages "${VARN_BOOK_PACKAGES[@]}"',
                           packages])
    if done.returncode != 0 or os.environ.get("VARN_LIST_PACKAGES"):
        sys.exit(done.returncode)


def find_stockfish():
    path = shutil.which("stockfish") or shutil.which("stockfish", path="/usr/games")
    if not path:
        sys.exit("stockfish not found, though Debian's package of that name is installed")
    return path


class Engine:
    def __init__(self):
        self.proc = subprocess.Popen([find_stockfish()], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("uci")
        self.wait_for("uciok")
        self.send("setoption name Threads value 1")
        self.send("setoption name Hash value 16")
        self.send("isready")
        self.wait_for("readyok")

    def send(self, command):
        self.proc.stdin.write(command + "\n")

    def wait_for(self, prefix):
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                sys.exit("stockfish ended")
            line = line.rstrip("\n")
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def position(self, moves):
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))

    def legal(self, moves):
        self.position(moves)
        self.send("go perft 1")
        out = self.wait_for("Nodes searched")
        return {line.split(":")[0] for line in out if re.match(r"^[a-h][1-8][a-h][1-8][qrbn]?:", line)}

    def fen(self, moves):
        self.position(moves)
        self.send("d")
        for line in self.wait_for("Checkers"):
            if line.startswith("Fen: "):
                return line[5:]
        raise RuntimeError("no FEN")

    def principal_variation(self, moves, depth):
        self.send("ucinewgame")
        self.position(moves)
        self.send(f"go depth {depth}")
        pv = []
        for line in self.wait_for("bestmove"):
            if " pv " in line:
                pv = line.split(" pv ")[1].split()
        return pv

    def evaluate(self, moves, depth):
        """Centipawns from White's view; mates as +-(100000 - distance)."""
        self.send("ucinewgame")
        self.position(moves)
        self.send(f"go depth {depth}")
        score = None
        for line in self.wait_for("bestmove"):
            m = re.search(r" score (cp|mate) (-?\d+)", line)
            if m:
                value = int(m.group(2))
                if m.group(1) == "mate":
                    value = (100000 - abs(value)) * (1 if value > 0 else -1) if value else -100000
                score = value
        white_to_move = len(moves) % 2 == 0
        return score if white_to_move else -score


def board_of(fen):
    board = {}
    for rank_index, row in enumerate(fen.split()[0].split("/")):
        file = 0
        for c in row:
            if c.isdigit():
                file += int(c)
            else:
                board["abcdefgh"[file] + str(8 - rank_index)] = c
                file += 1
    return board


def san_to_move(engine, moves, san):
    token = re.sub(r"[+#!?]", "", san)
    legal = engine.legal(moves)
    white = len(moves) % 2 == 0
    if token in ("O-O", "0-0", "O-O-O", "0-0-0"):
        rank = "1" if white else "8"
        move = "e" + rank + ("c" if len(token) == 5 else "g") + rank
        if move not in legal:
            raise ValueError(f"{san}: castling not legal")
        return move
    board = board_of(engine.fen(moves))
    m = re.fullmatch(r"([KQRBN])?([a-h])?([1-8])?x?([a-h][1-8])(=?[QRBN])?", token)
    if not m:
        raise ValueError(f"{san}: not a move")
    piece, from_file, from_rank, target, promotion = m.groups()
    piece = piece or "P"
    promotion = promotion[-1].lower() if promotion else ""
    found = []
    for move in legal:
        if move[2:4] != target or move[4:] != promotion:
            continue
        mover = board.get(move[0:2], "")
        if mover.upper() != piece:
            continue
        if from_file and move[0] != from_file or from_rank and move[1] != from_rank:
            continue
        found.append(move)
    if len(found) != 1:
        raise ValueError(f"{san}: {len(found)} moves fit")
    return found[0]


def move_to_san(engine, moves, move):
    board = board_of(engine.fen(moves))
    piece = board[move[0:2]].upper()
    if piece == "K" and abs(ord(move[0]) - ord(move[2])) == 2:
        return "O-O" if move[2] == "g" else "O-O-O"
    capture = move[2:4] in board or (piece == "P" and move[0] != move[2])
    if piece == "P":
        return (move[0] + "x" if capture else "") + move[2:4] + ("=" + move[4].upper() if len(move) > 4 else "")
    rivals = [m for m in engine.legal(moves)
              if m[2:4] == move[2:4] and m != move and board.get(m[0:2], "").upper() == piece]
    hint = ""
    if rivals:
        hint = move[0] if all(r[0] != move[0] for r in rivals) else (
            move[1] if all(r[1] != move[1] for r in rivals) else move[0:2])
    return piece + hint + ("x" if capture else "") + move[2:4]


def split_line(line):
    return [line[i:i + 4] for i in range(0, len(line), 4)]


def notation(engine, line):
    moves, words = [], []
    for move in split_line(line):
        if len(moves) % 2 == 0:
            words.append(f"{len(moves) // 2 + 1}.")
        words.append(move_to_san(engine, moves, move))
        moves.append(move)
    return " ".join(words)


def read_tables(path):
    tables, current = {}, None
    with open(path) as source:
        for text in source:
            m = re.search(r"\b(General|Black|White)Lines\b.*=", text)
            if m:
                current = m.group(1)
                tables[current] = []
                continue
            if current:
                tables[current] += re.findall(r'"([a-h1-8]*)"', text)
                if "};" in text:
                    current = None
    return tables


def side_line_problem(line, general, side):
    """A side line is played only once the opponent leaves every general line."""
    shared = max(common_moves(line, other) for other in general)
    if shared * 4 >= len(line):
        return "inside a general line"
    opponent_moves_first = 0 if side == "Black" else 1
    if shared % 2 != opponent_moves_first:
        return f"leaves the general lines with its own move {shared + 1}"
    return None


def common_moves(line, other):
    n = 0
    while 4 * n + 4 <= min(len(line), len(other)) and line[4 * n:4 * n + 4] == other[4 * n:4 * n + 4]:
        n += 1
    return n


def check(args):
    engine = Engine()
    tables = read_tables(args.file)
    every = [line for lines in tables.values() for line in lines]
    failures = 0
    for name, lines in tables.items():
        for index, line in enumerate(lines, 1):
            problems = []
            if len(line) < 8 or len(line) > 104 or len(line) % 4:
                problems.append(f"length {len(line)}")
            if every.count(line) > 1:
                problems.append("twice")
            moves = []
            for move in split_line(line):
                if move not in engine.legal(moves):
                    problems.append(f"illegal {move} after {len(moves)} half-moves")
                    break
                moves.append(move)
            if name != "General":
                problem = side_line_problem(line, tables["General"], name)
                if problem:
                    problems.append(problem)
            score = None
            if not problems:
                score = engine.evaluate(moves, args.depth)
                worse = {"General": abs(score), "Black": score, "White": -score}[name]
                if worse > args.limit:
                    problems.append(f"score {score}")
            if problems or args.verbose:
                print(f"{name} {index}: {'; '.join(problems) or 'ok'} score {score} {line}")
            failures += bool(problems)
    prefixes = sum(any(o != l and o.startswith(l) for o in every) for l in every)
    print(f"lines {[len(v) for v in tables.values()]} characters {sum(map(len, every))} "
          f"prefixes {prefixes} failing {failures}")
    for name, lines in tables.items():
        counts = {}
        for line in lines:
            counts[line[:4]] = counts.get(line[:4], 0) + 1
        print(name, sorted(counts.items(), key=lambda item: -item[1]))
    return 1 if failures else 0


def from_notation(args):
    engine = Engine()
    for text in sys.stdin:
        if text.lstrip().startswith("#"):
            continue
        words = re.sub(r"\d+\.(\.\.)?", " ", text).split()
        if not words:
            continue
        moves = []
        try:
            for word in words:
                moves.append(san_to_move(engine, moves, word))
            print("".join(moves))
        except ValueError as error:
            print(f"ERROR after {len(moves)} half-moves: {error}: {text.strip()}")
    return 0


def book_lines_from_stdin():
    for text in sys.stdin:
        line = text.strip().strip('",')
        if line:
            yield line


def to_notation(args):
    engine = Engine()
    for line in book_lines_from_stdin():
        print(notation(engine, line))
    return 0


def evaluate(args):
    engine = Engine()
    for line in book_lines_from_stdin():
        print(engine.evaluate(split_line(line), args.depth), line)
    return 0


def trace(args):
    engine = Engine()
    for line in book_lines_from_stdin():
        moves = split_line(line)
        scores = [engine.evaluate(moves[:n], args.depth) for n in range(1, len(moves) + 1)]
        print(notation(engine, line))
        print(" ".join(f"{n}:{score}" for n, score in enumerate(scores, 1)))
    return 0


def extend(args):
    engine = Engine()
    for line in book_lines_from_stdin():
        moves = split_line(line)
        pv = engine.principal_variation(moves, args.depth)[:args.plies]
        print(notation(engine, line + "".join(m[:4] for m in pv)))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    c = sub.add_parser("check")
    c.add_argument("file", nargs="?", default=DEFAULT_SOURCE)
    c.add_argument("--depth", type=int, default=10)
    c.add_argument("--verbose", action="store_true")
    c.add_argument("--limit", type=int, default=LIMIT)
    sub.add_parser("text")
    sub.add_parser("notation")
    e = sub.add_parser("eval")
    e.add_argument("--depth", type=int, default=10)
    t = sub.add_parser("trace")
    t.add_argument("--depth", type=int, default=10)
    x = sub.add_parser("extend")
    x.add_argument("--depth", type=int, default=18)
    x.add_argument("--plies", type=int, default=8)
    args = parser.parse_args()
    install_packages()
    return {"check": check, "text": from_notation, "notation": to_notation, "eval": evaluate,
            "trace": trace, "extend": extend}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
