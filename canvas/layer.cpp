// The calls every part of the canvas layer makes: the procedures called,
// their words checked and the canvas found.
#include "canvas/layer.h"
#include "canvas/words.h"

namespace canvasLayer {

int evalWords(Tcl_Interp* interp, std::vector<Tcl_Obj*>& words) {
  for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
  int code = Tcl_EvalObjv(interp, static_cast<int>(words.size()), words.data(), TCL_EVAL_GLOBAL);
  for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
  return code;
}

int evalWords(Tcl_Interp* interp, std::initializer_list<Tcl_Obj*> list) {
  std::vector<Tcl_Obj*> words(list);
  return evalWords(interp, words);
}

Tcl_Obj* answerOf(Layer& layer, std::initializer_list<Tcl_Obj*> words, Ref& holder) {
  if (evalWords(layer.interp, words) != TCL_OK) return nullptr;
  holder.reset(Tcl_GetObjResult(layer.interp));
  Tcl_ResetResult(layer.interp);
  return holder.get();
}

Tcl_Obj* readVariable(Layer& layer, Tcl_Obj* name, Ref& holder) {
  holder.reset(Tcl_ObjGetVar2(layer.interp, name, nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG));
  return holder.get();
}

namespace {
// Whether the value is an integer as `incr` takes one (of any size).
bool isInteger(Layer& layer, Tcl_Obj* value) {
  Tcl_WideInt v = 0;
  if (Tcl_GetWideIntFromObj(nullptr, value, &v) == TCL_OK) return true;
  const Words& w = layer.w;
  Ref answer;
  int yes = 0;
  return answerOf(layer,
                  {w[Words::string], w[Words::is], w[Words::entier], w[Words::strict], value},
                  answer) &&
         Tcl_GetBooleanFromObj(nullptr, answer.get(), &yes) == TCL_OK && yes;
}
}  // namespace

Tcl_Obj* incremented(Layer& layer, Tcl_Obj* value, Tcl_Obj* increment, Ref& holder) {
  for (Tcl_Obj* v : {value, increment}) {
    if (!isInteger(layer, v)) {
      Tcl_SetObjResult(layer.interp,
                       Tcl_ObjPrintf("expected integer but got \"%s\"", Tcl_GetString(v)));
      return nullptr;
    }
  }
  Tcl_WideInt a = 0, b = 0, sum = 0;
  if (Tcl_GetWideIntFromObj(nullptr, value, &a) == TCL_OK &&
      Tcl_GetWideIntFromObj(nullptr, increment, &b) == TCL_OK &&
      !__builtin_add_overflow(a, b, &sum)) {
    holder.reset(Tcl_NewWideIntObj(sum));
    return holder.get();
  }
  return answerOf(layer, {layer.w[Words::plus], value, increment}, holder);
}

int compared(Layer& layer, Words::Index op, Tcl_Obj* a, Tcl_Obj* b) {
  Ref answer;
  int yes = 0;
  if (!answerOf(layer, {layer.w[op], a, b}, answer)) return -1;
  return Tcl_GetBooleanFromObj(layer.interp, answer.get(), &yes) == TCL_OK ? yes != 0 : -1;
}

// The number of words checked as the procedure checks them.
bool wordsFit(Layer& layer, Row row, int objc, Tcl_Obj* const objv[]) {
  if (objc >= layer.minWords[row] && objc <= layer.maxWords[row]) return true;
  static const char* const usages[rowCount] = {
#define CANVAS_NATIVE(space, name, function, usage) usage,
#include "canvas/canvasNative.def"
  };
  Tcl_WrongNumArgs(layer.interp, 1, objv, usages[row]);
  return false;
}

// The canvas the layer draws on, as the procedures find it: ::vlDraw::canvas
// while it names a window, else the one ::canvasLayer::widget answers. Null
// on an error (in the interpreter's result).
Tcl_Obj* knownCanvas(Layer& layer, Ref& holder) {
  Tcl_Obj* named = layer.canvasVar.get(layer.interp);
  if (!layer.canvas.get() || !layer.canvasVar.valid || named != layer.canvasFrom.get()) {
    return nullptr;
  }
  holder.reset(layer.canvas.get());
  return holder.get();
}

Tcl_Obj* drawingCanvas(Layer& layer, Ref& holder) {
  Tcl_Interp* interp = layer.interp;
  const Words& w = layer.w;
  if (knownCanvas(layer, holder)) return holder.get();
  Tcl_Obj* named = layer.canvasVar.get(interp);
  layer.forgetCanvas();
  Ref from(named);
  if (named && Tcl_GetCharLength(named) > 0) {
    if (evalWords(interp, {w[Words::winfo], w[Words::exists], named}) != TCL_OK) return nullptr;
    int exists = 0;
    if (Tcl_GetBooleanFromObj(interp, Tcl_GetObjResult(interp), &exists) != TCL_OK) return nullptr;
    if (exists) holder.reset(named);
  }
  if (!holder.get()) {
    if (evalWords(interp, {w[Words::canvasWidget]}) != TCL_OK) return nullptr;
    holder.reset(Tcl_GetObjResult(interp));
  }
  // Kept while the command lives (::canvasLayer::widget has set the
  // variable to what it answered).
  const char* name = Tcl_GetString(holder.get());
  if (Tcl_TraceCommand(interp, name, Layer::commandTraceFlags, Layer::canvasGone, &layer) ==
      TCL_OK) {
    layer.tracedCanvas = name;
    layer.canvasTraced = true;
    layer.canvas.reset(holder.get());
    layer.canvasFrom.reset(layer.canvasVar.get(interp));
  }
  Tcl_ResetResult(interp);
  return holder.get();
}

}  // namespace canvasLayer
