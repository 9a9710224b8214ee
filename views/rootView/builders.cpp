// The root view's tree builders, one per model class it shows, expanded from
// model/builders.def, and the hooks through which the model starts a run.
#include "views/rootView/frame.h"

namespace rootView {
#define WM_BODIES_PROCESSOR rootView
#include "model/builderBodies.inc"
}  // namespace rootView

#define WM_HOOKS_PROCESSOR rootView
#include "model/processorHooks.inc"
