#include <SDL2/SDL.h>

#include "book/book.h"
#include "engine/root_search.h"
#include "game/clock.h"
#include "model/board.h"
#include "platform/graphics/graphics.h"
