// The rows of the web page view's forms and their cells, from the page views'
// kit (views/common/formRows.inc) over views/webPageView/formRows.def.
#include "views/webPageView/frame.h"

namespace webPageView {
#include "views/common/formRowRules.inc"
#include "views/webPageView/formRows.def"
}  // namespace webPageView
