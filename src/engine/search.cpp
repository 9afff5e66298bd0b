#include "engine/search.h"

#include "engine/evaluate_move.h"
#include "engine/generators.h"
#include "engine/node.h"

namespace engine {

// The special nodes are compiled apart, so that the other nodes' code stays small.
template <bool White, Scoring S>
[[gnu::noinline]] int16_t SearchSpecial(int16_t depth, Move& best) {
  Node<White, S, true> node(depth, best);
  return node.Run();
}

template <bool White, Scoring S>
int16_t Search(int16_t depth, Move& best) {
  if (depth == RootDepth || ListBuilding) return SearchSpecial<White, S>(depth, best);
  Node<White, S, false> node(depth, best);
  return node.Run();
}

template int16_t Search<true, Scoring::Full>(int16_t, Move&);
template int16_t Search<false, Scoring::Full>(int16_t, Move&);
template int16_t Search<true, Scoring::MaterialOnly>(int16_t, Move&);
template int16_t Search<false, Scoring::MaterialOnly>(int16_t, Move&);
template int16_t SearchSpecial<true, Scoring::Full>(int16_t, Move&);
template int16_t SearchSpecial<false, Scoring::Full>(int16_t, Move&);
template int16_t SearchSpecial<true, Scoring::MaterialOnly>(int16_t, Move&);
template int16_t SearchSpecial<false, Scoring::MaterialOnly>(int16_t, Move&);
template int16_t Search<true, Scoring::WithoutKeys>(int16_t, Move&);
template int16_t Search<false, Scoring::WithoutKeys>(int16_t, Move&);
template int16_t SearchSpecial<true, Scoring::WithoutKeys>(int16_t, Move&);
template int16_t SearchSpecial<false, Scoring::WithoutKeys>(int16_t, Move&);

}  // namespace engine

int16_t SearchNode(bool White, int16_t Depth, Move& Best) {
  return White ? engine::Search<true, engine::Scoring::Full>(Depth, Best)
               : engine::Search<false, engine::Scoring::Full>(Depth, Best);
}
