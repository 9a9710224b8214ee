// What the template tests print with: two one-word nodes, a node's text, and
// a node printed at an indentation that must be restored afterwards.
#ifndef WM_TESTS_TEMPLATES_WOVTESTNODES_H
#define WM_TESTS_TEMPLATES_WOVTESTNODES_H

#include <gtest/gtest.h>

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

}  // namespace wovtest

#endif
