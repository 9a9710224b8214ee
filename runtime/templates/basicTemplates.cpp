// The rows of the predefined templates as constant data, and their
// constructors, which every user of the engine calls by name.
#include "runtime/templates/wov.h"

#define WOV_BASIC(Name, types, flags, text) \
  extern const WovTemplate kWov##Name = {#Name, types, flags, text, nullptr};
#include "runtime/templates/basicTemplates.def"

WovNode WovEol(WovNode a) { return wovMake(kWovEol, {a}); }
WovNode WovId(int index) { return wovMake(kWovId, {index}); }
WovNode WovAsIs(const char* text) { return wovMake(kWovAsIs, {text}); }
WovNode WovNumb(int n) { return wovMake(kWovNumb, {n}); }
WovNode WovCString(const char* text) { return wovMake(kWovCString, {text}); }
WovNode WovCChar(int c) { return wovMake(kWovCChar, {c}); }
WovNode WovPString(const char* text) { return wovMake(kWovPString, {text}); }
WovNode WovSeq(WovNode a, WovNode b) { return wovMake(kWovSeq, {a, b}); }
WovNode WovCommaSeq(WovNode a, WovNode b) { return wovMake(kWovCommaSeq, {a, b}); }
