#include "model/move.h"

MoveText MoveToText(const Move& move) {
  MoveText text;
  text.Append(static_cast<char>('a' + move.FromFile - 1));
  text.Append(static_cast<char>('0' + move.FromRank));
  text.Append(static_cast<char>('a' + move.ToFile - 1));
  text.Append(static_cast<char>('0' + move.ToRank));
  return text;
}

bool TextToMove(const char* text, Move& move) {
  for (int i = 0; i < 4; ++i) {
    const char lowest = i % 2 == 0 ? 'a' : '1';
    if (text[i] < lowest || text[i] > lowest + 7) return false;
  }
  move.FromFile = static_cast<int16_t>(text[0] - 96);
  move.FromRank = static_cast<int16_t>(text[1] - 48);
  move.ToFile = static_cast<int16_t>(text[2] - 96);
  move.ToRank = static_cast<int16_t>(text[3] - 48);
  return true;
}
