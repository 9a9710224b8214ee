// A command taking the canvas layer's header: only the application uses it.
#include "canvas/keep.h"
