# cmake -DSOURCE_DIR=<top> -DPLANT=<fixture> -DWORK=<folder> -P planted.cmake
#
# Runs the floors check on a copy of the tree's folders of the map and of
# cmake/, with the files of a fixture tree planted in it: the check then sees
# the whole real map and the planted includes among the real ones. Its
# output is this script's, for the test to match.
cmake_minimum_required(VERSION 3.16)
include(${SOURCE_DIR}/cmake/floorMap.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
wm_floor_top_folders(tops)
foreach(top cmake ${tops})
  file(COPY ${SOURCE_DIR}/${top} DESTINATION ${WORK})
endforeach()
file(GLOB planted LIST_DIRECTORIES true ${PLANT}/*)
file(COPY ${planted} DESTINATION ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}
                        -P ${WORK}/cmake/checkFloors.cmake
                RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${WORK})
if(NOT failed)
  message(FATAL_ERROR "the floors check took the planted includes")
endif()
