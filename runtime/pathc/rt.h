// The part of the generator runtime that pathc stands on.
#ifndef PATHC_RT_H
#define PATHC_RT_H

#include <cstddef>
#include <obstack.h>

#include "runtime/csm.h"
#include "runtime/deftbl.h"
#include "runtime/err.h"
#include "runtime/source.h"
#include "runtime/str.h"
#include "runtime/tabsize.h"

// The processor frame, instantiated for pathc's one processor.
#include "runtime/frame.h"
#define WM_FRAME_NAME "pathc"
#define WM_FRAME_GRAMMAR "runtime/pathc/pathc_grammar.def"
#define WM_FRAME_VISITS "runtime/pathc/pathc_visits.def"
#include "runtime/frame_decl.inc"

#endif
