// The web action view's tree builders, one per model class it shows,
// expanded from model/builders.def; they call the rule constructors of its
// grammar rows.
#include "views/webActionView/frame.h"

namespace webActionView {
#define WM_BODIES_PROCESSOR webActionView
#include "model/builderBodies.inc"
}  // namespace webActionView
