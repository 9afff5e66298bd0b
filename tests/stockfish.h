#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "uci_process.h"

// Where one of Debian's games programs is: the first on PATH, else /usr/games; empty when there
// is none.
inline std::string GamesProgramPath(const std::string& name) {
  std::string directories = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  directories += ":/usr/games";
  std::istringstream list(directories);
  std::string directory;
  while (std::getline(list, directory, ':')) {
    const std::string path = directory + "/" + name;
    if (!directory.empty() && access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

inline std::string StockfishPath() {
  return GamesProgramPath("stockfish");
}

// Stockfish as a judge: one thread and a small hash, asked for legal moves and scores.
class Stockfish {
 public:
  static constexpr int MateScore = 100000;

  Stockfish() {
    const std::string path = StockfishPath();
    if (path.empty()) return;
    engine_.emplace(std::vector<std::string>{path});
    engine_->Send("uci");
    if (!engine_->WaitFor("uciok", kLineWait)) return;
    engine_->Send("setoption name Threads value 1");
    engine_->Send("setoption name Hash value 16");
    engine_->Send("isready");
    ready_ = engine_->WaitFor("readyok", kLineWait).has_value();
    engine_->ForgetSeen();
  }

  ~Stockfish() {
    if (engine_) engine_->Send("quit");
  }

  Stockfish(const Stockfish&) = delete;
  Stockfish& operator=(const Stockfish&) = delete;

  bool Ready() const { return ready_; }

  // The position command's argument for `moves` (move texts separated by blanks) played from
  // the initial position.
  static std::string AfterMoves(const std::string& moves) {
    return moves.empty() ? "startpos" : "startpos moves " + moves;
  }

  // The legal moves in `position` ("startpos moves e2e4", "fen ..."); nothing when stockfish
  // does not finish the count.
  std::optional<std::set<std::string>> LegalMoves(const std::string& position) {
    engine_->Send("position " + position);
    engine_->Send("go perft 1");
    std::set<std::string> legal;
    while (const std::optional<std::string> line = engine_->ReadLine(kLineWait)) {
      if (line->starts_with("Nodes searched")) return legal;
      const size_t colon = line->find(':');
      if (colon == 4 || colon == 5) legal.insert(line->substr(0, colon));
    }
    return std::nullopt;
  }

  // The score after `moves` at a fixed depth, in centipawns from White's side; a mate counts
  // as MateScore. A fresh hash each time keeps the result the same from run to run.
  int WhiteScore(const std::string& moves, int depth) {
    engine_->Send("ucinewgame");
    engine_->Send("position " + AfterMoves(moves));
    engine_->Send("go depth " + std::to_string(depth));
    int score = 0;
    while (const std::optional<std::string> line = engine_->ReadLine(kLineWait)) {
      if (line->starts_with("bestmove")) break;
      std::istringstream words(*line);
      std::string word;
      while (words >> word && word != "score") {
      }
      std::string kind;
      int value = 0;
      if (words >> kind >> value) {
        score = kind == "cp" ? value : (value > 0 ? MateScore : -MateScore);
      }
    }
    const bool whiteToMove = moves.empty() || std::count(moves.begin(), moves.end(), ' ') % 2 == 1;
    return whiteToMove ? score : -score;
  }

 private:
  // Longer than any line of a search to the judging depth takes to come.
  static constexpr std::chrono::milliseconds kLineWait{60000};

  std::optional<UciProcess> engine_;
  bool ready_ = false;
};
