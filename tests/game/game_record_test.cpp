#include "game/game_record.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "../folder_files.h"
#include "editor_keys.h"
#include "game/program.h"
#include "game_fixture.h"
#include "pgn_replay.h"
#include "platform/graphics/framebuffer.h"
#include "platform/record/record_files.h"
#include "platform/record_store.h"

namespace {

// What the game hands the store, each text with the position the game then stands in.
struct Kept {
  std::string text;
  pgn::Position position;
};

class MemoryStore final : public RecordStore {
 public:
  bool Open() override { return true; }
  void SaveCurrent(std::string_view text) override {
    saved.push_back({std::string(text), pgn::Now()});
  }
  void AppendFinished(std::string_view text) override {
    finished.push_back({std::string(text), pgn::Now()});
  }
  std::vector<Kept> saved;
  std::vector<Kept> finished;
};

// A whole game through the program, from the title screen to the exit notice: at each wait for
// a key the next step is typed. "m e2e4" is the user's move (a fifth letter the promotion
// piece), "a" the first move the legality test lists, "e PIECES" the editor's keys for that
// position, "t MS" lets that long pass with a key that means nothing, anything else the
// keys themselves. After the last step the user quits.
struct GameCase {
  friend void PrintTo(const GameCase& game, std::ostream* out) { *out << game.name; }
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> results;  // of the games finished, in order
  std::string moves;                 // the first game's first moves, in SAN
  std::vector<std::string> inText;   // what the records show besides
};

std::vector<std::string> KnightDance(int rounds) {
  std::vector<std::string> steps = {"\x1bw"};
  for (int i = 0; i < rounds; ++i)
    for (const char* move : {"m g1f3", "m g8f6", "m f3g1", "m f6g8"}) steps.push_back(move);
  return steps;
}

const std::vector<GameCase> kCases = {
    {"PlayerMatesFromTheEditor",
     {"e Kg1 Ra1 kh8 pg7 ph7", "\x1bw", "m a1a8", "x"},
     {"1-0"},
     "Ra8#",
     {"[SetUp \"1\"]", "[FEN \"7k/6pp/8/8/8/8/8/R5K1 w - - 0 1\"]", "[White \"Player\"]"}},
    {"ComputerMatesAsBlackAfterCompute",
     {"e Kh1 Pg2 Ph2 ra8 kg8",
      "\x1b"
      "b",
      "\x1b"
      "c",
      "x"},
     {"0-1"},
     "Ra1#",
     {"[FEN \"r5k1/8/8/8/8/8/6PP/7K b - - 0 1\"]", "1... Ra1#", "[Black \"VARN 3\"]"}},
    {"WatcherModeFoolsMate",
     {"\x1bw", "m f2f3", "m e7e5", "m g2g4", "m d8h4", "x"},
     {"0-1"},
     "f3 e5 g4 Qh4#",
     {"[White \"Player\"]\n[Black \"Player\"]"}},
    {"AnEditedPositionKeepsItsCastlingRights",
     {"e Ke1 Ra1 Rh1 ke8 rh8", "\x1bw", "m e1g1", "a"},
     {"*"},
     "O-O",
     {"[FEN \"4k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1\"]"}},
    {"Stalemate", {"e Kb6 Qc5 ka8", "\x1bw", "m c5c7", "x"}, {"1/2-1/2"}, "Qc7", {}},
    {"LossOnTimeAtLevelSeven",
     {"\x1bl7", "m e2e4", "t 301000", "a", "x", "n"},
     {"0-1"},
     "e4",
     {"[Termination \"time forfeit\"]", "[Level \"7\"]"}},
    {"PlayAfterALossOnTimeIsAGameOfItsOwn",
     {"\x1bl7", "m e2e4", "t 301000", "a", "x", "v", "x", "n"},
     {"0-1", "*"},
     "e4",
     {"[SetUp \"1\"]"}},
    {"CastlingBothWaysEnPassantAndAFromFile",
     {"\x1bw",  "m e2e4", "m d7d5", "m e4e5", "m f7f5", "m e5f6", "m g8f6", "m g1f3",
      "m e7e6", "m f1e2", "m f8e7", "m e1g1", "m b8c6", "m d2d3", "m d8d6", "m b1c3",
      "m c8d7", "m c1e3", "m e8c8", "m f3d4", "m h7h6", "m c3b5"},
     {"*"},
     "e4 d5 e5 f5 exf6 Nxf6 Nf3 e6 Be2 Be7 O-O Nc6 d3 Qd6 Nc3 Bd7 Be3 O-O-O Nd4 h6 Ncb5",
     {}},
    {"APinnedKnightNeedsNoFromSquare",
     {"e Ke1 Ne2 Nb1 re8 kh8", "\x1bw", "m b1c3", "a"},
     {"*"},
     "Nc3",
     {}},
    {"RooksOnOneFileTellTheirRanks",
     {"e Kh1 Ra1 Ra5 kh8", "\x1bw", "m a1a3", "a"},
     {"*"},
     "R1a3",
     {}},
    {"PromotionToAQueen", {"e Kc1 Pb7 kh8", "\x1bw", "m b7b8q", "a"}, {"*"}, "b8=Q+", {}},
    {"PromotionToARook", {"e Kc1 Pb7 kh8", "\x1bw", "m b7b8r", "a"}, {"*"}, "b8=R+", {}},
    {"PromotionToABishop", {"e Kc1 Pb7 kh8", "\x1bw", "m b7b8b", "a"}, {"*"}, "b8=B", {}},
    {"PromotionToAKnight", {"e Kc1 Pb7 kh8", "\x1bw", "m b7b8n", "a"}, {"*"}, "b8=N", {}},
    {"ComputeMidGame",
     {"m e2e4",
      "\x1b"
      "c",
      "a", "a"},
     {"*"},
     "e4",
     {"{VARN 3 plays White, Player Black}", "[White \"Player\"]"}},
    {"LevelChangeMidGame",
     {"m e2e4", "\x1bl0", "a", "a"},
     {"*"},
     "e4",
     {"[Level \"1\"]", "{Level 0}"}},
    {"NewGameAndQuitLeaveTheirGamesUnfinished",
     {"m e2e4", "\x1bn", "m d2d4"},
     {"*", "*"},
     "e4",
     {"1. d4"}},
    {"ThreeHundredMoves", KnightDance(150), {"*"}, "Nf3 Nf6 Ng1 Ng8", {"300. Ng1"}},
};

// The whole program on the scripted backend, typed at by a list of steps (above).
class ScriptedGame : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    scripted::SetAdvancePerReading(1000);  // the computer's searches take their time
    scripted::PushKey('x');                // the title screen
  }
  void TearDown() override {
    SetRecordStore(nullptr);
    GameTest::TearDown();
  }

  // Types the steps one wait after another, then quits and ends the exit notice; `atWait`
  // looks at the program at each wait first.
  void Play(
      const std::vector<std::string>& steps, std::function<void()> atWait = [] {}) {
    size_t next = 0;
    bool quitting = false;
    WhenWaiting([&] {
      atWait();
      while (next < steps.size()) {
        const std::string step = steps[next++];
        if (step.starts_with("t ")) {
          // A key that means nothing, after the user has thought that long.
          return scripted::PushKeyAt(scripted::Now() + std::stoll(step.substr(2)), 'z');
        }
        if (step.starts_with("m ")) {
          std::string keys = MoveKeys(position::MoveOf(step.substr(2, 4)));
          if (step.size() > 6) keys += static_cast<char>(std::toupper(step[6]));
          return Type(keys);
        }
        if (step == "a") return Type(MoveKeys(RootMoves[1]));
        if (step.starts_with("e ")) return Type("\x1bS" + EditorKeys(step.substr(2)));
        return Type(step);
      }
      Type(quitting ? "x" : "\x1bq");
      quitting = true;
    });
    ASSERT_EQ(RunProgram(), 0);
  }
};

