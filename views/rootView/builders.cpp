// The root view's tree builders, one per model class it shows, expanded from
// model/builders.def, and the hooks through which the model starts a run.
#include "views/rootView/frame.h"

namespace rootView {
#define WM_BODIES_PROCESSOR rootView
#include "model/builderBodies.inc"

static ModelHooks makeHooks() {
  ModelHooks h;
  h.run = &run;
#define WM_FILL_PROCESSOR rootView
#define WM_FILL_HOOKS h
#include "model/fillBuilderHooks.inc"
  return h;
}
const ModelHooks hooks = makeHooks();
}  // namespace rootView
