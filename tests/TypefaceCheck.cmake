# Configuring must stop on a typeface the artwork names that fontconfig does not have, naming it
# and the Debian package that has it; a machine that has them all goes on.
#   cmake -DRESOURCES=cmake/Resources.cmake -DWORK=DIR -P tests/TypefaceCheck.cmake
cmake_minimum_required(VERSION 3.25)
include(${RESOURCES})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/a.svg "<svg><text font-family=\"Linux Biolinum O\">A</text></svg>\n")
# A machine without it: fontconfig offers DejaVu Sans for every family.
file(WRITE ${WORK}/fc-match "#!/bin/sh\nprintf 'DejaVu Sans'\n")
file(CHMOD ${WORK}/fc-match PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${WORK}/check.cmake "cmake_minimum_required(VERSION 3.25)
include(${RESOURCES})
set(FC_MATCH ${WORK}/fc-match)
velquara_check_typefaces(${WORK}/a.svg)
")
execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/check.cmake RESULT_VARIABLE status
                ERROR_VARIABLE said)
if(status EQUAL 0)
  message(FATAL_ERROR "a missing typeface went unnoticed")
endif()
string(REGEX REPLACE "[ \n]+" " " said "${said}")
if(NOT said MATCHES "\"Linux Biolinum O\" \\(Debian package fonts-linuxlibertine\\): fontconfig offers \"DejaVu Sans\"")
  message(FATAL_ERROR "the message does not name the typeface and its package: ${said}")
endif()
# This machine has it (the build itself needs it): the check passes.
velquara_check_typefaces(${WORK}/a.svg)
