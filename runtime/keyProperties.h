// Typed properties on definition-table keys, driven from the table
// runtime/keyProperties.def: the constants PropName, the Get, Set and Reset
// forms per value type, SetMaxint and CloneKey; and the start of a
// code-generator run, which clears the template properties the previous run
// set and releases its template nodes.
#ifndef WM_RUNTIME_KEYPROPERTIES_H
#define WM_RUNTIME_KEYPROPERTIES_H

#include <cstddef>

#include "runtime/deftbl.h"
#include "runtime/templates/wov.h"

class VLRegion;

// A property of the table: its number, typed by its value. It passes for the
// number wherever an int is asked for; handed to the accessors of another
// value type it does not compile.
template <class T>
struct KeyProperty {
  int number;
  constexpr explicit KeyProperty(int n) : number(n) {}
  constexpr operator int() const { return number; }
};

// The value types, as the table's type column names them (WovNodeValue ...).
enum class KeyPropertyType {
#define KEY_PROPERTY_TYPE(Type, CType) Type##Value,
#include "runtime/keyProperties.def"
};
template <KeyPropertyType>
struct KeyPropertyValue;
#define KEY_PROPERTY_TYPE(Type, CType)                    \
  template <>                                             \
  struct KeyPropertyValue<KeyPropertyType::Type##Value> { \
    using type = CType;                                   \
  };
#include "runtime/keyProperties.def"

// The property constants: PropFileName (1) ... PropRegion (17).
#define KEY_PROPERTY(number, Name, Type, owner) \
  constexpr KeyProperty<KeyPropertyValue<KeyPropertyType::Type##Value>::type> Prop##Name{number};
#include "runtime/keyProperties.def"

// The rows of the table, in table order (ascending numbers), and the row of
// a number (null when no row has it).
struct KeyPropertyRow {
  int number;
  const char* name;  // Name, without the leading Prop
  KeyPropertyType type;
  const char* owner;
};
extern const KeyPropertyRow kKeyProperties[];
extern const size_t kKeyPropertyCount;
const KeyPropertyRow* keyPropertyRow(int number);

// A read gives the stored value, or the default when the key is null or
// lacks the property. Set stores `add` into a new property and `replace`
// into an existing one; Reset stores the value either way. A null key is
// never written. Each takes the number or the typed constant; a constant of
// another value type is refused at compile time.
#define KEY_PROPERTY_TYPE(Type, CType)                                                             \
  CType Get##Type(int prop, DefTableKey key, CType deflt);                                         \
  void Set##Type(int prop, DefTableKey key, CType add, CType replace);                             \
  void Reset##Type(int prop, DefTableKey key, CType value);                                        \
  template <class T>                                                                               \
  CType Get##Type(KeyProperty<T>, DefTableKey, CType) = delete;                                    \
  template <class T>                                                                               \
  void Set##Type(KeyProperty<T>, DefTableKey, CType, CType) = delete;                              \
  template <class T>                                                                               \
  void Reset##Type(KeyProperty<T>, DefTableKey, CType) = delete;                                   \
  inline CType Get##Type(KeyProperty<CType> prop, DefTableKey key, CType deflt) {                  \
    return Get##Type(prop.number, key, deflt);                                                     \
  }                                                                                                \
  inline void Set##Type(KeyProperty<CType> prop, DefTableKey key, CType add, CType replace) {      \
    Set##Type(prop.number, key, add, replace);                                                     \
  }                                                                                                \
  inline void Reset##Type(KeyProperty<CType> prop, DefTableKey key, CType value) {                 \
    Reset##Type(prop.number, key, value);                                                          \
  }                                                                                                \
  /* The same by the constant's type alone, for code over every row. */                            \
  inline CType getKeyProperty(KeyProperty<CType> prop, DefTableKey key, CType deflt) {             \
    return Get##Type(prop.number, key, deflt);                                                     \
  }                                                                                                \
  inline void setKeyProperty(KeyProperty<CType> prop, DefTableKey key, CType add, CType replace) { \
    Set##Type(prop.number, key, add, replace);                                                     \
  }                                                                                                \
  inline void resetKeyProperty(KeyProperty<CType> prop, DefTableKey key, CType value) {            \
    Reset##Type(prop.number, key, value);                                                          \
  }
#include "runtime/keyProperties.def"

// Creates the property at 0 when absent, then keeps the greater value.
void SetMaxint(int prop, DefTableKey key, int value);
template <class T>
void SetMaxint(KeyProperty<T>, DefTableKey, int) = delete;
inline void SetMaxint(KeyProperty<int> prop, DefTableKey key, int value) {
  SetMaxint(prop.number, key, value);
}

// A new key with the properties of the key that have a row; values are
// shared, not copied. Null for a null key.
DefTableKey CloneKey(DefTableKey key);

// Takes every property off the key, which then holds none, as a new key;
// the elements of the properties with a row go back to the definition
// table (GiveBackElement) for the next properties of their size, those of
// the others stay unused. What the values name is the caller's. Nothing for
// a null key.
void EmptyKey(DefTableKey key);

void* SaveModuleMibgen();
void RestoreModuleMibgen(void* saved);

// The start of a code-generator run: the template properties written since
// the previous start read as absent again, the template nodes of the global
// store are released and the string arena is emptied.
void WovStartRun();

#endif
