# Whether PROGRAM links the search shared among threads (its helper threads and task tables):
# fails unless the symbol that sets the thread count is there exactly when LINKED is ON.
execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
string(FIND "${symbols}" "SetSearchThreads(short)" found)
if(LINKED AND found EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} links no shared search")
elseif(NOT LINKED AND NOT found EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} links the shared search and its task tables")
endif()
