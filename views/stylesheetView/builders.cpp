// The style-sheet view's tree builders, one per model class it shows (the
// sheet, its two kinds of block, the pair and its eight value kinds),
// expanded from model/builders.def; they call the rule constructors of its
// grammar rows.
#include "views/stylesheetView/frame.h"

namespace stylesheetView {
#define WM_BODIES_PROCESSOR stylesheetView
#include "model/builderBodies.inc"
}  // namespace stylesheetView
