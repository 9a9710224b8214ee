// Shared set-up of the model tests: one Tcl interpreter as the editor's
// interpreter, every processor's hooks installed (the tests of one put
// stand-ins in place for a while) and the metamodel table built once.
#ifndef WM_TESTS_MODEL_ENV_H
#define WM_TESTS_MODEL_ENV_H

#include "model/modelGen.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// Runs a script in the test interpreter; fails the test on error.
std::string tclEval(const std::string& script);

// A handle text for an object.
std::string handleOf(Tclinter_Object* o);

// Calls f and answers the text of the VLString it throws ("" when it throws
// nothing).
template <class F>
std::string thrownText(F f) {
  try {
    f();
  } catch (const VLString& e) {
    return e.getString();
  }
  return "";
}

// Each name (a full command name) is held by a command of the editor
// (native) or by its Tcl procedure.
inline void expectHeldBy(const std::vector<std::string>& names, bool native) {
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    if (native) {
      EXPECT_EQ(tclEval("info procs " + name), "");
      EXPECT_EQ(tclEval("llength [info commands " + name + "]"), "1");
    } else {
      EXPECT_EQ(tclEval("info procs " + name), name);
    }
  }
}

// Stand-in tree nodes of the tests' own processors: every node is a text,
// kept alive for the whole test program.
std::deque<std::string>& standinTexts();

template <class Node>
Node* node(const std::string& text) {
  standinTexts().push_back(text);
  return reinterpret_cast<Node*>(&standinTexts().back());
}

template <class Node>
std::string text(Node* n) {
  return n ? *reinterpret_cast<std::string*>(n) : std::string("null");
}

// Installs a processor's hooks for the length of a scope.
template <class Hooks>
struct Installed {
  const Hooks*& slot;
  const Hooks* saved;
  Installed(const Hooks*& s, const Hooks* h) : slot(s), saved(s) { slot = h; }
  ~Installed() { slot = saved; }
};

#endif
