#pragma once

#include <cstdint>

#include "display/board_drawing.h"
#include "game/menu.h"
#include "model/board.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"

inline thread_local int Probe = 0;
inline bool Helping(const SearchThread& thread) {
  return thread.Helper;
}
