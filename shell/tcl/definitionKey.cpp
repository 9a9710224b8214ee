// The definition-table key of a model element, kept in the element's script
// property "KEY".
#include "shell/tcl/drawing.h"

#include "shell/tcl/tclProc.h"

#include <map>

namespace {
// Every key handed out, with the element it was made for. Keys are never
// released, so the table only grows with the elements that ever asked.
std::map<DefTableKey, const Tclinter_Object*>& issuedKeys() {
  static std::map<DefTableKey, const Tclinter_Object*> keys;
  return keys;
}
}  // namespace

DefTableKey getDefinitionKey(const VLObjectPointer& element) {
  // The null handle has no key: its reads give the defaults and its
  // writes do nothing.
  if (!element.get()) return nullptr;
  VLValue stored = tclProc::vlProperty::get(element, "KEY", VLVoidPointer(nullptr));
  try {
    void* p = VLVoidPointer(stored).getPointer();
    if (p) {
      auto found = issuedKeys().find(static_cast<DefTableKey>(p));
      // A key made for another element (a copied property) is not
      // taken over either.
      if (found != issuedKeys().end() && found->second == element.get()) return found->first;
    }
  } catch (const VLString&) {
    // A text that is no pointer: as if no key were stored.
  }
  DefTableKey key = NewKey();
  issuedKeys()[key] = element.get();
  tclProc::vlProperty::set(element, "KEY", VLVoidPointer(static_cast<const void*>(key)));
  return key;
}
