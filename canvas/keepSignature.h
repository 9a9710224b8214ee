// The signature of an item's words, as a record of ::canvasLayer::kept
// compares them (Item, keepRecord.h, says how it is written), and what
// the words say of the item besides.
#ifndef WM_CANVAS_KEEPSIGNATURE_H
#define WM_CANVAS_KEEPSIGNATURE_H

#include "canvas/keep.h"
#include "canvas/keepBytes.h"
#include "canvas/keepGrid.h"

#include <tcl.h>

#include <cstddef>

namespace canvasKeep {

// What an item's words say of it besides its signature: whether its
// coordinates are plain numbers, at least two points of them, then the box
// around all their points (a line of several segments included); and by
// the tags of its first -tags option, the mark it is and its owner, the
// element of its tags (elem:<element>) when they hold "wm" too.
struct Traits {
  unsigned char mark = noMark;
  bool boxed = false;
  double box[4] = {};
  const char* owner = nullptr;  // in the tag's text
  std::size_t ownerLength = 0;  // 0 for none
};

// Appends the words to a signature.
void appendWords(Bytes& out, Tcl_Obj* const* words, int n);

// Appends the words of an item's command (those after "create") to a
// signature and tells its traits. The coordinates are the words from the
// second on that read as numbers; an option name reads as one only when it
// starts "-i" (-inf, -infinity), so only those are read. A null word
// among the coordinates stands for the integer at its place in
// `integers`, as an integer object without a text would (the words of
// the core's coordinates, which are never made then).
void appendItemWords(Bytes& out, Tcl_Obj* const* words, const int* integers,
                     const ElementTags* elementTags, int n, Traits& traits);

}  // namespace canvasKeep

#endif
