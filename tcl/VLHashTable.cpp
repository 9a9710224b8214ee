// String-keyed value table over a Tcl hash table.
#include "tcl/VLHashTable.h"

VLHashTable::VLHashTable() {
  ensureTclLibrary();  // a table may be a global, built before main
  Tcl_InitHashTable(&table, TCL_STRING_KEYS);
}

VLHashTable::VLHashTable(const VLHashTable& other) {
  Tcl_InitHashTable(&table, TCL_STRING_KEYS);
  copyFrom(other);
}

VLHashTable& VLHashTable::operator=(const VLHashTable& other) {
  if (this != &other) {
    clear();
    Tcl_InitHashTable(&table, TCL_STRING_KEYS);
    copyFrom(other);
  }
  return *this;
}

VLHashTable::~VLHashTable() { clear(); }

void VLHashTable::clear() {
  // The entries give their references back, except at exit, when Tcl may
  // already be finalised: then the table, like every value, leaves its
  // objects and Tcl's memory alone (see programExiting).
  if (programExiting) return;
  Tcl_HashSearch search;
  for (Tcl_HashEntry* e = Tcl_FirstHashEntry(&table, &search); e; e = Tcl_NextHashEntry(&search)) {
    Tcl_Obj* o = static_cast<Tcl_Obj*>(Tcl_GetHashValue(e));
    if (o) Tcl_DecrRefCount(o);
  }
  Tcl_DeleteHashTable(&table);
}

void VLHashTable::copyFrom(const VLHashTable& other) {
  Tcl_HashSearch search;
  for (Tcl_HashEntry* e = Tcl_FirstHashEntry(&other.table, &search); e;
       e = Tcl_NextHashEntry(&search)) {
    const char* key = static_cast<const char*>(Tcl_GetHashKey(&other.table, e));
    set(key, VLValue(static_cast<Tcl_Obj*>(Tcl_GetHashValue(e))));
  }
}

VLValue VLHashTable::get(const char* key) const {
  Tcl_HashEntry* e = Tcl_FindHashEntry(&table, key ? key : "");
  if (!e) return VLValue();
  return VLValue(static_cast<Tcl_Obj*>(Tcl_GetHashValue(e)));
}

VLValue VLHashTable::get(const VLValue& key) const { return get(key.getString()); }

void VLHashTable::set(const char* key, const VLValue& value) {
  int isNew = 0;
  Tcl_HashEntry* e = Tcl_CreateHashEntry(&table, key ? key : "", &isNew);
  Tcl_Obj* o = value.getTclObj();
  Tcl_IncrRefCount(o);
  if (!isNew) {
    Tcl_Obj* old = static_cast<Tcl_Obj*>(Tcl_GetHashValue(e));
    if (old) Tcl_DecrRefCount(old);
  }
  Tcl_SetHashValue(e, o);
}

void VLHashTable::set(const VLValue& key, const VLValue& value) { set(key.getString(), value); }

void VLHashTable::setMax(const VLValue& key, int n) {
  int current = VLInt(get(key)).get();
  set(key, VLInt(current > n ? current : n));
}
