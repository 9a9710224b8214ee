# cmake -DSOURCE_DIR=<top> -DTCLSH=<tclsh> -DPLANT=<fixture> -DWORK=<folder> -P plantedScripts.cmake
#
# Runs the scripts' floors check on a copy of the tree's scripts, of cmake/
# and of the metamodel's table, with the files of a fixture tree planted in
# it: the check then sees the whole real map and the planted calls among the
# real ones. Its output is this script's, for the test to match.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/model)
file(COPY ${SOURCE_DIR}/scripts ${SOURCE_DIR}/cmake DESTINATION ${WORK})
file(COPY ${SOURCE_DIR}/model/metamodel.def DESTINATION ${WORK}/model)
# A planted file takes the place of the real one. file(COPY) leaves a file
# whose time equals the source's, as a fresh checkout's often do, so the
# real one goes first.
file(GLOB_RECURSE replaced RELATIVE ${PLANT} ${PLANT}/*)
foreach(file ${replaced})
  file(REMOVE ${WORK}/${file})
endforeach()
file(GLOB planted LIST_DIRECTORIES true ${PLANT}/*)
file(COPY ${planted} DESTINATION ${WORK})
execute_process(COMMAND ${TCLSH} ${WORK}/cmake/checkScriptFloors.tcl ${WORK}
                RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${WORK})
if(NOT failed)
  message(FATAL_ERROR "the scripts' floors check took the planted scripts")
endif()
