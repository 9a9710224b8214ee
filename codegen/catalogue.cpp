// The rows of the editor's template catalogue as constant data, and the
// predefined constructors that the rest of the system calls by name.
#include <cstring>

#include "codegen/templates.h"

#define WOV_ROW(Name, types, flags, text) \
  extern const WovTemplate kWov##Name = {#Name, types, flags, text, nullptr};
#include "codegen/templates.def"

const WovTemplate *const kWovCatalogue[] = {
#define WOV_ROW(Name, types, flags, text) &kWov##Name,
#include "codegen/templates.def"
};
const size_t kWovCatalogueSize = sizeof kWovCatalogue / sizeof kWovCatalogue[0];

const WovTemplate *wovFindTemplate(const char *name) {
  for (const WovTemplate *row : kWovCatalogue)
    if (std::strcmp(row->name, name) == 0) return row;
  return nullptr;
}

WovNode WovEol(WovNode a) { return wovMake(kWovEol, {a}); }
WovNode WovId(int index) { return wovMake(kWovId, {index}); }
WovNode WovAsIs(const char *text) { return wovMake(kWovAsIs, {text}); }
WovNode WovNumb(int n) { return wovMake(kWovNumb, {n}); }
WovNode WovCString(const char *text) { return wovMake(kWovCString, {text}); }
WovNode WovCChar(int c) { return wovMake(kWovCChar, {c}); }
WovNode WovPString(const char *text) { return wovMake(kWovPString, {text}); }
WovNode WovSeq(WovNode a, WovNode b) { return wovMake(kWovSeq, {a, b}); }
WovNode WovCommaSeq(WovNode a, WovNode b) { return wovMake(kWovCommaSeq, {a, b}); }
