# The include check on a small tree with wrong includes of every kind among right ones, and with
# thread state where it may and may not be: it must fail and name exactly the wrong ones.
set(expected
  "book/lines.cpp includes display/figures.h"
  "book/lines.cpp includes engine/search.h"
  "book/lines.cpp includes game/program.h"
  "display/squares.cpp includes SDL2/SDL.h"
  "display/squares.cpp includes book/book.h"
  "display/squares.cpp includes engine/root_search.h"
  "display/squares.cpp includes game/clock.h"
  "engine/steps.h includes display/board_drawing.h"
  "engine/steps.h includes game/menu.h"
  "engine/steps.h includes platform/graphics/graphics.h"
  "game/turn.cpp asks its thread with Helper"
  "game/turn.cpp asks its thread with this_thread::get_id"
  "game/turn.cpp includes board_view.h"
  "model/pieces.h declares thread_local"
  "model/pieces.h includes engine/search.h"
  "platform/backends/window/screen.cpp includes X11/Xlib.h"
  "platform/backends/window/screen.cpp includes platform/backends/browser/browser_keys.h"
  "platform/backends/window/screen.cpp includes windows.h"
  "platform/keys.h includes SDL.h"
  "platform/keys.h includes model/board.h"
  "platform/services.cpp includes platform/backends/system_services.h"
  "platform/windows_ticks.cpp includes windows.h"
  "uci/session.cpp asks its thread with OnHelperThread"
  "uci/session.cpp includes game/computer_turn.h"
  "uci/session.cpp includes platform/backends/headless/headless_backend.h")

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_LIST_DIR}/wrong_way_includes
          -P ${CMAKE_CURRENT_LIST_DIR}/include_direction.cmake
  RESULT_VARIABLE result ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The include check passed a tree with wrong includes")
endif()
string(REGEX MATCHALL "[^ \n]+ (includes [^ \n]+|declares thread_local|asks its thread with [^ \n]+)"
       reported "${output}")
list(SORT reported)
if(NOT reported STREQUAL expected)
  string(REPLACE ";" "\n  " reported "${reported}")
  message(FATAL_ERROR "The include check reported:\n  ${reported}")
endif()
