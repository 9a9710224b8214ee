// The editor's outputs of the template trees: into a VLString value, into a
// code-output window of the scripts, or into the file that the start
// parameter "dest" names.
#ifndef WM_CODEGEN_WOVTCL_H
#define WM_CODEGEN_WOVTCL_H

#include "runtime/templates/wov.h"
#include "tcl/BasicTypes.h"

// The text of the tree. Empties the string arena (every text WovOutString
// gave since the last reset).
VLString WovOutVLString(WovNode root);
// Prints the tree line by line into a new window made by
// "xn::new CodeOutputWindow title object list"; a last line without its
// line end is not sent. Returns the root.
WovNode WovOutCodeWindow(WovNode root, const char* title, const VLObjectPointer& object,
                         const VLList& list);
// The tree and one line end into the file named by "main::getParam dest",
// or, when that is empty, into a code-output window with the title.
WovNode WovOutDestWithList(const char* title, WovNode root, const VLList& list);
WovNode WovOutDest(const char* title, WovNode root);

#endif