class GameRecordTest : public ScriptedGame, public ::testing::WithParamInterface<GameCase> {
 protected:
  void SetUp() override {
    ScriptedGame::SetUp();
    SetRecordStore(&store_);
  }

  MemoryStore store_;
};

// Each text kept is a game of its own, which replays by the game's rules to the position the
// game stood in when it was kept.
void ExpectReplaysTo(const Kept& kept) {
  const std::vector<pgn::Game> games = pgn::Read(kept.text);
  ASSERT_EQ(games.size(), 1u) << kept.text;
  const pgn::Replay replay = pgn::ReplayGame(games[0]);
  EXPECT_EQ(replay.fault, "") << kept.text;
  EXPECT_TRUE(pgn::SamePlaying(replay.end, kept.position)) << kept.text;
  pgn::ExpectExportFormat(games[0]);
}

TEST_P(GameRecordTest, TheRecordIsTheGame) {
  const GameCase& game = GetParam();
  ASSERT_NO_FATAL_FAILURE(Play(game.steps));
  std::vector<std::string> results;
  std::string all;
  for (const Kept& kept : store_.finished) {
    ExpectReplaysTo(kept);
    results.push_back(pgn::Read(kept.text).at(0).result);
    all += kept.text;
  }
  EXPECT_EQ(results, game.results) << (store_.finished.empty() ? "" : store_.finished[0].text);
  ASSERT_FALSE(store_.finished.empty());
  std::string moves;
  const std::vector<pgn::Game> first = pgn::Read(store_.finished[0].text);
  for (const std::string& san : first.at(0).moves) moves += (moves.empty() ? "" : " ") + san;
  EXPECT_TRUE(moves.starts_with(game.moves)) << moves;
  for (const std::string& shown : game.inText)
    EXPECT_NE(all.find(shown), std::string::npos) << shown;

  // A copy after every move: each has one move more than the one before, in the same game.
  size_t plies = 0;
  for (const Kept& kept : store_.saved) {
    ExpectReplaysTo(kept);
    const pgn::Game saved = pgn::Read(kept.text).at(0);
    EXPECT_EQ(saved.result, "*");
    plies = saved.moves.size() == 1 ? 1 : plies + 1;
    EXPECT_EQ(saved.moves.size(), plies) << kept.text;
  }

  ASSERT_NO_FATAL_FAILURE(pgn::ExpectPgnExtractAccepts(all, store_.finished.size()));
  Stockfish stockfish;
  for (const Kept& kept : store_.finished)
    ASSERT_NO_FATAL_FAILURE(
        pgn::ExpectStockfishAccepts(stockfish, pgn::ReplayGame(pgn::Read(kept.text).at(0))));
}

