# wm_add_folders(<dir>)
#   Adds each folder of <dir> that has a CMakeLists.txt of its own.
function(wm_add_folders dir)
  file(GLOB entries LIST_DIRECTORIES true ${dir}/*)
  foreach(d ${entries})
    if(IS_DIRECTORY ${d} AND EXISTS ${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

# wm_gtest(<name> SOURCES ... LIBS ...)
#   A GoogleTest program whose tests are registered with CTest one by one.
function(wm_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()

# wm_tcltest(<name> <script.tcl>)
#   A tcltest script run inside the real editor (needs a display: the test
#   command runs ctest under xvfb-run). The editor sources the script and exits
#   with its status.
function(wm_tcltest name script)
  add_test(NAME ${name}
           COMMAND $<TARGET_FILE:editor> --trusted-script ${CMAKE_CURRENT_SOURCE_DIR}/${script})
  # The editor's settings and autosaves of a test run stay in the build
  # tree, each test's autosaves in a state folder of its own: an autosave
  # one test leaves is never offered to another running beside it.
  set_tests_properties(${name} PROPERTIES LABELS tcl TIMEOUT 300
    ENVIRONMENT "WM_TESTS=${CMAKE_SOURCE_DIR}/tests;WM_SOURCE=${CMAKE_SOURCE_DIR};XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests-config;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/tests-state/${name}")
endfunction()

# wm_growth_test(<name> <script.tcl>)
#   A growth test (named growth_*): a tcltest script run inside the editor,
#   as wm_tcltest, that runs one path at two sizes and counts its work
#   (tests/common/growth.tcl). It is registered in the plain build only:
#   the sanitizers change what the counts of C++ work mean and slow the runs
#   down for nothing the plain build does not already see.
function(wm_growth_test name script)
  if(NOT WM_SANITIZE)
    wm_tcltest(${name} ${script})
    set_property(TEST ${name} APPEND PROPERTY LABELS growth)
  endif()
endfunction()

# wm_view_tests(<processor> [TEST_DIR] [PARTS <part> ...] [PICTURES <part> ...])
#   The tests of one view or dialog, in tests/views/<processor>/: the program
#   views_<processor>_tests of <processor>Tree_test.cpp (TEST_DIR: with
#   WM_<PROCESSOR>_TEST_DIR naming the folder), the Tcl test
#   views_<processor>_tcl of <processor>.test.tcl and, for each part,
#   views_<processor><part>_tcl of <processor><part>.test.tcl; the parts
#   also listed under PICTURES keep their pictures in the build tree.
function(wm_view_tests processor)
  cmake_parse_arguments(V "TEST_DIR" "" "PARTS;PICTURES" ${ARGN})
  set(program views_${processor}_tests)
  wm_gtest(${program}
    SOURCES ${processor}Tree_test.cpp ${CMAKE_SOURCE_DIR}/tests/model/modelTestEnv.cpp
    LIBS wm_core)
  if(V_TEST_DIR)
    string(TOUPPER ${processor} upper)
    target_compile_definitions(${program} PRIVATE
      WM_${upper}_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  wm_tcltest(views_${processor}_tcl ${processor}.test.tcl)
  foreach(part ${V_PARTS})
    wm_tcltest(views_${processor}${part}_tcl ${processor}${part}.test.tcl)
  endforeach()
  foreach(part ${V_PICTURES})
    set_property(TEST views_${processor}${part}_tcl APPEND PROPERTY
      ENVIRONMENT "WM_ARTEFACTS=${CMAKE_BINARY_DIR}/tests/artefacts")
  endforeach()
endfunction()
