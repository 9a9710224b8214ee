// Finding, making and dropping the record of a canvas (keepRecord.h), and
// the Keep of an interpreter going with it.
#include "canvas/keepRecord.h"

#include <cstring>

namespace canvasKeep {

// The data of the canvas's widget command; null when there is none.
ClientData widgetOf(Tcl_Interp* interp, const char* canvas) {
  Tcl_CmdInfo info;
  if (!Tcl_GetCommandInfo(interp, canvas, &info)) return nullptr;
  return info.objClientData;
}

namespace {

// A canvas whose command goes (or is renamed) takes its record with it.
// Tcl names the command as it is qualified ("::.w.canvas"); the record is
// under the canvas's path, as the layer names it.
void canvasGone(ClientData data, Tcl_Interp* interp, const char* oldName, const char*, int) {
  Keep* keep = keepOf(interp);
  if (keep && data == keep) {
    if (std::strncmp(oldName, "::", 2) == 0) oldName += 2;
    auto found = keep->canvases.find(oldName);
    if (found != keep->canvases.end()) {
      found->second.traced = false;  // the trace goes with the command
      keep->erase(found);
    }
  }
}

}  // namespace

// The canvas's items are no longer recorded (its state stays).
void forget(Keep& keep, const std::string& canvas) {
  auto found = keep.canvases.find(canvas);
  if (found == keep.canvases.end()) return;
  Record& r = found->second;
  r.restart(nullptr, ++keep.epochs);
  r.recorded = false;
  std::vector<Item>().swap(r.items);
  r.bytes.release();
}

// The entry of a canvas the layer cleared or kept a state for; null for
// any other.
Record* entryOf(Keep& keep, const char* canvas) {
  if (keep.last && *keep.lastName == canvas) return keep.last;
  auto found = keep.canvases.find(canvas);
  if (found == keep.canvases.end()) return nullptr;
  keep.dropLast();
  keep.lastName = &found->first;
  keep.last = &found->second;
  return keep.last;
}

// The entry of the canvas, made when it has none (it goes with the
// canvas's command).
Record& entryFor(Keep& keep, const char* canvas) {
  Record& r = keep.canvases[canvas];
  if (!r.traced) {
    r.traced =
        Tcl_TraceCommand(keep.interp, canvas, commandTraceFlags, canvasGone, &keep) == TCL_OK;
    Tcl_ResetResult(keep.interp);
  }
  return r;
}

// The record of the canvas, made anew (empty, for its widget as it is now).
Record& restartRecord(Keep& keep, const char* canvas) {
  Record& r = entryFor(keep, canvas);
  r.restart(widgetOf(keep.interp, canvas), ++keep.epochs);
  return r;
}

// Evaluates the words at global level.
int evalWords(Tcl_Interp* interp, std::vector<Tcl_Obj*>& words) {
  for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
  int code = Tcl_EvalObjv(interp, static_cast<int>(words.size()), words.data(), TCL_EVAL_GLOBAL);
  for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
  return code;
}

void deleteKeep(ClientData data, Tcl_Interp*) {
  Keep* keep = static_cast<Keep*>(data);
  if (lastKeep == keep) {
    lastInterp = nullptr;
    lastKeep = nullptr;
  }
  // The command traces go with their commands, or with the interpreter.
  for (auto& entry : keep->canvases) {
    if (entry.second.traced) {
      Tcl_UntraceCommand(keep->interp, entry.first.c_str(), commandTraceFlags, canvasGone, keep);
    }
  }
  delete keep;
}

}  // namespace canvasKeep
