#include "game/game_record.h"

#include <cstdlib>

#include "engine/legality.h"
#include "model/attacks.h"
#include "model/game_state.h"
#include "platform/calendar.h"
#include "platform/record_store.h"

namespace {

constexpr int LineWidth = 79;
constexpr std::string_view KindLetters = " KQRBNP";
constexpr const char* SideNames[3][2] = {
    {"Player", "VARN 3"}, {"VARN 3", "Player"}, {"Player", "Player"}};
constexpr const char* SideComments[3] = {"{Player plays White, VARN 3 Black}",
                                         "{VARN 3 plays White, Player Black}",
                                         "{Player plays both sides}"};
// Room left in the movetext for one more move with its comments and the result.
constexpr int MoveRoom = 120;

int8_t SidesNow() {
  if (WatcherMode) return 2;
  return PlayerIsWhite ? 0 : 1;
}

template <int N>
void AppendSquare(FixedText<N>& text, int16_t file, int16_t rank) {
  text.Append(static_cast<char>('a' + file - 1));
  text.Append(static_cast<char>('0' + rank));
}

// One token of the movetext, on a new line where it would pass the line width.
void AppendToken(std::string_view token) {
  if (Record.LineLength > 0) {
    const bool wrap = Record.LineLength + 1 + static_cast<int>(token.size()) > LineWidth;
    Record.Movetext.Append(wrap ? '\n' : ' ');
    Record.LineLength = static_cast<int16_t>(wrap ? 0 : Record.LineLength + 1);
  }
  Record.Movetext.Append(token);
  Record.LineLength = static_cast<int16_t>(Record.LineLength + token.size());
}

void AppendComment(const char* comment) {
  AppendToken(comment);
  Record.NumberBlackMove = true;
}

// The file, the rank or both of the from-square, as far as another piece of the same kind
// could also move to the to-square. The legality test has listed the moves of the position: the
// user's move is checked against that list, and the computer's search lists them anew.
void AppendDisambiguation(FixedText<16>& san, const Move& move) {
  const PieceCode piece = Board[move.FromFile][move.FromRank];
  bool other = false;
  bool sameFile = false;
  bool sameRank = false;
  for (int16_t file = 1; file <= 8; ++file)
    for (int16_t rank = 1; rank <= 8; ++rank) {
      if (Board[file][rank] != piece || (file == move.FromFile && rank == move.FromRank)) continue;
      if (!IsListedMove({file, rank, move.ToFile, move.ToRank})) continue;
      other = true;
      sameFile = sameFile || file == move.FromFile;
      sameRank = sameRank || rank == move.FromRank;
    }
  if (!other) return;
  if (!sameFile || sameRank) san.Append(static_cast<char>('a' + move.FromFile - 1));
  if (sameFile) san.Append(static_cast<char>('0' + move.FromRank));
}

// The move, not yet made, in standard algebraic notation without its check mark.
FixedText<16> MoveSan(const Move& move, PieceCode promotionKind) {
  FixedText<16> san;
  const PieceCode piece = Board[move.FromFile][move.FromRank];
  const PieceCode kind = static_cast<PieceCode>(std::abs(piece));
  if (kind == King && std::abs(move.ToFile - move.FromFile) == 2) {
    san.Assign(move.ToFile == 7 ? "O-O" : "O-O-O");
    return san;
  }
  if (kind == Pawn) {
    if (move.ToFile != move.FromFile) {
      san.Append(static_cast<char>('a' + move.FromFile - 1));
      san.Append('x');
    }
    AppendSquare(san, move.ToFile, move.ToRank);
    if (PromotesOn(piece, move.ToRank)) {
      san.Append('=');
      san.Append(KindLetters[promotionKind]);
    }
    return san;
  }
  san.Append(KindLetters[kind]);
  if (kind != King) AppendDisambiguation(san, move);
  if (Board[move.ToFile][move.ToRank] != Empty) san.Append('x');
  AppendSquare(san, move.ToFile, move.ToRank);
  return san;
}

// Castling rights as the game's records and the pieces on their squares allow.
void AppendCastling(FixedText<100>& fen) {
  const int16_t before = fen.size();
  const bool whiteKing = Board[5][1] == King && !WhiteKingMoved;
  const bool blackKing = Board[5][8] == -King && !BlackKingMoved;
  if (whiteKing && Board[8][1] == Rook && !RookH1Moved) fen.Append('K');
  if (whiteKing && Board[1][1] == Rook && !RookA1Moved) fen.Append('Q');
  if (blackKing && Board[8][8] == -Rook && !RookH8Moved) fen.Append('k');
  if (blackKing && Board[1][8] == -Rook && !RookA8Moved) fen.Append('q');
  if (fen.size() == before) fen.Append('-');
}

// The position before the record's first move.
FixedText<100> PositionFen() {
  FixedText<100> fen;
  for (int16_t rank = 8; rank >= 1; --rank) {
    int16_t empty = 0;
    for (int16_t file = 1; file <= 8; ++file) {
      const PieceCode piece = Board[file][rank];
      if (piece == Empty) {
        ++empty;
        continue;
      }
      if (empty > 0) fen.AppendNumber(empty);
      empty = 0;
      const char letter = KindLetters[std::abs(piece)];
      fen.Append(piece > 0 ? letter : static_cast<char>(letter | 0x20));
    }
    if (empty > 0) fen.AppendNumber(empty);
    if (rank > 1) fen.Append('/');
  }
  fen.Append(WhiteToMove ? " w " : " b ");
  AppendCastling(fen);
  const int16_t doubleStep = WhiteToMove ? BlackDoubleStepFile : WhiteDoubleStepFile;
  fen.Append(' ');
  if (doubleStep == 0)
    fen.Append('-');
  else
    AppendSquare(fen, doubleStep, WhiteToMove ? 6 : 3);
  fen.Append(" 0 ");
  fen.AppendNumber(Record.FirstMoveNumber);
  return fen;
}

bool InitialPosition() {
  BoardArray saved = Board;
  LayOutInitialPosition();
  bool same = true;
  for (int16_t file = 1; file <= 8; ++file)
    for (int16_t rank = 1; rank <= 8; ++rank) same = same && saved[file][rank] == Board[file][rank];
  Board = saved;
  return same && WhiteToMove && MoveNumber == 0;
}

void BeginRecord() {
  GameRecord& r = Record;
  r.Open = true;
  r.Full = false;
  r.FirstMoveNumber = static_cast<int16_t>(WhiteToMove ? MoveNumber + 1 : MoveNumber);
  if (r.FirstMoveNumber < 1) r.FirstMoveNumber = 1;
  r.StartLevel = r.NotedLevel = Level;
  r.NotedSides = SidesNow();
  r.White.Assign(SideNames[r.NotedSides][0]);
  r.Black.Assign(SideNames[r.NotedSides][1]);
  r.Fen.Clear();
  if (SetupGame || !InitialPosition()) r.Fen = PositionFen();
  const CalendarDate date = Today();
  r.Date.Clear();
  r.Date.AppendNumber(date.Year);
  for (const int16_t part : {date.Month, date.Day}) {
    r.Date.Append(part < 10 ? ".0" : ".");
    r.Date.AppendNumber(part);
  }
  r.Movetext.Clear();
  r.LineLength = 0;
  r.NumberBlackMove = true;
}

void NoteChanges() {
  if (Level != Record.NotedLevel) {
    FixedText<16> comment("{Level ");
    comment.AppendNumber(Level);
    comment.Append('}');
    AppendComment(comment.c_str());
    Record.NotedLevel = Level;
  }
  if (SidesNow() != Record.NotedSides) {
    Record.NotedSides = SidesNow();
    AppendComment(SideComments[Record.NotedSides]);
  }
}

const char* ResultText(GameResult result) {
  switch (result) {
    case GameResult::WhiteWins:
      return "1-0";
    case GameResult::BlackWins:
      return "0-1";
    case GameResult::Draw:
      return "1/2-1/2";
    case GameResult::Unfinished:
      break;
  }
  return "*";
}

template <int N>
void AppendTag(FixedText<N>& text, const char* name, std::string_view value) {
  text.Append('[');
  text.Append(name);
  text.Append(" \"");
  text.Append(value);
  text.Append("\"]\n");
}

// The record with `result` as its result, into Record.Text.
std::string_view ComposeRecord(GameResult result, bool timeForfeit = false) {
  GameRecord& r = Record;
  FixedText<4> level;
  level.AppendNumber(r.StartLevel);
  r.Text.Clear();
  AppendTag(r.Text, "Event", "VARN 3 game");
  AppendTag(r.Text, "Site", "?");
  AppendTag(r.Text, "Date", r.Date);
  AppendTag(r.Text, "Round", "-");
  AppendTag(r.Text, "White", r.White);
  AppendTag(r.Text, "Black", r.Black);
  AppendTag(r.Text, "Result", ResultText(result));
  if (!r.Fen.empty()) AppendTag(r.Text, "FEN", r.Fen);
  AppendTag(r.Text, "Level", level);
  if (!r.Fen.empty()) AppendTag(r.Text, "SetUp", "1");
  if (timeForfeit) AppendTag(r.Text, "Termination", "time forfeit");
  r.Text.Append('\n');
  r.Text.Append(r.Movetext);
  const std::string_view resultText = ResultText(result);
  r.Text.Append(r.LineLength + 1 + static_cast<int>(resultText.size()) > LineWidth ? '\n' : ' ');
  r.Text.Append(resultText);
  r.Text.Append("\n\n");
  return r.Text;
}

void Finish(GameResult result, bool timeForfeit) {
  if (!Record.Open) return;
  if (Record.Full) result = GameResult::Unfinished;
  RecordStore* store = ActiveRecordStore();
  if (store) store->AppendFinished(ComposeRecord(result, timeForfeit));
  Record.Open = Record.Unsaved = false;
}

}  // namespace

