# wm_add_processor(<processor> [SOURCES <file> ...])
#   Adds one processor of model/processors.def to the editor as a library of
#   its own, named after its folder (codegen/: wm_codegen; views/<processor>/:
#   wm_view_<processor>), which links the model and the floors below it and
#   nothing else: the model starts the processor through its hooks, P::hooks
#   (model/processorHooks.inc), which app/ installs (installProcessorHooks),
#   so no processor is named by the model and none by another processor.
#   The library is listed in the global property WM_PROCESSOR_LIBRARIES, for
#   app/ to link every processor and for the link check to link each alone
#   (cmake/checkFloorLinks.cmake).
#   Called once, from the processor's own folder (views/<processor>/,
#   codegen/); relative source paths are taken from that folder. A name that
#   is not in model/processors.def, or a processor added twice, stops the
#   configuration.
#   A view or dialog (a processor of kind view or dialog in
#   model/processors.def; a view of a WM_PAGE_VIEW row there also takes the
#   page views' kit) gets the sources every one of them has alike, made from
#   cmake/processor/*.cpp.in over its tables in views/<processor>/: its frame
#   with the tree dump and the variables, its tree builders, its hooks, and
#   for a folder with a drawn.def the visit procedures of its drawn rules.
#   Every processor's tree-builder rows are written from the class rows of
#   the grammar.def in its folder (model/builderRows.cpp, compiled for the
#   processor) as generated/builders/<processor>.def (model/builderTable.inc);
#   the target wm_builder_rows makes all of them.

include(${CMAKE_CURRENT_LIST_DIR}/writeIfChanged.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/columnTypeOrder.cmake)

file(STRINGS ${CMAKE_SOURCE_DIR}/model/processors.def _wm_processor_rows
     REGEX "^WM_(WINDOW_)?PROCESSOR\\(")
file(STRINGS ${CMAKE_SOURCE_DIR}/model/processors.def _wm_page_view_rows
     REGEX "^WM_PAGE_VIEW\\(")
# The processors' names, each one's kind (WM_PROCESSOR_KIND_<name>: view
# or dialog for a processor the editor opens in a window, empty otherwise),
# and the page views (WM_PROCESSOR_PAGE_VIEW_<name> true for a view of a
# WM_PAGE_VIEW row).
set(WM_PROCESSOR_NAMES)
foreach(_row ${_wm_processor_rows})
  string(REGEX REPLACE "^WM_(WINDOW_)?PROCESSOR\\(([A-Za-z0-9_]+),.*" "\\2" _name "${_row}")
  list(APPEND WM_PROCESSOR_NAMES ${_name})
  set(WM_PROCESSOR_KIND_${_name})
  if(_row MATCHES "^WM_WINDOW_PROCESSOR\\([^,]+,[^,]+,[ ]*([a-z]+)[ ]*,")
    set(WM_PROCESSOR_KIND_${_name} ${CMAKE_MATCH_1})
  endif()
endforeach()
foreach(_row ${_wm_page_view_rows})
  string(REGEX REPLACE "^WM_PAGE_VIEW\\(([A-Za-z0-9_]+)\\).*" "\\1" _name "${_row}")
  if(NOT WM_PROCESSOR_KIND_${_name} STREQUAL "view")
    message(FATAL_ERROR "model/processors.def: WM_PAGE_VIEW(${_name}) names no processor of kind "
                        "view")
  endif()
  set(WM_PROCESSOR_PAGE_VIEW_${_name} TRUE)
endforeach()
unset(_row)
unset(_name)
unset(_wm_processor_rows)
unset(_wm_page_view_rows)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/model/processors.def)

# What the preprocessor cannot take from model/processors.def by itself:
# the processors as one macro, WM_EACH_PROCESSOR(m, d) = m(d, codeGen)
# m(d, dataBaseView) ..., for the builder slots every model class declares
# (model/modelGen.h); and generated/builders/all.def, every processor's
# builder rows in slot order. Rewritten only when they change.
set(_list "// Written by cmake/Processors.cmake from model/processors.def.\n")
string(APPEND _list "#define WM_EACH_PROCESSOR(m, d)")
string(CONCAT _all "// Written by cmake/Processors.cmake from model/processors.def: the builder\n"
       "// rows of every processor, in slot order (model/builderTable.inc).\n")
