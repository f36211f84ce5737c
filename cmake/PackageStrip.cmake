# Run by cpack on its staging folder before it packs: cpack has stripped the
# programs of their symbols; this also drops the compiler's notes (.comment,
# .note), which a program does not need, as Debian's own packages do.
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_TALLYRIX6_OBJCOPY}
      --remove-section=.comment --remove-section=.note ${program}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not drop the notes of ${program}")
  endif()
endforeach()
