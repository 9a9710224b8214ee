// Live-object registries and temporary strings.
#include "shell/tcl/Tclinter_Object.h"

#include <cstdio>
#include <cstdlib>

std::set<const void*>& liveObjects() {
  static std::set<const void*>* s = new std::set<const void*>;
  return *s;
}

std::set<const void*>& liveObjectBases() {
  static std::set<const void*>* s = new std::set<const void*>;
  return *s;
}

Tclinter_Object::Tclinter_Object() { registerObject(this); }
Tclinter_Object::Tclinter_Object(const Tclinter_Object&) { registerObject(this); }
Tclinter_Object::~Tclinter_Object() { unregisterObject(this); }
void Tclinter_Object::registerObject(const Tclinter_Object* p) { liveObjects().insert(p); }
void Tclinter_Object::unregisterObject(const Tclinter_Object* p) { liveObjects().erase(p); }
bool Tclinter_Object::isRegistered(const void* p) { return liveObjects().count(p) != 0; }

Tclinter_ObjectBase::Tclinter_ObjectBase() { registerObject(this); }
Tclinter_ObjectBase::Tclinter_ObjectBase(const Tclinter_ObjectBase&) { registerObject(this); }
Tclinter_ObjectBase::~Tclinter_ObjectBase() { unregisterObject(this); }
void Tclinter_ObjectBase::registerObject(const Tclinter_ObjectBase* p) {
  liveObjectBases().insert(p);
}
void Tclinter_ObjectBase::unregisterObject(const Tclinter_ObjectBase* p) {
  liveObjectBases().erase(p);
}
bool Tclinter_ObjectBase::isRegistered(const void* p) { return liveObjectBases().count(p) != 0; }

TempCharPtrWrapper::TempCharPtrWrapper(char* s) : str(s) {}

TempCharPtrWrapper::~TempCharPtrWrapper() {
  std::printf("Deleting string: %s\n", str ? str : "");
  std::free(str);
}

std::vector<TempCharPtrWrapper*>& tempStrings() {
  static std::vector<TempCharPtrWrapper*>* v = new std::vector<TempCharPtrWrapper*>;
  return *v;
}

void registerTempString(char* s) { registerTempWrapper(new TempCharPtrWrapper(s)); }

void registerTempWrapper(TempCharPtrWrapper* w) {
  if (w) tempStrings().push_back(w);
}

void cleanupTemp() {
  // Take the list first, so that a wrapper registered while the old ones go
  // waits for the next cleanup.
  std::vector<TempCharPtrWrapper*> old;
  old.swap(tempStrings());
  for (TempCharPtrWrapper* w : old) delete w;
  std::fflush(stdout);
}
