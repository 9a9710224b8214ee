// The interpreter-free list quoting against Tcl's own.
#include "patterns/catalogue/TclText.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Tcl's reference answer for a list. argv only borrows the characters of items, so items must
// outlive the call. Tcl_Merge returns memory that it allocated, so the text is copied into a
// string before Tcl_Free releases it.
std::string tclMerge(const std::vector<std::string>& items) {
  std::vector<const char*> argv;
  for (const auto& s : items) argv.push_back(s.c_str());
  char* merged = Tcl_Merge(static_cast<int>(argv.size()), argv.data());
  std::string result = merged;
  Tcl_Free(merged);
  return result;
}

}  // namespace

TEST(TclText, GoldenOptionValues) {
  EXPECT_EQ(wm::tclListText({"-dash", "6 6", "-font", "Courier 10 normal roman", "-text",
                             "to do...", "-outline", ""}),
            "-dash {6 6} -font {Courier 10 normal roman} -text {to do...} -outline {}");
}

TEST(TclText, AgreesWithTclMerge) {
  Tcl_FindExecutable(nullptr);
  const std::vector<std::string> cases = {
      "",        "a",     "a b",     "a\"b",   "a]b",       "a[b",     "a$b",   "a;b",
      "{a",      "a{",    "a}",      "\\",     "a\\",       "a\nb",    "#a",    "x#a",
      "\"a",     "a\\{b", "a\\\nb",  "}a",     "a{b}c",     "\ta",     "6 6",   "{}",
      "a\\b",    "{a b}", "}{",      "#a}",    "a b]",      "a b}",    "a\tb}", "a\nb}",
      "a b\\",   "{}}",   "\"a b\"", "a\"b c", "\\{",       "\\}",     "a\\\\", "a\rb",
      "a\fb",    "a\vb",  "#",       "##",     "img::navi", "#194299", "{x} y", "x {y}",
      "a{b c}d", "\\n",   "\\\\\\",  "]",      "[",         "a b\"",   "\"",    "{\"}"};
  for (const auto& s : cases) {
    SCOPED_TRACE(s);
    // Tcl quotes a leading # only in the first element of a list, where the text could be taken
    // for a comment. So "#a" is tried here in first place and below behind "x", where it stays
    // bare.
    EXPECT_EQ(wm::tclListText({s}), tclMerge({s}));
    EXPECT_EQ(wm::tclListText({"x", s}), tclMerge({"x", s}));
  }
}

TEST(TclText, DoubleTextAgreesWithTcl) {
  Tcl_FindExecutable(nullptr);
  const double cases[] = {
      2.0,     1.0,         0.5,         100.0 / 72, 20.0 / 72, 0.0,      -0.0,      -3.25,  1e-4,
      1.5e-5,  1e-5,        123456789.0, 1e16,       1e17,      1.234e17, 1e300,     5e-324, 0.1,
      1.0 / 3, 7200.0 / 72, 1e15 + 0.5,  -1e-7,      33.0 / 72, HUGE_VAL, -HUGE_VAL, NAN};
  for (double d : cases) {
    SCOPED_TRACE(d);
    char buffer[TCL_DOUBLE_SPACE];
    Tcl_PrintDouble(nullptr, d, buffer);
    // Comparing texts rather than numbers lets NAN be checked at all, since it is unequal to
    // itself, and tells -0.0 from 0.0. It also shows that 7200.0 / 72 keeps its decimal point as
    // "100.0".
    EXPECT_EQ(wm::tclDoubleText(d), buffer);
  }
}
