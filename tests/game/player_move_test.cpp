#include "game/player_move.h"

#include "engine/legality.h"
#include "game/game_loop.h"
#include "game_fixture.h"

namespace {

std::string Arrows(uint8_t scanCode, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += {'\0', static_cast<char>(scanCode)};
  return keys;
}

class EnterPlayerMoveTest : public GameTest {
 protected:
  // The position, the side to move and the user's colour, with the moves listed as the game
  // loop lists them.
  void Position(const char* pieces, bool whiteToMove) {
    position::Place(pieces);
    WhiteToMove = PlayerIsWhite = WhiteAtBottom = whiteToMove;
    DrawBoard();
    RunLegalityTest(77);
  }

  // The keys for `move` from the cursor start, as one burst.
  void TypeMove(const char* move) { Type(MoveKeys(position::MoveOf(move))); }
};

TEST_F(EnterPlayerMoveTest, MovesOfEitherColourAndTheirText) {
  struct Case {
    bool white;
    int16_t moveNumber;
    const char* move;
    const char* text;
    int16_t cursorColumn;
    int16_t cursorRow;
  };
  for (const Case c :
       {Case{true, 11, "g1f3", "12. g1f3", 6, 3}, Case{false, 12, "b8c6", "12.  -  b8c6", 6, 3},
        Case{false, 1, "e7e5", "1.  -  e7e5", 4, 4}}) {
    SetupBoard(false);
    WhiteToMove = PlayerIsWhite = WhiteAtBottom = c.white;
    if (!c.white) Board[5][4] = Pawn;  // some White move before: the position is not used
    DrawBoard();
    MoveNumber = c.moveNumber;
    RunLegalityTest(77);
    CursorColumn = c.white ? 5 : 4;
    CursorRow = 2;
    GameLine.Assign("e2e4");
    TypeMove(c.move);
    EnterPlayerMove();
    const Move move = position::MoveOf(c.move);
    EXPECT_EQ(StatusLine.view(), c.text);
    EXPECT_TRUE(ShowsText(10, 464, c.text, 7));
    EXPECT_EQ(GameLine.view(), std::string("e2e4") + c.move);
    EXPECT_EQ(WhiteToMove, !c.white);
    EXPECT_EQ(LastKey, 13);
    EXPECT_TRUE(SquareShows(move.FromFile, move.FromRank, Empty)) << c.move;
    EXPECT_TRUE(SquareShows(move.ToFile, move.ToRank, Board[move.ToFile][move.ToRank]));
    EXPECT_EQ(CursorColumn, c.cursorColumn) << c.move;
    EXPECT_EQ(CursorRow, c.cursorRow);
    EXPECT_EQ(MoveNumber, c.white ? c.moveNumber + 1 : c.moveNumber);
  }
}

TEST_F(EnterPlayerMoveTest, RefusedMovesSayIllegalWithTheTone) {
  RunLegalityTest(77);
  struct Attempt {
    std::string keys;
    const char* why;
  };
  const Attempt refused[] = {
      {"\r\r", "the same square twice"},
      {Arrows(KeyUp, 2) + "\r" + Arrows(KeyUp, 1) + "\r", "an empty square picked"},
      {Arrows(KeyUp, 5) + "\r" + Arrows(KeyDown, 1) + "\r", "an opponent's piece"},
      {std::string("\r") + Arrows(KeyUp, 3) + "\r", "a pawn three squares"},
  };
  int waits = 0;
  std::vector<bool> messageShown;
  WhenWaiting([&] {
    if (waits > 0) messageShown.push_back(ShowsText(480, 250, " ILLEGAL!", 14));
    if (waits < 4)
      Type(refused[waits].keys);
    else
      Type(MoveKeys(position::MoveOf("e2e4")));
    ++waits;
  });
  EnterPlayerMove();
  EXPECT_EQ(messageShown, std::vector<bool>(4, true));
  int illegalTones = 0;
  for (const scripted::Tone& tone : scripted::Tones())
    if (tone.hertz == 181 && tone.duration == 250) ++illegalTones;
  EXPECT_EQ(illegalTones, 4);
  // The refusals changed nothing; the move made at last clears the message.
  EXPECT_EQ(Board[5][4], Pawn);
  EXPECT_EQ(Board[5][2], Empty);
  EXPECT_EQ(Board[5][7], -Pawn);
  EXPECT_TRUE(ShowsText(480, 250, " ILLEGAL!", 0));
  EXPECT_TRUE(BoardShowsPosition());
}

TEST_F(EnterPlayerMoveTest, NoToneWithTheBeepOff) {
  BeepOn = false;
  RunLegalityTest(77);
  Type("\r\r");
  Type(MoveKeys(position::MoveOf("e2e4")));
  EnterPlayerMove();
  EXPECT_TRUE(scripted::Tones().empty());
}

TEST_F(EnterPlayerMoveTest, CursorStopsAtTheEdgeAndLettersWorkAsArrows) {
  struct Case {
    std::string keys;
    const char* move;
  };
  const Case cases[] = {
      {Arrows(KeyLeft, 6) + "\r" + Arrows(KeyUp, 1) + "\r", "a2a3"},
      {"KKKK\rH\r", "a2a3"},
      {"MMMMMM\rHH\r", "h2h4"},
      {Arrows(KeyDown, 3) + Arrows(KeyRight, 1) + "\r" + "HHPH\r", "f1f3"},
  };
  for (const Case& c : cases) {
    SetupBoard(false);
    Board[6][1] = Rook;  // a piece on the first rank that can go up the file
    Board[6][2] = Empty;
    RunLegalityTest(77);
    Type(c.keys);
    EnterPlayerMove();
    EXPECT_EQ(StatusLine.view().substr(3), c.move) << c.keys.size();
  }
}

TEST_F(EnterPlayerMoveTest, EscWhileChoosingThePieceLeavesWithoutAMove) {
  RunLegalityTest(77);
  Type(Arrows(KeyUp, 1) + "\x1b");
  EnterPlayerMove();
  EXPECT_EQ(LastKey, 27);
  EXPECT_TRUE(WhiteToMove);
  EXPECT_TRUE(BoardShowsPosition());
  // Once a piece is picked, Esc is a key that does nothing.
  Type(std::string("\r\x1b") + Arrows(KeyUp, 2) + "\r");
  EnterPlayerMove();
  EXPECT_EQ(Board[5][4], Pawn);
  EXPECT_FALSE(WhiteToMove);
}

TEST_F(EnterPlayerMoveTest, CastlingMovesTheRook) {
  struct Case {
    const char* pieces;
    bool white;
    const char* move;
    const char* rookFrom;
    const char* rookTo;
  };
  for (const Case c : {Case{"Ke1 Rh1 Ra1 ke8", true, "e1g1", "h1", "f1"},
                       Case{"Ke1 Rh1 Ra1 ke8", true, "e1c1", "a1", "d1"},
                       Case{"ke8 rh8 ra8 Ke1", false, "e8c8", "a8", "d8"}}) {
    Position(c.pieces, c.white);
    WhiteKingMoved = BlackKingMoved = RookA1Moved = RookH1Moved = RookA8Moved = RookH8Moved = false;
    CursorColumn = CursorRow = 4;
    TypeMove(c.move);
    EnterPlayerMove();
    const Move king = position::MoveOf(c.move);
    const Move rook = position::MoveOf((std::string(c.rookFrom) + c.rookTo).c_str());
    const PieceCode sign = c.white ? 1 : -1;
    EXPECT_EQ(Board[king.ToFile][king.ToRank], sign * King) << c.move;
    EXPECT_EQ(Board[rook.ToFile][rook.ToRank], sign * Rook) << c.move;
    EXPECT_EQ(Board[rook.FromFile][rook.FromRank], Empty);
    EXPECT_TRUE(c.white ? WhiteKingMoved : BlackKingMoved);
    EXPECT_TRUE(BoardShowsPosition()) << c.move;
    EXPECT_EQ(StatusLine.view().substr(StatusLine.size() - 4), c.move);
  }
}

TEST_F(EnterPlayerMoveTest, CastlingRefusedByItsRecordsOrThroughCheck) {
  struct Case {
    const char* pieces;
    bool* flag;
  };
  for (const Case c : {Case{"Ke1 Rh1 ke8", &RookH1Moved}, Case{"Ke1 Rh1 ke8", &WhiteKingMoved},
                       Case{"Ke1 Rh1 ke8 rf8", nullptr}, Case{"Ke1 Rh1 Bg1 ke8", nullptr}}) {
    Position(c.pieces, true);
    WhiteKingMoved = RookH1Moved = false;
    if (c.flag != nullptr) *c.flag = true;
    CursorColumn = CursorRow = 4;
    int waits = 0;
    bool refused = false;
    WhenWaiting([&] {
      if (waits++ == 0) {
        TypeMove("e1g1");
      } else {
        refused = ShowsText(480, 250, " ILLEGAL!", 14);
        Type("\x1b");
      }
    });
    EnterPlayerMove();
    EXPECT_TRUE(refused) << c.pieces;
    EXPECT_EQ(Board[5][1], King) << c.pieces;
    EXPECT_EQ(LastKey, 27);
  }
}

TEST_F(EnterPlayerMoveTest, EnPassantOnlyRightAfterTheDoubleStep) {
  for (const int16_t record : {4, 0}) {
    Position("Ke1 Pe5 ke8 pd5", true);
    BlackDoubleStepFile = record;
    CursorColumn = CursorRow = 4;
    int waits = 0;
    WhenWaiting([&] {
      if (waits++ == 0)
        TypeMove("e5d6");
      else
        Type("\x1b");
    });
    EnterPlayerMove();
    if (record == 4) {
      EXPECT_EQ(Board[4][6], Pawn);
      EXPECT_EQ(Board[4][5], Empty);
      EXPECT_TRUE(BoardShowsPosition());
      EXPECT_EQ(waits, 1);
    } else {
      EXPECT_EQ(Board[4][5], -Pawn);
      EXPECT_EQ(LastKey, 27);
    }
  }
}

TEST_F(EnterPlayerMoveTest, PromotionWaitsForALetterWithoutTheClock) {
  struct Case {
    bool white;
    char key;
    PieceCode kind;
  };
  for (const Case c : {Case{true, 'q', Queen}, Case{true, 'R', Rook}, Case{true, 'b', Bishop},
                       Case{false, 'N', Knight}, Case{false, 'n', Knight}}) {
    Position(c.white ? "Ke1 Pa7 kh8" : "ke8 ph2 Ka1", c.white);
    CursorColumn = CursorRow = 4;
    const char* move = c.white ? "a7a8" : "h2h1";
    int waits = 0;
    bool choicesShown = false;
    int16_t secondsAtChoice = -1;
    bool clockStood = false;
    WhenWaiting([&] {
      ++waits;
      if (waits == 1) {
        TypeMove(move);
      } else if (waits == 2) {
        choicesShown = ShowsText(490, 145, "Q-", 11) && ShowsText(490, 235, "N-", 11) &&
                       ShowsText(505, 207, "  Bishop", 7, 1);
        secondsAtChoice = PlayerSeconds;
        scripted::AdvanceTime(3000);
        Type("x\x1b\r");  // ignored
      } else {
        clockStood = PlayerSeconds == secondsAtChoice;
        Type(std::string(1, c.key));
      }
    });
    EnterPlayerMove();
    const Move m = position::MoveOf(move);
    EXPECT_TRUE(choicesShown);
    EXPECT_TRUE(clockStood);
    EXPECT_EQ(Board[m.ToFile][m.ToRank], c.white ? c.kind : -c.kind) << c.key;
    EXPECT_EQ(LastKey, c.key);
    EXPECT_TRUE(ShowsText(490, 145, "Q-", 0));
    EXPECT_TRUE(ShowsText(505, 237, "  Knight", 0, 1));
    EXPECT_TRUE(BoardShowsPosition());
    EXPECT_EQ(StatusLine.view().substr(StatusLine.size() - 4), move);
  }
}

TEST_F(EnterPlayerMoveTest, FirstWhiteMoveStartsTheClocksAndAFullGameLineStaysFull) {
  RunLegalityTest(77);
  PlayerMinutes = 3;
  ComputerMinutes = 7;
  ComputerSeconds = 30;
  GameLine.Assign(std::string(102, 'x'));
  TypeMove("e2e4");
  EnterPlayerMove();
  EXPECT_EQ(PlayerMinutes, 0);
  EXPECT_EQ(ComputerMinutes, 0);
  EXPECT_EQ(ComputerSeconds, 0);
  EXPECT_EQ(GameLine.size(), 102);
  EXPECT_EQ(StatusLine.view(), "1. e2e4");
}

}  // namespace
