#include "game/setup_board.h"

#include "editor_keys.h"
#include "engine/root_search.h"
#include "game/game_loop.h"
#include "game_fixture.h"

namespace {

class SetupBoardTest : public GameTest {
 protected:
  static bool EditorShown() {
    return ShowsText(490, 135, "ARROWS = Move", 15, 1) &&
           ShowsText(490, 330, "ESC = COMPLETE!", 15, 1) && ShowsText(560, 207, "piece", 15, 1) &&
           CountColour(465, 120, 635, 120, 14) == 171 && CountColour(635, 120, 635, 350, 14) == 231;
  }
  static bool PanelBlack() {
    return CountColour(460, 110, 637, 350, 0) == (637 - 460 + 1) * (350 - 110 + 1);
  }
};

TEST_F(SetupBoardTest, NewGameResetsEverything) {
  Board[5][2] = Empty;
  WhiteToMove = false;
  MoveNumber = 17;
  SetupGame = true;
  RookA8Moved = WhiteKingMoved = true;
  WhiteDoubleStepFile = 3;
  RecentToFile[2] = 4;
  LastSearchScore = 120;
  TimeCredit = 9;
  BookActive = false;
  GameLine.Assign("e2e4");
  ScoreText.Assign("  1.20 (3 legal moves)");
  LegalMovesText.Assign(" (3 legal moves)");
  PlayerMinutes = 3;
  ComputerSeconds = 7;
  CursorColumn = CursorRow = 8;
  SetupBoard(false);
  EXPECT_EQ(Board[5][2], Pawn);
  EXPECT_TRUE(WhiteToMove);
  EXPECT_EQ(MoveNumber, 0);
  EXPECT_FALSE(SetupGame || RookA8Moved || WhiteKingMoved);
  EXPECT_EQ(WhiteDoubleStepFile, 0);
  EXPECT_EQ(RecentToFile[2], 0);
  EXPECT_EQ(LastSearchScore, 0);
  EXPECT_EQ(TimeCredit, 0);
  EXPECT_TRUE(BookActive);
  EXPECT_TRUE(GameLine.empty());
  EXPECT_EQ(ScoreText.view(), " Book");
  EXPECT_EQ(LegalMovesText.view(), " ");
  EXPECT_EQ(PlayerMinutes + ComputerSeconds, 0);
  EXPECT_EQ(CursorColumn, 5);
  EXPECT_EQ(CursorRow, 2);
  EXPECT_TRUE(BoardShowsPosition());
  EXPECT_EQ(GetTextSize(), 2);
}

TEST_F(SetupBoardTest, EditorPlacesEmptiesAndChoosesPieces) {
  RookA1Moved = true;
  GameLine.Assign("e2e4e7e5");
  ScoreText.Assign("  0.10");
  PlayerMinutes = 2;
  CursorColumn = 7;  // the editor starts at a8 all the same
  const std::string right = {'\0', static_cast<char>(KeyRight)};
  struct Burst {
    std::string keys;
    PieceCode selected;  // shown in the piece box afterwards
  };
  const Burst bursts[] = {
      {"\r", King},                                  // a8: the White king
      {"\t" + right + "\r", Queen},                  // b8: a White queen
      {"b" + right + "\r", -Queen},                  // c8: B keeps the kind
      {"\t\t\t\t\t", -King},                         // Tab on the Black pawn gives the Black king
      {right + "\r", -King},                         // d8
      {"w\t\t\t\t\t\t", King},                       // W keeps the kind; Tab on the pawn: king
      {right + " " + right + "\t\t\t\t\t\r", Pawn},  // e8 emptied, f8 a White pawn
  };
  int waits = 0;
  bool editorShown = false;
  std::vector<bool> boxShows;
  WhenWaiting([&] {
    if (waits == 0) editorShown = EditorShown();
    if (waits > 0 && waits <= 7) boxShows.push_back(SquareShows(10, 5, bursts[waits - 1].selected));
    if (waits < 7) Type(bursts[waits].keys);
    if (waits == 7) Type("\x1b");
    if (waits == 8) Type("xw");
    ++waits;
  });
  SetupBoard(true);
  EXPECT_TRUE(editorShown);
  EXPECT_EQ(boxShows, std::vector<bool>(7, true));
  const PieceCode rank8[] = {King, Queen, -Queen, -King, Empty, Pawn, -Knight, -Rook};
  for (int file = 1; file <= 8; ++file) EXPECT_EQ(Board[file][8], rank8[file - 1]) << file;
  EXPECT_EQ(Board[10][5], OffBoard);
  EXPECT_TRUE(PanelBlack());
  EXPECT_TRUE(BoardShowsPosition());
  EXPECT_TRUE(SetupGame);
  EXPECT_FALSE(BookActive);
  EXPECT_TRUE(WhiteToMove && PlayerIsWhite && WhiteAtBottom);
  EXPECT_EQ(MoveNumber, 0);
  EXPECT_EQ(CursorColumn, 4);
  EXPECT_EQ(CursorRow, 4);
  // What the editor leaves alone.
  EXPECT_TRUE(RookA1Moved);
  EXPECT_EQ(GameLine.view(), "e2e4e7e5");
  EXPECT_EQ(ScoreText.view(), "  0.10");
  EXPECT_EQ(PlayerMinutes, 0);
  EXPECT_EQ(GetTextSize(), 2);
}

TEST_F(SetupBoardTest, BlackToMoveTurnsTheBoard) {
  for (const bool turnedBefore : {false, true}) {
    SetupBoard(false);
    PlayerIsWhite = WhiteAtBottom = !turnedBefore;
    DrawBoard();
    int waits = 0;
    bool editorUpright = false;
    WhenWaiting([&] {
      if (waits++ == 0) {
        editorUpright = WhiteAtBottom && BoardShowsPosition({1, 8});
        Type(EditorKeys("Ke1 ke8 Pd4"));
      } else {
        Type("\x1b\rb");
      }
    });
    SetupBoard(true);
    EXPECT_TRUE(editorUpright);
    EXPECT_EQ(Board[4][4], Pawn);
    EXPECT_EQ(Board[1][1], Empty);
    EXPECT_FALSE(WhiteToMove || PlayerIsWhite || WhiteAtBottom);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_TRUE(BoardShowsPosition());
  }
}

// Positions the rules of chess do not allow: the game goes on from them, the computer moving
// for both sides through COMPUTE !, and never crashes or hangs.
TEST_F(SetupBoardTest, PositionsOutsideTheRulesKeepTheGameGoing) {
  const char* positions[] = {
      "Qd1 qd8",                  // no kings
      "Ke1 Kd1 ke8 kd8 Pa2 pa7",  // two kings a side
      "Ke1 ke8 Pa8 Pc8 ph1 pb1",  // pawns on the first and last ranks
      "Ke1 ke8 Re2",              // the side not to move in check
      "Ka1 kh8 Qb3 Qc3 Qd3 Qe3 Qf3 Qg3 Qb4 Qc4 Qd4 Qe4 Qf4 Qg4 Qb5 Qc5 Qd5 Qe5 Qf5 Qg5",
      "",  // an empty board
  };
  Level = 0;
  scripted::SetAdvancePerReading(1000);
  for (const char* pieces : positions) {
    position::Place(pieces);
    Type("\x1bw");
    SetupBoard(true);
    int computes = 0;
    int waits = 0;
    WhenWaiting([&] {
      ASSERT_LT(++waits, 40) << pieces;
      if (ShowsText(505, 315, "  QUIT", 7, 1))
        Type(++computes <= 6 ? "c" : "q");
      else
        Type("\x1b");  // from the move entry into the menu, or past a game's end
    });
    QuitRequested = false;
    RunGameLoop();
    EXPECT_TRUE(QuitRequested) << pieces;
    EXPECT_LE(RootMoveCount, MaxRootMoves);
    for (int file = -1; file <= 10; ++file)
      for (int rank = -1; rank <= 10; ++rank)
        if (!IsPlayingSquare(file, rank)) {
          EXPECT_EQ(Board[file][rank], OffBoard);
        }
    WhenWaiting(nullptr);
  }
}

}  // namespace
