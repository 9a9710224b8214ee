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
