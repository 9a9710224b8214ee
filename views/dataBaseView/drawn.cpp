// The visits of the database view's drawn rules that follow the kit's
// families: its name headers, element compartments, keywords and column
// types, one row each in views/dataBaseView/drawn.def.
#include "views/dataBaseView/frame.h"

namespace dataBaseView {
#define WM_DRAWN_TABLE "views/dataBaseView/drawn.def"
// Its name labels ask for the name, then for the font.
#define WM_NAME_LABEL_ORDER LabelOrder::nameFirst
#include "views/common/drawnRules.inc"
}  // namespace dataBaseView
