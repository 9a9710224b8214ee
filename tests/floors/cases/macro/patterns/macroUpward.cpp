// A pattern that reaches into the model through a macro: the check reads the
// macro's #define and refuses the include all the same.
#define WM_PLANTED_TABLE "model/metamodel.def"
#include WM_PLANTED_TABLE