foreach(_name ${WM_PROCESSOR_NAMES})
  string(APPEND _list " m(d, ${_name})")
  string(APPEND _all "#include \"builders/${_name}.def\"\n")
endforeach()
wm_write_if_changed(${CMAKE_BINARY_DIR}/generated/model/processorList.h "${_list}\n")
wm_write_if_changed(${CMAKE_BINARY_DIR}/generated/builders/all.def "${_all}")
unset(_list)
unset(_all)
unset(_name)
add_custom_target(wm_builder_rows)

function(wm_add_processor name)
  cmake_parse_arguments(P "" "" "SOURCES" ${ARGN})
  if(NOT name IN_LIST WM_PROCESSOR_NAMES)
    message(FATAL_ERROR "wm_add_processor: ${name} is not a processor of model/processors.def "
                        "(${WM_PROCESSOR_NAMES})")
  endif()
  set(kind "${WM_PROCESSOR_KIND_${name}}")
  if(P_UNPARSED_ARGUMENTS OR NOT (P_SOURCES OR kind))
    message(FATAL_ERROR "wm_add_processor(${name}): give the sources as SOURCES <file> ...")
  endif()
  get_property(built GLOBAL PROPERTY WM_BUILT_PROCESSORS)
  if(name IN_LIST built)
    message(FATAL_ERROR "wm_add_processor: ${name} is added twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY WM_BUILT_PROCESSORS ${name})
  set(files)
  foreach(f ${P_SOURCES})
    get_filename_component(abs ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files ${abs})
  endforeach()
  if(kind)
    set(P ${name})
    set(made frame builders hooks)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/drawn.def)
      list(APPEND made drawn)
    endif()
    set(PAGE_RULES)
    if(WM_PROCESSOR_PAGE_VIEW_${name})
      foreach(rules pageDrawnRules componentBoxRules listOutputRules formRowRules)
        string(APPEND PAGE_RULES "#include \"views/common/${rules}.inc\"\n")
      endforeach()
    endif()
    foreach(m ${made})
      configure_file(${CMAKE_SOURCE_DIR}/cmake/processor/${m}.cpp.in
                     ${CMAKE_BINARY_DIR}/processors/${name}/${m}.cpp @ONLY)
      list(APPEND files ${CMAKE_BINARY_DIR}/processors/${name}/${m}.cpp)
    endforeach()
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^views/(.+)$")
    set(library wm_view_${CMAKE_MATCH_1})
  else()
    string(REPLACE "/" "_" library "wm_${folder}")
  endif()
  add_library(${library} STATIC ${files})
  target_link_libraries(${library} PUBLIC wm_model)
  set_property(GLOBAL APPEND PROPERTY WM_PROCESSOR_LIBRARIES ${library})

  # The builder rows, from the grammar's class rows.
  set(rows ${CMAKE_BINARY_DIR}/generated/builders/${name}.def)
  file(RELATIVE_PATH grammar ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/grammar.def)
  add_executable(wm_builderRows_${name} ${CMAKE_SOURCE_DIR}/model/builderRows.cpp)
  target_include_directories(wm_builderRows_${name} PRIVATE ${CMAKE_SOURCE_DIR}
                             ${CMAKE_BINARY_DIR}/generated)
  target_compile_definitions(wm_builderRows_${name} PRIVATE WM_ROWS_PROCESSOR=${name}
                                                            "WM_ROWS_GRAMMAR=\"${grammar}\"")
  set_target_properties(wm_builderRows_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                          ${CMAKE_BINARY_DIR}/processors/${name})
  add_custom_command(OUTPUT ${rows}
                     COMMAND wm_builderRows_${name} ${rows}
                     DEPENDS wm_builderRows_${name}
                     COMMENT "Writing the ${name} builder rows from ${grammar}"
                     VERBATIM)
  add_custom_target(wm_builderRows_${name}_def DEPENDS ${rows})
  add_dependencies(wm_builder_rows wm_builderRows_${name}_def)
  add_dependencies(${library} wm_builderRows_${name}_def)
endfunction()
