// VLObjectPointerPtrList: the code generator's lists of model-object handles.
// The element type is only pointed to; its owner defines it.
#ifndef WM_TCL_VLOBJECTPOINTERPTRLIST_H
#define WM_TCL_VLOBJECTPOINTERPTRLIST_H

#include "runtime/PtrList.h"

class VLObjectPointer;

WM_PTRLIST(VLObjectPointerPtr, VLObjectPointer*)

#endif
