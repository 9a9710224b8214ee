// The select-option view's tree builders (the option, its parameters and
// their expressions), expanded from model/builders.def; they call the rule
// constructors of its grammar rows.
#include "views/dbSelectView/frame.h"

namespace dbSelectView {
#define WM_BODIES_PROCESSOR dbSelectView
#include "model/builderBodies.inc"
}  // namespace dbSelectView
