#pragma once

#include <cstdint>

#include "game/menu.h"
#include "model/board.h"
