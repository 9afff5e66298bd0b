#include "engine/search.h"

#include "engine/evaluate_move.h"
#include "engine/generators.h"
#include "engine/node.h"

namespace engine {

// The special nodes are compiled apart, so that the other nodes' code stays small.
template <bool White, Scoring S>
[[gnu::noinline]] int16_t SearchSpecial(SearchThread& thread, int16_t depth, Move& best) {
  Node<White, S, true> node(thread, depth, best);
  return node.Run();
}

// The last ply's nodes are compiled apart too: their children never search, so with the Depth
// known their code holds no recursive call, and keeps its values in registers.
template <bool White, Scoring S>
[[gnu::noinline]] int16_t SearchLastPly(SearchThread& thread, Move& best) {
  Node<White, S, false> node(thread, 50, best);
  return node.Run();
}

template <bool White, Scoring S>
int16_t Search(SearchThread& thread, int16_t depth, Move& best) {
  if (depth == RootDepth || ListBuilding) return SearchSpecial<White, S>(thread, depth, best);
  if (depth == 50) return SearchLastPly<White, S>(thread, best);
  Node<White, S, false> node(thread, depth, best);
  return node.Run();
}

template int16_t Search<true, Scoring::Full>(SearchThread&, int16_t, Move&);
template int16_t Search<false, Scoring::Full>(SearchThread&, int16_t, Move&);
template int16_t Search<true, Scoring::MaterialOnly>(SearchThread&, int16_t, Move&);
template int16_t Search<false, Scoring::MaterialOnly>(SearchThread&, int16_t, Move&);
template int16_t SearchSpecial<true, Scoring::Full>(SearchThread&, int16_t, Move&);
template int16_t SearchSpecial<false, Scoring::Full>(SearchThread&, int16_t, Move&);
template int16_t SearchSpecial<true, Scoring::MaterialOnly>(SearchThread&, int16_t, Move&);
template int16_t SearchSpecial<false, Scoring::MaterialOnly>(SearchThread&, int16_t, Move&);
template int16_t Search<true, Scoring::WithoutKeys>(SearchThread&, int16_t, Move&);
template int16_t Search<false, Scoring::WithoutKeys>(SearchThread&, int16_t, Move&);
template int16_t SearchSpecial<true, Scoring::WithoutKeys>(SearchThread&, int16_t, Move&);
template int16_t SearchSpecial<false, Scoring::WithoutKeys>(SearchThread&, int16_t, Move&);
template int16_t Search<true, Scoring::WithLine>(SearchThread&, int16_t, Move&);
template int16_t Search<false, Scoring::WithLine>(SearchThread&, int16_t, Move&);
template int16_t SearchSpecial<true, Scoring::WithLine>(SearchThread&, int16_t, Move&);
template int16_t SearchSpecial<false, Scoring::WithLine>(SearchThread&, int16_t, Move&);

}  // namespace engine

int16_t SearchNode(bool White, int16_t Depth, Move& Best) {
  MainThread.Board = Board;
  using engine::Scoring;
  if (CollectLines)
    return White ? engine::Search<true, Scoring::WithLine>(MainThread, Depth, Best)
                 : engine::Search<false, Scoring::WithLine>(MainThread, Depth, Best);
  return White ? engine::Search<true, Scoring::Full>(MainThread, Depth, Best)
               : engine::Search<false, Scoring::Full>(MainThread, Depth, Best);
}
