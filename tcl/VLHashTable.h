// A table from text keys to values of the value layer.
#ifndef WM_TCL_VLHASHTABLE_H
#define WM_TCL_VLHASHTABLE_H

#include "tcl/BasicTypes.h"

class VLHashTable {
 public:
  VLHashTable();
  VLHashTable(const VLHashTable& other);
  VLHashTable& operator=(const VLHashTable& other);
  ~VLHashTable();

  // The value stored under the key (sharing its object); null when none.
  VLValue get(const char* key) const;
  VLValue get(const VLValue& key) const;
  // Stores the value's object under the key (a null value as a new empty
  // object). A later write to the value does not reach the entry.
  void set(const char* key, const VLValue& value);
  void set(const VLValue& key, const VLValue& value);
  // Stores the larger of the entry (read as an int, 0 when none) and n.
  void setMax(const VLValue& key, int n);

 private:
  void clear();
  void copyFrom(const VLHashTable& other);
  mutable Tcl_HashTable table;
};

#endif
