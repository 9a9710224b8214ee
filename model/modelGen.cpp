// The bodies of the 114 model classes, expanded from model/metamodel.def.
#include "model/modelGen.h"

#include <cstring>
#include <string>

#include "model/buildDepth.h"
#include "model/referenceTargets.h"

GeneratedLanguageObject::GeneratedLanguageObject() = default;

RelationObject* GeneratedLanguageObject::findRole(const char*) { return nullptr; }

void wm::missingBuilder(const char* processor, const char* type) {
  std::string msg = std::string("No tree builder for type ") + type + " in processor " + processor;
  throw VLString(msg.c_str());
}

void wm::notInstalled(const char* processor) {
  throw VLString(VLString("Processor "), VLString(VLString(processor), " is not installed"));
}

// The descriptor slots, in table order.
#define WM_TYPE(T, Abstract, Roles) LanguageElementTypeDescriptor* ME##T::typeId = nullptr;
#include "model/metamodel.def"

// Constructors: the virtual bases (GeneratedLanguageObject, then the classes
// of the supertype chain, most general first) have created their roles when
// the body runs; the body creates the type's own roles in table order.
#define WM_CONTAINMENT(T, r, Mark, Accepted) \
  role_##r = new AggregateRelation(this, #r, ME##Accepted::typeId, Mark);
#define WM_ATTRIBUTE(T, r, NullAllowed, ValueClass) \
  role_##r = new ObservedType(this, #r, NullAllowed, new ValueClass());
#define WM_REFERENCE(T, r, NullAllowed, Target) \
  role_##r = new ObservedRef(this, #r, NullAllowed, new VLObjectPointer(nullptr));
#define WM_TYPE(T, Abstract, Roles) \
  ME##T::ME##T() { Roles }
#include "model/metamodel.def"

// Destructors: the type's own roles go, with what they hold (the elements
// of its containment roles are destroyed, its references leave their
// targets' referrer sets); the virtual bases' destructors then release
// theirs.
#define WM_RELEASE_ROLE(r) delete role_##r;
#define WM_CONTAINMENT(T, r, Mark, Accepted) WM_RELEASE_ROLE(r)
#define WM_ATTRIBUTE(T, r, NullAllowed, ValueClass) WM_RELEASE_ROLE(r)
#define WM_REFERENCE(T, r, NullAllowed, Target) WM_RELEASE_ROLE(r)
#define WM_TYPE(T, Abstract, Roles) \
  ME##T::~ME##T() { Roles }
#include "model/metamodel.def"
#undef WM_RELEASE_ROLE

// The per-class answers.
#define WM_TYPE(T, Abstract, Roles)                                    \
  const char* ME##T::getClassName() { return #T; }                     \
  LanguageElementTypeDescriptor* ME##T::getTypeId() { return typeId; } \
  VLList ME##T::getSubElements() {                                     \
    VLList list;                                                       \
    appendRoleHandles(list);                                           \
    return list;                                                       \
  }
#include "model/metamodel.def"

// The role objects as handles: the supertype chain's roles first, then the
// type's own, in creation order.
#define WM_ROLE_HANDLE(r) list.append(VLObjectPointer(static_cast<Tclinter_Object*>(role_##r)));
#define WM_CONTAINMENT(T, r, Mark, Accepted) WM_ROLE_HANDLE(r)
#define WM_ATTRIBUTE(T, r, NullAllowed, ValueClass) WM_ROLE_HANDLE(r)
#define WM_REFERENCE(T, r, NullAllowed, Target) WM_ROLE_HANDLE(r)
#define WM_TYPE(T, Abstract, Roles)             \
  void ME##T::appendRoleHandles(VLList& list) { \
    (void)list;                                 \
    Roles                                       \
  }
#define WM_SUBTYPE(T, Abstract, S, Roles)       \
  void ME##T::appendRoleHandles(VLList& list) { \
    ME##S::appendRoleHandles(list);             \
    Roles                                       \
  }
#include "model/metamodel.def"
#undef WM_ROLE_HANDLE

