# cmake -DSOURCE_DIR=<top> -DCXX=<compiler> -DNM=<nm> -DWORK=<folder>
#       [-DFILE=<file to check> -DAS=<its path in the tree>] [-DSTAMP=<file>]
#       -P cmake/checkFileCalls.cmake
#
# The files that reach the user's files only through the file module
# (runtime/userFiles.h; MAINTAINING.md, "Layers"): the site run. Each may
# include the project's headers and, of the system's, only those the table
# below allows (none of them declares a call on files the file module
# makes); and its object, compiled here, may call only what the table
# allows: the file module, the parts of the C++ library and of the C
# library it names, none of which opens, reads, writes, renames, removes,
# lists, syncs or locks a file. What else it includes or calls is listed
# and fails the check (the test site_run_file_calls; the tests
# site_run_file_calls_<case> plant a call in a copy and see it fail).
# Without FILE, every file of the table is checked; the build does so
# (runtime/CMakeLists.txt), and touches STAMP when they hold.

cmake_minimum_required(VERSION 3.16)

set(WM_FILE_MODULE_ONLY runtime/siteRun.cpp runtime/siteRecords.cpp runtime/siteLock.cpp)

# The system's headers those files may include.
set(allowedHeaders algorithm chrono cstdint cstdlib ctime map set string string_view thread
    utility vector)

# What their objects may call, by the start of the name (nm -C): the file
# module; strings, maps and sets, the library's errors, the clock and the
# sleep of a wait; the language's own runtime; bytes, numbers and the time
# of day of the C library (nanosleep and errno: the sleep's).
set(allowedCalls
  "userFiles::" "siteRun::"
  "std::__cxx11::basic_string<char," "std::allocator<char>" "std::_Rb_tree_" "std::__throw_"
  "std::chrono::" "std::this_thread::"
  "operator new" "operator delete" "__cxa_" "_Unwind_Resume" "__gxx_personality_v0"
  "__stack_chk_fail" "__dso_handle" "_GLOBAL_OFFSET_TABLE_"
  "memcmp" "memcpy" "memmove" "memset" "memchr" "strlen" "strtoull"
  "time" "gmtime" "strftime" "nanosleep" "__errno_location")

if(NOT SOURCE_DIR OR NOT CXX OR NOT NM OR NOT WORK)
  message(FATAL_ERROR "checkFileCalls: give -DSOURCE_DIR, -DCXX, -DNM and -DWORK")
endif()
if(FILE)
  set(checks "${FILE}=${AS}")
else()
  set(checks)
  foreach(file ${WM_FILE_MODULE_ONLY})
    list(APPEND checks "${SOURCE_DIR}/${file}=${file}")
  endforeach()
endif()

file(MAKE_DIRECTORY ${WORK})
set(faults)
foreach(check ${checks})
  string(REGEX REPLACE "=.*" "" path "${check}")
  string(REGEX REPLACE "^[^=]*=" "" as "${check}")
  file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
    if(NOT header IN_LIST allowedHeaders)
      list(APPEND faults "${as} includes <${header}>, which is no header of those it may include")
    endif()
  endforeach()
  get_filename_component(name ${as} NAME_WE)
  set(object ${WORK}/${name}.o)
  execute_process(COMMAND ${CXX} -std=c++17 -O2 -I${SOURCE_DIR} -c ${path} -o ${object}
                  RESULT_VARIABLE compiled ERROR_VARIABLE errors)
  if(NOT compiled EQUAL 0)
    list(APPEND faults "${as} does not compile alone:\n${errors}")
    continue()
  endif()
  execute_process(COMMAND ${NM} -u -C ${object} OUTPUT_VARIABLE symbols RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "checkFileCalls: ${NM} can't list ${object}")
  endif()
  string(REPLACE "\n" ";" symbols "${symbols}")
  foreach(line ${symbols})
    string(REGEX REPLACE "^[ \t]*[Uw][ \t]+" "" symbol "${line}")
    if(symbol STREQUAL "")
      continue()
    endif()
    set(allowed FALSE)
    foreach(start ${allowedCalls})
      string(FIND "${symbol}" "${start}" at)
      if(NOT at EQUAL 0)
        continue()
      endif()
      string(LENGTH "${start}" length)
      string(SUBSTRING "${symbol}" ${length} 1 after)
      # A C name whole (time, not timerfd_create); a C++ one by its start.
      if(start MATCHES "[:<,_]$" OR after MATCHES "^[(@[]?$")
        set(allowed TRUE)
        break()
      endif()
    endforeach()
    if(NOT allowed)
      list(APPEND faults "${as} calls ${symbol}, which is none of what it may call")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} call(s) or include(s) past the file module:\n  ${text}\n"
                      "(the files that reach files only through the file module: "
                      "cmake/checkFileCalls.cmake)")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
