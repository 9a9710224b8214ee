// The view kit's interface, the one header a view's or dialog's frame.h
// includes before its namespace: everything the frame, the kit and the
// tables need (the model's classes, the patterns, the frame, the box rule,
// the key properties, the dialog field protocol, the families of the view
// tables), so that no include has to come before another. Inside its
// namespace the view then includes views/common/viewFrame.inc, which makes
// its frame, its variables and its copy of the kit:
//
//     #include "views/common/kit.h"
//     namespace myView {
//     #define WM_VIEW_NAME myView
//     #include "views/common/viewFrame.inc"
//     // the view's own declarations
//     }
#ifndef WM_VIEWS_COMMON_KIT_H
#define WM_VIEWS_COMMON_KIT_H

#include <string>

#include "model/MacroTools.h"
#include "model/modelGen.h"
#include "patterns/VisAutoPatternCode.h"
#include "patterns/VisBasicCode.h"
#include "patterns/catalogue/Catalogue.h"
#include "patterns/nonOverlappingSolver.h"
#include "patterns/tableColumns.h"
#include "runtime/frame.h"
#include "runtime/keyProperties.h"
#include "tcl/BasicTypes.h"
#include "tcl/VLHashTable.h"
#include "tcl/definitionKey.h"
#include "views/common/boxRule.h"
#include "views/common/dialogFields.h"
#include "views/common/families.h"
#include "views/common/placement.h"

#endif
