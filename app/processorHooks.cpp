// The processors' hooks installed for the model (model/BUILDERS.md): a
// source of its own, so that a test program that runs the processors takes
// this and the processors' libraries without the rest of the start-up.
#include "app/Startup.h"

#include "model/modelGen.h"

void installProcessorHooks() {
#define WM_PROCESSOR(P, Root) P::modelHooks = &P::hooks;
#include "model/processors.def"
}
