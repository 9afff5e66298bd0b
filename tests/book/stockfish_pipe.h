#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

// A stockfish process spoken to over its standard input and output, for judging book lines.
class StockfishPipe {
 public:
  static constexpr int MateScore = 100000;

  StockfishPipe() {
    const std::string path = FindProgram();
    if (path.empty()) return;
    int toEngine[2];
    int fromEngine[2];
    if (pipe(toEngine) != 0 || pipe(fromEngine) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toEngine[0], STDIN_FILENO);
      dup2(fromEngine[1], STDOUT_FILENO);
      close(toEngine[1]);
      close(fromEngine[0]);
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toEngine[0]);
    close(fromEngine[1]);
    std::signal(SIGPIPE, SIG_IGN);
    in_ = fdopen(toEngine[1], "w");
    out_ = fdopen(fromEngine[0], "r");
    Send("uci");
    if (!ReadUntil("uciok")) return;
    Send("setoption name Threads value 1");
    Send("setoption name Hash value 16");
    Send("isready");
    ready_ = ReadUntil("readyok");
  }

  ~StockfishPipe() {
    if (in_ != nullptr) {
      Send("quit");
      fclose(in_);
    }
    if (out_ != nullptr) fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

  StockfishPipe(const StockfishPipe&) = delete;
  StockfishPipe& operator=(const StockfishPipe&) = delete;

  bool Ready() const { return ready_; }

  // The legal moves after `moves` (move texts separated by blanks) from the initial position.
  std::set<std::string> LegalMoves(const std::string& moves) {
    SetPosition(moves);
    Send("go perft 1");
    std::set<std::string> legal;
    std::string line;
    while (ReadLine(line) && !line.starts_with("Nodes searched")) {
      const size_t colon = line.find(':');
      if (colon == 4 || colon == 5) legal.insert(line.substr(0, colon));
    }
    return legal;
  }

  // The score after `moves` at a fixed depth, in centipawns from White's side; a mate counts
  // as MateScore. A fresh hash each time keeps the result the same from run to run.
  int WhiteScore(const std::string& moves, int depth) {
    Send("ucinewgame");
    SetPosition(moves);
    Send("go depth " + std::to_string(depth));
    int score = 0;
    std::string line;
    while (ReadLine(line) && !line.starts_with("bestmove")) {
      std::istringstream words(line);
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
  static std::string FindProgram() {
    std::string directories = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    directories += ":/usr/games";
    std::istringstream list(directories);
    std::string directory;
    while (std::getline(list, directory, ':')) {
      const std::string path = directory + "/stockfish";
      if (!directory.empty() && access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
  }

  void SetPosition(const std::string& moves) {
    Send(moves.empty() ? "position startpos" : "position startpos moves " + moves);
  }

  void Send(std::string_view command) {
    fwrite(command.data(), 1, command.size(), in_);
    fputc('\n', in_);
    fflush(in_);
  }

  bool ReadLine(std::string& line) {
    line.clear();
    int c;
    while ((c = fgetc(out_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    return c != EOF || !line.empty();
  }

  bool ReadUntil(std::string_view prefix) {
    std::string line;
    while (ReadLine(line)) {
      if (line.starts_with(prefix)) return true;
    }
    return false;
  }

  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  bool ready_ = false;
};
