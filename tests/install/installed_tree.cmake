# Installs the build in BUILD_DIR into SCRATCH/a, moves that prefix to SCRATCH/b
# — so nothing can lean on a path of the first place — and runs the installed
# programs from there on a copy of YEAR, each with a data folder that does not
# exist yet: the install folder share/tallyrix6 beside bin/ is found and the
# data folder is filled from it. METAINFO_NAME is the AppStream file's name.
cmake_policy(VERSION 3.25)

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

# Runs the "|"-separated ARGS; fails unless the status is 0. Output in OUT_VAR.
function(run out_var args)
  string(REPLACE "|" ";" command "${args}")
  execute_process(COMMAND ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err
    RESULT_VARIABLE status TIMEOUT 120)
  if(NOT status EQUAL 0)
    fail("${command}\nended with ${status}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_files folder)
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${folder}/${path})
      fail("${folder}/${path} is missing")
    endif()
  endforeach()
endfunction()

# Every file of the installed style folder was copied into DATA's.
function(expect_provisioned data)
  expect_files(${data} cldata/kamoku1.dat cldata/kamoku2.dat config)
  file(GLOB shipped RELATIVE ${prefix}/share/tallyrix6/style ${prefix}/share/tallyrix6/style/*)
  file(GLOB copied RELATIVE ${data}/style ${data}/style/*)
  list(LENGTH shipped count)
  if(count EQUAL 0)
    fail("${prefix}/share/tallyrix6/style holds no styles")
  endif()
  foreach(style IN LISTS shipped)
    if(NOT style IN_LIST copied)
      fail("the data folder ${data} lacks the style ${style}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/years)
run(installed "${CMAKE_COMMAND}|--install|${BUILD_DIR}|--prefix|${SCRATCH}/a")
file(RENAME ${SCRATCH}/a ${SCRATCH}/b)
set(prefix ${SCRATCH}/b)

expect_files(${prefix}
  bin/tallyrix6 bin/tallyrix6-cli
  share/tallyrix6/cldata/kamoku1.dat share/tallyrix6/style share/tallyrix6/config
  share/tallyrix6/images share/tallyrix6/help share/tallyrix6/dialog.ico
  share/applications/tallyrix6.desktop share/mime/packages/tallyrix6.xml
  share/icons/hicolor/scalable/apps/tallyrix6.svg
  share/icons/hicolor/16x16/apps/tallyrix6.png share/icons/hicolor/256x256/apps/tallyrix6.png
  share/metainfo/${METAINFO_NAME}
  share/doc/tallyrix6/copyright share/doc/tallyrix6/changelog.gz
  share/man/man1/tallyrix6.1.gz share/man/man1/tallyrix6-cli.1.gz)

# The desktop entry starts an installed program, with an installed icon, for
# file types the MIME package defines.
file(READ ${prefix}/share/applications/tallyrix6.desktop entry)
file(READ ${prefix}/share/mime/packages/tallyrix6.xml mime)
if(NOT entry MATCHES "\nExec=([^ \n]+)")
  fail("the desktop entry has no Exec line")
endif()
expect_files(${prefix} bin/${CMAKE_MATCH_1})
if(NOT entry MATCHES "\nIcon=([^\n]+)")
  fail("the desktop entry has no Icon line")
endif()
expect_files(${prefix} share/icons/hicolor/48x48/apps/${CMAKE_MATCH_1}.png)
if(NOT entry MATCHES "\nMimeType=([^\n]+)")
  fail("the desktop entry opens no file type")
endif()
string(REGEX MATCHALL "[^;]+" types "${CMAKE_MATCH_1}")
foreach(type IN LISTS types)
  string(FIND "${mime}" "<mime-type type=\"${type}\"" at)
  if(at EQUAL -1)
    fail("the desktop entry opens ${type}, which tallyrix6.xml does not define")
  endif()
endforeach()

# The command line reads a year...
file(COPY ${YEAR} DESTINATION ${SCRATCH}/years)
get_filename_component(year_name ${YEAR} NAME)
set(year ${SCRATCH}/years/${year_name})
run(checked "${prefix}/bin/tallyrix6-cli|check|${year}")
run(version "${prefix}/bin/tallyrix6-cli|--version")
if(NOT version MATCHES "^tallyrix6-cli ${PROJECT_VERSION}\n")
  fail("the installed tallyrix6-cli --version says: ${version}")
endif()

# ...and prints it with the installed styles, copied into its new data folder.
set(ENV{TALLYRIX6_DATA_DIR} ${SCRATCH}/data-cli)
set(pdf ${SCRATCH}/april.pdf)
run(printed "${prefix}/bin/tallyrix6-cli|--today|2016/05/01|print|${year}|--report|2|--month|4|--pdf|${pdf}")
expect_provisioned(${SCRATCH}/data-cli)
if(NOT EXISTS ${pdf})
  fail("print wrote no ${pdf}:\n${printed}")
endif()
file(READ ${pdf} head LIMIT 5 HEX)
if(NOT head STREQUAL "255044462d")  # %PDF-
  fail("${pdf} is not a PDF file")
endif()

# The program shows the year on a screen of its own and quits.
set(ENV{TALLYRIX6_DATA_DIR} ${SCRATCH}/data-gui)
set(ENV{QT_QPA_PLATFORM} offscreen)
# A runtime folder of its own, private as Qt wants it.
file(MAKE_DIRECTORY ${SCRATCH}/runtime)
file(CHMOD ${SCRATCH}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{XDG_RUNTIME_DIR} ${SCRATCH}/runtime)
set(ENV{TALLYRIX6_REPORT_SHOWN} 1)
run(shown "${prefix}/bin/tallyrix6|${year}")
if(NOT shown MATCHES "shown after [0-9]+ ms")
  fail("the installed tallyrix6 did not report the year shown:\n${shown}")
endif()
expect_provisioned(${SCRATCH}/data-gui)

file(REMOVE_RECURSE ${SCRATCH})
