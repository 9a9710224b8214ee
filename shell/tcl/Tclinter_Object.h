// Live-object registry and temporary strings.
//
// Every core object that the scripts may name derives from Tclinter_Object;
// its constructor enters the object's address into the set of live objects
// and its destructor removes it, so a handle coming back from Tcl can be
// tested before the object is touched (VLObjectPointer::checkValid).
#ifndef WM_SHELL_TCLINTER_OBJECT_H
#define WM_SHELL_TCLINTER_OBJECT_H

#include "shell/tcl/BasicTypes.h"

#include <set>
#include <vector>

// The registries. They are built on first use and never destroyed, so that
// objects constructed or destroyed during static initialisation or at exit
// always find them.
std::set<const void*>& liveObjects();
std::set<const void*>& liveObjectBases();

// A base whose constructors enter the object's address into the registry
// `live` and whose destructor takes it out again; a copy is an object of its
// own, and assignment changes no registration.
template <std::set<const void*>& (*live)()>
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
