// Typed properties on definition-table keys: template nodes (1 to 13), ints
// (14 to 16) and drawn regions (17), their Get, Set and Reset forms,
// SetMaxint and CloneKey; and the start of a code-generator run, which
// clears the template properties the previous run set and releases its
// template nodes.
#ifndef WM_CODEGEN_PROPERTIES_H
#define WM_CODEGEN_PROPERTIES_H

#include "codegen/wov.h"
#include "runtime/deftbl.h"

class VLRegion;

// The property numbers.
enum WovProperty {
  PropFileName = 1,         // file name or address under which an element is reached
  PropClassName = 5,        // CSS class of a style-sheet block
  PropQueryFunction = 6,    // function that reads a data source
  PropProjection = 7,       // definition a database projection calls
  PropFormCode = 8,         // code the calling forms hand to a target
  PropConnectionCode = 9,   // code the calling action connections hand to an action
  PropModification = 10,    // definition a database operation calls
  PropCondition = 11,       // function of a form condition
  PropTargetCode = 12,      // code that brings the visitor to a target
  PropFormMethod = 13,      // form method a target needs
  PropCellWidth = 14,       // widest cell of a table column
  PropColumnOffset = 15,    // horizontal offset of a table column
  PropColumnWidth = 16,     // width of a table column
  PropRegion = 17,          // drawn region of a page or action
  PropLastTemplate = 13,
  PropLastInt = 16
};

// A read gives the stored value, or the default when the key is null or
// lacks the property. Set stores `add` into a new property and `replace`
// into an existing one; Reset stores the value either way. A null key is
// never written.
WovNode GetWovNode(int prop, DefTableKey key, WovNode deflt);
void SetWovNode(int prop, DefTableKey key, WovNode add, WovNode replace);
void ResetWovNode(int prop, DefTableKey key, WovNode value);

int Getint(int prop, DefTableKey key, int deflt);
void Setint(int prop, DefTableKey key, int add, int replace);
void Resetint(int prop, DefTableKey key, int value);
// Creates the property at 0 when absent, then keeps the greater value.
void SetMaxint(int prop, DefTableKey key, int value);

VLRegion *GetVLRegion(int prop, DefTableKey key, VLRegion *deflt);
void SetVLRegion(int prop, DefTableKey key, VLRegion *add, VLRegion *replace);
void ResetVLRegion(int prop, DefTableKey key, VLRegion *value);

// A new key with the typed properties (1 to 17) of the key; values are
// shared, not copied. Null for a null key.
DefTableKey CloneKey(DefTableKey key);

void *SaveModuleMibgen();
void RestoreModuleMibgen(void *saved);

// The start of a code-generator run: the template properties (1 to 13)
// written since the previous start read as absent again, the template
// nodes of the global store are released and the string arena is emptied.
void WovStartRun();

#endif
