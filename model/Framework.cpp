#include "model/Framework.h"

#include "model/modelSteps.h"
#include "tcl/definitionKey.h"
#include "tcl/propertyStore.h"

#include <algorithm>
#include <string>

std::uint64_t wm::modelSteps = 0;

// ---------------------------------------------------------------------------
// LanguageElementTypeDescriptor

LanguageElementTypeDescriptor::LanguageElementTypeDescriptor(const char* n, int abstractFlag)
    : name(n), isAbstract(abstractFlag) {}

LanguageElementTypeDescriptor::~LanguageElementTypeDescriptor() = default;

const char* LanguageElementTypeDescriptor::getNameOfType() { return name; }

void LanguageElementTypeDescriptor::addSupertype(LanguageElementTypeDescriptor* s) {
  supertypes.push_back(s);
  s->addSubtype(this);
}

void LanguageElementTypeDescriptor::addSubtype(LanguageElementTypeDescriptor* s) {
  subtypes.push_back(s);
}

bool LanguageElementTypeDescriptor::isSubtypeOf(const LanguageElementTypeDescriptor* d) const {
  if (this == d) return true;
  for (LanguageElementTypeDescriptor* s : supertypes)
    if (s->isSubtypeOf(d)) return true;
  return false;
}

namespace {

// Pre-order depth-first walk over one of the two link lists, with an explicit
// stack; a descriptor reached on two paths is listed once per path.
VLList collect(LanguageElementTypeDescriptor* start,
               const std::vector<LanguageElementTypeDescriptor*>& (
                   LanguageElementTypeDescriptor::*links)() const) {
  VLList result;
  std::vector<LanguageElementTypeDescriptor*> stack{start};
  while (!stack.empty()) {
    LanguageElementTypeDescriptor* d = stack.back();
    stack.pop_back();
    result.append(VLObjectPointer(static_cast<Tclinter_Object*>(d)));
    const auto& next = (d->*links)();
    for (auto it = next.rbegin(); it != next.rend(); ++it) stack.push_back(*it);
  }
  return result;
}

}  // namespace

VLList LanguageElementTypeDescriptor::getSupertypes() {
  return collect(this, &LanguageElementTypeDescriptor::directSupertypes);
}

VLList LanguageElementTypeDescriptor::getSubtypes() {
  return collect(this, &LanguageElementTypeDescriptor::directSubtypes);
}

// ---------------------------------------------------------------------------
// ChangeHandler

ChangeHandler::ChangeHandler(const VLValue& c) : command(c), running(false) {}

ChangeHandler::~ChangeHandler() = default;

VLValue ChangeHandler::execute() {
  // The command comes from the scripts, never from model text: a pure list
  // runs as that one command, anything else as the script it is; an empty
  // command does nothing.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } mark(running);
  return VLValue(evalScriptGlobal(command));
}

// ---------------------------------------------------------------------------
// StructureObject

