#include "uci/session.h"

#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "engine/parallel_search.h"
#include "model/attacks.h"
#include "model/game_state.h"
#include "uci/bench.h"
#include "uci/engine_move.h"
#include "uci/go_limits.h"
#include "uci/output.h"
#include "uci/perft.h"
#include "uci/position.h"
#include "uci/words.h"

namespace {

constexpr std::string_view Commands[] = {"uci", "isready", "ucinewgame", "setoption", "position",
                                         "go",  "stop",    "quit",       "bench"};

bool IsCommand(std::string_view word) {
  for (const std::string_view command : Commands)
    if (word == command) return true;
  return false;
}

// The words from the first command word on.
std::vector<std::string_view> CommandWords(std::string_view line) {
  std::vector<std::string_view> words = SplitWords(line);
  size_t first = 0;
  while (first < words.size() && !IsCommand(words[first])) ++first;
  words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(first));
  return words;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

void Identify() {
  Say("id name VARN 3");
  Say("id author the VARN 3 project");
  Say("option name OwnBook type check default true");
  Say("option name Level type spin default 1 min 0 max 9");
  Say("option name Threads type spin default 1 min 1 max " + std::to_string(MostSearchThreads()));
  Say("uciok");
}

// "setoption name <name> value <value>"; names are not case sensitive.
void SetOption(const std::vector<std::string_view>& words) {
  std::string name;
  std::string value;
  std::string* field = nullptr;
  for (size_t at = 1; at < words.size(); ++at) {
    if (words[at] == "name" || words[at] == "value") {
      field = words[at] == "name" ? &name : &value;
    } else if (field != nullptr) {
      if (!field->empty()) field->push_back(' ');
      field->append(words[at]);
    }
  }
  const std::string option = Lowered(name);
  int64_t level = 0;
  int64_t threads = 0;
  if (option == "ownbook" && (value == "true" || value == "false")) {
    OwnBook = value == "true";
  } else if (option == "level" && ReadNumber(value, 0, 9, level)) {
    Level = static_cast<int16_t>(level);
  } else if (option == "threads" && ReadNumber(value, 1, MostSearchThreads(), threads)) {
    SetSearchThreads(static_cast<int16_t>(threads));
  } else {
    Say("info string no option " + name + " takes the value " + value);
  }
}

void Position(std::string_view line, const std::vector<std::string_view>& words) {
  if (words.size() < 2) {
    Say("info string position needs startpos or fen");
    return;
  }
  const size_t start = static_cast<size_t>(words[1].data() - line.data());
  const PositionRecord before = CurrentPosition;
  std::string fault;
  if (!SetPosition(line.substr(start), fault)) {
    Say("info string " + fault);
    return;
  }
  // A GUI need not say that a new game begins: a game from the start that is shorter than the
  // last position, or follows one from a record, is a new one.
  if (CurrentPosition.FromStart &&
      (!before.FromStart || CurrentPosition.MovesPlayed < before.MovesPlayed))
    StartEngineGame();
}

void Go(const std::vector<std::string_view>& words) {
  const GoLimits limits = ReadGoLimits({words.begin() + 1, words.end()});
  if (limits.Perft > 0) {
    RunPerft(static_cast<int16_t>(limits.Perft > 8 ? 8 : limits.Perft));
    return;
  }
  const EngineChoice choice = ChooseEngineMove(limits);
  if (!choice.HasMove)
    Say(KingInCheck(WhiteToMove) ? "info depth 0 score mate 0" : "info depth 0 score cp 0");
  Say("bestmove " + (choice.HasMove ? choice.Text : std::string("0000")));
}

// Lines the reader thread has taken and the engine has still to carry out.
struct Inbox {
  std::mutex Lock;
  std::condition_variable Arrived;
  std::deque<std::string> Lines;
  bool Searching = false;
  int GoWaiting = 0;
  // A stop is for the last go read before it, which may still wait: gos are counted as read
  // and as started, and a go starts stopped when a stop has come for it already.
  int64_t GosRead = 0;
  int64_t GosStarted = 0;
  int64_t StoppedUpTo = 0;
};

Inbox Input;

// What cannot wait for the engine is dealt with here: `isready` and `stop` while a search runs
// or is about to, and `quit`, which also ends a search.
void ReadInput() {
  std::string line;
  bool open = true;
  while (open) {
    open = static_cast<bool>(std::getline(std::cin, line));
    if (!open) line = "quit";
    const std::vector<std::string_view> words = CommandWords(line);
    if (words.empty()) continue;
    const std::string_view command = words[0];
    std::lock_guard<std::mutex> hold(Input.Lock);
    const bool busy = Input.Searching || Input.GoWaiting > 0;
    if (command == "quit") {
      // Nothing still waiting matters any more, and the running search ends now.
      Input.Lines.clear();
      Input.GoWaiting = 0;
      StopRequested = true;
      open = false;
    } else if (command == "stop") {
      if (busy) {
        Input.StoppedUpTo = Input.GosRead;
        StopRequested = true;
      }
      continue;
    } else if (command == "isready" && busy) {
      Say("readyok");
      continue;
    } else if (command == "go") {
      ++Input.GoWaiting;
      ++Input.GosRead;
    }
    Input.Lines.push_back(line);
    Input.Arrived.notify_one();
  }
}

std::string NextLine() {
  std::unique_lock<std::mutex> hold(Input.Lock);
  Input.Arrived.wait(hold, [] { return !Input.Lines.empty(); });
  std::string line = std::move(Input.Lines.front());
  Input.Lines.pop_front();
  const std::vector<std::string_view> words = CommandWords(line);
  if (!words.empty() && words[0] == "go") {
    --Input.GoWaiting;
    Input.Searching = true;
    StopRequested = Input.StoppedUpTo >= ++Input.GosStarted;
  }
  return line;
}

void SearchEnded() {
  std::lock_guard<std::mutex> hold(Input.Lock);
  if (!Input.Searching) return;
  Input.Searching = false;
  StopRequested = false;
}

}  // namespace

bool HandleCommand(const char* text) {
  const std::string_view line(text);
  const std::vector<std::string_view> words = CommandWords(line);
  if (words.empty()) return true;
  const std::string_view command = words[0];
  if (command == "quit") return false;
  if (command == "uci") Identify();
  if (command == "isready") Say("readyok");
  if (command == "ucinewgame") {
    StartEngineGame();
    ResetPosition();
  }
  if (command == "setoption") SetOption(words);
  if (command == "position") Position(line, words);
  if (command == "go") Go(words);
  if (command == "bench") BenchCommand(words);
  return true;
}

void RunUciSession() {
  std::thread reader(ReadInput);
  for (bool going = true; going;) {
    const std::string line = NextLine();
    going = HandleCommand(line.c_str());
    SearchEnded();
  }
  reader.join();
}
