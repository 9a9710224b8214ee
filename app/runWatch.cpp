// ::wm::watchRuns command: the processor runs from now on call the command
// (a word list, at the global level) about every thousand elements they
// build or visit (rt::setRunWatch); an error of the command ends the run
// with its message. An empty command watches no more. And the counts the
// growth tests read: ::wm::placementWork and ::wm::bytesInUse.
#include "app/runWatch.h"

#include <malloc.h>

#include <string>

#include "patterns/nonOverlappingPlacement.h"
#include "runtime/frame.h"
#include "tcl/BasicTypes.h"

namespace {
Tcl_Interp* watchInterp = nullptr;
Tcl_Obj* watchCommand = nullptr;

void watchRun() {
  if (!watchInterp || !watchCommand) return;
  Tcl_Obj* command = watchCommand;
  Tcl_IncrRefCount(command);
  const int code = Tcl_EvalObjEx(watchInterp, command, TCL_EVAL_GLOBAL);
  Tcl_DecrRefCount(command);
  if (code == TCL_OK) return;
  const std::string message = Tcl_GetStringResult(watchInterp);
  throw VLString(message.c_str());
}

int watchRunsCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "command");
    return TCL_ERROR;
  }
  if (watchCommand) Tcl_DecrRefCount(watchCommand);
  watchCommand = nullptr;
  rt::setRunWatch(nullptr);
  int length = 0;
  if (Tcl_ListObjLength(interp, objv[1], &length) != TCL_OK) return TCL_ERROR;
  if (length > 0) {
    watchCommand = Tcl_DuplicateObj(objv[1]);
    Tcl_IncrRefCount(watchCommand);
    watchInterp = interp;
    rt::setRunWatch(watchRun);
  }
  Tcl_ResetResult(interp);
  return TCL_OK;
}
// ::wm::placementWork: {work passes}, the work and the passes of the
// placements without overlap so far (placementTally,
// patterns/nonOverlappingPlacement.h), for the growth tests.
int placementWorkCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  const PlacementTally tally = placementTally();
  Tcl_Obj* both[2] = {Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(tally.work)),
                      Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(tally.passes))};
  Tcl_SetObjResult(interp, Tcl_NewListObj(2, both));
  return TCL_OK;
}
// ::wm::bytesInUse: the bytes the C library's allocator has handed out and
// not had back (glibc's mallinfo2().uordblks), for the growth tests of
// what the editor keeps; Tcl's and Tk's blocks are among them.
int bytesInUseCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  const struct mallinfo2 info = mallinfo2();
  Tcl_SetObjResult(interp, Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(info.uordblks)));
  return TCL_OK;
}
}  // namespace

int registerRunWatchCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::wm {}") != TCL_OK) return TCL_ERROR;
  Tcl_CreateObjCommand(interp, "::wm::watchRuns", watchRunsCmd, nullptr, nullptr);
  Tcl_CreateObjCommand(interp, "::wm::placementWork", placementWorkCmd, nullptr, nullptr);
  Tcl_CreateObjCommand(interp, "::wm::bytesInUse", bytesInUseCmd, nullptr, nullptr);
  return TCL_OK;
}
