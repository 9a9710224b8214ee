// Tcl's text forms of lists and doubles, without an interpreter.
//
// The patterns build their Tk option lists during the static initialisation,
// before Tcl is started, so they cannot ask Tcl to form a list. These
// functions write the canonical text of a Tcl list exactly as Tcl 8.x does
// (Tcl_Merge): elements separated by one blank, an empty element as {}, an
// element with blanks or other special characters in braces, and backslash
// escapes where braces cannot be used (unbalanced braces, a trailing
// backslash, a backslash-newline).
#pragma once

#include <string>
#include <vector>

namespace wm {

// The text of one list element. `first` tells whether it is the first
// element of its list: only there does a leading '#' need quoting.
std::string tclListElement(const std::string& element, bool first = true);

// The canonical text of a list of the given elements.
std::string tclListText(const std::vector<std::string>& elements);

// Tcl's standard text of a double (tcl_precision 0): the shortest digits
// that read back as the same double, "2.0" for a whole number, exponent
// form below 1e-4 and from 1e17 on ("1e-5", "1e+17"), "Inf", "-Inf", "NaN".
std::string tclDoubleText(double value);

}  // namespace wm
