#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "board_setup.h"

namespace position {

// The move a text names; a text that names none fails the test.
inline Move MoveOf(std::string_view text) {
  Move move;
  EXPECT_TRUE(text.size() >= 4 && TextToMove(text.data(), move)) << text;
  return move;
}

}  // namespace position
