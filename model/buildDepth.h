// model/buildDepth.h -- the bound on how deep the tree builders descend into
// the model, and the label by which errors name a model element.
#ifndef WM_MODEL_BUILDDEPTH_H
#define WM_MODEL_BUILDDEPTH_H

#include <string>

class StructureObject;

namespace wm {

// The deepest an element may lie below the root (the root counts as level 1)
// for a processor to build its tree. The builders and the visits recurse once
// per level; the processors' stack use per level is small enough that this
// many levels hold with the process's default stack in the plain and in the
// sanitizer build (tests/fuzz/hostileModels.test.tcl runs the code generator
// and the root view at this depth, and refuses one level more).
constexpr int maxModelDepth = 1000;

// An element as messages name it, once: its type and its name in double
// quotes when it has a name that is not empty (`WebPage "start"`); an
// unnamed one by where it stands, "the" and its type, with its place among
// the elements of that type its owner holds when there are several, then
// " of " and its owner's label, up to the first owner with a name and short
// of the application (`the 2nd DataSourceDelete of WebAction "remove"`,
// `the ListOutputElement of the Frame of WebPage "start"`, `the RootWebZone`,
// the model's root `the model`);
// past five elements the rest is counted: `the Frame of the TableCell of
// the TableRow of the Table of the Frame, 12 levels below WebPage "start"`.
// Each name in it is cut as shownName cuts it.
std::string elementLabel(StructureObject* element);

// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st".
std::string ordinal(int n);

// The most characters (UTF-8 code points) of a name that a message, the
// status line or a window title shows.
constexpr size_t shownNameLength = 200;

// The name cut, when it is longer, to shownNameLength characters, the last
// of them an ellipsis ("\u2026").
std::string shownName(const std::string& name);

// Counts one level of the tree build for the life of the object. Refuses a
// level deeper than maxModelDepth by throwing "<element>: it lies <n> levels deep
// in the model; a processor takes at most <max> levels" before counting it.
class BuildDepth {
 public:
  explicit BuildDepth(StructureObject* element);
  ~BuildDepth();
  BuildDepth(const BuildDepth&) = delete;
  BuildDepth& operator=(const BuildDepth&) = delete;
  // The levels counted now (0 outside a build).
  static int current();
};

}  // namespace wm

#endif
