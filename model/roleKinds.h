// roleKinds.h -- what a processor's tree builder takes of a role, from the
// metamodel table alone (model/metamodel.def), at compile time: the leaf of
// an attribute or reference role, the subtree of the first element of a
// required containment role, or the list of a containment role's elements.
// The builder rows (model/builderTable.inc) name only the roles; their
// consumers ask childKind.
// Needs nothing of the model classes (the language reference uses it too).
#ifndef WM_MODEL_ROLEKINDS_H
#define WM_MODEL_ROLEKINDS_H

namespace wm {

enum class ChildKind : char {
  leaf = 'L',   // an attribute or reference: Mkp<P>_<Type>_<role>(pos)
  first = 'F',  // '%' everywhere and '!' in codeGen: the first element's subtree
  list = 'S',   // '?', '*' and '!' outside codeGen: every element's subtree
  none = '?',   // the type has no role of that name
};

namespace roleTable {

struct Role {
  const char* type;
  const char* role;
  char mark;  // the containment's mark, 0 for an attribute or reference
};
struct Super {
  const char* type;
  const char* supertype;
};

inline constexpr Role roles[] = {
#define WM_TYPE(Type, Abstract, Roles) Roles
#define WM_SUBTYPE(Type, Abstract, Supertype, Roles) Roles
#define WM_CONTAINMENT(Type, role, mark, AcceptedType) {#Type, #role, mark},
#define WM_ATTRIBUTE(Type, role, nullAllowed, ValueClass) {#Type, #role, 0},
#define WM_REFERENCE(Type, role, nullAllowed, Target, Site, Reads, Opens, Calls, Need) \
  {#Type, #role, 0},
#include "model/metamodel.def"
};

inline constexpr Super supertypes[] = {
#define WM_SUBTYPE(Type, Abstract, Supertype, Roles) {#Type, #Supertype},
#include "model/metamodel.def"
};

// Indices, not pointers, into the tables: a sanitizer's checks of a
// pointer make its comparisons no constant expressions.
constexpr bool same(const char* a, const char* b) {
  int i = 0;
  while (a[i] != 0 && a[i] == b[i]) ++i;
  return a[i] == b[i];
}

inline constexpr int subtypeCount = static_cast<int>(sizeof supertypes / sizeof supertypes[0]);

// The index of the type's row of supertypes, -1 for a type without one.
constexpr int supertypeRow(const char* type) {
  for (int i = 0; i < subtypeCount; ++i)
    if (same(supertypes[i].type, type)) return i;
  return -1;
}

// The role's mark in the table, the type's own or a supertype's: 0 for an
// attribute or reference, -1 for a type without a role of that name.
constexpr int markOf(const char* type, const char* role) {
  // No chain of supertypes is longer than the rows of them.
  for (int depth = 0; depth <= subtypeCount; ++depth) {
    for (const Role& r : roles)
      if (same(r.type, type) && same(r.role, role)) return r.mark;
    int s = supertypeRow(type);
    if (s < 0) return -1;
    type = supertypes[s].supertype;
  }
  return -1;
}

}  // namespace roleTable

// What the builder of the type for the processor takes of the role.
constexpr ChildKind childKind(const char* processor, const char* type, const char* role) {
  const int mark = roleTable::markOf(type, role);
  if (mark < 0) return ChildKind::none;
  if (mark == 0) return ChildKind::leaf;
  if (mark == '%' || (mark == '!' && roleTable::same(processor, "codeGen")))
    return ChildKind::first;
  return ChildKind::list;
}

}  // namespace wm

#endif
