// model/metamodelNumbers.h -- the numbers that follow from the rows of the
// metamodel table (model/metamodel.def): a type's position and the number of
// types, from the rows' order, and a type's depth (the number of supertypes
// above it), from their Supertype column. The depths the build writes for the
// preprocessor (model/metamodelDepths.h, WM_DEPTH_<Type>) are checked here
// against the ones computed from the Supertype column.
#ifndef WM_MODEL_METAMODELNUMBERS_H
#define WM_MODEL_METAMODELNUMBERS_H

#include "model/metamodelDepths.h"

namespace wm::meta {

// The types by position in the table, from 0.
enum class Type : int {
#define WM_TYPE(T, Abstract, Roles) T,
#include "model/metamodel.def"
};

constexpr int typeCount = 0
#define WM_TYPE(T, Abstract, Roles) +1
#include "model/metamodel.def"
    ;

// A type's number, its position in the table from 1.
constexpr int typeNo(Type t) { return static_cast<int>(t) + 1; }

// The position of each type's direct supertype, -1 for none.
constexpr int supertypeAt[typeCount] = {
#define WM_TYPE(T, Abstract, Roles) -1,
#define WM_SUBTYPE(T, Abstract, S, Roles) static_cast<int>(Type::S),
#include "model/metamodel.def"
};

// The number of supertypes above a type (-1 when the supertypes do not end,
// which the checks below refuse).
constexpr int depthOf(Type t) {
  int depth = 0;
  for (int at = supertypeAt[static_cast<int>(t)]; at >= 0; at = supertypeAt[at])
    if (++depth > typeCount) return -1;
  return depth;
}

#define WM_TYPE(T, Abstract, Roles)                       \
  static_assert(WM_DEPTH_##T == depthOf(Type::T),         \
                "model/metamodelDepths.h is out of date " \
                "for " #T);
#include "model/metamodel.def"

}  // namespace wm::meta

#endif
