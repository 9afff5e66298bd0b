// The record the real program keeps in its data folder: a game played in the window until QUIT
// or the window's closing, and the game of a program killed mid-game, which the next start adds.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../../folder_files.h"
#include "../pgn_replay.h"
#include "program_process.h"
#include "window_screen.h"

namespace {

// The games of a text as the program kept them: each replays by the game's rules and is read
// by pgn-extract and stockfish.
pgn::Game ExpectOneSoundGame(const std::string& text) {
  const std::vector<pgn::Game> games = pgn::Read(text);
  EXPECT_EQ(games.size(), 1u) << text;
  if (games.size() != 1) return {};
  pgn::ExpectExportFormat(games[0]);
  const pgn::Replay replay = pgn::ReplayGame(games[0]);
  EXPECT_EQ(replay.fault, "") << text;
  pgn::ExpectPgnExtractAccepts(text, 1);
  Stockfish stockfish;
  pgn::ExpectStockfishAccepts(stockfish, replay);
  return games[0];
}

class RecordInWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    data_ = testing::TempDir() + "/record_data_" +
            testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(getpid());
    std::system(("rm -rf '" + data_ + "'").c_str());
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    folder_ = data_ + "/varn3";
  }

  // The program started, past its title screen, after 1. e4 and the computer's answer.
  void StartAndPlayE4(ProgramProcess& program) {
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(WaitFor("record-title", ShowsTitle));
    Keys("space");
    ASSERT_TRUE(WaitFor("record-first-position", ShowsFirstPosition));
    ASSERT_NO_FATAL_FAILURE(PlayE4("record-answered"));
  }

  // games.pgn holds the game of StartAndPlayE4, unfinished.
  pgn::Game ExpectE4Kept() {
    const pgn::Game game = ExpectOneSoundGame(FileText(folder_ + "/games.pgn"));
    EXPECT_EQ(game.result, "*");
    EXPECT_EQ(game.moves.size(), 2u);
    EXPECT_EQ(game.moves.empty() ? "" : game.moves[0], "e4");
    return game;
  }

  std::string data_;
  std::string folder_;
};

TEST_F(RecordInWindow, AGameUntilQuitIsKeptUnfinished) {
  ProgramProcess program(VARN3_PATH, xvfb_.Display());
  ASSERT_NO_FATAL_FAILURE(StartAndPlayE4(program));
  Screen answered;
  ASSERT_TRUE(WaitFor(
      "record-kept", [](const Screen&) { return true; }, answered));
  Keys("Escape q");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (program.Output().find("* *\r\n\r\n") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  program.TypeOnTerminal('x');
  int exitCode = -1;
  ASSERT_TRUE(program.WaitForExit(10, exitCode));
  EXPECT_EQ(exitCode, 0);

  const pgn::Game game = ExpectE4Kept();
  // The window showed the replayed position (e4 under the cursor frame).
  Board = pgn::ReplayGame(game).end.board;
  for (int16_t file = 1; file <= 8; ++file)
    for (int16_t rank = 1; rank <= 8; ++rank)
      if (file != 5 || rank != 4) {
        EXPECT_EQ(SquareDifferences(answered, file, rank), 0) << file << rank;
      }
  EXPECT_EQ(NamesIn(folder_, "current-"), std::vector<std::string>{})
      << "a program that ends leaves nothing of its own";
}

TEST_F(RecordInWindow, AClosedWindowKeepsItsGameUnfinished) {
  ProgramProcess program(VARN3_PATH, xvfb_.Display());
  ASSERT_NO_FATAL_FAILURE(StartAndPlayE4(program));
  ASSERT_TRUE(CloseWindow(xvfb_.Display().c_str(), "VARN 3"));
  int exitCode = -1;
  ASSERT_TRUE(program.WaitForExit(20, exitCode));
  EXPECT_EQ(exitCode, 0);
  ExpectE4Kept();
  EXPECT_EQ(NamesIn(folder_, "current-"), std::vector<std::string>{});
}

TEST_F(RecordInWindow, AKilledProgramsGameIsAddedAtTheNextStart) {
  {
    ProgramProcess program(VARN3_PATH, xvfb_.Display());
    ASSERT_NO_FATAL_FAILURE(StartAndPlayE4(program));
    // The copy after the computer's answer holds both moves.
    std::string copy;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      for (const std::string& name : NamesIn(folder_, "current-"))
        if (name.ends_with(".pgn")) copy = FileText(folder_ + "/" + name);
      if (pgn::Read(copy).size() == 1 && pgn::Read(copy)[0].moves.size() == 2) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    program.Kill();
    ASSERT_EQ(pgn::Read(copy).size(), 1u) << copy;
  }
  struct stat status {};
  EXPECT_NE(stat((folder_ + "/games.pgn").c_str(), &status), 0) << "nothing is finished yet";

  ProgramProcess next(VARN3_PATH, xvfb_.Display());
  ASSERT_TRUE(WaitFor("record-next-title", ShowsTitle));
  ExpectE4Kept();
  for (const std::string& name : NamesIn(folder_, "current-"))
    EXPECT_FALSE(name.ends_with(".pgn")) << name << ": the killed program's copy stays";
}

}  // namespace
