# cmake -DSOURCE_DIR=<top> [-DSTAMP=<file>] -P cmake/checkFloors.cmake
#
# The floors of the editor (README.md, "Layers"): a file may include headers
# of its own folder and of the floors below it, never of a floor above nor of
# another folder on its own floor. Every #include "..." of the C++ sources of
# the floors is checked; the first few wrong ones are listed and the script
# fails, which fails the build (the build runs it whenever a source changes)
# and the floors test. The programs' folders (tests/, bench/) use any floor.
# A header is named by its path from the top of the tree (or by its bare name
# in the including file's own folder), never by a path with "..", which
# would hide the folder it comes from.
#
# One row per folder: folder, floor. A file belongs to the longest folder
# that holds it.
set(WM_FLOORS
  runtime      0
  tcl          1
  canvas       2
  patterns     2
  model        3
  codegen      4
  views        4
  commands     5
  app          6
)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "checkFloors: give -DSOURCE_DIR=<the source tree>")
endif()

# The folders in the table's order (roots) and the floor of each
# (floorOf_<folder>).
include(${CMAKE_CURRENT_LIST_DIR}/pairs.cmake)
wm_pairs(roots floorOf_ ${WM_FLOORS})

# The folder and floor of a path relative to the source tree; "" and -1
# when no row holds it.
function(wm_floor_of path folderVar floorVar)
  set(best "")
  set(bestFloor -1)
  foreach(folder ${roots})
    string(LENGTH "${folder}" len)
    string(LENGTH "${best}" bestLen)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0 AND len GREATER bestLen)
      set(best "${folder}")
      set(bestFloor ${floorOf_${folder}})
    endif()
  endforeach()
  set(${folderVar} "${best}" PARENT_SCOPE)
  set(${floorVar} ${bestFloor} PARENT_SCOPE)
endfunction()

set(wrong)
set(count 0)
set(dotted)
set(dottedCount 0)
foreach(root ${roots})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${root}/*.cpp ${SOURCE_DIR}/${root}/*.c ${SOURCE_DIR}/${root}/*.h
       ${SOURCE_DIR}/${root}/*.inc ${SOURCE_DIR}/${root}/*.def)
  foreach(file ${files})
    wm_floor_of("${file}" ownFolder ownFloor)
    if(NOT ownFolder STREQUAL root)
      continue()  # a deeper row's file, checked under that row
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      if(header MATCHES "(^|/)\\.\\.(/|$)")
        math(EXPR dottedCount "${dottedCount} + 1")
        if(dottedCount LESS_EQUAL 20)
          list(APPEND dotted "  ${file} includes ${header}")
        endif()
        continue()
      endif()
      wm_floor_of("${header}" folder floor)
      if(floor LESS 0 OR folder STREQUAL ownFolder)
        continue()
      endif()
      if(NOT floor LESS ownFloor)
        math(EXPR count "${count} + 1")
        if(count LESS_EQUAL 20)
          list(APPEND wrong "  ${file} (${ownFolder}, floor ${ownFloor}) includes ${header} (${folder}, floor ${floor})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(dottedCount GREATER 0)
  list(JOIN dotted "\n" text)
  message(SEND_ERROR "${dottedCount} include(s) by a path with \"..\" (name the header from the top of the tree):\n${text}")
endif()
if(count GREATER 0)
  list(JOIN wrong "\n" text)
  message(FATAL_ERROR "${count} include(s) from a floor into one above it or beside it:\n${text}\n"
                      "(the floors: cmake/checkFloors.cmake and README.md, \"Layers\")")
endif()
if(dottedCount GREATER 0)
  message(FATAL_ERROR "(the floors: cmake/checkFloors.cmake and README.md, \"Layers\")")
endif()
if(STAMP)
  file(WRITE ${STAMP} "floors hold\n")
endif()
