// Typed properties of definition-table keys, over the definition table's
// lookup. A template property cleared at the start of a run keeps its
// element (the table never shrinks) and holds the mark `cleared`, which
// every operation treats as an absent property, so that repeated runs add
// no elements.
#include "codegen/properties.h"

#include <vector>

namespace {

// Template nodes, ints and regions are stored in definition-table elements, with a log of the keys
// that received template nodes. SetWovNode is the path by which template nodes enter, directly or
// through ResetWovNode and CloneKey, so it alone fills the log. WovStartRun walks the log to mark
// those properties absent before their nodes are released; ints and regions are not logged and
// keep their values across runs.
_WovNodeStruct clearedNode = {nullptr, {WovArg(0)}};
WovNode const cleared = &clearedNode;

// Keys whose template properties were written since the last run start.
std::vector<DefTableKey> &touchedKeys() {
  static std::vector<DefTableKey> keys;
  return keys;
}

bool isTemplateProperty(int prop) { return prop >= 1 && prop <= PropLastTemplate; }

// Size 0 makes the lookup a pure query: an absent property yields null and no element is added.
rt::TypedElt<WovNode> *nodeElement(int prop, DefTableKey key) {
  PropElt *e;
  if (!find(key, prop, &e, 0)) return nullptr;
  return reinterpret_cast<rt::TypedElt<WovNode> *>(e);
}

}  // namespace

WovNode GetWovNode(int prop, DefTableKey key, WovNode deflt) {
  rt::TypedElt<WovNode> *e = nodeElement(prop, key);
  // A stored null is returned as null; the default replaces only an absent or cleared property.
  return e && e->PropVal != cleared ? e->PropVal : deflt;
}

void SetWovNode(int prop, DefTableKey key, WovNode add, WovNode replace) {
  if (!key) return;
  rt::TypedElt<WovNode> *e = nodeElement(prop, key);
  if (e) {
    // The previous start emptied the log, so a revived element must be logged again. A key may
    // appear several times, which is harmless because clearing twice changes nothing.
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

void SetMaxint(int prop, DefTableKey key, int value) {
  if (!key) return;
  PropElt *e;
  // A new element starts at 0, so a first value of -5 leaves 0; 40 and then 25 leave 40.
  if (!find(key, prop, &e, sizeof(rt::TypedElt<int>))) reinterpret_cast<rt::TypedElt<int> *>(e)->PropVal = 0;
  int &stored = reinterpret_cast<rt::TypedElt<int> *>(e)->PropVal;
  if (value > stored) stored = value;
}

VLRegion *GetVLRegion(int prop, DefTableKey key, VLRegion *deflt) {
  return rt::GetProp<VLRegion *>(prop, key, deflt);
}
void SetVLRegion(int prop, DefTableKey key, VLRegion *add, VLRegion *replace) {
  rt::SetProp<VLRegion *>(prop, key, add, replace);
}
void ResetVLRegion(int prop, DefTableKey key, VLRegion *value) {
  rt::ResetProp<VLRegion *>(prop, key, value);
}

DefTableKey CloneKey(DefTableKey key) {
  if (!key) return nullptr;
  DefTableKey copy = NewKey();
  rt::forEachProp(key, [copy](int selector, PropElt *e) {
    if (selector <= PropLastTemplate) {
      WovNode v = reinterpret_cast<rt::TypedElt<WovNode> *>(e)->PropVal;
      // Skipping the mark keeps the copy free of an element for a property that reads as absent.
      if (v != cleared) ResetWovNode(selector, copy, v);
    } else if (selector <= PropLastInt) {
      Resetint(selector, copy, reinterpret_cast<rt::TypedElt<int> *>(e)->PropVal);
    } else if (selector == PropRegion) {
      ResetVLRegion(selector, copy, reinterpret_cast<rt::TypedElt<VLRegion *> *>(e)->PropVal);
    }
  });
  return copy;
}

void *SaveModuleMibgen() { return nullptr; }
void RestoreModuleMibgen(void *) {}

void WovStartRun() {
  std::vector<DefTableKey> &keys = touchedKeys();
  // Marking must precede WovFree, or the elements would still point at released nodes.
  for (DefTableKey key : keys)
    for (int prop = 1; prop <= PropLastTemplate; ++prop)
      if (rt::TypedElt<WovNode> *e = nodeElement(prop, key)) e->PropVal = cleared;
  keys.clear();
  keys.shrink_to_fit();
  WovFree();
  WovOutStringReset();
}
