// The model may use the patterns below it.
#include "patterns/upward.h"