GameMoveEffects MakeRecordedMove(const Move& move, PieceCode promotionKind) {
  if (!Record.Open) BeginRecord();
  const bool white = WhiteToMove;
  const int16_t number = static_cast<int16_t>(white ? MoveNumber + 1 : MoveNumber);
  const FixedText<16> san = MoveSan(move, promotionKind);
  const GameMoveEffects effects = MakeGameMove(move, promotionKind);
  if (Record.Movetext.size() + MoveRoom > MovetextCapacity) Record.Full = true;
  if (Record.Full) return effects;
  NoteChanges();
  FixedText<24> token;
  if (white || Record.NumberBlackMove) {
    token.AppendNumber(number);
    token.Append(white ? ". " : "... ");
  }
  token.Append(san);
  if (KingInCheck(WhiteToMove)) token.Append('+');
  // A move number and its move stay on one line.
  AppendToken(token);
  Record.NumberBlackMove = false;
  Record.Unsaved = true;
  return effects;
}

void SaveRecordedGame() {
  if (!Record.Unsaved) return;
  Record.Unsaved = false;
  if (RecordStore* store = ActiveRecordStore())
    store->SaveCurrent(ComposeRecord(GameResult::Unfinished));
}

void EndRecordedGame(GameResult result) {
  // A mate's check mark is the mate's (unless the mate is beyond a full record).
  const int16_t last = static_cast<int16_t>(Record.Movetext.size() - 1);
  const bool mate = result == GameResult::WhiteWins || result == GameResult::BlackWins;
  if (Record.Open && !Record.Full && mate && last >= 0 && Record.Movetext[last] == '+') {
    Record.Movetext.Truncate(last);
    Record.Movetext.Append('#');
  }
  Finish(result, false);
}

void RecordLossOnTime(bool player) {
  if (Record.TimeLossKept || !Record.Open) return;
  Record.TimeLossKept = true;
  const bool loserWhite = player == PlayerIsWhite;
  Finish(loserWhite ? GameResult::BlackWins : GameResult::WhiteWins, true);
}

void StartRecordedGame() {
  Finish(GameResult::Unfinished, false);
  Record.TimeLossKept = false;
}
