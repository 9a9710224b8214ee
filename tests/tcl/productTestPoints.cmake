# cmake -DPRODUCT=<object> -DTESTS=<archive> -P productTestPoints.cmake
#
# The file commands as a build without WM_TEST_POINTS compiles them
# (PRODUCT, tcl/fileCommands.cpp's object) hold neither test point: no name
# of their commands and no call of the module's points (the save's stop, the
# walk's hook), while the commands of the tests' build (TESTS, the archive
# of tcl/) hold both, and the product's the other commands.
cmake_minimum_required(VERSION 3.16)
function(holds file text answer)
  file(STRINGS ${file} found REGEX "${text}" LIMIT_COUNT 1)
  if(found)
    set(${answer} 1 PARENT_SCOPE)
  else()
    set(${answer} 0 PARENT_SCOPE)
  endif()
endfunction()
set(faults)
foreach(text ::wm::file::stopSaveAt ::wm::file::insidePoint stopSavesAt insidePoint)
  holds(${PRODUCT} ${text} product)
  holds(${TESTS} ${text} tests)
  if(product)
    list(APPEND faults "the product's file commands hold ${text}")
  endif()
  if(NOT tests)
    list(APPEND faults "the tests' file commands lack ${text}")
  endif()
endforeach()
holds(${PRODUCT} ::wm::file::digest product)
if(NOT product)
  list(APPEND faults "the product's file commands lack ::wm::file::digest (no object read?)")
endif()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the product's file commands hold no test point; the tests' hold both")
