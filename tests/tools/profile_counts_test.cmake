# cmake -DPROFILE_DIR=... -DBUILD_DIR=... -DOBJECT_SUFFIX=.o -P profile_counts_test.cmake: in a
# profile-guided build, each object the profile run counted has its counts beside the object of
# the same name in the build, where the compiler looks for them, and that object was compiled
# after them; of counts it does not find the compiler says nothing.
file(GLOB_RECURSE counted RELATIVE "${PROFILE_DIR}" "${PROFILE_DIR}/*.gcda")
if(NOT counted)
  message(FATAL_ERROR "The profile run counted nothing in ${PROFILE_DIR}")
endif()
set(wrong "")
foreach(counts IN LISTS counted)
  string(REGEX REPLACE "\\.gcda$" "${OBJECT_SUFFIX}" object "${BUILD_DIR}/${counts}")
  if(NOT EXISTS "${BUILD_DIR}/${counts}")
    string(APPEND wrong "\n  ${counts}: not in the build")
  elseif(NOT EXISTS "${object}")
    string(APPEND wrong "\n  ${counts}: no object of its name in the build")
  elseif(NOT "${object}" IS_NEWER_THAN "${BUILD_DIR}/${counts}")
    string(APPEND wrong "\n  ${counts}: the object was compiled before them")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "Counts the build did not use:${wrong}")
endif()
