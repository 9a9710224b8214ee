# wm_floor_links(<library> ...)
#
# The link half of the floors (MAINTAINING.md, "Layers"). Each floor is a static
# archive (the code generator and each view one of their own,
# cmake/Processors.cmake), and every program links all of them, so a call
# from a floor into one above it, or from one processor into another, would
# resolve by the order of the archives on the link line.
# Here each library is linked again, alone, as a shared object that takes
# the whole archive and nothing but what the library itself links (the
# floors below it), with -Wl,-z,defs: a call upwards is an undefined symbol
# and fails the build. The shared objects are built with everything else and
# used by nothing.
#
# The test floors_link_upward builds a fixture the same way: a bottom-floor
# archive with a call into the model, which must fail to link.
function(wm_floor_alone name library)
  set(empty ${CMAKE_BINARY_DIR}/floorsAlone/empty.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "// A shared object made of one floor's archive alone.\n")
  endif()
  add_library(${name} SHARED ${empty})
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  target_link_options(${name} PRIVATE -Wl,-z,defs)
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/floorsAlone)
endfunction()

function(wm_floor_links)
  foreach(library ${ARGN})
    wm_floor_alone(${library}_alone ${library})
  endforeach()
endfunction()
