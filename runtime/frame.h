// The processor frame: what every generated attribute-grammar processor is
// built on (tree store, rule numbers, coercions through chain rules, rule
// constructors, list rings, visit tables and folding list walks, remote
// attributes and the class visits' element context, node stack).
//
// This header holds the processor-independent parts. A processor
// instantiates the rest inside its own namespace from its tables with
// runtime/frame_decl.inc (in its header) and runtime/frame_impl.inc (in one
// source file); see runtime/FRAME.md.
#ifndef WM_RUNTIME_FRAME_H
#define WM_RUNTIME_FRAME_H

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <memory_resource>
#include <vector>

#include "runtime/fatal.h"
#include "runtime/frameMacros.h"
#include "runtime/treestore.h"
#include "runtime/treestack.h"

namespace rt {

template <class T>
struct identity {
  typedef T type;
};

// The out-parameters of one visit call: up to four slots, each the address
// of a caller's variable of a known type. Every visit procedure of a
// processor has the one type void(NODEPTR, const rt::Out &), so tables hold
// and calls use exactly the functions' own type; a visit reads its slots
// back with the type it expects, and a mismatch is caught at run time.
class Out {
 public:
  static constexpr int kMax = 4;
  Out() = default;
  template <class... T>
  explicit Out(T*... slots) {
    static_assert(sizeof...(T) <= kMax, "too many out-parameters");
    (add(slots), ...);
  }
  int size() const { return n_; }
  // The i-th slot (0-based) as a T*, or null when the caller passed fewer
  // slots (its value is then dropped). A slot of another type throws
  // std::logic_error.
  template <class T>
  T* slot(int i) const {
    if (i < 0 || i >= n_ || p_[i] == nullptr) return nullptr;
    if (*t_[i] != typeid(T))
      throw std::logic_error(std::string("visit out-parameter ") + std::to_string(i) +
                             " has another type");
    return static_cast<T*>(p_[i]);
  }
  // Stores v in the i-th slot when there is one.
  template <class T>
  void put(int i, const typename identity<T>::type& v) const {
    if (T* s = slot<T>(i)) *s = v;
  }

 private:
  template <class T>
  void add(T* p) {
    p_[n_] = static_cast<void*>(p);
    t_[n_] = &typeid(T);
    ++n_;
  }
  void* p_[kMax] = {};
  const std::type_info* t_[kMax] = {};
  int n_ = 0;
};

// A visit table: the visit procedure of every rule for one visit. Rules
// without work hold the empty visit. Indexing beyond the table (a rule that
// has no such visit) throws std::logic_error instead of reading past it.
template <class Node>
class VisitTable {
 public:
  typedef void (*Proc)(Node*, const Out&);
  VisitTable(int visit, int size, Proc empty) : visit_(visit), procs_(size, empty) {}
  Proc operator[](int rule) const {
    if (rule < 0 || rule >= static_cast<int>(procs_.size())) undefinedRule(rule);
    return procs_[rule];
  }
  void set(int rule, Proc p) { procs_.at(rule) = p; }
  int size() const { return static_cast<int>(procs_.size()); }
  int visit() const { return visit_; }

 private:
  // Out of line, so that the look-up itself is small enough to be inlined
  // at every visit of a child.
  [[noreturn]] __attribute__((noinline, cold)) void undefinedRule(int rule) const {
    throw std::logic_error("visit " + std::to_string(visit_) + " is not defined for rule " +
                           std::to_string(rule));
  }

  int visit_;
  std::vector<Proc> procs_;
};

// A remote (INCLUDING) attribute: a global pointer to the field of the
// nearest providing ancestor. A provider holds a Provide for the duration
// of its visit; the previous holder comes back when it ends (also when the
// visit is left by an exception).
template <class T>
class Provide;

template <class T>
class Remote {
 public:
  explicit constexpr Remote(const char* name) : name_(name) {}
  Remote(const Remote&) = delete;
  Remote& operator=(const Remote&) = delete;
  // The provider's field; reading without a provider throws
  // std::logic_error.
  T& operator*() const { return *checked(); }
  T* operator->() const { return checked(); }
  T* get() const { return p_; }
  bool provided() const { return p_ != nullptr; }
  const char* name() const { return name_; }

