// codegen/defaults.cpp -- the default visit of a class rule whose element
// yields nothing of its own (the library, role references, projections,
// expressions, table columns: codegen/visits.def names them): it keeps its
// element and the element's handle, makes the handle reachable below, and
// runs the visits of its children in rule order. It yields nothing. One generic
// procedure over one table of every class rule's children made from the
// grammar; and the one visit of the leaves of reference roles.
#include <array>
#include <cstring>

#include "codegen/frame.h"

namespace codeGen {
namespace {

// A class node's element and handle. Nodes of the childless rules keep only
// the handle.
template <class T>
auto keepElement(T* n, int) -> decltype(n->element = n->_model, void()) {
  n->element = n->_model;
  n->elementHandle = VLObjectPointer(n->_model);
}
template <class T>
void keepElement(T* n, long) {
  n->elementHandle = VLObjectPointer(n->_model);
}

struct ClassRule {
  NODEPTR (*child)(NODEPTR n, int k) = nullptr;     // child k (from 1)
  VLObjectPointer* (*handle)(NODEPTR n) = nullptr;  // keeps the element, answers its handle
};

#define WM_F_KIDCASE(rule, i, x) \
  case i:                        \
    return static_cast<_TP##rule*>(n)->_desc##i;
#define WM_CLASS(rule, lhs, visits, MEClass, members, ...)      \
  {                                                             \
    ClassRule& c = table[Rule::rule];                           \
    c.child = [](NODEPTR n, int k) -> NODEPTR {                 \
      switch (k) { WM_F_EACH(WM_F_KIDCASE, rule, __VA_ARGS__) } \
      (void)n;                                                  \
      return nullptr;                                           \
    };                                                          \
    c.handle = [](NODEPTR n) {                                  \
      _TP##rule* t = static_cast<_TP##rule*>(n);                \
      keepElement(t, 0);                                        \
      return &t->elementHandle;                                 \
    };                                                          \
  }
std::array<ClassRule, Rule::_COUNT> makeTable() {
  std::array<ClassRule, Rule::_COUNT> table{};
#include "codegen/grammar.def"
  return table;
}
#undef WM_F_KIDCASE

const ClassRule& classRule(NODEPTR n) {
  static const std::array<ClassRule, Rule::_COUNT> table = makeTable();
  return table.at(n->_prod);
}

void visitChildren(NODEPTR n, const VisitTable& table) {
  const ClassRule& c = classRule(n);
  rt::Provide<VLObjectPointer> handle(enclosingHandle, c.handle(n));
  for (int k = 1, count = _RhsCount(n->_prod); k <= count; ++k) {
    NODEPTR child = c.child(n, k);
    if (child && child->_prod < table.size()) Visit(table, child);
  }
}

}  // namespace

void _VS1Default(NODEPTR n, const rt::Out&) { visitChildren(n, VS1MAP); }

// A leaf of a reference role (the role after the rule name's last "_"): its
// value is read as a handle of the enclosing element's role, which checks
// that the object it names is alive ("Not a valid object pointer: ...").
void _VS1referenceLeaf(NODEPTR n, const rt::Out&) {
  const char* role = std::strrchr(_RuleName[n->_prod], '_') + 1;
  auto* owner = dynamic_cast<StructureObject*>(enclosingHandle->get());
  if (!owner) return;
  VLList roles = owner->getSubElements();
  for (int i = 0, count = roles.length(); i < count; ++i) {
    auto* ref = dynamic_cast<ObservedRef*>(VLObjectPointer(roles.element(i)).get());
    if (ref && std::strcmp(ref->getRole(), role) == 0) {
      VLObjectPointer(ref->getValue());
      return;
    }
  }
}

}  // namespace codeGen
