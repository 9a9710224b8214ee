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

#endif
