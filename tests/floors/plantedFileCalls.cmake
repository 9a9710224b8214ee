# cmake -DSOURCE_DIR=<top> -DCXX=<compiler> -DNM=<nm> -DPLANT=<fixture> -DWORK=<folder>
#       -P plantedFileCalls.cmake
#
# Runs the check of the files that reach files only through the file module
# (cmake/checkFileCalls.cmake) on a copy of the site run with the fixture's
# code planted at its end. Its output is this script's, for the test to
# match.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SOURCE_DIR}/runtime/siteRun.cpp text)
file(READ ${PLANT} planted)
file(WRITE ${WORK}/siteRun.cpp "${text}\n${planted}")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DCXX=${CXX} -DNM=${NM}
                        -DWORK=${WORK}/objects -DFILE=${WORK}/siteRun.cpp
                        -DAS=runtime/siteRun.cpp -P ${SOURCE_DIR}/cmake/checkFileCalls.cmake
                RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${WORK})
if(NOT failed)
  message(FATAL_ERROR "the check took the planted call")
endif()
