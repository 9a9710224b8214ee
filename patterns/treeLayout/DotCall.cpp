/*
 * Hands a DOT text to the script interpreter and returns its answer, and throws messages as
 * VLString.
 */
#include "patterns/treeLayout/DotCall.h"

#include "tcl/tclProc.h"

namespace wm {

std::string runDotThroughScripts(const std::string& dotText) {
  VLValue text(Tcl_NewStringObj(dotText.data(), static_cast<int>(dotText.size())));
  Tcl_Obj* result = evalGlobal(tclProc::command::runDot(text));
  int length = 0;
  const char* bytes = Tcl_GetStringFromObj(result, &length);
  // Copied by length, so the text outlives its Tcl object.
  return std::string(bytes, static_cast<size_t>(length));
}

void throwTreeLayoutError(const std::string& message) { throw VLString(message.c_str()); }

}  // namespace wm
