#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../stockfish.h"
#include "../test_position.h"
#include "engine/legality.h"
#include "model/attacks.h"
#include "model/game_move.h"
#include "model/game_state.h"

// The games of a PGN text read back, and replayed by the project's own rules of chess and by
// outside readers: the record must be the game.
namespace pgn {

struct Game {
  std::map<std::string, std::string> tags;
  std::vector<std::string> tagOrder;
  std::vector<std::string> moves;  // SAN, check marks included
  std::vector<std::string> comments;
  std::string result;
  std::string text;  // the game's own text
};

inline std::vector<Game> Read(const std::string& text) {
  std::vector<Game> games;
  std::istringstream lines(text);
  std::string line;
  bool inMoves = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("[")) {
      if (inMoves || games.empty()) games.emplace_back();
      inMoves = false;
      const size_t quote = line.find('"');
      const std::string name = line.substr(1, quote - 2);
      games.back().tags[name] = line.substr(quote + 1, line.rfind('"') - quote - 1);
      games.back().tagOrder.push_back(name);
    } else if (!line.empty() && !games.empty()) {
      inMoves = true;
      std::istringstream words(line);
      std::string word;
      while (words >> word) {
        Game& game = games.back();
        if (word.starts_with("{")) {
          std::string comment = word;
          while (!comment.ends_with("}") && words >> word) comment += " " + word;
          game.comments.push_back(comment);
        } else if (word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*") {
          game.result = word;
        } else if (!std::isdigit(static_cast<unsigned char>(word[0]))) {
          game.moves.push_back(word);
        }
      }
    }
    if (!games.empty()) games.back().text += line + "\n";
  }
  return games;
}

struct Position {
  BoardArray board{};
  bool whiteToMove = true;
};

inline Position Now() {
  return {Board, WhiteToMove};
}

inline bool SamePlaying(const Position& a, const Position& b) {
  for (int file = 1; file <= 8; ++file)
    for (int rank = 1; rank <= 8; ++rank)
      if (a.board[file][rank] != b.board[file][rank]) return false;
  return a.whiteToMove == b.whiteToMove;
}

struct Replay {
  std::string fault;               // empty when every move is the one legal move its SAN names
  std::string start = "startpos";  // stockfish's position command argument
  std::vector<std::string> uci;
  Position end;
};

// The start of the game: the initial position or the tags' FEN, with its castling rights, en
// passant square and move number.
inline void SetUpStart(const Game& game, Replay& replay) {
  ResetGameState();
  const auto fen = game.tags.find("FEN");
  if (fen == game.tags.end()) return;
  replay.start = "fen " + fen->second;
  std::istringstream fields(fen->second);
  std::string board, side, castling, passant;
  int halfMoves = 0, number = 1;
  fields >> board >> side >> castling >> passant >> halfMoves >> number;
  position::SetFen(board);
  WhiteToMove = side == "w";
  WhiteKingMoved = castling.find_first_of("KQ") == std::string::npos;
  BlackKingMoved = castling.find_first_of("kq") == std::string::npos;
  RookH1Moved = castling.find('K') == std::string::npos;
  RookA1Moved = castling.find('Q') == std::string::npos;
  RookH8Moved = castling.find('k') == std::string::npos;
  RookA8Moved = castling.find('q') == std::string::npos;
  if (passant != "-")
    (WhiteToMove ? BlackDoubleStepFile : WhiteDoubleStepFile) =
        static_cast<int16_t>(passant[0] - 'a' + 1);
  MoveNumber = static_cast<int16_t>(WhiteToMove ? number - 1 : number);
  SetupGame = true;
}

// The legal moves whose SAN, check marks aside, is `san`; the promotion piece in `kind`.
inline std::vector<Move> Matches(const std::string& san, PieceCode& kind, bool withFromSquare) {
  std::vector<Move> legal(RootMoves + 1, RootMoves + 1 + RootMoveCount);
  const SpecialMoveList special = ListSpecialMoves();
  legal.insert(legal.end(), special.Moves, special.Moves + special.Count);
  const int16_t home = WhiteToMove ? 1 : 8;
  std::vector<Move> found;
  kind = Queen;
  if (san == "O-O" || san == "O-O-O") {
    const Move castling{5, home, static_cast<int16_t>(san == "O-O" ? 7 : 3), home};
    for (const Move& move : legal)
      if (move == castling && std::abs(Board[5][home]) == King) found.push_back(move);
    return found;
  }
  std::string rest = san;
  const std::string letters = " KQRBNP";
  PieceCode piece = Pawn;
  if (std::isupper(static_cast<unsigned char>(rest[0]))) {
    piece = static_cast<PieceCode>(letters.find(rest[0]));
    rest.erase(0, 1);
  }
  if (const size_t equals = rest.find('='); equals != std::string::npos) {
    kind = static_cast<PieceCode>(letters.find(rest[equals + 1]));
    rest.erase(equals);
  }
  const int16_t toFile = static_cast<int16_t>(rest[rest.size() - 2] - 'a' + 1);
  const int16_t toRank = static_cast<int16_t>(rest[rest.size() - 1] - '0');
  rest.erase(rest.size() - 2);
  const bool capture = !rest.empty() && rest.back() == 'x';
  if (capture) rest.pop_back();
  for (const Move& move : legal) {
    const PieceCode mover = Board[move.FromFile][move.FromRank];
    if (std::abs(mover) != piece || move.ToFile != toFile || move.ToRank != toRank) continue;
    bool fits = true;
    for (const char c : withFromSquare ? rest : std::string())
      fits = fits && (c >= 'a' ? move.FromFile == c - 'a' + 1 : move.FromRank == c - '0');
    const bool takes = Board[toFile][toRank] != Empty || (piece == Pawn && toFile != move.FromFile);
    if (fits && takes == capture) found.push_back(move);
  }
  return found;
}

