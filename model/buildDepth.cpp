// model/buildDepth.cpp -- the depth count of the tree builders and the
// labels of model elements in error texts.
#include "model/buildDepth.h"

#include "model/Framework.h"

namespace wm {

namespace {
// Levels of the builds under way. A build of one processor may not start
// inside another's, but a count shared by all of them is a bound all the same.
int depth = 0;
}  // namespace

std::string elementLabel(StructureObject* element) {
  if (!element) return "no element";
  std::string label = element->getClassName();
  VLList roles = element->getSubElements();
  for (int i = 0, n = roles.length(); i < n; ++i) {
    auto* role = dynamic_cast<ObservedType*>(VLObjectPointer(roles.element(i)).get());
    if (!role || dynamic_cast<ObservedRef*>(role) || std::string(role->getRole()) != "name")
      continue;
    std::string name = VLString(role->getValue()).getString();
    if (!name.empty()) label += " \"" + name + "\"";
    break;
  }
  return label;
}

BuildDepth::BuildDepth(StructureObject* element) {
  if (depth >= maxModelDepth)
    throw VLString((elementLabel(element) + " lies " + std::to_string(depth + 1) +
                    " levels deep in the model; a processor takes at most " +
                    std::to_string(maxModelDepth) + " levels")
                       .c_str());
  ++depth;
}

BuildDepth::~BuildDepth() { --depth; }

int BuildDepth::current() { return depth; }

}  // namespace wm
