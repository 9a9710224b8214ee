# wm_write_if_changed(<file> <text>)
#
# Writes the text to the file unless the file holds that text already, so
# that what includes a generated file is not rebuilt when a run of the build
# writes the same text again. Used by the configuration
# (cmake/Processors.cmake) and by the build's scripts
# (cmake/metamodelDepths.cmake).
function(wm_write_if_changed file text)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT "${old}" STREQUAL "${text}")
    file(WRITE ${file} "${text}")
  endif()
endfunction()
