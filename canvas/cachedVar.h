// The canvas layer's settings read from global variables (the canvas,
// the settings, the flow's gap and the switches of canvas/scriptNames.def):
// each value kept until a trace says its variable was written or unset.
#ifndef WM_CANVAS_CACHED_VAR_H
#define WM_CANVAS_CACHED_VAR_H

#include <tcl.h>

#include "canvas/keep.h"

namespace canvasLayer {

using canvasKeep::Ref;

// A global variable whose value is kept until the variable is written or
// unset (a trace says so); without a trace (its namespace is missing) it
// is read at every call.
struct CachedVar {
  const char* name;
  Ref value;
  bool valid = false;
  bool traced = false;

  explicit CachedVar(const char* n) : name(n) {}

  static constexpr int traceFlags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS;

  static char* changed(ClientData data, Tcl_Interp*, const char*, const char*, int flags) {
    auto* var = static_cast<CachedVar*>(data);
    var->valid = false;
    var->value.reset();
    if (flags & TCL_TRACE_DESTROYED) var->traced = false;
    return nullptr;
  }

  // The value, or null when the variable is not set.
  Tcl_Obj* get(Tcl_Interp* interp) {
    if (valid) return value.get();
    if (!traced) {
      traced = Tcl_TraceVar2(interp, name, nullptr, traceFlags, changed, this) == TCL_OK;
      if (!traced) Tcl_ResetResult(interp);
    }
    value.reset(Tcl_GetVar2Ex(interp, name, nullptr, TCL_GLOBAL_ONLY));
    valid = traced;
    return value.get();
  }

  void untrace(Tcl_Interp* interp) {
    if (traced) Tcl_UntraceVar2(interp, name, nullptr, traceFlags, changed, this);
    traced = valid = false;
    value.reset();
  }
};

}  // namespace canvasLayer

#endif
