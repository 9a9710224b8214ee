// The global frame view's tree builders, one per model class it shows, expanded
// from model/builders.def; they call the rule constructors of its grammar rows.
#include "views/globalFrameView/frame.h"

namespace globalFrameView {
#define WM_BODIES_PROCESSOR globalFrameView
#include "model/builderBodies.inc"
}  // namespace globalFrameView
