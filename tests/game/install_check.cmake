# Installs the build into a fresh prefix and checks that a desktop finds the program there:
# the executables, a desktop entry naming the game and its icon, a 128 x 128 PNG.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(entry "${PREFIX}/share/applications/varn3.desktop")
set(icon "${PREFIX}/share/icons/hicolor/128x128/apps/varn3.png")
foreach(file "${PREFIX}/bin/varn3" "${PREFIX}/bin/varn3-uci" "${entry}" "${icon}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${entry}" lines)
foreach(wanted "[Desktop Entry]" "Type=Application" "Name=VARN 3" "Exec=${PREFIX}/bin/varn3"
               "Icon=varn3")
  list(FIND lines "${wanted}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${wanted}")
  endif()
endforeach()
# The PNG signature, then the IHDR chunk with width and height.
file(READ "${icon}" header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000008000000080")
  message(FATAL_ERROR "the icon is no 128 x 128 PNG: ${header}")
endif()
message(STATUS "installed and found")
