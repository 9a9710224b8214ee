# cmake -DSOURCE_DIR=<top> -DTCLSH=<tclsh> -DFILE=<file below tests/> -DLINE=<text> -DWORK=<folder>
#       -P plantedHelper.cmake
#
# Runs the helpers' check (helpersOnce.tcl) on a copy of the tree's tests/
# with the line planted at the end of the file (each \n in it a line's
# end): a definition the check must refuse. Its output is this script's, for the test to match.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE_DIR}/tests DESTINATION ${WORK})
if(NOT EXISTS ${WORK}/tests/${FILE})
  message(FATAL_ERROR "no tests/${FILE} to plant in")
endif()
# (A \n of the line ends a line of the text planted.)
string(REPLACE "\\n" "\n" LINE "${LINE}")
file(APPEND ${WORK}/tests/${FILE} "${LINE}\n")
execute_process(COMMAND ${TCLSH} ${WORK}/tests/common/helpersOnce.tcl ${WORK}
                RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${WORK})
if(NOT failed)
  message(FATAL_ERROR "the helpers' check took the line planted in tests/${FILE}")
endif()
