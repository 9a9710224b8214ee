// What the template tests print with: two one-word nodes, a node's text, a
// node printed at an indentation that must be restored afterwards, and a
// table of nodes with what each prints.
#ifndef WM_TESTS_TEMPLATES_WOVTESTNODES_H
#define WM_TESTS_TEMPLATES_WOVTESTNODES_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "runtime/templates/wov.h"

namespace wovtest {

inline WovNode a() { return WovAsIs("a"); }
inline WovNode b() { return WovAsIs("b"); }
inline std::string text(WovNode n) { return wovText(n); }

// Prints n at the given indentation and checks it is restored.
inline std::string at(int indentation, WovNode n) {
  int before = wovIndentation();
  for (int k = 0; k < indentation; k += 3) IndentIncr();
  std::string s = text(n);
  for (int k = 0; k < indentation; k += 3) IndentDecr();
  EXPECT_EQ(wovIndentation(), before);
  return s;
}

// A node and what it prints at an indentation.
struct Printed {
  const char* what;
  WovNode node;
  int indentation;
  const char* bytes;
};

// Each node prints its bytes at its indentation (and restores it).
inline void expectPrinted(std::initializer_list<Printed> cases) {
  for (const Printed& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(at(c.indentation, c.node), c.bytes);
  }
}

}  // namespace wovtest

#endif
