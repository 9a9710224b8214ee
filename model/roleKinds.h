// roleKinds.h -- what a processor's tree builder takes of a role, from the
// metamodel table alone (model/metamodel.def), at compile time: the leaf of
// an attribute or reference role, the subtree of the first element of a
// required containment role, or the list of a containment role's elements.
// model/builders.def names only the roles; its consumers ask childKind.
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
#define WM_TYPE(No, Type, Abstract, Depth, Builds, Roles) Roles
#define WM_SUBTYPE(No, Type, Abstract, Supertype, Depth, Builds, Roles) Roles
#define WM_CONTAINMENT(Type, role, mark, AcceptedType) {#Type, #role, mark},
#define WM_ATTRIBUTE(Type, role, nullAllowed, ValueClass) {#Type, #role, 0},
#define WM_REFERENCE(Type, role, nullAllowed, Target) {#Type, #role, 0},
#include "model/metamodel.def"
};

inline constexpr Super supertypes[] = {
#define WM_SUBTYPE(No, Type, Abstract, Supertype, Depth, Builds, Roles) {#Type, #Supertype},
#include "model/metamodel.def"
};

constexpr bool same(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

// The type's direct supertype, null for none.
constexpr const char* supertypeOf(const char* type) {
  for (const Super& s : supertypes)
    if (same(s.type, type)) return s.supertype;
  return nullptr;
}

// The row of the role, the type's own or a supertype's; null for none.
constexpr const Role* find(const char* type, const char* role) {
  for (const char* t = type; t; t = supertypeOf(t))
    for (const Role& r : roles)
      if (same(r.type, t) && same(r.role, role)) return &r;
  return nullptr;
}

}  // namespace roleTable

// What the builder of the type for the processor takes of the role.
constexpr ChildKind childKind(const char* processor, const char* type, const char* role) {
  const roleTable::Role* r = roleTable::find(type, role);
  if (!r) return ChildKind::none;
  if (r->mark == 0) return ChildKind::leaf;
  if (r->mark == '%' || (r->mark == '!' && roleTable::same(processor, "codeGen")))
    return ChildKind::first;
  return ChildKind::list;
}

}  // namespace wm

#endif
