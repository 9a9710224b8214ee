/*
 * Computes a tab's extra columns: p 2 gives 7, 9 gives 0.
 */
#include "runtime/tabsize.h"

int TabSize(int p) { return 7 - ((p - 2) % 8); }
