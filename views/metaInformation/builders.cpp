// The meta-information view's tree builders (the meta information and its
// elements), expanded from model/builders.def; they call the rule
// constructors of its grammar rows.
#include "views/metaInformation/frame.h"

namespace metaInformation {
#define WM_BODIES_PROCESSOR metaInformation
#include "model/builderBodies.inc"
}  // namespace metaInformation
