// The handler frame that every ::c command runs in.
//
// A command is defined by its short name, its parameter kinds and one
// operation. The frame checks the argument count ("Function '<name>' needs N
// parameters.", a static result), converts the arguments in order while it
// keeps the number of the parameter being converted, calls the operation with
// the converted values, makes the operation's value (if any) the interpreter's
// result, and turns every error into the command's error result:
//   - an error value (a thrown VLString) while parameter i is converted:
//     "Parameter i is invalid: <message>";
//   - an error value from the operation, functionFailed: "Error during
//     function execution: <message>" (tcl/coreErrors.def), with the error
//     code {WM CORE FUNCTION ...}: the words of the value's own code follow
//     when it is a core error;
//   - std::bad_cast becomes the error value "Bad cast" first;
//   - any other C++ exception is reported like an error value with its message,
//     so that no exception ever leaves a handler into the interpreter.
// The state of a call lives in the call, so commands may nest (an operation may
// run scripts that call further ::c commands).
//
// Parameter kinds: Obj<T> for an object of class T (a live object named by a
// handle, cast at run time to T; the operation receives a T*), or one of the
// value classes VLValue, VLString, VLInt, VLPoint (sharing the argument's Tcl
// object; these conversions never fail).
//
// An operation returns a value of the value layer (VLString, VLBoolean, VLInt,
// VLList, VLObjectPointer, VLPointArray, VLValue ...) or nothing.
#ifndef WM_TCL_COMMANDFRAME_H
#define WM_TCL_COMMANDFRAME_H

#include <tcl.h>

#include <exception>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "tcl/BasicTypes.h"
#include "tcl/coreError.h"

namespace cmdframe {

template <class T>
struct Obj {};

// The error result of a failed call; causeCode is the code of the error
// value when it has one (a core error's).
void setErrorResult(Tcl_Interp* interp, int paramIndex, const char* message,
                    Tcl_Obj* causeCode = nullptr);
// The message of "Object pointer has invalid type: <text>", with the text of
// the argument as a handle reads it.
[[noreturn]] void throwInvalidType(Tcl_Obj* arg);
// The live object that the argument names, or null for the null handle.
// Throws "Invalid pointer value: ..." or "Not a valid object pointer: ...".
Tclinter_Object* liveObjectOf(Tcl_Obj* arg);

template <class P>
struct Param {
  // Value parameters: the value class itself, sharing the argument object.
  static_assert(std::is_base_of<VLValue, P>::value, "a parameter kind is Obj<T> or a value class");
  using type = P;
  static P convert(Tcl_Obj* arg) { return P(arg); }
};

template <class T>
struct Param<Obj<T>> {
  using type = T*;
  static T* convert(Tcl_Obj* arg) {
    Tclinter_Object* p = liveObjectOf(arg);
    T* t = p ? dynamic_cast<T*>(p) : nullptr;
    if (!t) throwInvalidType(arg);
    return t;
  }
};

template <class P>
typename Param<P>::type convertParam(Tcl_Obj* const objv[], int i, int& paramIndex) {
  paramIndex = i;
  return Param<P>::convert(objv[i]);
}

template <class R>
void setValueResult(Tcl_Interp* interp, const R& result) {
  static_assert(std::is_base_of<VLValue, R>::value, "an operation returns a value or nothing");
  Tcl_SetObjResult(interp, result.getTclObj());
}

template <class... Ps, class Op, std::size_t... Is>
void convertAndCall(Tcl_Interp* interp, Tcl_Obj* const objv[], int& paramIndex, Op& op,
                    std::index_sequence<Is...>) {
  // Braced initialisation converts the parameters strictly from left to right.
  std::tuple<typename Param<Ps>::type...> args{
      convertParam<Ps>(objv, static_cast<int>(Is) + 1, paramIndex)...};
  (void)objv;
  paramIndex = 0;
  using R = decltype(std::apply(op, args));
  if constexpr (std::is_void<R>::value) {
    std::apply(op, args);
  } else {
    setValueResult(interp, std::apply(op, args));
  }
}

// Runs one command call. countMessage is the command's static count text.
template <class... Ps, class Op>
int run(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], const char* countMessage, Op op) {
  if (objc != static_cast<int>(sizeof...(Ps)) + 1) {
    Tcl_SetResult(interp, const_cast<char*>(countMessage), TCL_STATIC);
    return TCL_ERROR;
  }
  int paramIndex = 0;
  try {
    try {
      convertAndCall<Ps...>(interp, objv, paramIndex, op, std::index_sequence_for<Ps...>{});
      return TCL_OK;
    } catch (const std::bad_cast&) {
      throw VLString("Bad cast");
    }
  } catch (const CoreError& error) {
    setErrorResult(interp, paramIndex, error.getString(), error.errorCode().getTclObj());
  } catch (const VLString& error) {
    setErrorResult(interp, paramIndex, error.getString());
  } catch (const std::exception& e) {
    setErrorResult(interp, paramIndex, e.what());
  } catch (...) {
    setErrorResult(interp, paramIndex, "unknown exception");
  }
  return TCL_ERROR;
}

}  // namespace cmdframe

// Defines the handler `cmd_<shortName>` of the command ::c::<shortName> with
// N parameters of the given kinds (a parenthesised list) and the operation.
#define WM_COMMAND_PARAMS(...) __VA_ARGS__
#define WM_DEFINE_COMMAND(shortName, N, params, ...)                                            \
  int cmd_##shortName(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {        \
    return cmdframe::run<WM_COMMAND_PARAMS params>(                                             \
        interp, objc, objv, "Function '" #shortName "' needs " #N " parameters.", __VA_ARGS__); \
  }                                                                                             \
  static_assert(std::tuple_size<std::tuple<WM_COMMAND_PARAMS params>>::value == (N),            \
                "parameter count of " #shortName)

#endif
