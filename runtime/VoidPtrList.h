// Lists of untyped pointers (VoidPtrList, ConsVoidPtrList, ...).
#ifndef WM_RUNTIME_VOIDPTRLIST_H
#define WM_RUNTIME_VOIDPTRLIST_H

#include "runtime/PtrList.h"

WM_PTRLIST(VoidPtr, void*)

#endif
