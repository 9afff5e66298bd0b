# Installs the build into fresh prefixes and checks that a desktop finds the program there:
# the executables, a desktop entry naming the game and its icon, a 128 x 128 PNG; that an icon
# cache the prefix had names the icon afterwards, and that none is made where there was none.

# install_into(PREFIX): cmake --install of the build into PREFIX.
function(install_into prefix)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
  endif()
endfunction()

set(theme share/icons/hicolor)
set(icon ${theme}/128x128/apps/varn3.png)

set(prefix "${PREFIX}/fresh")
file(REMOVE_RECURSE "${prefix}")
install_into("${prefix}")
set(entry "${prefix}/share/applications/varn3.desktop")
foreach(file "${prefix}/bin/varn3" "${prefix}/bin/varn3-uci" "${entry}" "${prefix}/${icon}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${entry}" lines)
foreach(wanted "[Desktop Entry]" "Type=Application" "Name=VARN 3" "Exec=${prefix}/bin/varn3"
               "Icon=varn3")
  list(FIND lines "${wanted}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${wanted}")
  endif()
endforeach()
# The PNG signature, then the IHDR chunk with width and height.
file(READ "${prefix}/${icon}" header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000008000000080")
  message(FATAL_ERROR "the icon is no 128 x 128 PNG: ${header}")
endif()
if(EXISTS "${prefix}/${theme}/icon-theme.cache")
  message(FATAL_ERROR "the installation made an icon cache where there was none")
endif()

# A user's theme with a cache of another application's icon, made before the installation.
set(prefix "${PREFIX}/cached")
file(REMOVE_RECURSE "${prefix}")
file(COPY "${PREFIX}/fresh/${icon}" DESTINATION "${prefix}/${theme}/48x48/apps")
file(RENAME "${prefix}/${theme}/48x48/apps/varn3.png" "${prefix}/${theme}/48x48/apps/other.png")
execute_process(COMMAND gtk-update-icon-cache --force --quiet --ignore-theme-index
                        "${prefix}/${theme}" COMMAND_ERROR_IS_FATAL ANY)
install_into("${prefix}")
file(STRINGS "${prefix}/${theme}/icon-theme.cache" names REGEX "varn3")
if(NOT names)
  message(FATAL_ERROR "the icon cache of ${prefix}/${theme} does not name varn3")
endif()
message(STATUS "installed and found")
