// The navigation-bar view's tree builders (the bar and its
// entries), expanded from model/builders.def; they call the rule
// constructors of its grammar rows.
#include "views/navigationBarView/frame.h"

namespace navigationBarView {
#define WM_BODIES_PROCESSOR navigationBarView
#include "model/builderBodies.inc"
}  // namespace navigationBarView
