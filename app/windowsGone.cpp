// Another X client may destroy one of the editor's windows (xdotool
// windowclose, a window manager that misbehaves), and X tells the editor
// nothing of it: Tk goes on holding the window, and the requests it makes
// on it when it lets it go (an unmap, a destroy) are answered by X errors
// that Tk's own handler takes as fatal.
//
// ::wm::xWindowExists id asks the server whether the window is there
// still. An X error that a window or drawable is none (BadWindow,
// BadDrawable) about an id of the editor's own connection is about a
// window the editor no longer has: one Tk has let go, or one another client
// took; one that a pixmap or a graphics context is none (BadPixmap, BadGC)
// is about what the editor made on such a window, which never came to be,
// and so is the RENDER extension's that a picture is none (BadPicture: Tk
// draws its text through a picture of the window). It is dropped; when Tk still holds the window,
// the script
// ::editor::sweepGone runs at idle time and lets go the toplevels found gone.
// Every other error goes on to Tk's handler as before.
#include "app/windowsGone.h"

#include <tk.h>

#include "tcl/tclProc.h"

#include <X11/X.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/render.h>
// The connection's range of ids (resource_base, resource_mask); last, for
// the min and max macros it defines. Xlib's private header: held for
// libx11 1.8.x (Debian 12's 1.8.4, struct _XDisplay; the two fields are
// those Xlib.h's public copy of its head names private3 and private4, so
// they move only with libX11.so.6's ABI). Renamed or gone, this file stops
// compiling at isOwn; moved or meaning another range, isOwn answers no for
// the editor's ids, the errors of a window another client destroyed reach
// Tk's fatal handler, and scripts_windows_takenAway_tcl fails first.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {
Display* display = nullptr;

// Whether the id is one the editor's connection made (the server gives each
// client a range of its own).
bool isOwn(Display* d, XID id) { return id != 0 && (id & ~d->resource_mask) == d->resource_base; }

// The first error code of the RENDER extension (-1 without it).
int renderErrors = -1;

Tcl_Interp* sweepInterp = nullptr;
bool sweepAsked = false;

void sweep(ClientData) {
  sweepAsked = false;
  // Once the main window is gone (another client destroyed its frame) the
  // application is, and its windows with it.
  if (!sweepInterp || Tk_GetNumMainWindows() == 0) return;
  try {
    evalGlobal(tclProc::command::sweepGone());
  } catch (const VLString&) {
    // (The interpreter's result says why.)
    Tcl_BackgroundException(sweepInterp, TCL_ERROR);
  }
}

int dropErrorOfGoneWindow(ClientData, XErrorEvent* error) {
  switch (error->error_code) {
    case BadWindow:
    case BadDrawable:
    case BadPixmap:
    case BadGC:
      break;
    default:
      if (renderErrors < 0 || error->error_code != renderErrors + BadPicture) return -1;
  }
  if (!isOwn(error->display, error->resourceid)) return -1;
  if (Tk_IdToWindow(error->display, error->resourceid) == nullptr) return 0;
  if (!sweepAsked) {
    sweepAsked = true;
    Tcl_DoWhenIdle(sweep, nullptr);
  }
  return 0;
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

}  // namespace

int registerWindowsGone(Tcl_Interp* interp) {
  Tk_Window main = Tk_MainWindow(interp);
  if (!main) return TCL_ERROR;
  display = Tk_Display(main);
  sweepInterp = interp;
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (XQueryExtension(display, "RENDER", &opcode, &firstEvent, &firstError))
    renderErrors = firstError;
  // For every request from now on (a handler never deleted).
  Tk_CreateErrorHandler(display, -1, -1, -1, dropErrorOfGoneWindow, nullptr);
  if (Tcl_Eval(interp, "namespace eval ::wm {}") != TCL_OK) return TCL_ERROR;
  Tcl_CreateObjCommand(interp, "::wm::xWindowExists", xWindowExistsCmd, nullptr, nullptr);
  return TCL_OK;
}
