# cmake -DSOURCE_DIR=<top> -DROW=<library>:<folder> -DAFTER=<library> -P plantedLibraries.cmake
#
# Plants the row in the floors' libraries of cmake/floorMap.cmake after the
# row of the library AFTER names and reads the list as the build does: its
# output is the read's, for the test to match (the list itself when it is
# taken).
cmake_minimum_required(VERSION 3.16)
include(${SOURCE_DIR}/cmake/floorMap.cmake)
list(FIND WM_FLOOR_LIBRARIES ${AFTER} at)
if(at LESS 0)
  message(FATAL_ERROR "no row of ${AFTER}")
endif()
math(EXPR at "${at} + 2")
string(REPLACE ":" ";" row "${ROW}")
list(INSERT WM_FLOOR_LIBRARIES ${at} ${row})
set_property(GLOBAL PROPERTY WM_PROCESSOR_LIBRARIES wm_p1 wm_p2)
wm_floor_libraries(libraries)
message(STATUS "libraries: ${libraries}")
