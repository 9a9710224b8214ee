// The code generator taking a header the model keeps to itself: refused.
#include "model/modelSteps.h"
