#pragma once

#include <SDL.h>

#include "model/board.h"
#include "platform/graphics/graphics.h"
