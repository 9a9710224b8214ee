// VisContainerInterface2PtrList: the layout's lists of container interfaces.
// The element type is only pointed to; its owner defines it.
#ifndef WM_PATTERNS_VISCONTAINERINTERFACE2PTRLIST_H
#define WM_PATTERNS_VISCONTAINERINTERFACE2PTRLIST_H

#include "runtime/PtrList.h"

class VisContainerInterface2;

WM_PTRLIST(VisContainerInterface2Ptr, VisContainerInterface2*)

#endif
