// The database view's tree builders, one per model class it shows, expanded
// from model/builders.def; they call the rule constructors of its grammar rows.
#include "views/dataBaseView/frame.h"

namespace dataBaseView {
#define WM_BODIES_PROCESSOR dataBaseView
#include "model/builderBodies.inc"
}  // namespace dataBaseView
