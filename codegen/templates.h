// The code generator's template catalogue: one row per template
// (codegen/templates.def) and its constructor WovName(...), which takes the
// row's arguments in order.
#ifndef WM_CODEGEN_TEMPLATES_H
#define WM_CODEGEN_TEMPLATES_H

#include <cstddef>

#include "runtime/templates/wov.h"

#define WOV_ROW(Name, types, flags, text) \
  extern const WovTemplate kWov##Name;    \
  WOV_CONSTRUCTOR(Name, kWov##Name, types)
#include "codegen/templates.def"

// Every row of the catalogue, the predefined ones first, in table order, and
// its lookup by the template's own name ("WebPage"); null for an unknown name.
extern const WovTemplate* const kWovCatalogue[];
extern const size_t kWovCatalogueSize;
const WovTemplate* wovFindTemplate(const char* name);

#endif
