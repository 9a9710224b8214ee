// The tree layout's DOT templates (dotTemplates.def) as rows of the template
// engine, their constructors WovDotGraph(...), WovDotEdge(...), WovDotNode(...)
// and the table of the rows.
#pragma once

#include <cstddef>

#include "runtime/templates/wov.h"

#define WOV_DOT(Name, types, flags, text)                                     \
  inline const WovTemplate kWov##Name = {#Name, types, flags, text, nullptr}; \
  WOV_CONSTRUCTOR(Name, kWov##Name, types)
#include "patterns/treeLayout/dotTemplates.def"

inline const WovTemplate* const kDotTemplates[] = {
#define WOV_DOT(Name, types, flags, text) &kWov##Name,
#include "patterns/treeLayout/dotTemplates.def"
};
constexpr size_t kDotTemplatesSize = sizeof kDotTemplates / sizeof kDotTemplates[0];
