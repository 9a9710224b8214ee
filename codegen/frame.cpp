// codegen/frame.cpp -- the frame's definitions for the code generator.
#include "codegen/frame.h"

namespace codeGen {
#define WM_FRAME_GRAMMAR "codegen/grammar.def"
#define WM_FRAME_VISITS "codegen/visits.def"
#include "runtime/frame_impl.inc"
}  // namespace codeGen
