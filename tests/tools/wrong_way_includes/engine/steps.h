#pragma once

#include <cstdint>

#include "display/board_drawing.h"
#include "game/menu.h"
#include "model/board.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
