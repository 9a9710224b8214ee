# cmake -DSOURCE_DIR=<top> -DNM=<nm> -DLIST=<file> [-DSTAMP=<file>]
#       -P cmake/checkFileCalls.cmake
#
# Every file of the product reaches the user's files only through the file
# module (runtime/userFiles.h; MAINTAINING.md, "Layers"): what each calls is
# read from its object, as the build made it, by `nm -u -C` (member by
# member of the product's static libraries, and the programs' own objects),
# and checked against the rules below; the module's own files are not (they
# are the module). LIST names what is read, a row a line: "archive PATH
# FOLDER" or "object PATH FOLDER", FOLDER the source folder of its target
# from the top (the top CMakeLists.txt writes it, with the build's paths).
#
# A name the objects call is
#   - the product's own when a library or object of LIST defines it;
#   - of the C library (a name of C), allowed only when the list
#     allowedCalls names it: no call there opens, names, reads by name,
#     lists, removes, renames, links, syncs or locks a file (a read or write
#     of a descriptor a pipe gave, and the standard streams, are allowed);
#   - of the C++ library, Tcl, Tk, Xlib or libcrypto, allowed but the
#     names refusedNames matches: the C++ library's file classes and
#     std::filesystem's operations (whatever the library's spelling,
#     libstdc++'s or libc++'s), Tcl's calls that name a file (Tcl_FS*,
#     Tcl_OpenFileChannel, Tcl_Access, Tcl_Stat, Tcl_Chdir, Tcl_EvalFile,
#     Tcl_LoadFile) or start a program on one (Tcl_OpenCommandChannel).
# A program is started (execv) only where the table exceptions says: a
# program run names a file, and does to files what it likes.
# The few files that read a file of the process itself, none of the user's,
# or start the editor's own program again, may call what the table
# exceptions gives them, and no more. What else is
# called is listed, with the file, and fails the check (the test file_calls;
# the tests file_calls_<case> plant a call in a copy of an archive and see
# it fail); with STAMP it is touched when the check holds (the build's
# target wm_file_calls).

cmake_minimum_required(VERSION 3.16)

# The file module's own files (runtime/CMakeLists.txt, wm_files).
set(moduleFiles runtime/userFiles.cpp runtime/folderEntries.cpp runtime/insideFolder.cpp
    runtime/saveInPlace.cpp runtime/pathWay.cpp)

# The C library's calls a product file may make (a name is taken after
# its fortified or versioned spelling is undone: __fprintf_chk, __open_2,
# __isoc99_sscanf, open64).
set(allowedCalls
  # bytes, strings and numbers
  memchr memrchr memcmp memcpy memmove memset strchr strcmp strncmp strcasecmp strncasecmp strcpy
  strncpy strcat strdup strndup strerror strlen strnlen strrchr strstr strspn strcspn strpbrk
  strtod strtof strtold strtol strtoll strtoul strtoull atoi atol atof abs labs llabs tolower
  toupper __ctype_b_loc __ctype_tolower_loc __ctype_toupper_loc sscanf snprintf sprintf
  vsnprintf vsprintf qsort bsearch __assert_fail
  atan2 atan asin acos tan sincos sin cos sinh cosh tanh sqrt hypot pow exp exp2 log log2 log10
  fabs fmod modf frexp ldexp floor ceil round lround llround rint lrint llrint nearbyint trunc
  fmin fmax
  malloc calloc realloc free mallinfo2 _obstack_begin _obstack_begin_1 _obstack_newchunk
  _obstack_memory_used obstack_free
  # the process, its children and the time
  abort atexit exit _exit fork kill waitpid getpid getppid geteuid getuid getegid
  getgid getenv prctl setrlimit getrlimit signal sigaction sigemptyset sigaddset sigprocmask
  sigabbrev_np sysconf usleep nanosleep raise sched_yield time gmtime gmtime_r localtime
  localtime_r strftime clock_gettime __errno_location __tls_get_addr __libc_single_threaded
  # descriptors a pipe gave, and the standard streams
  pipe pipe2 dup dup2 fcntl poll read write close
  stdin stdout stderr fprintf vfprintf fputc fputs fwrite fflush ferror printf putc putchar puts
  perror
  # the language's runtime
  __dso_handle _GLOBAL_OFFSET_TABLE_ __stack_chk_fail __gmon_start__ __cxa_finalize)
# Those of the language's runtime, the sanitizers and the libraries the
# product links, by the start of the name.
set(allowedStarts __cxa_ _Unwind_ __gxx_personality __dynamic_cast _ITM_ __asan_ __ubsan_
    __sanitizer_ __lsan_ pthread_ Tcl Tk_ X EVP_ OSSL_)
# What is refused by name wherever it comes from (a regular expression).
set(refusedNames "basic_[io]?fstream|basic_filebuf|__basic_file|filesystem::|^Tcl_FS|^Tcl_(OpenFileChannel|Access|Stat|Chdir|EvalFile|LoadFile|OpenCommandChannel)$")

# The files that read a file of the process itself, or start the program
# itself again, and what else they may call for it: rows of three, the
# file, the names (a regular expression on the name, after its spelling is
# undone) and why.
set(exceptions
  app/modelChild.cpp  "^(open|fopen|fclose|fscanf|execv)$"
                      "/dev/null for the model-building child, the child's /proc/self/statm, and the editor's own program run as that child"
  app/Startup.cpp     "^readlink$"     "/proc/self/exe, the program's own path"
  app/endProcess.cpp  "basic_ifstream|basic_filebuf|__basic_file"
                      "/proc/<pid>/stat of the processes it ends"
  runtime/err.cpp     "^open$"         "the listing of the source file a message points into"
  runtime/pathc/dak.cpp "^open$"       "pathc's own input (pathc links none of the module)")

