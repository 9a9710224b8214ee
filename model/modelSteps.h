// modelSteps.h -- the model's own count of its work, which the growth tests
// read at two sizes of a model: a header of its own, so that only the
// framework's walks and the few places that read the count include it.
#ifndef WM_MODEL_MODELSTEPS_H
#define WM_MODEL_MODELSTEPS_H

#include <cstdint>

namespace wm {

// Each step the framework takes through a model: an element or role made,
// a role's first element, an element's successor or predecessor, a parent
// passed on a way up, a value read or set, an element inserted or taken
// out. Only ever grows; a measure takes the difference of two reads
// (::model::steps).
extern std::uint64_t modelSteps;

}  // namespace wm

#endif  // WM_MODEL_MODELSTEPS_H
