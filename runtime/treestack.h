// The node stack of parsers that build trees: the processor frame keeps one
// per processor (_nst, _nsp, _nodestacksize, _incrnodestack, FreeNodestack);
// this is the growth they share.
#ifndef WM_RUNTIME_TREESTACK_H
#define WM_RUNTIME_TREESTACK_H

#include <cstdlib>

#include "runtime/fatal.h"

namespace rt {

// Entries added whenever the stack is full.
constexpr int kNodeStackStep = 255;

// DEADLY "out of memory for node stack\n" at the current token position.
[[noreturn]] void nodeStackExhausted();

// Adds 1 to *nsp; when it reaches *size, grows *stack by kNodeStackStep
// null entries. Failure: DEADLY "out of memory for node stack\n" at curpos.
template <class P>
void incrNodeStack(P** stack, int* nsp, int* size) {
  ++*nsp;
  if (*nsp < *size) return;
  int grown = *size + kNodeStackStep;
  P* p = static_cast<P*>(std::realloc(*stack, sizeof(P) * static_cast<std::size_t>(grown)));
  if (!p) nodeStackExhausted();
  for (int i = *size; i < grown; ++i) p[i] = nullptr;
  *stack = p;
  *size = grown;
}

template <class P>
void freeNodeStack(P** stack, int* nsp, int* size) {
  std::free(*stack);
  *stack = nullptr;
  *nsp = 0;
  *size = 0;
}

}  // namespace rt

#endif
