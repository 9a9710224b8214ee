// The definition-table key of a model element, kept in the element's script
// property "KEY": what the code generator takes from the value layer to
// name an element in the generator runtime's tables (runtime/deftbl.h).
#ifndef WM_TCL_DEFINITIONKEY_H
#define WM_TCL_DEFINITIONKEY_H

#include "tcl/BasicTypes.h"
#include "runtime/deftbl.h"

// The element's definition-table key: made on first use and kept in the
// element's property "KEY". Only a key made here for the same element is
// accepted back; a property that holds anything else (a stale, copied or
// forged text) is replaced by a new key, as if none were stored.
DefTableKey getDefinitionKey(const VLObjectPointer& element);

// The element goes away: its key is no longer its, and what the key holds
// is let go (the region a view stored on it), so that the key serves the
// next element that asks for one as a new key would. An element without a
// key, or whose property holds another element's or no key, gives none
// back.
void releaseDefinitionKey(const Tclinter_Object* element);

#endif
