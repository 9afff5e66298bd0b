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
                                         "go",  "stop",    "ponderhit",  "quit",      "bench"};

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
  Say("option name Ponder type check default false");
  Say("option name MultiPV type spin default 1 min 1 max " + std::to_string(MostMultiPv));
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
  const std::string setting = Lowered(value);
  const bool check = setting == "true" || setting == "false";
  int64_t level = 0;
  int64_t threads = 0;
  int64_t lines = 0;
  if (option == "ownbook" && check) {
    OwnBook = setting == "true";
  } else if (option == "ponder" && check) {
    PonderOption = setting == "true";
  } else if (option == "multipv" && ReadNumber(value, 1, MostMultiPv, lines)) {
    MultiPv = static_cast<int16_t>(lines);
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
  if (!SetPosition(line.substr(start), fault)) Say("info string " + fault);
  if (!CurrentPosition.Missing.empty()) return;
  // A GUI need not say that a new game begins: a game from the start that is shorter than the
  // last position, or follows one from a record, is a new one.
  if (CurrentPosition.FromStart &&
      (!before.FromStart || CurrentPosition.MovesPlayed < before.MovesPlayed))
    StartEngineGame();
}

// A count from the initial position of one ply more would run for days.
constexpr int64_t DeepestPerft = 8;

// A go's answer is carried out here but for its last line, which these return.
std::string Perft(int64_t depth) {
  if (depth < 1) return "info string perft needs a depth from 1 to " + std::to_string(DeepestPerft);
  if (depth > DeepestPerft) {
    Say("info string perft counts at most " + std::to_string(DeepestPerft) + " plies");
    depth = DeepestPerft;
  }
  const int64_t total = RunPerft(static_cast<int16_t>(depth));
  Say("");
  return "Nodes searched: " + std::to_string(total);
}

std::string Go(const std::vector<std::string_view>& words) {
  const GoLimits limits = ReadGoLimits({words.begin() + 1, words.end()});
  if (!CurrentPosition.Missing.empty()) {
    const std::string fault = "info string no position: " + CurrentPosition.Missing;
    if (limits.Perft != NotGiven) return fault;
    Say(fault);
    AwaitAnswer(limits);
    return "bestmove 0000";
  }
  if (limits.Perft != NotGiven) return Perft(limits.Perft);
  const EngineChoice choice = ChooseEngineMove(limits);
  if (!choice.HasMove)
    Say(KingInCheck(WhiteToMove) ? "info depth 0 score mate 0" : "info depth 0 score cp 0");
  if (!choice.HasMove) return "bestmove 0000";
  if (PonderOption && !choice.PonderText.empty())
    return "bestmove " + choice.Text + " ponder " + choice.PonderText;
  return "bestmove " + choice.Text;
}

// Lines the reader thread has taken and the engine has still to carry out.
struct Inbox {
  std::mutex Lock;
  std::condition_variable Arrived;
  std::deque<std::string> Lines;
  bool Searching = false;
  bool SearchingInfinite = false;
  bool InputEnded = false;
  int GoWaiting = 0;
  // A stop or a ponderhit is for the gos read before it, which may still wait: gos are counted
  // as read and as started, and a go starts stopped, or its ponder hit, when that has come for
  // it already.
  int64_t GosRead = 0;
  int64_t GosStarted = 0;
  int64_t StoppedUpTo = 0;
  int64_t PonderHitUpTo = 0;
};

Inbox Input;

// Called with the inbox held.
void Pass(std::string line) {
  Input.Lines.push_back(std::move(line));
  Input.Arrived.notify_one();
}

// Every line is carried out in order; here is dealt with only what cannot wait for the engine:
// `isready`, `stop` and `ponderhit` while a search runs or is about to, and `quit`, which also
// stops the searches read before it. The end of the input waits for them, except an infinite
// or pondering one.
void ReadInput() {
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::vector<std::string_view> words = CommandWords(line);
    if (words.empty()) continue;
    const std::string_view command = words[0];
    std::lock_guard<std::mutex> hold(Input.Lock);
    if (command == "stop" || command == "quit") {
      Input.StoppedUpTo = Input.GosRead;
      if (Input.Searching) StopRequested = true;
      if (command != "quit") continue;
      Pass(line);
      return;
    }
    if (command == "ponderhit") {
      Input.PonderHitUpTo = Input.GosRead;
      if (Input.Searching && Pondering.load()) PonderHit();
      continue;
    }
    if (command == "isready" && (Input.Searching || Input.GoWaiting > 0)) {
      Say("readyok");
      continue;
    }
    if (command == "go") {
      ++Input.GoWaiting;
      ++Input.GosRead;
    }
    Pass(line);
  }
  std::lock_guard<std::mutex> hold(Input.Lock);
  Input.InputEnded = true;
  if (Input.SearchingInfinite || Pondering.load()) StopRequested = true;
  Pass("quit");
}

std::string NextLine() {
  std::unique_lock<std::mutex> hold(Input.Lock);
  Input.Arrived.wait(hold, [] { return !Input.Lines.empty(); });
  std::string line = std::move(Input.Lines.front());
  Input.Lines.pop_front();
  const std::vector<std::string_view> words = CommandWords(line);
  if (!words.empty() && words[0] == "go") {
    --Input.GoWaiting;
    const GoLimits limits = ReadGoLimits({words.begin() + 1, words.end()});
    Input.Searching = true;
    ++Input.GosStarted;
    Pondering = limits.Ponder && Input.PonderHitUpTo < Input.GosStarted;
    Input.SearchingInfinite = limits.Infinite;
    StopRequested = Input.StoppedUpTo >= Input.GosStarted ||
                    (Input.InputEnded && (Input.SearchingInfinite || Pondering));
  }
  return line;
}

// The last line of a go's answer is said as its search ends, so that an isready read before
// the end is answered before it and one read after it waits its turn.
void EndGo(std::string_view line) {
  std::lock_guard<std::mutex> hold(Input.Lock);
  Say(line);
  Input.Searching = false;
  Input.SearchingInfinite = false;
  Pondering = false;
  StopRequested = false;
}

}  // namespace

bool HandleCommand(std::string_view line) {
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
  if (command == "go") EndGo(Go(words));
  if (command == "bench") BenchCommand(words);
  return true;
}

void RunUciSession() {
  std::thread reader(ReadInput);
  for (bool going = true; going;) {
    const std::string line = NextLine();
    going = HandleCommand(line);
  }
  reader.join();
}
