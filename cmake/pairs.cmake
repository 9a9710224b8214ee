# wm_pairs(<keysVar> <prefix> <key> <value> ...)
#
# Reads the words after the prefix as rows of two, a key and its value, as
# the build's scripts keep their small tables: in the caller's scope,
# <keysVar> becomes the list of the keys in their order and <prefix><key>
# each key's value. A key without a value fails.
function(wm_pairs keysVar prefix)
  set(keys)
  set(key)
  set(wantValue FALSE)
  foreach(word ${ARGN})
    if(wantValue)
      set(${prefix}${key} ${word} PARENT_SCOPE)
      set(wantValue FALSE)
    else()
      set(key ${word})
      list(APPEND keys ${word})
      set(wantValue TRUE)
    endif()
  endforeach()
  if(wantValue)
    message(FATAL_ERROR "wm_pairs: the key ${key} has no value")
  endif()
  set(${keysVar} ${keys} PARENT_SCOPE)
endfunction()
