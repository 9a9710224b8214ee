// The form-condition dialog's tree builders (the form condition and its
// actual parameters), expanded from model/builders.def; they call the rule
// constructors of its grammar rows.
#include "views/fcDlg/frame.h"

namespace fcDlg {
#define WM_BODIES_PROCESSOR fcDlg
#include "model/builderBodies.inc"
}  // namespace fcDlg
