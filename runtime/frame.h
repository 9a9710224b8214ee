// The processor frame: what every generated attribute-grammar processor is
// built on (tree store, rule numbers, coercions through chain rules, rule
// constructors, list rings, visit tables, remote attributes, node stack).
//
// This header holds the processor-independent parts. A processor
// instantiates the rest inside its own namespace from its tables with
// runtime/frame_decl.inc (in its header) and runtime/frame_impl.inc (in one
// source file); see runtime/FRAME.md.
#ifndef WM_RUNTIME_FRAME_H
#define WM_RUNTIME_FRAME_H

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/fatal.h"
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
  explicit Out(T *...slots) {
    static_assert(sizeof...(T) <= kMax, "too many out-parameters");
    (add(slots), ...);
  }
  int size() const { return n_; }
  // The i-th slot (0-based) as a T*, or null when the caller passed fewer
  // slots (its value is then dropped). A slot of another type throws
  // std::logic_error.
  template <class T>
  T *slot(int i) const {
    if (i < 0 || i >= n_ || p_[i] == nullptr) return nullptr;
    if (*t_[i] != typeid(T))
      throw std::logic_error(std::string("visit out-parameter ") + std::to_string(i) +
                             " has another type");
    return static_cast<T *>(p_[i]);
  }
  // Stores v in the i-th slot when there is one.
  template <class T>
  void put(int i, const typename identity<T>::type &v) const {
    if (T *s = slot<T>(i)) *s = v;
  }

 private:
  template <class T>
  void add(T *p) {
    p_[n_] = static_cast<void *>(p);
    t_[n_] = &typeid(T);
    ++n_;
  }
  void *p_[kMax] = {};
  const std::type_info *t_[kMax] = {};
  int n_ = 0;
};

// A visit table: the visit procedure of every rule for one visit. Rules
// without work hold the empty visit. Indexing beyond the table (a rule that
// has no such visit) throws std::logic_error instead of reading past it.
template <class Node>
class VisitTable {
 public:
  typedef void (*Proc)(Node *, const Out &);
  VisitTable(int visit, int size, Proc empty) : visit_(visit), procs_(size, empty) {}
  Proc operator[](int rule) const {
    if (rule < 0 || rule >= static_cast<int>(procs_.size()))
      throw std::logic_error("visit " + std::to_string(visit_) + " is not defined for rule " +
                             std::to_string(rule));
    return procs_[rule];
  }
  void set(int rule, Proc p) { procs_.at(rule) = p; }
  int size() const { return static_cast<int>(procs_.size()); }
  int visit() const { return visit_; }

 private:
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
  explicit Remote(const char *name) : name_(name) {}
  Remote(const Remote &) = delete;
  Remote &operator=(const Remote &) = delete;
  // The provider's field; reading without a provider throws
  // std::logic_error.
  T &operator*() const { return *checked(); }
  T *operator->() const { return checked(); }
  T *get() const { return p_; }
  bool provided() const { return p_ != nullptr; }
  const char *name() const { return name_; }

 private:
  friend class Provide<T>;
  T *checked() const {
    if (!p_) throw std::logic_error(std::string("remote attribute ") + name_ + " has no provider");
    return p_;
  }
  T *p_ = nullptr;
  const char *name_;
};

template <class T>
class Provide {
 public:
  Provide(Remote<T> &r, T *field) : r_(r), saved_(r.p_) { r.p_ = field; }
  ~Provide() { r_.p_ = saved_; }
  Provide(const Provide &) = delete;
  Provide &operator=(const Provide &) = delete;

 private:
  Remote<T> &r_;
  T *saved_;
};

// Thrown when a processor is started while a run of it is in progress; the
// outer run is untouched.
class ProcessorBusy : public std::runtime_error {
 public:
  explicit ProcessorBusy(const std::string &processor)
      : std::runtime_error(processor + ": processor is already running") {}
};

// The texts of the construction failures, kept while the reports are.
const char *ruleChildText(const char *rule, int k, const char *symbol);
const char *listElementText(const char *listRule);

}  // namespace rt

#endif
