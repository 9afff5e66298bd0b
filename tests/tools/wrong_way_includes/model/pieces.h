#pragma once

#include <engine/search.h>

#include "model/board.h"
