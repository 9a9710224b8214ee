// The calls every part of the canvas layer makes: the procedures called,
// their words checked and the canvas found.
#include "canvas/layer.h"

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

// The call handed to the procedure under its script name.
int byScript(Layer& layer, Row row, int objc, Tcl_Obj* const objv[]) {
  std::vector<Tcl_Obj*> words;
  words.reserve(static_cast<std::size_t>(objc));
  words.push_back(layer.script[row].get());
  words.insert(words.end(), objv + 1, objv + objc);
  return evalWords(layer.interp, words);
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
