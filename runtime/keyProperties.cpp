// Typed properties of definition-table keys, over the definition table's
// lookup, with the table of rows driving CloneKey and the start of a run.
// A template property cleared at the start of a run keeps its element (the
// table never shrinks) and holds the mark `cleared`, which every operation
// treats as an absent property, so that repeated runs add no elements.
#include "runtime/keyProperties.h"

#include <vector>

// Keeps typed values on definition-table keys, with one included table expanded into the row
// array, the number check and the switches over value types. The int and region forms go straight
// to the rt templates, while template nodes pass through nodeElement so that the mark is noticed.
// A node write that creates a template property or replaces the mark records its key in
// touchedKeys, and WovStartRun goes through that list before it releases the nodes. CloneKey
// writes through the Reset forms, so the nodes it copies are recorded too.
const KeyPropertyRow kKeyProperties[] = {
#define KEY_PROPERTY(number, Name, Type, owner) \
  {number, #Name, KeyPropertyType::Type##Value, owner},
#include "runtime/keyProperties.def"
};
const size_t kKeyPropertyCount = sizeof kKeyProperties / sizeof kKeyProperties[0];

namespace {

// The numbers of the table, in table order.
constexpr int kNumbers[] = {
#define KEY_PROPERTY(number, Name, Type, owner) number,
#include "runtime/keyProperties.def"
};
// Comparing neighbours is enough: 1, 2, 2 fails at k = 2, and a positive first number makes the
// later ones positive. Zero has to stay free because EmptyKey takes selector 0 as the end of a
// key's list.
constexpr bool numbersAscend() {
  for (size_t k = 1; k < sizeof kNumbers / sizeof kNumbers[0]; ++k)
    if (kNumbers[k] <= kNumbers[k - 1]) return false;
  return kNumbers[0] > 0;
}
static_assert(numbersAscend(),
              "keyProperties.def: property numbers must be positive, unique and ascending");

// Recognised by its address alone, which keeps a stored null distinct from an absent property.
_WovNodeStruct clearedNode = {nullptr, {WovArg(0)}};
WovNode const cleared = &clearedNode;

// Keys whose template properties were written since the last run start.
std::vector<DefTableKey>& touchedKeys() {
  static std::vector<DefTableKey> keys;
  return keys;
}

bool isTemplateProperty(int prop) {
  const KeyPropertyRow* row = keyPropertyRow(prop);
  return row && row->type == KeyPropertyType::WovNodeValue;
}

// The length 0 makes find only look, where SetMaxint passes a real size to have the element
// created.
rt::TypedElt<WovNode>* nodeElement(int prop, DefTableKey key) {
  PropElt* e;
  if (!find(key, prop, &e, 0)) return nullptr;
  return reinterpret_cast<rt::TypedElt<WovNode>*>(e);
}

// Only a template property can hold the mark.
template <class T>
bool isCleared(T) {
  return false;
}
// Overload resolution prefers this to the template for a WovNode, so CloneKey's macro can make the
// same call for each value type.
bool isCleared(WovNode value) { return value == cleared; }

// The cast is unchecked: T must be the C type that the property's row gives.
template <class T>
T valueOf(PropElt* e) {
  return reinterpret_cast<rt::TypedElt<T>*>(e)->PropVal;
}

}  // namespace

const KeyPropertyRow* keyPropertyRow(int number) {
  for (const KeyPropertyRow& row : kKeyProperties)
    if (row.number == number) return &row;
  return nullptr;
}

WovNode GetWovNode(int prop, DefTableKey key, WovNode deflt) {
  rt::TypedElt<WovNode>* e = nodeElement(prop, key);
  return e && e->PropVal != cleared ? e->PropVal : deflt;
}

void SetWovNode(int prop, DefTableKey key, WovNode add, WovNode replace) {
  if (!key) return;
  rt::TypedElt<WovNode>* e = nodeElement(prop, key);
  if (e) {
    // Tested before the store below overwrites the mark. After a run start, SetWovNode(p, k, A, B)
    // stores A, and the same call again stores B.
    if (e->PropVal == cleared) touchedKeys().push_back(key);
    e->PropVal = e->PropVal == cleared ? add : replace;
    return;
  }
  rt::SetProp<WovNode>(prop, key, add, replace);
  if (isTemplateProperty(prop)) touchedKeys().push_back(key);
}

void ResetWovNode(int prop, DefTableKey key, WovNode value) { SetWovNode(prop, key, value, value); }

int Getint(int prop, DefTableKey key, int deflt) { return rt::GetProp<int>(prop, key, deflt); }
void Setint(int prop, DefTableKey key, int add, int replace) {
  rt::SetProp<int>(prop, key, add, replace);
}
void Resetint(int prop, DefTableKey key, int value) { rt::ResetProp<int>(prop, key, value); }

// A new element starts at 0, so a first value of -3 leaves 0; then 7 raises it to 7 and a later 5
// changes nothing.
void SetMaxint(int prop, DefTableKey key, int value) {
  if (!key) return;
  PropElt* e;
  if (!find(key, prop, &e, sizeof(rt::TypedElt<int>)))
    reinterpret_cast<rt::TypedElt<int>*>(e)->PropVal = 0;
  int& stored = reinterpret_cast<rt::TypedElt<int>*>(e)->PropVal;
  if (value > stored) stored = value;
}

VLRegion* GetVLRegion(int prop, DefTableKey key, VLRegion* deflt) {
  return rt::GetProp<VLRegion*>(prop, key, deflt);
}
void SetVLRegion(int prop, DefTableKey key, VLRegion* add, VLRegion* replace) {
  rt::SetProp<VLRegion*>(prop, key, add, replace);
}
void ResetVLRegion(int prop, DefTableKey key, VLRegion* value) {
  rt::ResetProp<VLRegion*>(prop, key, value);
}

DefTableKey CloneKey(DefTableKey key) {
  if (!key) return nullptr;
  DefTableKey copy = NewKey();
  rt::forEachProp(key, [copy](int selector, PropElt* e) {
    const KeyPropertyRow* row = keyPropertyRow(selector);
    if (!row) return;
    switch (row->type) {
#define KEY_PROPERTY_TYPE(Type, CType)                                                 \
  case KeyPropertyType::Type##Value:                                                   \
    if (!isCleared(valueOf<CType>(e))) Reset##Type(selector, copy, valueOf<CType>(e)); \
    break;
#include "runtime/keyProperties.def"
    }
  });
  return copy;
}

void EmptyKey(DefTableKey key) {
  if (!key) return;
  PropElt* e = key->List;
  // The successor is read first, because an element handed back no longer belongs to this list.
  while (e->selector != 0) {
    PropElt* next = e->next;
    if (const KeyPropertyRow* row = keyPropertyRow(e->selector)) {
      switch (row->type) {
#define KEY_PROPERTY_TYPE(Type, CType)                                      \
  case KeyPropertyType::Type##Value:                                        \
    GiveBackElement(e, static_cast<unsigned>(sizeof(rt::TypedElt<CType>))); \
    break;
#include "runtime/keyProperties.def"
      }
    }
    e = next;
  }
  // The sentinel, as a new key's list holds it alone.
  key->List = e;
}

void* SaveModuleMibgen() { return nullptr; }
void RestoreModuleMibgen(void*) {}

void WovStartRun() {
  std::vector<DefTableKey>& keys = touchedKeys();
  // Recorded keys must still exist here. One recorded twice is merely marked twice, and one
  // emptied meanwhile yields no element. Marking precedes WovFree so that these keys do not go on
  // naming released nodes.
  for (DefTableKey key : keys)
    for (const KeyPropertyRow& row : kKeyProperties)
      if (row.type == KeyPropertyType::WovNodeValue)
        if (rt::TypedElt<WovNode>* e = nodeElement(row.number, key)) e->PropVal = cleared;
  keys.clear();
  keys.shrink_to_fit();
  WovFree();
  WovOutStringReset();
}
