#pragma once

#include <engine/search.h>

#include "model/board.h"

// Not thread_local: every thread's search state is the engine's.
inline thread_local int Scratch = 0;
