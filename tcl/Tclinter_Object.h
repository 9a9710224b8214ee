// Live-object registry and temporary strings.
//
// Every core object that the scripts may name derives from Tclinter_Object;
// its constructor enters the object's address into the set of live objects
// and its destructor removes it, so a handle coming back from Tcl can be
// tested before the object is touched (VLObjectPointer::checkValid).
#ifndef WM_TCL_TCLINTER_OBJECT_H
#define WM_TCL_TCLINTER_OBJECT_H

#include "tcl/BasicTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

// A set of addresses (none null): an open-addressed table of them, probed
// in line, at most half full, so that a look-up is a step or two in one
// array whatever the number of objects (a handle is checked at every call
// the scripts make with one, and a drawing makes a call per item).
class AddressSet {
 public:
  // Whether p was entered (it was not there yet).
  bool insert(const void* p);
  // Whether p was taken out (it was there).
  bool erase(const void* p);
  std::size_t count(const void* p) const;
  std::size_t size() const { return used; }

 private:
  std::unique_ptr<const void*[]> slots;
  std::size_t mask = 0;  // capacity - 1; the capacity is a power of two
  std::size_t used = 0;

  std::size_t home(const void* p) const;
  // The slot holding p, or the empty one where the probe for p ends.
  std::size_t probe(const void* p) const;
  void rehash(std::size_t capacity);
};

// The registries. They are built on first use and never destroyed, so that
// objects constructed or destroyed during static initialisation or at exit
// always find them.
AddressSet& liveObjects();
AddressSet& liveObjectBases();

// A base whose constructors enter the object's address into the registry
// `live` and whose destructor takes it out again; a copy is an object of its
// own, and assignment changes no registration.
template <AddressSet& (*live)()>
class RegisteredObject {
 public:
  RegisteredObject() { registerObject(this); }
  RegisteredObject(const RegisteredObject&) { registerObject(this); }
  RegisteredObject& operator=(const RegisteredObject&) { return *this; }
  virtual ~RegisteredObject() { unregisterObject(this); }

  static void registerObject(const RegisteredObject* p) { live().insert(p); }
  static void unregisterObject(const RegisteredObject* p) { live().erase(p); }
  static bool isRegistered(const void* p) { return live().count(p) != 0; }
};

class Tclinter_Object : public RegisteredObject<liveObjects> {};

// A second base of the same form, with its own registry.
class Tclinter_ObjectBase : public RegisteredObject<liveObjectBases> {};

// Owns one C string from malloc; the destructor reports and frees it.
class TempCharPtrWrapper : public VLObject {
 public:
  explicit TempCharPtrWrapper(char* s);
  TempCharPtrWrapper(const TempCharPtrWrapper&) = delete;
  TempCharPtrWrapper& operator=(const TempCharPtrWrapper&) = delete;
  ~TempCharPtrWrapper() override;
  const char* get() const { return str; }

 private:
  char* str;
};

// The temporary strings, in the order of registration.
std::vector<TempCharPtrWrapper*>& tempStrings();

// Takes ownership of a malloc'ed string until the next cleanupTemp.
void registerTempString(char* s);
void registerTempWrapper(TempCharPtrWrapper* w);
// Destroys every registered wrapper in registration order and empties the list.
void cleanupTemp();

#endif
