#!/usr/bin/python3
"""Counts the lines varn3-uci tells that are short or illegal, judged by stockfish.

    python3 tools/pv_lines.py ENGINE [POSITIONS] [DEPTH]
    python3 tools/pv_lines.py ENGINE mates [POSITIONS]

Plays POSITIONS (100) random games from the initial position, 10 to 60 plies each from a fixed
seed, and asks ENGINE for `go depth DEPTH` (5) in each final position with MultiPV 1 and 3.
A centipawn line is short when it holds fewer moves than its depth without ending in mate or
stalemate; a `mate N` line should hold 2N - 1 moves (2N for a negative N) and end in mate.
With `mates` it keeps the POSITIONS (40) final positions in which stockfish sees a mate in 1 to
3 for the side to move, asks ENGINE for `go mate N` in each and counts its mates' lines by
their length, with and without a ponder move.
"""

import os
import random
import shutil
import subprocess
import sys


class Engine:
    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

    def send(self, line):
        self.process.stdin.write(line + "\n")

    def until(self, start):
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the engine ended")
            lines.append(line.rstrip("\n"))
            if line.startswith(start):
                return lines

    def close(self):
        self.send("quit")
        self.process.wait()


class Judge(Engine):
    def __init__(self):
        super().__init__([shutil.which("stockfish", path=os.environ.get("PATH", "") + ":/usr/games")])
        self.send("uci")
        self.until("uciok")

    def legal(self, position):
        self.send("position " + position)
        self.send("go perft 1")
        return [line.split(":")[0] for line in self.until("Nodes searched")
                if line.find(":") in (4, 5)]

    def in_check(self, position):
        self.send("position " + position)
        self.send("d")
        checkers = [line for line in self.until("Checkers") if line.startswith("Checkers")][0]
        return checkers.split(":", 1)[1].strip() != ""

    def fen(self, position):
        self.send("position " + position)
        self.send("d")
        return [line for line in self.until("Fen") if line.startswith("Fen")][0][5:]


def random_positions(judge, count, seed=26, keep=lambda position: True):
    chooser = random.Random(seed)
    positions = []
    while len(positions) < count:
        moves = []
        for _ in range(chooser.randint(10, 60)):
            legal = judge.legal("startpos moves " + " ".join(moves))
            if not legal:
                break
            moves.append(chooser.choice(legal))
        position = "startpos moves " + " ".join(moves)
        if judge.legal(position) and keep(position):
            positions.append("fen " + judge.fen(position))
    return positions


def judge_line(judge, position, line):
    """The line's legal moves and how it ends: 'mate', 'stalemate', 'open' or 'illegal'."""
    words = line.split()
    depth = int(words[words.index("depth") + 1])
    kind, value = words[words.index("score") + 1], int(words[words.index("score") + 2])
    pv = words[words.index("pv") + 1:]
    played = []
    for move in pv:
        if move not in judge.legal(position + " moves " + " ".join(played)):
            return depth, kind, value, len(played), "illegal"
        played.append(move)
    after = position + " moves " + " ".join(played)
    if judge.legal(after):
        return depth, kind, value, len(pv), "open"
    return depth, kind, value, len(pv), "mate" if judge.in_check(after) else "stalemate"


def stockfish_mate(judge, position):
    """The N of a mate in N that stockfish sees for the side to move, 0 for none."""
    judge.send("position " + position)
    judge.send("go depth 8")
    mate = 0
    for line in judge.until("bestmove"):
        words = line.split()
        if "score" in words:
            kind, value = words[words.index("score") + 1], int(words[words.index("score") + 2])
            mate = value if kind == "mate" and 0 < value <= 3 else 0
    return mate


def count_mates(command, count):
    judge = Judge()
    positions = random_positions(judge, count, 3, lambda position: stockfish_mate(judge, position))
    engine = Engine([command])
    engine.send("setoption name OwnBook value false")
    engine.send("setoption name Ponder value true")
    lengths = {}
    for position in positions:
        mate = stockfish_mate(judge, position)
        engine.send("position " + position)
        engine.send("go mate %d" % mate)
        answer = engine.until("bestmove")
        pv_lines = [line for line in answer if line.startswith("info depth") and " pv " in line]
        line = pv_lines[-1]
        words = line.split()
        told = words[words.index("score") + 1] + " " + words[words.index("score") + 2]
        moves = len(words) - words.index("pv") - 1
        ponder = " ponder " in answer[-1]
        _, _, _, _, end = judge_line(judge, position, line)
        key = (told, moves, end, ponder)
        lengths[key] = lengths.get(key, 0) + 1
    engine.close()
    judge.close()
    for (told, moves, end, ponder), number in sorted(lengths.items()):
        print("%s: %d lines of %d moves ending %s, %s" % (
            told, number, moves, end, "with a ponder move" if ponder else "no ponder move"))


def main():
    command = sys.argv[1]
    if len(sys.argv) > 2 and sys.argv[2] == "mates":
        count_mates(command, int(sys.argv[3]) if len(sys.argv) > 3 else 40)
        return
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    depth = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    judge = Judge()
    positions = random_positions(judge, count)
    for lines_wanted in (1, 3):
        engine = Engine([command])
        engine.send("setoption name OwnBook value false")
        engine.send("setoption name Ponder value true")
        engine.send("setoption name MultiPV value %d" % lines_wanted)
        total = short = illegal = no_ponder = 0
        mates = {}
        for position in positions:
            engine.send("position " + position)
            engine.send("go depth %d" % depth)
            answer = engine.until("bestmove")
            pv_lines = [line for line in answer if line.startswith("info depth") and " pv " in line]
            for line in pv_lines:
                plies, kind, value, length, end = judge_line(judge, position, line)
                total += 1
                wanted = (2 * value - 1 if value > 0 else -2 * value) if kind == "mate" else plies
                right = length == wanted and end == "mate" if kind == "mate" else length >= plies or end != "open"
                if kind == "mate":
                    mates.setdefault((value, right), 0)
                    mates[(value, right)] += 1
                else:
                    short += not right
                illegal += end == "illegal"
                if not right or end == "illegal":
                    print("%s: %s (%s)" % (position, line, end))
            firsts = [line for line in pv_lines if " multipv " not in line or " multipv 1 " in line]
            last = firsts[-1].split() if firsts else []
            if len(last) > last.index("pv") + 2 and " ponder " not in answer[-1]:
                no_ponder += 1
        engine.close()
        print("MultiPV %d: %d lines, %d short, %d with an illegal move, %d bestmoves without a "
              "ponder move though the line has a reply" % (lines_wanted, total, short, illegal,
                                                           no_ponder))
        for (value, right), number in sorted(mates.items()):
            print("  mate %d: %d lines %s" % (value, number,
                                              "whole" if right else "not of 2N-1 (2N) ending in mate"))
    judge.close()


if __name__ == "__main__":
    main()
