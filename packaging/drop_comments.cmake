# Run by cpack on the staged files: drops the compiler's .comment section from the programs, as
# Debian's own packaging does when it strips them.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_VARN_PROGRAM_DIR}/*")
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_VARN_OBJCOPY} --remove-section=.comment ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
