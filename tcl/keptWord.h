// Words made once: a string value for a literal that is made at its first
// use and kept to the end of the program, for the words the core hands to
// the scripts again and again (option names, item kinds, colours).
#ifndef WM_TCL_KEPTWORD_H
#define WM_TCL_KEPTWORD_H

#include "tcl/BasicTypes.h"

// VLKEPT("-fill") is a const VLString of the literal, one object for the
// place where it is written: a call that hands the word over takes one
// reference more instead of making a new object and freeing it afterwards.
// Values are copy-on-write, so whoever writes a copy writes its own. Only a string literal is taken
// ("" literal does not compile for anything else): a text that changes would keep its first value.
#define VLKEPT(literal)                     \
  ([]() -> const VLString& {                \
    static const VLString kept("" literal); \
    return kept;                            \
  }())

#endif  // WM_TCL_KEPTWORD_H