if(NOT SOURCE_DIR OR NOT NM OR NOT LIST)
  message(FATAL_ERROR "checkFileCalls: give -DSOURCE_DIR, -DNM and -DLIST")
endif()

# The name as the C library's declaration spells it.
macro(undoneSpelling name out)
  set(${out} "${name}")
  if(${out} MATCHES "^__isoc[0-9]+_(.+)$")
    set(${out} "${CMAKE_MATCH_1}")
  elseif(${out} MATCHES "^__(.+)_chk$")
    set(${out} "${CMAKE_MATCH_1}")
  elseif(${out} MATCHES "^__(.+)_2$")
    set(${out} "${CMAKE_MATCH_1}")
  endif()
  if(${out} MATCHES "^(.+)64$")
    set(${out} "${CMAKE_MATCH_1}")
  endif()
endmacro()

file(STRINGS ${LIST} rows)
# The names the product defines that are names of C (a global variable, a
# function of extern "C"): the product's own.
foreach(row ${rows})
  separate_arguments(row)
  list(GET row 1 path)
  execute_process(COMMAND ${NM} --defined-only -p ${path} OUTPUT_VARIABLE defined
                  RESULT_VARIABLE listed ERROR_QUIET)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "checkFileCalls: ${NM} can't list ${path}")
  endif()
  string(REGEX MATCHALL "[ \t][A-Z][ \t][A-Za-z_.$][A-Za-z0-9_.$]*\n" names "${defined}")
  foreach(name ${names})
    string(REGEX REPLACE "^[ \t][A-Z][ \t]|\n$" "" name "${name}")
    set(defines_${name} TRUE)
  endforeach()
endforeach()

set(faults)
foreach(row ${rows})
  separate_arguments(row)
  list(GET row 0 kind)
  list(GET row 1 path)
  list(GET row 2 folder)
  execute_process(COMMAND ${NM} -u -C -A -p ${path} OUTPUT_VARIABLE symbols
                  RESULT_VARIABLE listed ERROR_QUIET)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "checkFileCalls: ${NM} can't list ${path}")
  endif()
  # (A name of C++ may hold what a list of CMake's reads as its own.)
  string(REPLACE ";" "," symbols "${symbols}")
  string(REPLACE "[" "(" symbols "${symbols}")
  string(REPLACE "]" ")" symbols "${symbols}")
  string(REPLACE "\n" ";" symbols "${symbols}")
  set(lastMember "")
  foreach(line ${symbols})
    # "<archive>:<member>: U <name>", or "<object>: U <name>".
    if(kind STREQUAL "archive")
      string(LENGTH "${path}:" skip)
      string(SUBSTRING "${line}" ${skip} -1 rest)
      string(FIND "${rest}" ":" colon)
      if(colon LESS 0)
        continue()
      endif()
      string(SUBSTRING "${rest}" 0 ${colon} member)
      math(EXPR colon "${colon} + 1")
      string(SUBSTRING "${rest}" ${colon} -1 rest)
    else()
      get_filename_component(member ${path} NAME)
      string(LENGTH "${path}:" skip)
      string(SUBSTRING "${line}" ${skip} -1 rest)
    endif()
    string(REGEX REPLACE "^[ \t]*[Uw][ \t]+" "" symbol "${rest}")
    if(symbol STREQUAL "" OR symbol STREQUAL rest)
      continue()
    endif()
    # The member's source: its name less ".o", found in its target's folder.
    if(NOT member STREQUAL lastMember)
      set(lastMember ${member})
      string(REGEX REPLACE "\\.o(bj)?$" "" source "${member}")
      file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/${source})
      list(LENGTH found count)
      if(count EQUAL 1)
        set(file ${found})
      else()
        set(file ${folder}/${source})
      endif()
      set(module FALSE)
      if(file IN_LIST moduleFiles)
        set(module TRUE)
      endif()
      set(excepted "")
      set(rest ${exceptions})
      while(rest)
        list(POP_FRONT rest exceptFile exceptNames exceptWhy)
        if(exceptFile STREQUAL file)
          set(excepted "${exceptNames}")
        endif()
      endwhile()
    endif()
    if(module)
      continue()
    endif()
    set(refused FALSE)
    if(symbol MATCHES "^[A-Za-z_.$][A-Za-z0-9_.$]*$")
      # A name of C.
      if(defines_${symbol})
        continue()
      endif()
      undoneSpelling(${symbol} name)
      set(allowed FALSE)
      if(name IN_LIST allowedCalls)
        set(allowed TRUE)
      else()
        foreach(start ${allowedStarts})
          string(FIND "${symbol}" "${start}" at)
          if(at EQUAL 0)
            set(allowed TRUE)
            break()
          endif()
        endforeach()
      endif()
      if(NOT allowed OR symbol MATCHES "${refusedNames}")
        set(refused TRUE)
      endif()
    elseif(symbol MATCHES "${refusedNames}")
      set(name "${symbol}")
      set(refused TRUE)
    endif()
    if(refused AND NOT (excepted AND name MATCHES "${excepted}"))
      list(APPEND faults "${file} calls ${symbol}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(REMOVE_DUPLICATES faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} call(s) past the file module:\n  ${text}\n"
                      "(a product file reaches the user's files through the file module alone: "
                      "cmake/checkFileCalls.cmake)")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
