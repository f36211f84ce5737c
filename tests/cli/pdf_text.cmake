# Prints a report into a PDF file and reads its text back with pdftotext: the
# fonts go into the file with their text maps, so every text of the page can
# be found and copied. Arguments: PROGRAM, PDFTOTEXT, ARGS ("|"-separated),
# PDF, EXPECTED ("|"-separated texts that must all occur), ABSENT (texts that
# must not), and PAGES when the number of pages matters: the text of each page
# ends with a form feed.
include(${CMAKE_CURRENT_LIST_DIR}/pdf_print.cmake)
if(DEFINED PAGES)
  string(ASCII 12 form_feed)
  string(REGEX MATCHALL "${form_feed}" feeds "${text}")
  list(LENGTH feeds pages)
  if(NOT pages EQUAL PAGES)
    message(FATAL_ERROR "${PDF} has ${pages} pages, not ${PAGES}:\n${text}")
  endif()
endif()
string(REPLACE "|" ";" expected "${EXPECTED}")
foreach(piece IN LISTS expected)
  string(FIND "${text}" "${piece}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${piece}' is not in the text of ${PDF}:\n${text}")
  endif()
endforeach()
string(REPLACE "|" ";" absent "${ABSENT}")
foreach(piece IN LISTS absent)
  string(FIND "${text}" "${piece}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "'${piece}' is in the text of ${PDF}:\n${text}")
  endif()
endforeach()
