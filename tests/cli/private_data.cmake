# Under umask 000, the command line provisions a new data folder and writes
# into it (the print list, the settings of a print) as the program does: every
# folder 700, every file 600.
#   -DPROGRAM=tallyrix6-cli -DYEAR=FILE.exv -DDATA=FOLDER -DPDF=OUT.pdf
file(REMOVE_RECURSE ${DATA})
execute_process(
  COMMAND sh -c "umask 000 && TALLYRIX6_DATA_DIR='${DATA}' '${PROGRAM}' --today 2016/05/01 print '${YEAR}' --report 2 --month 4 --pdf '${PDF}'"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "print failed (${status}): ${out}${err}")
endif()
execute_process(COMMAND find ${DATA} ( -type d -not -perm 700 ) -o ( -type f -not -perm 600 )
  OUTPUT_VARIABLE open RESULT_VARIABLE found)
if(NOT found EQUAL 0 OR NOT open STREQUAL "")
  message(FATAL_ERROR "open to others in the data folder:\n${open}")
endif()
execute_process(COMMAND find ${DATA} -type f OUTPUT_VARIABLE files)
string(REGEX MATCHALL "\n" lines "${files}")
list(LENGTH lines count)
if(count LESS 100)
  message(FATAL_ERROR "the data folder holds only ${count} files:\n${files}")
endif()
