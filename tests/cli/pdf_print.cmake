# Included by the PDF checks: prints a report into a PDF file and reads its
# text back with pdftotext into `text` (each page's text ends with a form
# feed). Arguments: PROGRAM, PDFTOTEXT, ARGS ("|"-separated), PDF.
string(REPLACE "|" ";" args "${ARGS}")
file(REMOVE "${PDF}")
execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "print failed (${rc}):\n${out}${err}")
endif()
execute_process(COMMAND "${PDFTOTEXT}" -layout "${PDF}" - RESULT_VARIABLE rc OUTPUT_VARIABLE text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pdftotext failed on ${PDF}")
endif()