namespace {

// The memory of destroyed structure objects by size, the last freed handed
// out first. Kept for the program's life (it holds at most what the most
// objects alive at once took).
std::vector<std::vector<void*>>& freeObjects() {
  static auto* lists = new std::vector<std::vector<void*>>;
  return *lists;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool elementStore = false;
#else
constexpr bool elementStore = true;
#endif

}  // namespace

void* StructureObject::operator new(std::size_t size) {
  std::vector<std::vector<void*>>& lists = freeObjects();
  if (elementStore && size < lists.size() && !lists[size].empty()) {
    void* p = lists[size].back();
    lists[size].pop_back();
    return p;
  }
  return ::operator new(size);
}

void StructureObject::operator delete(void* p, std::size_t size) {
  if (!p) return;
  if (!elementStore) {
    ::operator delete(p);
    return;
  }
  std::vector<std::vector<void*>>& lists = freeObjects();
  if (size >= lists.size()) lists.resize(size + 1);
  lists[size].push_back(p);
}

StructureObject::StructureObject() : parent(nullptr), walks(0), hasHoles(false) {
  ++wm::modelSteps;
}

StructureObject::StructureObject(StructureObject* p) : parent(p), walks(0), hasHoles(false) {
  ++wm::modelSteps;
}

StructureObject::~StructureObject() = default;

bool StructureObject::isVirtualLanguageObject() { return false; }
bool StructureObject::isRelationObject() { return false; }
bool StructureObject::isLanguageObject() { return false; }
bool StructureObject::isEOLObject() { return false; }
VLList StructureObject::getSubElements() { return VLList(); }
StructureObject* StructureObject::getParent() { return parent; }
VLString StructureObject::getInfo() { return VLString("not implemented"); }

namespace {
unsigned unobserved = 0;  // Unobserved scopes alive
}  // namespace

StructureObject::Unobserved::Unobserved() { ++unobserved; }
StructureObject::Unobserved::~Unobserved() { --unobserved; }

bool StructureObject::isAncestorOf(StructureObject* other) {
  for (StructureObject* c = other; c; c = c->getParent()) {
    ++wm::modelSteps;
    if (c == this) return true;
  }
  return false;
}

StructureObject* StructureObject::getRoot() {
  StructureObject* c = this;
  while (StructureObject* p = c->getParent()) {
    ++wm::modelSteps;
    c = p;
  }
  return c;
}

void StructureObject::addChangeHandler(ChangeHandler* h) { handlers.push_back(h); }

void StructureObject::removeChangeHandler(ChangeHandler* h) {
  if (!h) return;
  if (walks > 0) {
    // A walk over the list is under way (perhaps several, nested): keep
    // the positions and leave holes, filled in when the last walk ends.
    for (ChangeHandler*& e : handlers)
      if (e == h) {
        e = nullptr;
        hasHoles = true;
      }
  } else {
    handlers.erase(std::remove(handlers.begin(), handlers.end(), h), handlers.end());
  }
}

std::vector<ChangeHandler*> StructureObject::getChangeHandlers() const {
  std::vector<ChangeHandler*> r;
  for (ChangeHandler* h : handlers)
    if (h) r.push_back(h);
  return r;
}

void StructureObject::compactHandlers() {
  handlers.erase(std::remove(handlers.begin(), handlers.end(), nullptr), handlers.end());
  hasHoles = false;
}

void StructureObject::runOwnHandlers() {
  struct Walk {
    StructureObject* o;
    explicit Walk(StructureObject* s) : o(s) { ++o->walks; }
    ~Walk() {
      if (--o->walks == 0 && o->hasHoles) o->compactHandlers();
    }
  } walk(this);
  // The end is looked up afresh at every step: a handler attached during the
  // walk runs in it; one removed during the walk does not run any more.
  for (std::size_t i = 0; i < handlers.size(); ++i) {
    ChangeHandler* h = handlers[i];
    // A handler whose command is running (it edits the model it watches)
    // is not started again inside itself; so a handler that changes its
    // own object cannot recurse without bound.
    if (!h || h->isRunning()) continue;
    h->execute();
  }
}

void StructureObject::propagateChange() {
  if (unobserved) return;
  for (StructureObject* o = this; o; o = o->getParent()) {
    ++wm::modelSteps;
    o->runOwnHandlers();
  }
}

// ---------------------------------------------------------------------------
// RelationObject

RelationObject::RelationObject(StructureObject* owner, const char* r)
    : StructureObject(owner), role(r) {}

bool RelationObject::isRelationObject() { return true; }
const char* RelationObject::getRole() { return role; }

// ---------------------------------------------------------------------------
// AggregateRelation

AggregateRelation::AggregateRelation(StructureObject* owner, const char* r,
                                     LanguageElementTypeDescriptor* accepted, char m)
    : RelationObject(owner, r),
      multiplicity(m),
      head(nullptr),
      tail(nullptr),
      count(0),
      acceptedType(accepted),
      eol(nullptr) {
  eol = new EOLObject(this);
}

namespace {
// The elements taken out of their roles by the teardown under way, still
// to be destroyed; null when none runs.
std::vector<LanguageObject*>* teardown = nullptr;
}  // namespace

AggregateRelation::~AggregateRelation() {
  // The elements are taken out here and destroyed by the outermost
  // teardown's loop, so that a tree of any depth is destroyed in a loop,
  // never by destructors nested as deep as the tree.
  std::vector<LanguageObject*> pending;
  bool outermost = !teardown;
  if (outermost) teardown = &pending;
  while (head) {
    LanguageObject* e = head;
    unlink(e);
    teardown->push_back(e);
  }
  if (outermost) {
    while (!pending.empty()) {
      LanguageObject* e = pending.back();
      pending.pop_back();
      delete e;
    }
    teardown = nullptr;
  }
  delete eol;
}

VLList AggregateRelation::getSubElements() {
  VLList l;
  for (LanguageObject* e = head; e; e = e->nextInRole)
    l.append(VLObjectPointer(static_cast<Tclinter_Object*>(e)));
  return l;
}

const char* AggregateRelation::getClassName() { return "AggregateRelation"; }

VLString AggregateRelation::getInfo() {
  VLString s(getClassName());
  s.append(":");
  s.append(acceptedType ? acceptedType->getNameOfType() : "");
  return s;
}

bool AggregateRelation::isAggregate() { return true; }

VirtualLanguageObject* AggregateRelation::getFirst() {
  ++wm::modelSteps;
  if (head) return head;
  return eol;
}

bool AggregateRelation::maxMultiplicityIsOne() const {
  return multiplicity == '?' || multiplicity == '!' || multiplicity == '%';
}
bool AggregateRelation::minMultiplicityIsOne() const { return multiplicity == '%'; }
bool AggregateRelation::minProcessorMultiplicityIsOne() const {
  return multiplicity == '!' || multiplicity == '%';
}

void AggregateRelation::find(LanguageObject* e) {
  // An element stands in this role exactly when the role is its parent.
  if (!e || e->getParent() != this) throw VLString("Can't find element!");
}

VirtualLanguageObject* AggregateRelation::getSuccessor(LanguageObject* e) {
  ++wm::modelSteps;
  find(e);
  if (e->nextInRole) return e->nextInRole;
  return eol;
}

VirtualLanguageObject* AggregateRelation::getPredecessor(LanguageObject* e) {
  ++wm::modelSteps;
  find(e);
  if (e->prevInRole) return e->prevInRole;
  return eol;
}

void AggregateRelation::insertBefore(LanguageObject* e, LanguageObject* existing) {
  find(existing);
  insertAt(e, existing);
}

void AggregateRelation::insertAtEnd(LanguageObject* e) { insertAt(e, nullptr); }

void AggregateRelation::insertAt(LanguageObject* e, LanguageObject* before) {
  ++wm::modelSteps;
  if (e->getParent()) throw VLString("Can't insert; element has a parent");
  // An element that holds none can be an ancestor of this role only as its
  // owner: no walk up the tree.
  if (e->heldElements ? e->isAncestorOf(this) : getParent() == e)
    throw VLString("Can't insert; would induce a circle");
  checkType(e);
  LanguageObject* after = before ? before->prevInRole : tail;
  e->prevInRole = after;
  e->nextInRole = before;
  if (after)
    after->nextInRole = e;
  else
    head = e;
  if (before)
    before->prevInRole = e;
  else
    tail = e;
  ++count;
  if (StructureObject* owner = getParent()) ++owner->heldElements;
  e->setParent(this);
  propagateChange();
}

void AggregateRelation::checkType(LanguageObject* e) {
  LanguageElementTypeDescriptor* t = e->getTypeId();
  if (t && acceptedType && t->isSubtypeOf(acceptedType)) return;
  VLString msg("Unexpected type: need ");
  msg.append(acceptedType ? acceptedType->getNameOfType() : "");
  msg.append(", got ");
  msg.append(t ? t->getNameOfType() : "");
  throw msg;
}

void AggregateRelation::remove(LanguageObject* e) {
  // An element of another role keeps its place and its parent.
  ++wm::modelSteps;
  find(e);
  unlink(e);
  propagateChange();
}

void AggregateRelation::unlink(LanguageObject* e) {
  if (e->prevInRole)
    e->prevInRole->nextInRole = e->nextInRole;
  else
    head = e->nextInRole;
  if (e->nextInRole)
    e->nextInRole->prevInRole = e->prevInRole;
  else
    tail = e->prevInRole;
  e->prevInRole = e->nextInRole = nullptr;
  --count;
  if (StructureObject* owner = getParent()) --owner->heldElements;
  e->setParent(nullptr);
}

// ---------------------------------------------------------------------------
// ObservedType

namespace {

const char* valueClassName(VLValue* v) {
  if (dynamic_cast<VLObjectPointer*>(v)) return "VLPointer";
  if (dynamic_cast<VLPoint*>(v)) return "VLPoint";
  if (dynamic_cast<VLString*>(v)) return "VLString";
  if (dynamic_cast<VLInt*>(v)) return "VLInt";
  if (dynamic_cast<VLBoolean*>(v)) return "VLBoolean";
  return "VLValue";
}

}  // namespace

ObservedType::ObservedType(StructureObject* owner, const char* r, char n, VLValue* v)
    : RelationObject(owner, r), value(v), nullAllowed(n), typeName(valueClassName(v)) {}

ObservedType::~ObservedType() { delete value; }

VLList ObservedType::getSubElements() { return VLList(); }
const char* ObservedType::getClassName() { return "ObservedType"; }

VLString ObservedType::getInfo() {
  VLString s(getClassName());
  s.append(":");
  s.append(typeName);
  return s;
}

bool ObservedType::isAggregate() { return false; }

VLValue ObservedType::getValue() {
  ++wm::modelSteps;
  return VLValue(*value);
}

void ObservedType::setValue(const VLValue& v) {
  ++wm::modelSteps;
  *value = v;
  propagateChange();
}

VLString ObservedType::getTypeName() { return VLString(typeName); }

// ---------------------------------------------------------------------------
// ObservedRef

ObservedRef::ObservedRef(StructureObject* owner, const char* r, char n, VLObjectPointer* v)
    : ObservedType(owner, r, n, v) {}

LanguageObject* ObservedRef::toObject(const VLValue& v) {
  if (VLVoidPointer(v).isNull()) return nullptr;
  VLObjectPointer handle(v);
  LanguageObject* target = dynamic_cast<LanguageObject*>(handle.get());
  if (!target) throw VLString("Object pointer has invalid type (not LanguageObject)");
  return target;
}

ObservedRef::~ObservedRef() {
  // A target that is destroyed first clears the value (forgetTarget), so
  // the value names a live element or none.
  try {
    if (LanguageObject* target = getRef()) target->removeReferer(this);
  } catch (const VLString&) {
  }
}

void ObservedRef::forgetTarget() { *value = VLObjectPointer(nullptr); }

void ObservedRef::setValue(const VLValue& v) { setRef(toObject(v)); }

LanguageObject* ObservedRef::getRef() { return toObject(*value); }

void ObservedRef::setRef(LanguageObject* target) {
  if (LanguageObject* old = getRef()) old->removeReferer(this);
  if (target) target->addReferer(this);
  ObservedType::setValue(VLObjectPointer(static_cast<Tclinter_Object*>(target)));
}

// ---------------------------------------------------------------------------
// VirtualLanguageObject, LanguageObject, EOLObject

VirtualLanguageObject::VirtualLanguageObject() = default;
VirtualLanguageObject::VirtualLanguageObject(StructureObject* p) : StructureObject(p) {}
bool VirtualLanguageObject::isVirtualLanguageObject() { return true; }

LanguageObject::LanguageObject() : prevInRole(nullptr), nextInRole(nullptr) {}

LanguageObject::~LanguageObject() {
  if (AggregateRelation* role = dynamic_cast<AggregateRelation*>(getParent())) role->unlink(this);
  std::set<ObservedRef*> left;
  left.swap(referers);
  for (ObservedRef* r : left) r->forgetTarget();
}

bool LanguageObject::isLanguageObject() { return true; }
VLString LanguageObject::getInfo() { return VLString(getClassName()); }

bool LanguageObject::canExtract() {
  return dynamic_cast<AggregateRelation*>(getParent()) != nullptr;
}

void LanguageObject::extract() {
  if (!canExtract()) throw VLString("Node is not extractable");
  static_cast<AggregateRelation*>(getParent())->remove(this);
}

void LanguageObject::insertBefore(LanguageObject* e) {
  if (!canExtract()) throw VLString("Cant't insert before");
  static_cast<AggregateRelation*>(getParent())->insertBefore(e, this);
}

VirtualLanguageObject* LanguageObject::getSuccessor() {
  if (!canExtract()) throw VLString("Can't get successor");
  return static_cast<AggregateRelation*>(getParent())->getSuccessor(this);
}

VirtualLanguageObject* LanguageObject::getPredecessor() {
  if (!canExtract()) throw VLString("Can't get predecessor");
  return static_cast<AggregateRelation*>(getParent())->getPredecessor(this);
}

std::size_t destroyTree(LanguageObject* top) {
  if (top->getParent()) throw VLString("Node is part of a tree");
  // Parent before child: reversed, every element comes before its parent,
  // which then holds nothing any more when its turn comes.
  std::vector<LanguageObject*> order{top};
  std::vector<RelationObject*> roleObjects;
  for (std::size_t next = 0; next < order.size(); ++next) {
    LanguageObject* e = order[next];
    if (e->handlersRunning()) throw VLString("Node is in use: its change handlers run");
    VLList roles = e->getSubElements();
    int count = roles.length();
    for (int i = 0; i < count; ++i) {
      void* p = VLVoidPointer(roles.element(i)).getPointer();
      auto* role = dynamic_cast<RelationObject*>(static_cast<Tclinter_Object*>(p));
      if (!role) continue;
      if (role->handlersRunning()) throw VLString("Node is in use: its change handlers run");
      roleObjects.push_back(role);
      if (!role->isAggregate()) continue;
      auto* list = static_cast<AggregateRelation*>(role);
      if (list->getEOL()->handlersRunning())
        throw VLString("Node is in use: its change handlers run");
      for (VirtualLanguageObject* v = list->getFirst(); !v->isEOLObject();
           v = list->getSuccessor(static_cast<LanguageObject*>(v)))
        order.push_back(static_cast<LanguageObject*>(v));
    }
  }
  // A handle names an address: the properties of one that goes would be
  // another object's that comes there later.
  for (RelationObject* role : roleObjects) forgetProperties(role);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    releaseDefinitionKey(*it);
    forgetProperties(*it);
    delete *it;
  }
  return order.size();
}

void LanguageObject::addReferer(ObservedRef* r) { referers.insert(r); }
void LanguageObject::removeReferer(ObservedRef* r) { referers.erase(r); }

VLList LanguageObject::getRefererList() {
  VLList l;
  for (ObservedRef* r : referers) l.append(VLObjectPointer(static_cast<Tclinter_Object*>(r)));
  return l;
}

EOLObject::EOLObject(AggregateRelation* role) : VirtualLanguageObject(role) {}

bool EOLObject::isEOLObject() { return true; }
const char* EOLObject::getClassName() { return "EOLObject"; }

void EOLObject::insertBefore(LanguageObject* e) {
  static_cast<AggregateRelation*>(getParent())->insertAtEnd(e);
}

VirtualLanguageObject* EOLObject::getSuccessor() {
  throw VLString("EOLObject: getSuccessor called");
}

VirtualLanguageObject* EOLObject::getPredecessor() {
  throw VLString("EOLObject: getPredecessor called");
}
