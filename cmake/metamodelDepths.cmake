# Writes the depth of every type of the metamodel table (model/metamodel.def),
# the number of supertypes above it, as WM_DEPTH_<Type> into a header: the
# model classes are declared in rising depth, which the preprocessor can only
# pick by a number it is given. The depths follow from the Supertype column
# (the C preprocessor lists each type with its supertype); the header
# model/metamodelNumbers.h checks them against wm::meta::depthOf.
#   cmake -DCOMPILER=<c++> -DSOURCE_DIR=<tree> -DOUTPUT=<header> -P metamodelDepths.cmake
cmake_policy(VERSION 3.16)
get_filename_component(_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${_dir})
set(_list ${OUTPUT}.in)
file(WRITE ${_list}
  "#define WM_TYPE(Type, Abstract, Roles) Type -\n"
  "#define WM_SUBTYPE(Type, Abstract, Supertype, Roles) Type Supertype\n"
  "#include \"model/metamodel.def\"\n")
execute_process(COMMAND ${COMPILER} -E -P -x c -I${SOURCE_DIR} ${_list}
                OUTPUT_VARIABLE _pairs RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "The metamodel table does not preprocess.")
endif()
string(REGEX REPLACE "[ \t\r\n]+" ";" _pairs "${_pairs}")
list(FILTER _pairs EXCLUDE REGEX "^$")
include(${CMAKE_CURRENT_LIST_DIR}/pairs.cmake)
wm_pairs(_types _super_ ${_pairs})
string(CONCAT _text "// Written by the build (cmake/metamodelDepths.cmake) from model/metamodel.def:\n"
       "// the number of supertypes above each type.\n")
foreach(_type ${_types})
  set(_depth 0)
  set(_at ${_super_${_type}})
  while(NOT _at STREQUAL "-")
    math(EXPR _depth "${_depth} + 1")
    if(_depth GREATER 8 OR NOT DEFINED _super_${_at})
      message(FATAL_ERROR "The supertypes of ${_type} in model/metamodel.def are no chain of its types.")
    endif()
    set(_at ${_super_${_at}})
  endwhile()
  string(APPEND _text "#define WM_DEPTH_${_type} ${_depth}\n")
endforeach()
# Rewritten only when it changes, so that a change of the table elsewhere
# does not rebuild what includes the header.
include(${CMAKE_CURRENT_LIST_DIR}/writeIfChanged.cmake)
wm_write_if_changed(${OUTPUT} "${_text}")
