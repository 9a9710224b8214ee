// The style-sheet-pair dialog's tree builders, one per model class it shows
// (the pair and its eight value kinds), expanded from model/builders.def;
// they call the rule constructors of its grammar rows.
#include "views/sspDlg/frame.h"

namespace sspDlg {
#define WM_BODIES_PROCESSOR sspDlg
#include "model/builderBodies.inc"
}  // namespace sspDlg
