// Checks of the scripts' answers that the views read as numbers: a size, a
// region or a text line's flow state that is not a well-formed list of
// numbers fails the run with the core's scriptFailed, "Error while
// executing command: " and the answer, as a failing script procedure
// does, instead of being read as zeros. Plain functions of values,
// included by views/common/boxRule.h.
#ifndef WM_VIEWS_COMMON_ANSWERS_H
#define WM_VIEWS_COMMON_ANSWERS_H

#include <tcl.h>

#include <climits>
#include <string>

#include "tcl/BasicTypes.h"
#include "tcl/coreError.h"

namespace viewBox {

// Whether the answer is a list of at least `least` and at most `most`
// elements, each a number (readsAsNumber: the flow states are lists of
// integers, checked after every text and keyword a line draws).
inline bool isNumberList(const VLValue& answer, int least, int most = INT_MAX) {
  Tcl_Obj* obj = answer.getTclObj();
  Tcl_IncrRefCount(obj);  // a null value's fresh object is released below
  int count = 0;
  Tcl_Obj** items = nullptr;
  bool good = Tcl_ListObjGetElements(nullptr, obj, &count, &items) == TCL_OK && count >= least &&
              count <= most;
  for (int i = 0; good && i < count; ++i) good = readsAsNumber(items[i]);
  Tcl_DecrRefCount(obj);
  return good;
}

// The same for a point array: one that keeps its coordinates has read each
// of them as a number already (made from numbers, or read from a list of
// numbers), and its object, when asked for, is the list of them.
inline bool isNumberList(const VLPointArray& answer, int least, int most = INT_MAX) {
  int kept = answer.keptCoordinates();
  if (kept < 0) return isNumberList(static_cast<const VLValue&>(answer), least, most);
  return kept >= least && kept <= most;
}

// The answer itself when it is a list of `least` to `most` numbers; else
// throws the error a failing script procedure throws, with the answer.
template <class T>
T checkedNumbers(const T& answer, int least = 0, int most = INT_MAX) {
  if (!isNumberList(answer, least, most))
    throw CoreError(CoreErrorKind::scriptFailed, answer.getString());
  return answer;
}

// A text procedure's answer, the next flow state; a size; a region.
inline VLList checkedState(const VLList& state) { return checkedNumbers(state); }
inline VLPoint checkedSize(const VLPoint& size) { return checkedNumbers(size, 2, 2); }
inline VLRegion checkedRegion(const VLRegion& region) { return checkedNumbers(region, 4, 4); }

// A flow state whose elements are all integers (a state read back as
// integers); else the error above, with the state.
inline VLList checkedIntegers(const VLList& state) {
  Tcl_Obj* obj = state.getTclObj();
  Tcl_IncrRefCount(obj);
  int count = 0;
  Tcl_Obj** items = nullptr;
  bool good = Tcl_ListObjGetElements(nullptr, obj, &count, &items) == TCL_OK;
  for (int i = 0; good && i < count; ++i) {
    int v = 0;
    good = Tcl_GetIntFromObj(nullptr, items[i], &v) == TCL_OK;
  }
  Tcl_DecrRefCount(obj);
  if (!good) throw CoreError(CoreErrorKind::scriptFailed, state.getString());
  return state;
}

}  // namespace viewBox

#endif
