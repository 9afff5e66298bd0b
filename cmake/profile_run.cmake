# cmake -DPROFILE_DIR=... -DBUILD_DIR=... -DENGINE=... -DEMULATOR=... -DINPUT=... -P profile_run.cmake
# The profile run: the instrumented engine reads INPUT (through EMULATOR, its words separated
# by |, when it is a cross build's), from no counts of an earlier run; then each object's counts
# go beside the object of the same name under BUILD_DIR.
file(GLOB_RECURSE old "${PROFILE_DIR}/*.gcda")
if(old)
  file(REMOVE ${old})
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
# The output goes to a file: a pipe would be held open by a program the emulator leaves behind.
execute_process(COMMAND ${emulator} ${ENGINE} INPUT_FILE ${INPUT}
                OUTPUT_FILE ${PROFILE_DIR}/run.log ERROR_FILE ${PROFILE_DIR}/run.log
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The profile run failed (${result}); its output: ${PROFILE_DIR}/run.log")
endif()
file(GLOB_RECURSE counts RELATIVE "${PROFILE_DIR}" "${PROFILE_DIR}/*.gcda")
if(NOT counts)
  message(FATAL_ERROR "The profile run left no counts in ${PROFILE_DIR}")
endif()
foreach(count IN LISTS counts)
  configure_file(${PROFILE_DIR}/${count} ${BUILD_DIR}/${count} COPYONLY)
endforeach()
