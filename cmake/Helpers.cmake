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
           COMMAND $<TARGET_FILE:editor> ${CMAKE_CURRENT_SOURCE_DIR}/${script})
  set_tests_properties(${name} PROPERTIES LABELS tcl TIMEOUT 300
    ENVIRONMENT "WM_TESTS=${CMAKE_SOURCE_DIR}/tests")
endfunction()