// A role object by its name, in the order of the role handles above.
#define WM_ROLE_NAMED(r) \
  if (std::strcmp(role, #r) == 0) return role_##r;
#define WM_CONTAINMENT(T, r, Mark, Accepted) WM_ROLE_NAMED(r)
#define WM_ATTRIBUTE(T, r, NullAllowed, ValueClass) WM_ROLE_NAMED(r)
#define WM_REFERENCE(T, r, NullAllowed, Target) WM_ROLE_NAMED(r)
#define WM_TYPE(T, Abstract, Roles)                                                   \
  RelationObject* ME##T::findRole(const char* role) { return findRoleInChain(role); } \
  RelationObject* ME##T::findRoleInChain(const char* role) {                          \
    (void)role;                                                                       \
    Roles return nullptr;                                                             \
  }
#define WM_SUBTYPE(T, Abstract, S, Roles)                                             \
  RelationObject* ME##T::findRole(const char* role) { return findRoleInChain(role); } \
  RelationObject* ME##T::findRoleInChain(const char* role) {                          \
    if (RelationObject* found = ME##S::findRoleInChain(role)) return found;           \
    Roles return nullptr;                                                             \
  }
#include "model/metamodel.def"
#undef WM_ROLE_NAMED

// A reference's target names a type of the table (the editor checks the
// elements against it), or AnyElement: a misspelt one fails to compile.
namespace {
// The target of a reference to any element: no type to check against.
class MEAnyElement {
 public:
  static constexpr LanguageElementTypeDescriptor* typeId = nullptr;
};
#define WM_REFERENCE(T, r, NullAllowed, Target) \
  static_assert(sizeof(ME##Target*) > 0, #T "." #r " refers to a type of the table");
#define WM_TYPE(T, Abstract, Roles) Roles
#include "model/metamodel.def"

// The reference rows of the table: the owning type, the role and the target
// type (descriptors are made at start-up, so the rows hold their slots).
struct ReferenceRow {
  LanguageElementTypeDescriptor* const* type;
  const char* role;
  LanguageElementTypeDescriptor* const* target;
};
const ReferenceRow referenceRows[] = {
#define WM_REFERENCE(T, r, NullAllowed, Target) {&ME##T::typeId, #r, &ME##Target::typeId},
#define WM_TYPE(T, Abstract, Roles) Roles
#define WM_SUBTYPE(T, Abstract, S, Roles) Roles
#include "model/metamodel.def"
};

// References the language lets name more than their Target, which the
// editor's pane offers: a form sends its data to a page too (by GET, to an
// action by POST), and a frame reference to a page's frame is written as a
// comment with a warning. A model file may hold these, and the code
// generator writes them.
struct WiderTarget {
  LanguageElementTypeDescriptor* const* type;
  const char* role;
  LanguageElementTypeDescriptor* const* also;
};
const WiderTarget widerTargets[] = {
    {&MEFormular::typeId, "action", &MEWebNode::typeId},
    {&MEFrameRef::typeId, "frame", &MEFrame::typeId},
};
}  // namespace

LanguageElementTypeDescriptor* wm::referenceTarget(LanguageObject* element, const char* role) {
  LanguageElementTypeDescriptor* type = element ? element->getTypeId() : nullptr;
  if (!type || !role) return nullptr;
  // A class has one role of a name along its chain of supertypes.
  for (const ReferenceRow& row : referenceRows)
    if (std::strcmp(row.role, role) == 0 && type->isSubtypeOf(*row.type)) return *row.target;
  return nullptr;
}

void wm::checkReferenceTarget(LanguageObject* element, const char* role, LanguageObject* target) {
  if (!target) return;
  LanguageElementTypeDescriptor* wanted = referenceTarget(element, role);
  LanguageElementTypeDescriptor* type = target->getTypeId();
  if (!wanted || (type && type->isSubtypeOf(wanted))) return;
  std::string types = wanted->getNameOfType();
  LanguageElementTypeDescriptor* owner = element->getTypeId();
  for (const WiderTarget& w : widerTargets) {
    if (std::strcmp(w.role, role) != 0 || !owner || !owner->isSubtypeOf(*w.type)) continue;
    if (type && type->isSubtypeOf(*w.also)) return;
    types += std::string(" or ") + (*w.also)->getNameOfType();
  }
  throw VLString((elementLabel(element) + ": its reference " + role + " names " +
                  elementLabel(target) + ", which is not a " + types)
                     .c_str());
}

// The tree builders: each forwards to the processor's builder function for
// the type, through the processor's hooks; a type the processor does not
// build (no class row of its grammar) has no builder there, and a processor
// whose hooks are not installed has none at all. The builders
// recurse once per level of the model, so every level is counted here and a
// model deeper than wm::maxModelDepth ends the run (model/buildDepth.h).
#define WM_BUILDER_SLOT(T, P)                          \
  P::NODEPTR_struct* ME##T::buildTree_##P() {          \
    const P::ModelHooks* hooks = P::modelHooks;        \
    if (!hooks) wm::notInstalled(#P);                  \
    if (!hooks->build_##T) wm::missingBuilder(#P, #T); \
    wm::BuildDepth level(this);                        \
    return hooks->build_##T(this);                     \
  }
#define WM_TYPE(T, Abstract, Roles) WM_EACH_PROCESSOR(WM_BUILDER_SLOT, T)
#include "model/metamodel.def"
#undef WM_BUILDER_SLOT

void initLanguageElementTypes() {
  static bool done = false;
  if (done) return;
  done = true;
#define WM_TYPE(T, Abstract, Roles) ME##T::typeId = new LanguageElementTypeDescriptor(#T, Abstract);
#include "model/metamodel.def"
#define WM_SUBTYPE(T, Abstract, S, Roles) ME##T::typeId->addSupertype(ME##S::typeId);
#include "model/metamodel.def"
}
