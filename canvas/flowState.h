// The canvas layer's states of the text flow: the flow's last state as the
// commands keep it (::layers::flow::last), a state's eight integers and the
// states the flow's commands answer, made cheaply (flow.cpp).
#ifndef WM_CANVAS_FLOW_STATE_H
#define WM_CANVAS_FLOW_STATE_H

#include <tcl.h>

#include "canvas/keep.h"
#include "canvas/words.h"

namespace canvasLayer {

using canvasKeep::Ref;

// The flow's last state, ::layers::flow::last, as the commands keep it. The
// flow's procedures compare a state with the variable (::layers::flow::read)
// and set it (place, finish); the tests read it. Setting the variable on
// every answer is a name lookup, a write and the old value freed, per
// piece of text, and Tcl's interface has no way to hold on to the variable
// itself. So the commands keep the state they answered last here and the
// variable gets it only when it is read: a read trace on the
// variable puts the kept state in before the read goes on (Tcl gives the
// reader what the trace has set), a write by a script drops the kept state
// (the script's value is the last one then), an unset drops it and, when
// the variable goes, the trace with it. Until the first answer, and again
// after the variable went, the state is set as before and the trace made
// again. Nothing appends to the variable (append and lappend do not
// always fire read traces).
struct LastState {
  static constexpr const char* name = scriptName::last;
  static constexpr int traceFlags =
      TCL_GLOBAL_ONLY | TCL_TRACE_READS | TCL_TRACE_WRITES | TCL_TRACE_UNSETS;
  Ref nameObj{Tcl_NewStringObj(name, -1)};
  Ref pending;  // the state answered last, not yet in the variable
  bool traced = false;

  static char* touched(ClientData data, Tcl_Interp* interp, const char*, const char*, int flags) {
    auto* last = static_cast<LastState*>(data);
    if ((flags & TCL_TRACE_READS) && last->pending.get()) {
      Ref state(last->pending);
      last->pending.reset();
      // Traces of the variable are off while this one runs.
      Tcl_ObjSetVar2(interp, last->nameObj.get(), nullptr, state.get(), TCL_GLOBAL_ONLY);
    } else if (flags & (TCL_TRACE_WRITES | TCL_TRACE_UNSETS)) {
      last->pending.reset();
    }
    if (flags & TCL_TRACE_DESTROYED) last->traced = false;
    return nullptr;
  }

  // The state kept as the flow's last one; false on an error (in the
  // interpreter's result).
  bool keep(Tcl_Interp* interp, Tcl_Obj* state) {
    if (traced) {
      pending.reset(state);
      return true;
    }
    if (!Tcl_ObjSetVar2(interp, nameObj.get(), nullptr, state,
                        TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
      return false;
    }
    traced = Tcl_TraceVar2(interp, name, nullptr, traceFlags, touched, this) == TCL_OK;
    return true;
  }

  void untrace(Tcl_Interp* interp) {
    if (traced) Tcl_UntraceVar2(interp, name, nullptr, traceFlags, touched, this);
    traced = false;
    pending.reset();
  }
};

// The text flow (scripts/layers/common/flow.tcl): a state is eight integers, x, y,
// line start, line height, measuring, width, lines, pieces on the line.
struct State {
  static constexpr int size = 8;
  Tcl_WideInt v[size] = {};
};

// The states the flow's commands answer, made cheaply. A line of text hands
// each answer back as the next piece's state and then drops it, so making a
// list of eight new integers per piece, reading it back and freeing it was
// most of what a piece cost. Instead:
// - the last few answers are held here with their integers: a state handed
//   back is known without reading it, and an answer held by nobody else
//   (unshared but for this table, so no one can see it) takes the next
//   answer in place through Tcl_ListObjReplace, which copies a list whose
//   elements another list shares;
// - the elements are integer objects kept for the small numbers (values,
//   never written once shared), or the state's own element when the
//   number did not change and is written as Tcl writes it.
// A state answered this way reads, and writes as a string, exactly as a
// list of eight new integers does. Fixed sizes: nothing grows.
struct FlowStates {
  static constexpr int held = 4;
  static constexpr Tcl_WideInt keptIntegers = 2048;  // 0 .. keptIntegers - 1
  struct Answer {
    Ref list;
    State state;
  };
  Answer answers[held];
  int next = 0;  // the slot a new answer takes when none is free
  Ref integers[keptIntegers];

  // The integers of a state answered here and still held; false for any
  // other object.
  bool known(Tcl_Obj* state, State& out) const {
    for (const Answer& a : answers) {
      if (a.list.get() == state) {
        out = a.state;
        return true;
      }
    }
    return false;
  }

  // The kept object of a small number; null for any other.
  Tcl_Obj* keptInteger(Tcl_WideInt v) {
    if (v < 0 || v >= keptIntegers) return nullptr;
    Ref& kept = integers[v];
    if (!kept.get()) kept.reset(Tcl_NewWideIntObj(v));
    return kept.get();
  }

  // The list of the state s, read from `from` (its element i is taken
  // again when it still holds the number and is written as Tcl writes
  // it). Owned by this table; the caller takes its own reference.
  Tcl_Obj* answer(const State& s, Tcl_Obj* from);
};

}  // namespace canvasLayer

#endif
