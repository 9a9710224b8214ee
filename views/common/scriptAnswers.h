// Answers of our Tcl layer that a view computes with, checked before use: a
// size that is not a list of two numbers fails the run with "Error while
// executing command: " and the answer, as a failing procedure does, instead
// of being read as zeros.
#ifndef WM_VIEWS_COMMON_SCRIPTANSWERS_H
#define WM_VIEWS_COMMON_SCRIPTANSWERS_H

#include <tcl.h>

#include "shell/BasicTypes.h"
#include "shell/tclProc.h"

namespace scriptAnswer {

// Whether the answer is a list of exactly `count` numbers.
inline bool isNumberList(const VLValue &answer, int count) {
  Tcl_Obj *obj = answer.getTclObj();
  if (!obj) return false;
  int n = 0;
  Tcl_Obj **elements = nullptr;
  if (Tcl_ListObjGetElements(nullptr, obj, &n, &elements) != TCL_OK || n != count) return false;
  for (int i = 0; i < n; ++i) {
    double d = 0;
    if (Tcl_GetDoubleFromObj(nullptr, elements[i], &d) != TCL_OK) return false;
  }
  return true;
}

// The size of a text in a font, as ::vlDraw::measure answers it.
inline VLPoint measure(const VLString &text, const VLString &font) {
  VLPoint size = tclProc::vlDraw::measure(text, font);
  if (!isNumberList(size, 2))
    throw VLString(VLString("Error while executing command: "), VLString(size.getString()));
  return size;
}

}  // namespace scriptAnswer

#endif