// Replays the game's moves with the game's own rules (the legality test, castling and en
// passant); every SAN must name exactly one legal move, give no more of its from-square than
// tells it from another, and carry the check mark the position after it calls for.
inline Replay ReplayGame(const Game& game) {
  Replay replay;
  SetUpStart(game, replay);
  for (const std::string& written : game.moves) {
    std::string san = written;
    const char mark = san.back() == '+' || san.back() == '#' ? san.back() : ' ';
    if (mark != ' ') san.pop_back();
    RunLegalityTest(77);
    PieceCode kind = Queen;
    const std::vector<Move> found = Matches(san, kind, true);
    if (found.size() != 1) {
      replay.fault = written + " names " + std::to_string(found.size()) + " legal moves";
      break;
    }
    const bool needsFrom = san[0] != 'O' && std::isupper(static_cast<unsigned char>(san[0])) &&
                           Matches(san, kind, false).size() > 1;
    const bool givesFrom = san[0] != 'O' && std::isupper(static_cast<unsigned char>(san[0])) &&
                           san.size() > 3 + (san.find('x') != std::string::npos);
    if (needsFrom != givesFrom) {
      replay.fault =
          written + " tells its from-square " + (givesFrom ? "needlessly" : "too little");
      break;
    }
    const Move move = found[0];
    std::string uci = std::string(MoveToText(move).view());
    if (PromotesOn(Board[move.FromFile][move.FromRank], move.ToRank)) uci += " qrbn"[kind - 1];
    replay.uci.push_back(uci);
    MakeGameMove(move, kind);
    ExpireDoubleStep();
    const bool check = KingInCheck(WhiteToMove);
    RunLegalityTest(77);
    const char wanted = !check ? ' ' : HasNoLegalMove() ? '#' : '+';
    if (mark != wanted) {
      replay.fault = written + " should be marked '" + wanted + "'";
      break;
    }
  }
  replay.end = Now();
  return replay;
}

// Stockfish finds every move of the replay legal where it is played.
inline void ExpectStockfishAccepts(Stockfish& stockfish, const Replay& replay) {
  ASSERT_TRUE(stockfish.Ready());
  std::string moves;
  for (const std::string& move : replay.uci) {
    const auto legal = stockfish.LegalMoves(replay.start + (moves.empty() ? "" : " moves" + moves));
    ASSERT_TRUE(legal.has_value());
    ASSERT_TRUE(legal->contains(move)) << move << " after" << moves;
    moves += " " + move;
  }
}

// Debian's pgn-extract reads the whole text without a word of complaint and finds all its games.
inline void ExpectPgnExtractAccepts(const std::string& text, size_t games) {
  // Tests run at once each have files of their own.
  const std::string run = testing::TempDir() + "/record_" + std::to_string(getpid());
  const std::string in = run + "_in.pgn";
  const std::string out = run + "_out.pgn";
  std::ofstream(in) << text;
  std::remove(out.c_str());
  const std::string program = GamesProgramPath("pgn-extract");
  ASSERT_NE(program, "") << "no pgn-extract";
  const std::string command = program + " -s -o " + out + " " + in + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
  ASSERT_EQ(pclose(pipe), 0) << said;
  EXPECT_EQ(said, "");
  std::ifstream written(out);
  std::stringstream copy;
  copy << written.rdbuf();
  EXPECT_EQ(Read(copy.str()).size(), games);
}

// The text as the export format has it: the seven tags first and in order, no line over 79.
inline void ExpectExportFormat(const Game& game) {
  const std::vector<std::string> roster = {"Event", "Site",  "Date",  "Round",
                                           "White", "Black", "Result"};
  ASSERT_GE(game.tagOrder.size(), roster.size());
  EXPECT_EQ(std::vector<std::string>(game.tagOrder.begin(), game.tagOrder.begin() + 7), roster);
  EXPECT_EQ(game.tags.at("Event"), "VARN 3 game");
  EXPECT_EQ(game.tags.at("Result"), game.result);
  std::istringstream lines(game.text);
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(line.size(), 79u) << line;
}

}  // namespace pgn
