#include "uci/legal_moves.h"

#include "engine/search.h"

int16_t ListLegalMoves() {
  ListBuilding = true;
  RootMoveCount = 0;
  RootDepth = -5;
  AbortSearch = false;
  Move scratch;
  const int16_t score = SearchNode(WhiteToMove, 49, scratch);
  ListBuilding = false;
  return score;
}
