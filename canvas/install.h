// The canvas layer's drawing, measuring and font commands (the procedures of
// canvas/canvasNative.def, answered in C++), registered at start-up with
// ::canvasLayer::installNative, which gives them their names, and
// ::canvasLayer::forgetNative; canvas/layer.h says what they do.
#ifndef WM_CANVAS_INSTALL_H
#define WM_CANVAS_INSTALL_H

#include <tcl.h>

// Registers the commands in the interpreter. TCL_OK, or TCL_ERROR when
// the namespace cannot be made.
int registerCanvasItemCommands(Tcl_Interp* interp);

#endif
