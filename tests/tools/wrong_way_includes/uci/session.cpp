#include "book/book.h"
#include "engine/search.h"
#include "game/computer_turn.h"
#include "model/move.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/console.h"
#include "uci/words.h"

bool Quiet() {
  return OnHelperThread();
}
