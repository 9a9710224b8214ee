// ::wm::endProcess pid: sends SIGKILL to the process of the pid when it is
// a child of the editor (its parent, as /proc/PID/stat says, is this
// process), and answers 1; another process is left alone and answers 0.
// The caller still waits for it (closing its pipe), so no zombie stays.
#include "app/endProcess.h"

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {
// The parent of the process, -1 when it can't be read.
long parentOf(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // The name, in parentheses, may hold blanks and parentheses itself: the
  // fields after it follow its last ")".
  const std::string::size_type close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 1));
  std::string state;
  long parent = -1;
  if (!(fields >> state >> parent)) return -1;
  return parent;
}

int endProcessCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "pid");
    return TCL_ERROR;
  }
  Tcl_WideInt pid = 0;
  if (Tcl_GetWideIntFromObj(interp, objv[1], &pid) != TCL_OK) return TCL_ERROR;
  bool ended = false;
  if (pid > 1 && pid < (1LL << 31) &&
      parentOf(static_cast<long>(pid)) == static_cast<long>(getpid()))
    ended = kill(static_cast<pid_t>(pid), SIGKILL) == 0;
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(ended));
  return TCL_OK;
}
}  // namespace

int registerEndProcessCommand(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::wm {}") != TCL_OK) return TCL_ERROR;
  Tcl_CreateObjCommand(interp, "::wm::endProcess", endProcessCmd, nullptr, nullptr);
  return TCL_OK;
}
