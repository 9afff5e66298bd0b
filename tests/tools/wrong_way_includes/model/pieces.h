#pragma once

#include "model/board.h"
