#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/graphics/graphics.h"

// The screen started on the backend in use: the EGA/VGA driver registered, then the graphics
// mode set. Its failures are fatal, so call it under ASSERT_NO_FATAL_FAILURE.
inline void StartScreen() {
  int16_t driver = 0;
  int16_t mode = 0;
  ASSERT_GE(RegisterBGIdriver(EgaVgaDriver), 0);
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), GrOk) << GraphErrorMsg(GraphResult());
}
