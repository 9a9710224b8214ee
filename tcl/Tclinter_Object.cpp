// Live-object registries and temporary strings.
#include "tcl/Tclinter_Object.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

std::size_t AddressSet::home(const void* p) const {
  auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
  return static_cast<std::size_t>((key >> 3) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

std::size_t AddressSet::probe(const void* p) const {
  std::size_t i = home(p);
  while (slots[i] && slots[i] != p) i = (i + 1) & mask;
  return i;
}

std::size_t AddressSet::count(const void* p) const {
  return slots && p && slots[probe(p)] == p ? 1 : 0;
}

bool AddressSet::insert(const void* p) {
  if (!p) return false;
  if (2 * (used + 1) > mask + 1 || !slots) rehash(slots ? 2 * (mask + 1) : 64);
  std::size_t i = probe(p);
  if (slots[i]) return false;
  slots[i] = p;
  ++used;
  return true;
}

bool AddressSet::erase(const void* p) {
  if (!slots || !p) return false;
  std::size_t i = probe(p);
  if (!slots[i]) return false;
  // Each address after the gap that the probe from its home slot would no
  // longer reach moves into the gap, until the run of full slots ends.
  for (std::size_t j = (i + 1) & mask; slots[j]; j = (j + 1) & mask) {
    std::size_t k = home(slots[j]);
    bool reached = i <= j ? (i < k && k <= j) : (i < k || k <= j);
    if (reached) continue;
    slots[i] = slots[j];
    i = j;
  }
  slots[i] = nullptr;
  --used;
  // A table far emptier than it was gives room back.
  if (mask + 1 > 64 && 8 * used < mask + 1) rehash((mask + 1) / 2);
  return true;
}

void AddressSet::rehash(std::size_t capacity) {
  std::unique_ptr<const void*[]> old(std::move(slots));
  std::size_t oldCapacity = old ? mask + 1 : 0;
  slots.reset(new const void*[capacity]());
  mask = capacity - 1;
  for (std::size_t k = 0; k < oldCapacity; ++k) {
    if (old[k]) slots[probe(old[k])] = old[k];
  }
}

AddressSet& liveObjects() {
  static AddressSet* s = new AddressSet;
  return *s;
}

AddressSet& liveObjectBases() {
  static AddressSet* s = new AddressSet;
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
