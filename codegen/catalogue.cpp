// The rows of the code generator's template catalogue as constant data, and
// the catalogue of every row it prints with (the predefined ones included).
#include <cstring>

#include "codegen/templates.h"
// The text of the site's functions (WM_SITE_HELPERS_TEXT), made by the build
// from its sources, codegen/siteLibrary/*.php, joined.
#include "codegen/siteHelpers.inc"
// The classic mysql_* functions over mysqli (WM_MYSQL_COMPAT_TEXT), made by
// the build from codegen/mysqlCompat.php.
#include "codegen/mysqlCompat.inc"
// The functions of dbinit.php that make the schema's tables
// (WM_SCHEMA_FUNCTIONS_TEXT), made by the build from
// codegen/schemaFunctions.php.
#include "codegen/schemaFunctions.inc"

#define WOV_ROW(Name, types, flags, text) \
  extern const WovTemplate kWov##Name = {#Name, types, flags, text, nullptr};
#include "codegen/templates.def"

const WovTemplate* const kWovCatalogue[] = {
#define WOV_BASIC(Name, types, flags, text) &kWov##Name,
#include "runtime/templates/basicTemplates.def"
#define WOV_ROW(Name, types, flags, text) &kWov##Name,
#include "codegen/templates.def"
};
const size_t kWovCatalogueSize = sizeof kWovCatalogue / sizeof kWovCatalogue[0];

const WovTemplate* wovFindTemplate(const char* name) {
  for (const WovTemplate* row : kWovCatalogue)
    if (std::strcmp(row->name, name) == 0) return row;
  return nullptr;
}
