// The web page view's tree builders, one per model class it shows, expanded
// from model/builders.def; they call the rule constructors of its grammar rows.
#include "views/webPageView/frame.h"

namespace webPageView {
#define WM_BODIES_PROCESSOR webPageView
#include "model/builderBodies.inc"
}  // namespace webPageView
