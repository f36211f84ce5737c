# Runs a validator (COMMAND, "|"-separated) on FILE; fails when it fails or
# says anything — a warning or a hint is a finding too. A line holding ALLOWED
# (a validator's word of success) is not counted.
cmake_policy(VERSION 3.25)
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} ${FILE}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
string(STRIP "${out}" said)
if(DEFINED ALLOWED AND NOT ALLOWED STREQUAL "")
  string(REGEX REPLACE "[^\n]*${ALLOWED}[^\n]*" "" said "${said}")
  string(STRIP "${said}" said)
endif()
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "${COMMAND} ${FILE} (status ${status}):\n${out}")
endif()
