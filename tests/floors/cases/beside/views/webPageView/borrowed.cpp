// One view taking a header of another view's folder: refused (the views
// share views/common/).
#include "views/rootView/frame.h"
