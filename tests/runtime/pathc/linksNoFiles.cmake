# cmake -DPATHC=<pathc> -DNM=<nm> -DREADELF=<readelf> -P linksNoFiles.cmake
#
# pathc prints to standard output and touches no file of the user's: its
# program holds nothing of the file module, of the site run or of the
# output engine's file, and needs no libcrypto.
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND ${NM} -C ${PATHC} OUTPUT_VARIABLE symbols RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${NM} can't list ${PATHC}")
endif()
string(REGEX MATCHALL "[^\n]*(userFiles::|siteRun::|WovOutFile)[^\n]*" found "${symbols}")
execute_process(COMMAND ${READELF} -d ${PATHC} OUTPUT_VARIABLE dynamic RESULT_VARIABLE read)
if(NOT read EQUAL 0)
  message(FATAL_ERROR "${READELF} can't read ${PATHC}")
endif()
string(REGEX MATCHALL "[^\n]*NEEDED[^\n]*libcrypto[^\n]*" needed "${dynamic}")
list(APPEND found ${needed})
if(found)
  list(LENGTH found count)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "pathc holds ${count} thing(s) of the user's files:\n  ${text}")
endif()
