// model/buildDepth.cpp -- the depth count of the tree builders and the
// labels of model elements in error texts.
#include "model/buildDepth.h"

#include "model/Framework.h"
#include "model/modelGen.h"
#include "runtime/frame.h"

namespace wm {

namespace {
// Levels of the builds under way. A build of one processor may not start
// inside another's, but a count shared by all of them is a bound all the same.
int depth = 0;
}  // namespace

std::string ordinal(int n) {
  const char* suffix = "th";
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

namespace {

// The element's name, "" when it has no name attribute or an empty one.
std::string nameOf(StructureObject* element) {
  VLList roles = element->getSubElements();
  for (int i = 0, n = roles.length(); i < n; ++i) {
    auto* role = dynamic_cast<ObservedType*>(VLObjectPointer(roles.element(i)).get());
    if (!role || dynamic_cast<ObservedRef*>(role) || std::string(role->getRole()) != "name")
      continue;
    return VLString(role->getValue()).getString();
  }
  return "";
}

// The element that holds the element in one of its roles, or null.
StructureObject* ownerOf(StructureObject* element) {
  StructureObject* up = element->getParent();
  while (up && up->isRelationObject()) up = up->getParent();
  return up;
}

// An unnamed element's own words: "the" and its type, with its place among
// the elements of its type that its owner holds (in all its roles, in model
// order) when there are several: "the 2nd DataSourceDelete".
std::string placeOf(StructureObject* element, StructureObject* owner) {
  const std::string type = element->getClassName();
  // The root of a model is the model to its user.
  if (!owner && type == "Root") return "the model";
  int place = 0, count = 0;
  VLList roles = owner ? owner->getSubElements() : VLList();
  for (int i = 0, n = roles.length(); i < n; ++i) {
    auto* role = dynamic_cast<AggregateRelation*>(VLObjectPointer(roles.element(i)).get());
    if (!role) continue;
    for (VirtualLanguageObject* e = role->getFirst(); !e->isEOLObject(); e = e->getSuccessor()) {
      if (type != e->getClassName()) continue;
      ++count;
      if (e == element) place = count;
    }
  }
  return "the " + (count > 1 && place > 0 ? ordinal(place) + " " : std::string()) + type;
}

}  // namespace

// At most this many elements around an element are named in its label
// before the one that ends it.
constexpr int elementsInLabel = 4;

std::string elementLabel(StructureObject* element) {
  if (!element) return "no element";
  std::string label;
  int between = 0;  // elements passed over since the last named in the label
  for (int depth = 0; element && depth < maxModelDepth; ++depth) {
    StructureObject* owner = ownerOf(element);
    const std::string name = nameOf(element);
    // A name tells the element; the model's root and the application right
    // below it are each the one of its kind, and left out of the others'.
    const bool last = !name.empty() || !owner || !ownerOf(owner) || !ownerOf(ownerOf(owner));
    if (depth > elementsInLabel && !last) {
      ++between;
    } else {
      if (between > 0)
        label += ", " + std::to_string(between + 1) + " levels below ";
      else if (depth > 0)
        label += " of ";
      label += name.empty() ? placeOf(element, owner)
                            : element->getClassName() + (" \"" + shownName(name) + "\"");
    }
    if (last) break;
    element = owner;
  }
  return label;
}

std::string shownName(const std::string& name) {
  // A continuation byte (10xxxxxx) starts no character; at the start of
  // the character past the bound, the text up to the last one kept is
  // followed by the ellipsis.
  size_t characters = 0, last = 0;
  for (size_t at = 0; at < name.size(); ++at) {
    if ((static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) continue;
    if (++characters == shownNameLength) last = at;
    if (characters > shownNameLength) return name.substr(0, last) + "\xE2\x80\xA6";
  }
  return name;
}

BuildDepth::BuildDepth(StructureObject* element) {
  rt::watchPoint();
  if (depth >= maxModelDepth) {
    noteFailedElement(element);
    throw VLString((elementLabel(element) + ": it lies " + std::to_string(depth + 1) +
                    " levels deep in the model; a processor takes at most " +
                    std::to_string(maxModelDepth) + " levels")
                       .c_str());
  }
  ++depth;
}

BuildDepth::~BuildDepth() { --depth; }

int BuildDepth::current() { return depth; }

}  // namespace wm
