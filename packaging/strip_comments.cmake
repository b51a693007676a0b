# Run by cpack once the files are staged (CPACK_PRE_BUILD_SCRIPTS): strip
# leaves the compiler's notes in the programs (.comment, .note), which
# Debian's own packaging tools take out as well.
file(GLOB programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_ZELVA_STRIP}" --remove-section=.comment --remove-section=.note
                          "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
