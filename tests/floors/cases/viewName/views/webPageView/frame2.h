// A view naming another view for the kit's frame (views/common/viewFrame.inc
// puts the name into the paths of the tables it includes): refused as the
// include of the other view's tables it makes.
#define WM_VIEW_NAME rootView
#include "views/common/viewFrame.inc"
