#include <sys/types.h>
#include <string>

#include "board_view.h"
#include "book/book.h"
#include "display/board_drawing.h"
#include "engine/root_search.h"
#include "game/menu.h"
#include "model/board.h"
#include "platform/graphics/graphics.h"

bool OnOwnThread(std::thread::id own) {
  return std::this_thread::get_id() == own && !MainThread.Helper;
}
