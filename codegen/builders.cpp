// codegen/builders.cpp -- the code generator's tree builders, one per class
// row of codegen/grammar.def, expanded from the builder rows the build writes
// from those rows, and its hooks into the model.
#include "codegen/frame.h"

namespace codeGen {
#define WM_BODIES_PROCESSOR codeGen
#include "model/builderBodies.inc"
}  // namespace codeGen

#define WM_HOOKS_PROCESSOR codeGen
#include "model/processorHooks.inc"
