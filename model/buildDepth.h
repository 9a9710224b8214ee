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

// An element as errors name it: its type, and its name in double quotes when
// it has a name attribute that is not empty (`WebPage "start"`, `Table`).
std::string elementLabel(StructureObject* element);

// Counts one level of the tree build for the life of the object. Refuses a
// level deeper than maxModelDepth by throwing "<element> lies <n> levels deep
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