 private:
  friend class Provide<T>;
  T* checked() const {
    if (!p_) throw std::logic_error(std::string("remote attribute ") + name_ + " has no provider");
    return p_;
  }
  T* p_ = nullptr;
  const char* name_;
};

template <class T>
class Provide {
 public:
  Provide(Remote<T>& r, T* field) : r_(r), saved_(r.p_) { r.p_ = field; }
  ~Provide() { r_.p_ = saved_; }
  Provide(const Provide&) = delete;
  Provide& operator=(const Provide&) = delete;

 private:
  Remote<T>& r_;
  T* saved_;
};

// The enclosing-element context of a class visit. A class-rule node keeps
// its model element in `element` and the element's handle in
// `elementHandle` (two members its row declares, besides `_model`, the
// element the constructor stored). For the duration of the visit the
// remote attribute of the handle points at this node's `elementHandle`, the
// remote attribute of its class at its `element`; both are back at their
// previous holders when the visit ends, by return or by exception. The
// first visit of the rule that runs child visits sets `element` from
// `_model` and `elementHandle` from the element (Handle(element): a null
// element gives a null handle) before anything else.
//
//   rt::ClassVisit<_TPprootView_WebPage, VLObjectPointer> n(
//       node, enclosingElementHandle, enclosingWebPageElement, rt::firstVisit);
//   Visit(VS1MAP, n->_desc1);
//
// A class rule without children provides only the handle (leave the class
// remote out).
enum VisitOrdinal { laterVisit = 0, firstVisit = 1 };

// The watch of a processor run (a first drawing under the load's Cancel and
// limits): a function the frame calls about every watchEvery class visits
// and tree builds, which ends the run by throwing. Null for none.
using RunWatch = void (*)();
constexpr unsigned watchEvery = 1024;
void setRunWatch(RunWatch watch);
// Counts a unit of a run's work, and calls the watch on every
// watchEvery-th.
void watchPoint();
// Calls the watch at once, if there is one: for work that paces its own
// calls (the placement's passes, patterns/nonOverlappingPlacement.h).
void watchNow();

template <class Node, class Handle>
class ClassVisit {
 public:
  typedef std::remove_reference_t<decltype(std::declval<Node&>().element)> Element;
  template <class Base>
  ClassVisit(Base* node, Remote<Handle>& handle, Remote<Element>& element, VisitOrdinal which)
      : n_(start(node, which)), handle_(handle, &n_->elementHandle) {
    element_.emplace(element, &n_->element);
  }
  template <class Base>
  ClassVisit(Base* node, Remote<Handle>& handle, VisitOrdinal which)
      : n_(start(node, which)), handle_(handle, &n_->elementHandle) {}
  ClassVisit(const ClassVisit&) = delete;
  ClassVisit& operator=(const ClassVisit&) = delete;
  Node* operator->() const { return n_; }
  Node* node() const { return n_; }

 private:
  template <class Base>
  static Node* start(Base* node, VisitOrdinal which) {
    Node* n = static_cast<Node*>(node);
    watchPoint();
    if (which == firstVisit) {
      n->element = n->_model;
      n->elementHandle = Handle(n->element);
    }
    return n;
  }
  Node* n_;
  Provide<Handle> handle_;
  std::optional<Provide<Element>> element_;
};

// The kinds of grammar rows a rule comes from.
enum class RuleKind { Class, Leaf, Term, Chain, Rule, List, End, Cell };

// One processor's grammar as tables, for tests and checks that look at
// several processors the same way (see tests/common/builderRows.h).
struct GrammarView {
  const char* processor;
  int rules;
  int symbols;
  const char* const* ruleName;    // by rule number
  const char* const* symbolName;  // by symbol code
  const int* lhs;                 // left-hand symbol by rule number
  const RuleKind* kind;           // by rule number
  const char* const* modelClass;  // model class of a class rule, else null
  const int* visits;              // visit count by rule number
  int (*rhsSymbol)(int rule, int k);
  int (*rhsCount)(int rule);
  bool (*own)(int rule);  // the processor writes the constructor
};

// Thrown when a processor is started while a run of it is in progress; the
// outer run is untouched.
class ProcessorBusy : public std::runtime_error {
 public:
  explicit ProcessorBusy(const std::string& processor)
      : std::runtime_error(processor + ": processor is already running") {}
};

// The texts of the construction failures, kept while the reports are.
const char* ruleChildText(const char* rule, int k, const char* symbol);
const char* listElementText(const char* listRule);

}  // namespace rt

#endif
