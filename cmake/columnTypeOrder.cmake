# The column types of model/columnTypes.def, last row first, as
# generated/model/columnTypesLastFirst.def, which the table includes for an
# includer that asks for that order (WM_COLUMN_TYPE_LAST_FIRST): the grammars
# number a column type's symbol and rules so, which the preprocessor cannot
# take from the table's rows by itself. Written when the configuration runs
# (again when the table changes), before anything compiles a grammar;
# rewritten only when it changes.
include(${CMAKE_CURRENT_LIST_DIR}/writeIfChanged.cmake)

file(STRINGS ${CMAKE_SOURCE_DIR}/model/columnTypes.def _wm_column_rows
     REGEX "^WM_DB_COLUMN_TYPE\\(")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/model/columnTypes.def)
set(_wm_column_names)
foreach(_row ${_wm_column_rows})
  string(REGEX REPLACE "^WM_DB_COLUMN_TYPE\\(([A-Za-z0-9_]+),.*" "\\1" _name "${_row}")
  list(PREPEND _wm_column_names ${_name})
endforeach()
if(NOT _wm_column_names)
  message(FATAL_ERROR "model/columnTypes.def has no WM_DB_COLUMN_TYPE row")
endif()
string(CONCAT _text
  "/* Written by the configuration (cmake/columnTypeOrder.cmake) from\n"
  " * model/columnTypes.def: the column types, last row first. The table\n"
  " * includes it for an includer that defines WM_COLUMN_TYPE_LAST_FIRST(Type);\n"
  " * NO INCLUDE GUARD DESIRED, the macro is undefined at the end.\n"
  " */\n")
foreach(_name ${_wm_column_names})
  string(APPEND _text "WM_COLUMN_TYPE_LAST_FIRST(${_name})\n")
endforeach()
string(APPEND _text "#undef WM_COLUMN_TYPE_LAST_FIRST\n")
wm_write_if_changed(${CMAKE_BINARY_DIR}/generated/model/columnTypesLastFirst.def "${_text}")
unset(_text)
unset(_row)
unset(_name)
unset(_wm_column_rows)
unset(_wm_column_names)
