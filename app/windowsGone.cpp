// Another X client may destroy one of the editor's windows (xdotool
// windowclose, a window manager that misbehaves), and X tells the editor
// nothing of it: Tk goes on holding the window, and the requests it makes
// on it when it lets it go (an unmap, a destroy) are answered by X errors
// that Tk's own handler takes as fatal.
//
// ::wm::xWindowExists id asks the server whether the window is there
// still. The ids of windows the editor has let go (::wm::windowsGone
// ids: a toplevel found gone and the windows in it, before it is
// destroyed in Tk) are kept, the last kWindowsKept of them, and an X
// error about one of those (BadWindow, BadDrawable) is dropped: every
// other error goes on to Tk's handler as before.
#include "app/windowsGone.h"

#include <tk.h>

#include <X11/X.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <array>
#include <cstddef>

namespace {
constexpr std::size_t kWindowsKept = 1024;
std::array<Window, kWindowsKept> gone{};
std::size_t nextGone = 0;
Display* display = nullptr;

bool isGone(XID id) {
  if (id == 0) return false;
  for (Window w : gone)
    if (w == id) return true;
  return false;
}

void keepGone(Window id) {
  if (id == 0 || isGone(id)) return;
  gone[nextGone] = id;
  nextGone = (nextGone + 1) % kWindowsKept;
}

int dropErrorOfGoneWindow(ClientData, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
      isGone(error->resourceid))
    return 0;
  return -1;
}

int noteMissing(ClientData data, XErrorEvent*) {
  *static_cast<bool*>(data) = true;
  return 0;
}

bool readWindow(Tcl_Interp* interp, Tcl_Obj* word, Window* id) {
  Tcl_WideInt value = 0;
  if (Tcl_GetWideIntFromObj(interp, word, &value) != TCL_OK) return false;
  if (value <= 0 || value > 0xffffffffLL) {
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("no window id: \"%s\"", Tcl_GetString(word)));
    return false;
  }
  *id = static_cast<Window>(value);
  return true;
}

int xWindowExistsCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "id");
    return TCL_ERROR;
  }
  Window id = 0;
  if (!readWindow(interp, objv[1], &id)) return TCL_ERROR;
  bool missing = false;
  Tk_ErrorHandler handler =
      Tk_CreateErrorHandler(display, BadWindow, X_GetWindowAttributes, -1, noteMissing, &missing);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, id, &attributes);
  XSync(display, False);
  Tk_DeleteErrorHandler(handler);
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(!missing));
  return TCL_OK;
}

int windowsGoneCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "ids");
    return TCL_ERROR;
  }
  int count = 0;
  Tcl_Obj** words = nullptr;
  if (Tcl_ListObjGetElements(interp, objv[1], &count, &words) != TCL_OK) return TCL_ERROR;
  for (int i = 0; i < count; ++i) {
    Window id = 0;
    if (!readWindow(interp, words[i], &id)) return TCL_ERROR;
    keepGone(id);
  }
  return TCL_OK;
}
}  // namespace

int registerWindowsGone(Tcl_Interp* interp) {
  Tk_Window main = Tk_MainWindow(interp);
  if (!main) return TCL_ERROR;
  display = Tk_Display(main);
  // For every request from now on (a handler never deleted).
  Tk_CreateErrorHandler(display, -1, -1, -1, dropErrorOfGoneWindow, nullptr);
  if (Tcl_Eval(interp, "namespace eval ::wm {}") != TCL_OK) return TCL_ERROR;
  Tcl_CreateObjCommand(interp, "::wm::xWindowExists", xWindowExistsCmd, nullptr, nullptr);
  Tcl_CreateObjCommand(interp, "::wm::windowsGone", windowsGoneCmd, nullptr, nullptr);
  return TCL_OK;
}
