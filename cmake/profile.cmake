# Profile-guided release builds. A release build (GCC, no sanitizer) first builds varn3-uci
# instrumented in profile/ below itself, runs it on the engine's own bench and a few fixed
# searches (profile_input.txt), and copies each object's counts beside the object of the same
# name in the build; its own objects are then compiled with them. What the run never reaches is
# compiled as without a profile. -DVARN_PGO=OFF gives the plain build.
option(VARN_PGO "Optimise a release build with a profile of the engine's bench" ON)
# The instrumented build in profile/, which the build configures itself.
option(VARN_PROFILE_GENERATE "Build varn3-uci alone, instrumented for the profile" OFF)
mark_as_advanced(VARN_PROFILE_GENERATE)

set(VARN_PROFILED OFF)
if(VARN_PROFILE_GENERATE)
  add_compile_options(-fprofile-generate)
  add_link_options(-fprofile-generate)
  if(WIN32)
    # Runs without the compiler's DLLs, as the Windows programs do.
    add_link_options(-static)
  endif()
elseif(VARN_PGO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
       AND NOT VARN_SANITIZE AND NOT VARN_THREAD_SANITIZE)
  if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The profile run of a cross build needs CMAKE_CROSSCOMPILING_EMULATOR "
                        "(wine64 for Windows); -DVARN_PGO=OFF builds without a profile")
  endif()
  set(VARN_PROFILED ON)
  set(VARN_PROFILE_DIR ${CMAKE_BINARY_DIR}/profile)
  set(instrumented ${VARN_PROFILE_DIR}/src/uci/varn3-uci${CMAKE_EXECUTABLE_SUFFIX})
  # The same compiler and flags, so that the counts fit the objects built here.
  set(forwarded CMAKE_TOOLCHAIN_FILE CMAKE_CXX_COMPILER SDL2_DIR CMAKE_CXX_FLAGS
                CMAKE_EXE_LINKER_FLAGS)
  set(arguments -DCMAKE_BUILD_TYPE=Release -DVARN_PROFILE_GENERATE=ON -DVARN_TESTS=OFF
                -DVARN_BENCH=OFF)
  foreach(variable IN LISTS forwarded)
    if(DEFINED ${variable})
      list(APPEND arguments "-D${variable}=${${variable}}")
    endif()
  endforeach()
  # The engine alone, through the make that runs this build where it is one, for its jobs.
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(build_command "$(MAKE)" varn3-uci)
  else()
    set(build_command ${CMAKE_COMMAND} --build ${VARN_PROFILE_DIR} --target varn3-uci)
  endif()
  include(ExternalProject)
  ExternalProject_Add(varn_instrumented
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${VARN_PROFILE_DIR}
    CMAKE_ARGS ${arguments}
    BUILD_COMMAND ${build_command}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${instrumented}
    INSTALL_COMMAND ""
    STAMP_DIR ${CMAKE_BINARY_DIR}/profile-stamps
    TMP_DIR ${CMAKE_BINARY_DIR}/profile-stamps)
  string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  set(counted ${VARN_PROFILE_DIR}/counted)
  add_custom_command(OUTPUT ${counted}
    COMMAND ${CMAKE_COMMAND} -DPROFILE_DIR=${VARN_PROFILE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}
            -DENGINE=${instrumented} "-DEMULATOR=${emulator}"
            -DINPUT=${CMAKE_CURRENT_LIST_DIR}/profile_input.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/profile_run.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${counted}
    DEPENDS varn_instrumented ${instrumented} ${CMAKE_CURRENT_LIST_DIR}/profile_input.txt
            ${CMAKE_CURRENT_LIST_DIR}/profile_run.cmake
    COMMENT "Running the instrumented engine for the profile"
    VERBATIM)
  add_custom_target(varn_profile DEPENDS ${counted})
  # The engine reads its input on a thread of its own, so a counter may miss an update now
  # and then: the compiler smooths such counts out instead of refusing them.
  add_compile_options(-fprofile-use -fprofile-partial-training -fprofile-correction
                      -Wno-missing-profile)
endif()

# varn_use_profile(TARGET...): the targets whose objects the profile counts, compiled after it
# and again after each new run.
function(varn_use_profile)
  if(NOT VARN_PROFILED)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    add_dependencies(${target} varn_profile)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    list(TRANSFORM sources PREPEND ${source_dir}/ REGEX "^[^/]")
    set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS
                 ${counted})
  endforeach()
endfunction()
