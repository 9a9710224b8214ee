// VisContainerPosition2PtrList: the lists of (sub-element, container) pairs
// handed to pattern instances. The element type is only pointed to; its owner
// defines it.
#ifndef WM_PATTERNS_VISCONTAINERPOSITION2PTRLIST_H
#define WM_PATTERNS_VISCONTAINERPOSITION2PTRLIST_H

#include "runtime/PtrList.h"

struct VisContainerPosition2;

WM_PTRLIST(VisContainerPosition2Ptr, VisContainerPosition2*)

#endif
