// A pattern that reaches into the model: the floors check refuses it.
#include "shell/tcl/value.h"
#include "model/element.h"
