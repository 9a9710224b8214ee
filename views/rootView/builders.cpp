// The root view's tree builders, one per model class it shows, expanded from
// model/builders.def; they call the rule constructors of its grammar rows.
#include "views/rootView/frame.h"

namespace rootView {
#define WM_BODIES_PROCESSOR rootView
#include "model/builderBodies.inc"
}  // namespace rootView
