# wm_add_processor(<processor> [VIEW | PAGE_VIEW | DIALOG] SOURCES <file> ...)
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
#   A view or dialog (VIEW, PAGE_VIEW: a view that takes the page views' kit,
#   DIALOG) gets the sources every one of them has alike, made from
#   cmake/processor/*.cpp.in over its tables in views/<processor>/: its frame
#   with the tree dump and the variables, its tree builders, its hooks, and
#   for a folder with a drawn.def the visit procedures of its drawn rules.

file(STRINGS ${CMAKE_SOURCE_DIR}/model/processors.def _wm_processor_rows
     REGEX "^WM_(WINDOW_)?PROCESSOR\\(")
set(WM_PROCESSOR_NAMES)
foreach(_row ${_wm_processor_rows})
  string(REGEX REPLACE "^WM_(WINDOW_)?PROCESSOR\\(([A-Za-z0-9_]+),.*" "\\2" _name "${_row}")
  list(APPEND WM_PROCESSOR_NAMES ${_name})
endforeach()
unset(_row)
unset(_name)
unset(_wm_processor_rows)

function(wm_add_processor name)
  cmake_parse_arguments(P "VIEW;PAGE_VIEW;DIALOG" "" "SOURCES" ${ARGN})
  if(NOT name IN_LIST WM_PROCESSOR_NAMES)
    message(FATAL_ERROR "wm_add_processor: ${name} is not a processor of model/processors.def "
                        "(${WM_PROCESSOR_NAMES})")
  endif()
  if(P_UNPARSED_ARGUMENTS OR NOT (P_SOURCES OR P_VIEW OR P_PAGE_VIEW OR P_DIALOG))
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
  if(P_VIEW OR P_PAGE_VIEW OR P_DIALOG)
    set(P ${name})
    set(made frame builders hooks)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/drawn.def)
      list(APPEND made drawn)
    endif()
    set(PAGE_RULES)
    if(P_PAGE_VIEW)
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
endfunction()