INSTANTIATE_TEST_SUITE_P(Games, GameRecordTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What the user sees and hears of a game: the screen at every wait for a key, and the tones.
struct Seen {
  std::vector<std::vector<uint8_t>> screens;
  std::vector<std::string> tones;
};

// A folder that takes no games changes nothing the user sees or hears, nor when: the game plays
// to its end as with the record kept.
TEST_F(ScriptedGame, AFolderThatTakesNoGamesChangesNothing) {
  const std::vector<std::string> steps = {"m e2e4", "a", "\x1bl0", "a", "\x1bn", "m d2d4", "a"};
  const std::string data = testing::TempDir() + "/record_refused_" + std::to_string(getpid());
  const std::string prepare[] = {
      "true",                                            // kept
      "touch varn3",                                     // no folder can be made
      "mkdir varn3 && ln -s /dev/full varn3/games.pgn",  // a full disk
  };
  std::vector<Seen> seen;
  for (const std::string& command : prepare) {
    if (!seen.empty()) {
      TearDown();
      SetUp();
    }
    const std::string home = data + "/" + std::to_string(seen.size());
    ASSERT_EQ(std::system(("rm -rf '" + home + "' && mkdir -p '" + home + "' && cd '" + home +
                           "' && " + command)
                              .c_str()),
              0);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    FileRecordStore store;
    if (store.Open()) SetRecordStore(&store);
    Seen run;
    ASSERT_NO_FATAL_FAILURE(Play(steps, [&run] {
      run.screens.emplace_back(&Framebuffer[0][0], &Framebuffer[0][0] + ScreenWidth * ScreenHeight);
    }));
    SetRecordStore(nullptr);
    for (const scripted::Tone& tone : scripted::Tones())
      run.tones.push_back(std::to_string(tone.hertz) + " Hz at " + std::to_string(tone.start) +
                          " for " + std::to_string(tone.duration));
    seen.push_back(run);
  }
  EXPECT_EQ(pgn::Read(FileText(data + "/0/varn3/games.pgn")).size(), 2u);
  for (size_t run = 1; run < seen.size(); ++run) {
    EXPECT_EQ(seen[run].screens.size(), seen[0].screens.size()) << prepare[run];
    EXPECT_TRUE(seen[run].screens == seen[0].screens) << prepare[run];
    EXPECT_EQ(seen[run].tones, seen[0].tones) << prepare[run];
  }
}

}  // namespace

namespace {

// A game longer than the record holds: the record keeps what fits, whole, and ends unfinished.
TEST_F(GameTest, AGameBeyondTheRecordsRoomEndsItUnfinished) {
  MemoryStore store;
  SetRecordStore(&store);
  const Move dance[] = {{7, 1, 6, 3}, {7, 8, 6, 6}, {6, 3, 7, 1}, {6, 6, 7, 8}};
  for (int ply = 0; ply < 6000; ++ply) {
    MakeRecordedMove(dance[ply % 4]);
    ExpireDoubleStep();
  }
  SaveRecordedGame();
  EndRecordedGame(GameResult::WhiteWins);
  SetRecordStore(nullptr);
  ASSERT_EQ(store.finished.size(), 1u);
  const std::vector<pgn::Game> games = pgn::Read(store.finished[0].text);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].result, "*");
  EXPECT_GT(games[0].moves.size(), 4000u);
  EXPECT_EQ(pgn::ReplayGame(games[0]).fault, "");
  pgn::ExpectExportFormat(games[0]);
  pgn::ExpectPgnExtractAccepts(store.finished[0].text, 1);
}

}  // namespace
