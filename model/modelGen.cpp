// The bodies of the model classes, one a row of model/metamodel.def.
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
#define WM_REFERENCE(T, r, NullAllowed, Target, Site, Reads, Opens, Calls, Need) \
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
#define WM_REFERENCE(T, r, NullAllowed, Target, Site, Reads, Opens, Calls, Need) WM_RELEASE_ROLE(r)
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
#define WM_REFERENCE(T, r, NullAllowed, Target, Site, Reads, Opens, Calls, Need) WM_ROLE_HANDLE(r)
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
#define WM_REFERENCE(T, r, NullAllowed, Target, Site, Reads, Opens, Calls, Need) WM_ROLE_NAMED(r)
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
// elements against it), or AnyElement: a misspelt one fails to compile, as
// does a Site that is no type of the table.
namespace {
// The target of a reference to any element: no type to check against.
class MEAnyElement {
 public:
  static constexpr LanguageElementTypeDescriptor* typeId = nullptr;
};
// What an empty Site column names (ME##Site is then ME): the Target.
class ME {
 public:
  static constexpr LanguageElementTypeDescriptor* typeId = nullptr;
};
#define WM_REFERENCE(T, r, NullAllowed, Target, Site, Reads, Opens, Calls, Need) \
  static_assert(sizeof(ME##Target*) > 0 && sizeof(ME##Site*) > 0,                \
                #T "." #r " refers to a type of the table");
#define WM_TYPE(T, Abstract, Roles) Roles
#include "model/metamodel.def"

// The reference rows of the table: the owning type, the role, the target
// type and the site's narrower one (descriptors are made at start-up, so the
// rows hold their slots), the kind of callee it names ("" for none) and what
// the site needs of it.
struct ReferenceRow {
  LanguageElementTypeDescriptor* const* type;
  const char* role;
  LanguageElementTypeDescriptor* const* target;
  LanguageElementTypeDescriptor* const* site;  // points at null: the target
  const char* calls;
  wm::SiteNeed need;
};
const ReferenceRow referenceRows[] = {
#define WM_REFERENCE(T, r, NullAllowed, Target, Site, Reads, Opens, Calls, Need) \
  {&ME##T::typeId, #r, &ME##Target::typeId, &ME##Site::typeId, #Calls, wm::SiteNeed::Need},
#define WM_TYPE(T, Abstract, Roles) Roles
#define WM_SUBTYPE(T, Abstract, S, Roles) Roles
#include "model/metamodel.def"
};

// The row of the element's reference role, or null for none (a class has
// one role of a name along its chain of supertypes).
const ReferenceRow* referenceRow(LanguageObject* element, const char* role) {
  LanguageElementTypeDescriptor* type = element ? element->getTypeId() : nullptr;
  if (!type || !role) return nullptr;
  for (const ReferenceRow& row : referenceRows)
    if (std::strcmp(row.role, role) == 0 && type->isSubtypeOf(*row.type)) return &row;
  return nullptr;
}

// Refuses a target that is no element of the wanted type (null: any) nor of
// the other one (null: none).
void checkTarget(LanguageObject* element, const char* role, LanguageObject* target,
                 LanguageElementTypeDescriptor* wanted, LanguageElementTypeDescriptor* other) {
  LanguageElementTypeDescriptor* type = target ? target->getTypeId() : nullptr;
  if (!target || !wanted || (type && type->isSubtypeOf(wanted))) return;
  if (other && type && type->isSubtypeOf(other)) return;
  std::string types = wanted->getNameOfType();
  if (other) types += std::string(" or ") + other->getNameOfType();
  throw VLString((wm::elementLabel(element) + ": its reference " + role + " names " +
                  wm::elementLabel(target) + ", which is not a " + types)
                     .c_str());
}
}  // namespace

LanguageElementTypeDescriptor* wm::referenceTarget(LanguageObject* element, const char* role) {
  const ReferenceRow* row = referenceRow(element, role);
  return row ? *row->target : nullptr;
}

LanguageElementTypeDescriptor* wm::siteTarget(LanguageObject* element, const char* role) {
  const ReferenceRow* row = referenceRow(element, role);
  if (!row) return nullptr;
  return *row->site ? *row->site : *row->target;
}

wm::SiteNeed wm::siteNeed(LanguageObject* element, const char* role) {
  const ReferenceRow* row = referenceRow(element, role);
  return row ? row->need : SiteNeed::no;
}

const char* wm::calleeRole(LanguageObject* element, const char* kind) {
  LanguageElementTypeDescriptor* type = element ? element->getTypeId() : nullptr;
  if (!type) return nullptr;
  for (const ReferenceRow& row : referenceRows)
    if (std::strcmp(row.calls, kind) == 0 && type->isSubtypeOf(*row.type)) return row.role;
  return nullptr;
}

bool wm::siteNeeds(LanguageObject* element, const char* role) {
  switch (siteNeed(element, role)) {
    case SiteNeed::yes:
      return true;
    case SiteNeed::pagedList: {
      // A list pages through the reference the rows of a limited data
      // source: the one its data source, the callee, is.
      const char* callee = calleeRole(element, "dataSource");
      GeneratedLanguageObject* g = callee ? element->asGenerated() : nullptr;
      auto* ref = g ? dynamic_cast<ObservedRef*>(g->findRole(callee)) : nullptr;
      LanguageObject* source = ref ? ref->getRef() : nullptr;
      return source && source->getTypeId()->isSubtypeOf(MELimitDataSource::typeId);
    }
    default:
      return false;
  }
}

void wm::checkReferenceTarget(LanguageObject* element, const char* role, LanguageObject* target) {
  const ReferenceRow* row = referenceRow(element, role);
  if (!row) return;
  // A Site beside the Target rather than below it is taken as well.
  LanguageElementTypeDescriptor* site = *row->site;
  bool beside = site && *row->target && !site->isSubtypeOf(*row->target);
  checkTarget(element, role, target, *row->target, beside ? site : nullptr);
}

void wm::checkSiteTarget(LanguageObject* element, const char* role, LanguageObject* target) {
  checkTarget(element, role, target, siteTarget(element, role), nullptr);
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
