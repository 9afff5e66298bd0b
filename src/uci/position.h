#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the last `position` command described, besides the game state it laid out.
struct PositionRecord {
  bool FromStart = true;    // from the initial position, so the book may know the line
  int32_t MovesPlayed = 0;  // moves applied after the start or the FEN record
  std::string Missing;      // why no position stands (a malformed start); empty when one does
};

inline PositionRecord CurrentPosition;

// Lays out the position of a `position` command's arguments ("startpos" or "fen" and its
// fields, then optionally "moves" and moves in UCI notation), each move checked against the
// rules and made as the game makes it. On a fault returns false with the fault named: a faulty
// move leaves the position after the moves before it, a faulty start leaves none (the game
// state is then undefined and CurrentPosition.Missing names the fault).
bool SetPosition(std::string_view arguments, std::string& fault);

// Back to the initial position, for a new game.
void ResetPosition();
