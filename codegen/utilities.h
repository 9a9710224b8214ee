// Small functions of the code generator's visits: HTML escaping of model
// texts and PHP literals of them, the condition functions a form needs, the
// order of object handles, and (through the proxies) the scripts' output
// directory and path joining.
#ifndef WM_CODEGEN_UTILITIES_H
#define WM_CODEGEN_UTILITIES_H

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/templates/wov.h"
#include "tcl/VLObjectPointerPtrList.h"
#include "tcl/BasicTypes.h"

// A WovAsIs leaf of the text with & < > " ' as entities (&#39; for the
// apostrophe, since nearly every attribute is single-quoted), and every
// character XML does not allow and every invalid UTF-8 sequence as U+FFFD.
// The copy lives in the node store, released with the run's nodes.
WovNode escapeHtml(const char* text);

// The printed text of a node, escaped as above; _WovNULL stays _WovNULL.
WovNode escapeHtml(WovNode node);

// The texts as PHP single-quoted literals joined with ", " (the items of a
// PHP array; one text gives one literal).
std::string phpLiterals(const std::vector<std::string>& texts);

// The character that starts at byte i of the UTF-8 text: its code point,
// and in length the bytes it takes; length 0 (and 0) where no whole UTF-8
// sequence starts there.
unsigned long codePointAt(const std::string& text, size_t i, size_t& length);

// 1, -1 or 0 as the first handle's object lies above, below or at the
// second's.
int comparePointers(VLObjectPointer* a, VLObjectPointer* b);

// The condition functions (PropCondition of each definition's key) of the
// distinct definitions of the list, joined with WovConcat, the definition
// met first last; _WovNULL for an empty list.
WovNode collectConditionDefinitions(VLObjectPointerPtrList definitions);

// The output directory and path joining are proxies of the scripts
// (tclProc::outputDirectory::getOutputDirectory, tclProc::fileJoin).
#include "tcl/tclProc.h"

#endif
