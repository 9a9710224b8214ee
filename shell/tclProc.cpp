// The script procedure proxies, generated from tclProc.def.
#include "shell/tclProc.h"

#include <initializer_list>

namespace {

// The command list of one call: the word, then one element per argument.
class Command {
 public:
  explicit Command(std::initializer_list<const char*> words) {
    for (const char* w : words) list.append(w);
  }

  void add() {}
  template <class First, class... Rest>
  void add(const First& first, const Rest&... rest) {
    put(first);
    add(rest...);
  }

  Tcl_Obj* eval() const { return evalGlobal(list); }

 private:
  // A null value contributes a new empty object.
  void put(const VLValue& v) { list.append(v); }
  void put(int v) { list.append(v); }

  VLList list;
};

// Wrapping the interpreter's result in the result type of the proxy.
template <class Result>
struct Wrap {
  static Result result(Tcl_Obj* o) { return Result(o); }
  static Result none() { return Result(); }
};
template <>
struct Wrap<void> {
  static void result(Tcl_Obj*) {}
  static void none() {}
};
template <>
struct Wrap<int> {
  // A text that is no integer reads as 0.
  static int result(Tcl_Obj* o) { return VLInt(o).get(); }
  static int none() { return 0; }
};
template <>
struct Wrap<VLObjectPointer> {
  // Checked: null, or a live object.
  static VLObjectPointer result(Tcl_Obj* o) { return VLObjectPointer(o); }
  static VLObjectPointer none() { return VLObjectPointer(nullptr); }
};
template <>
struct Wrap<VLRegion> {
  // Taken as a plain value first, then read as a region.
  static VLRegion result(Tcl_Obj* o) { return VLRegion(VLValue(o)); }
  static VLRegion none() { return VLRegion(); }
};

}  // namespace

// The null short cut: a null handle gives the empty result, nothing is
// evaluated.
#define NO_NULL_CHECK
#define NULL_CHECK(handle) \
  if ((handle).isNull()) return Wrap<ResultType>::none();

#define TCLPROC_WORDS(...) \
  { __VA_ARGS__ }
#define TCLPROC(space, name, words, Result, nullTest, params, args) \
  namespace space {                                                 \
  Result name params {                                              \
    using ResultType = Result;                                      \
    nullTest Command tclProcCommand_(TCLPROC_WORDS words);          \
    tclProcCommand_.add args;                                       \
    return Wrap<ResultType>::result(tclProcCommand_.eval());        \
  }                                                                 \
  }
#include "shell/tclProc.def"
#undef TCLPROC_WORDS

namespace tclProc {
namespace treePath {
VLList eval(const VLValue& start, const VLValue& path) {
  return eval(VLObjectPointer(start), VLString(path));
}
}  // namespace treePath
}  // namespace tclProc
