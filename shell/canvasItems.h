// The canvas layer's per-item commands (::canvasLayer::createItem,
// ::canvasLayer::insertionMark and ::canvasLayer::place), registered at
// start-up; scripts/canvas.tcl says what they do.
#ifndef WM_SHELL_CANVASITEMS_H
#define WM_SHELL_CANVASITEMS_H

#include <tcl.h>

// Registers the commands in the interpreter. TCL_OK, or TCL_ERROR when
// the namespace cannot be made.
int registerCanvasItemCommands(Tcl_Interp* interp);

#endif
