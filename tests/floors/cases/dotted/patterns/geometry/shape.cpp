// A header of its own floor, named by a path that climbs out of the folder:
// the floors check refuses it all the same.
#include "../columns.h"
