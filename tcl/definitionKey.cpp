// The definition-table key of a model element, kept in the element's script
// property "KEY".
#include "tcl/definitionKey.h"

#include "runtime/keyProperties.h"
#include "tcl/BasicTypes.h"
#include "tcl/keptWord.h"
#include "tcl/tclProc.h"

#include <unordered_map>
#include <vector>

namespace {
// Every key handed out, with the element it was made for, until the
// element goes (releaseDefinitionKey). A view asks for the key of every box
// it draws: hashed, not a search tree.
std::unordered_map<DefTableKey, const Tclinter_Object*>& issuedKeys() {
  static std::unordered_map<DefTableKey, const Tclinter_Object*> keys;
  return keys;
}

// The keys of elements that went, emptied, handed out again before a new
// one is made (the definition table never frees a key).
std::vector<DefTableKey>& spareKeys() {
  static std::vector<DefTableKey> keys;
  return keys;
}

// The default of the property's read, the null handle, made once and held
// for the program's life rather than made anew for every read (the name is
// a kept word).
VLValue noKey() {
  static const VLVoidPointer none(nullptr);
  return none;
}
}  // namespace

DefTableKey getDefinitionKey(const VLObjectPointer& element) {
  // The null handle has no key: its reads give the defaults and its
  // writes do nothing.
  if (!element.get()) return nullptr;
  VLVoidPointer stored(tclProc::vlProperty::get(element, VLKEPT("KEY"), noKey()));
  // A text that is no pointer throws "Invalid pointer value: <text>".
  void* p = stored.getPointer();
  if (p) {
    auto found = issuedKeys().find(static_cast<DefTableKey>(p));
    if (found != issuedKeys().end() && found->second == element.get()) return found->first;
    // A pointer that is no key made for this element (a forged value, a
    // key copied from another element) is refused the same way: taking it
    // would read and write through a pointer the core never gave out.
    VLString msg("Invalid pointer value: ");
    msg.append(stored.getString());
    throw msg;
  }
  DefTableKey key = nullptr;
  if (spareKeys().empty()) {
    key = NewKey();
  } else {
    key = spareKeys().back();
    spareKeys().pop_back();
  }
  issuedKeys()[key] = element.get();
  tclProc::vlProperty::set(element, VLKEPT("KEY"), VLVoidPointer(static_cast<const void*>(key)));
  return key;
}

void releaseDefinitionKey(const Tclinter_Object* element) {
  if (!element) return;
  void* p = nullptr;
  try {
    VLVoidPointer stored(
        tclProc::vlProperty::get(VLObjectPointer(element), VLKEPT("KEY"), noKey()));
    p = stored.getPointer();
  } catch (const VLString&) {
    // No key of ours is stored (a text that is no pointer, a store that
    // can't be read): there is none to give back.
    return;
  }
  auto found = issuedKeys().find(static_cast<DefTableKey>(p));
  if (found == issuedKeys().end() || found->second != element) return;
  DefTableKey key = found->first;
  issuedKeys().erase(found);
  // The region is the one value a key owns; the others live in the
  // definition table or the template store, which go their own ways.
  delete rt::GetProp<VLRegion*>(PropRegion.number, key, nullptr);
  // Emptied, as a new key is; its properties' elements serve the next
  // properties any key gets.
  EmptyKey(key);
  spareKeys().push_back(key);
}
