// The core's own errors and their Tcl error codes, from tcl/coreErrors.def.
#include "tcl/coreError.h"

#include <string>

namespace {

struct CoreErrorRow {
  const char* word;
  const char* text;
};

// rowOf indexes this table by the number of the kind, so the rows must stand in the order of
// CoreErrorKind.
const CoreErrorRow rows[] = {
#define CORE_ERROR(kind, word, text) {word, text},
#include "tcl/coreErrors.def"
};

const CoreErrorRow& rowOf(CoreErrorKind kind) { return rows[static_cast<int>(kind)]; }

std::string joined(CoreErrorKind kind, const char* cause) {
  return std::string(rowOf(kind).text) + (cause ? cause : "");
}

}  // namespace

const char* coreErrorText(CoreErrorKind kind) { return rowOf(kind).text; }
const char* coreErrorWord(CoreErrorKind kind) { return rowOf(kind).word; }

// Gives a new list, still without a reference, of the words after the prefix: {WM CORE A B} gives
// {A B}. A null code, text that is no list or another prefix gives an empty list.
Tcl_Obj* coreErrorWords(Tcl_Obj* errorCode) {
  Tcl_Obj* words = Tcl_NewListObj(0, nullptr);
  Tcl_Obj** items = nullptr;
  int n = 0;
  if (!errorCode || Tcl_ListObjGetElements(nullptr, errorCode, &n, &items) != TCL_OK || n < 2)
    return words;
  if (std::string(Tcl_GetString(items[0])) != "WM" ||
      std::string(Tcl_GetString(items[1])) != "CORE")
    return words;
  Tcl_ListObjReplace(nullptr, words, 0, 0, n - 2, items + 2);
  return words;
}

CoreError::CoreError(CoreErrorKind kind, const char* cause, Tcl_Obj* causeCode)
    : VLString(joined(kind, cause).c_str()) {
  Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
  Tcl_Obj* head[] = {Tcl_NewStringObj("WM", -1), Tcl_NewStringObj("CORE", -1),
                     Tcl_NewStringObj(rowOf(kind).word, -1)};
  Tcl_ListObjReplace(nullptr, list, 0, 0, 3, head);
  // The cause's words follow this error's own without a second prefix: FUNCTION caused by {WM CORE
  // A} becomes {WM CORE FUNCTION A}.
  Tcl_Obj* words = coreErrorWords(causeCode);
  // Taking a reference lets the release below free this list once its elements are appended.
  Tcl_IncrRefCount(words);
  Tcl_ListObjAppendList(nullptr, list, words);
  Tcl_DecrRefCount(words);
  code = VLList(list);
}

void setCoreErrorResult(Tcl_Interp* interp, const CoreError& error) {
  Tcl_SetObjResult(interp, Tcl_NewStringObj(error.getString(), -1));
  Tcl_SetObjErrorCode(interp, error.errorCode().getTclObj());
}

void publishCoreErrors(Tcl_Interp* interp) {
  Tcl_Obj* table = Tcl_NewDictObj();
  for (const CoreErrorRow& row : rows)
    Tcl_DictObjPut(nullptr, table, Tcl_NewStringObj(row.word, -1), Tcl_NewStringObj(row.text, -1));
  // The namespace ::c must exist by now, since Tcl creates no namespace for a variable.
  Tcl_SetVar2Ex(interp, "::c::coreErrors", nullptr, table, TCL_GLOBAL_ONLY);
}
