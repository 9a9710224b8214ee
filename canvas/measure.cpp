// The canvas layer's measuring and fonts: the sizes of texts, the measuring
// fonts of font descriptions and the fonts of the flow's keys.
#include "canvas/fonts.h"
#include "canvas/layer.h"
#include "canvas/measured.h"
#include "canvas/words.h"
#include "tcl/tclProc.h"

#include <algorithm>
#include <utility>

namespace canvasLayer {

namespace {

// A font description's measuring font and line height, as the layer's
// ::canvasLayer::measuringFont answers them (the procedure makes the font
// the first time and keeps it in ::canvasLayer::measuring). Kept here, with
// the Tk font of the name, for the descriptions the layer keeps one for; a
// description Tk does not know is measured in the standard font, asked of
// the procedure each time (into scratch, without a Tk font). Null on an
// error; odd when the answer is no name and integer (the caller then
// measures by the procedure).
const Measuring* measuringFont(Layer& layer, Tcl_Obj* font, Measuring& scratch, bool& odd) {
  Tcl_Interp* interp = layer.interp;
  odd = false;
  auto found = layer.measuring.find(layer.keyOf(font));
  if (found != layer.measuring.end()) return &found->second;
  std::string key = layer.key;
  if (evalWords(interp, {layer.w[Words::measuringFont], font}) != TCL_OK) return nullptr;
  Ref answer(Tcl_GetObjResult(interp));
  Tcl_ResetResult(interp);
  Tcl_Obj** e = nullptr;
  int ne = 0;
  if (Tcl_ListObjGetElements(nullptr, answer.get(), &ne, &e) != TCL_OK || ne != 2 ||
      Tcl_GetWideIntFromObj(nullptr, e[1], &scratch.line) != TCL_OK) {
    odd = true;
    return &scratch;
  }
  scratch.name.reset(e[0]);
  if (!Tcl_GetVar2Ex(interp, scriptName::measuring, key.c_str(), TCL_GLOBAL_ONLY)) {
    return &scratch;
  }
  Measuring kept;
  kept.name = scratch.name;
  kept.line = scratch.line;
  if (Tk_Window window = layer.fontWindow()) {
    kept.font = Tk_AllocFontFromObj(interp, window, kept.name.get());
    Tcl_ResetResult(interp);
  }
  return &layer.measuring.emplace(std::move(key), std::move(kept)).first->second;
}

// The width of one line of text in a measuring font: Tk's own measure of
// the font, else `font measure`. False on an error.
bool lineWidth(Layer& layer, const Measuring& m, const char* start, int length,
               Tcl_WideInt& width) {
  if (m.font) {
    width = Tk_TextWidth(m.font, start, length);
    return true;
  }
  Tcl_Obj* words[4] = {layer.w[Words::fontWord], layer.w[Words::measureWord], m.name.get(),
                       Tcl_NewStringObj(start, length)};
  std::vector<Tcl_Obj*> call(words, words + 4);
  if (evalWords(layer.interp, call) != TCL_OK) return false;
  return Tcl_GetWideIntFromObj(layer.interp, Tcl_GetObjResult(layer.interp), &width) == TCL_OK;
}

// The size of a text as the layer's ::canvasLayer::measureText answers it:
// the widest of its lines (as `font measure` measures them in the measuring
// font) and the line height times the number of lines (one at least). Null
// on an error.
Tcl_Obj* measureText(Layer& layer, Tcl_Obj* text, Tcl_Obj* font, Ref& holder) {
  Tcl_Interp* interp = layer.interp;
  Measuring scratch;
  bool odd = false;
  const Measuring* found = measuringFont(layer, font, scratch, odd);
  if (!found) return nullptr;
  if (odd) {
    if (evalWords(interp, {layer.w[Words::measureText], text, font}) != TCL_OK) return nullptr;
    holder.reset(Tcl_GetObjResult(interp));
    return holder.get();
  }
  const Measuring& m = *found;
  int length = 0;
  const char* s = Tcl_GetStringFromObj(text, &length);
  Ref held(text);
  Tcl_WideInt width = 0, lines = 0, height = 0;
  // Split at every newline as `split` does: an empty text has no lines.
  const char* end = s + length;
  const char* start = s;
  while (length > 0) {
    const char* stop = static_cast<const char*>(std::memchr(start, '\n', end - start));
    if (!stop) stop = end;
    Tcl_WideInt w = 0;
    if (!lineWidth(layer, m, start, static_cast<int>(stop - start), w)) return nullptr;
    if (w > width) width = w;
    ++lines;
    if (stop == end) break;
    start = stop + 1;
  }
  if (lines < 1) lines = 1;
  if (__builtin_mul_overflow(m.line, lines, &height)) {
    if (evalWords(interp, {layer.w[Words::measureText], text, font}) != TCL_OK) return nullptr;
    holder.reset(Tcl_GetObjResult(interp));
    return holder.get();
  }
  Tcl_Obj* e[2] = {Tcl_NewWideIntObj(width), Tcl_NewWideIntObj(height)};
  holder.reset(Tcl_NewListObj(2, e));
  Tcl_ResetResult(interp);
  return holder.get();
}

}  // namespace

// The size of a text in a font: the size kept for the font and text, else
// the size measured (and then kept here, within the layer's bounds of sizes
// and bytes: the layer's one measure cache). Null on an error. A cache
// switch that is no boolean goes to ::canvasLayer::textSize, which fails
// reading it.
namespace {

// The bounds of the kept sizes, in sizes and in bytes, as the layer reads
// them.
void measureBounds(Layer& layer, size_t& most, size_t& mostBytes) {
  Tcl_Interp* interp = layer.interp;
  int limit = 0;
  Tcl_Obj* limitObj = layer.measureLimit.get(interp);
  if (!limitObj || Tcl_GetIntFromObj(nullptr, limitObj, &limit) != TCL_OK) limit = 0;
  // Without a readable bound of bytes, the layer's default.
  Tcl_WideInt bytes = 8000000;
  Tcl_Obj* bytesObj = layer.measureBytes.get(interp);
  if (bytesObj && Tcl_GetWideIntFromObj(nullptr, bytesObj, &bytes) != TCL_OK) bytes = 8000000;
  most = limit > 0 ? static_cast<size_t>(limit) : 0;
  mostBytes = bytes > 0 ? static_cast<size_t>(bytes) : 0;
}

}  // namespace

Tcl_Obj* drawnText(Tcl_Obj* text, Ref& holder) {
  int bytes = 0;
  const char* s = Tcl_GetStringFromObj(text, &bytes);
  // A character takes a byte at least and TCL_UTF_MAX at most: the common
  // short text is decided by its bytes, a long one by a prefix only.
  if (bytes <= drawnTextLength) return text;
  const int prefix = std::min(bytes, TCL_UTF_MAX * (drawnTextLength + 1));
  if (prefix == bytes && Tcl_NumUtfChars(s, bytes) <= drawnTextLength) return text;
  const char* end = Tcl_UtfAtIndex(s, drawnTextLength - 1);
  Tcl_Obj* cut = Tcl_NewStringObj(s, static_cast<int>(end - s));
  Tcl_AppendToObj(cut, "\xe2\x80\xa6", 3);  // the ellipsis
  holder.reset(cut);
  return cut;
}

Tcl_Obj* knownTextSize(Layer& layer, Tcl_Obj* whole, Tcl_Obj* font, Ref& holder) {
  Ref cut;
  Tcl_Obj* text = drawnText(whole, cut);
  Tcl_Obj* cacheObj = layer.measureCache.get(layer.interp);
  int keep = 0;
  if (!cacheObj || Tcl_GetBooleanFromObj(nullptr, cacheObj, &keep) != TCL_OK || !keep) {
    return nullptr;
  }
  size_t most = 0, mostBytes = 0;
  measureBounds(layer, most, mostBytes);
  const Ref* found = layer.measured.find(layer.keyOf(font, text), most, mostBytes);
  if (!found) return nullptr;
  holder = *found;
  return holder.get();
}

Tcl_Obj* textSize(Layer& layer, Tcl_Obj* whole, Tcl_Obj* font, Ref& holder) {
  Tcl_Interp* interp = layer.interp;
  Ref cut;
  Tcl_Obj* text = drawnText(whole, cut);
  Tcl_Obj* cacheObj = layer.measureCache.get(interp);
  int keep = 0;
  if (!cacheObj || Tcl_GetBooleanFromObj(nullptr, cacheObj, &keep) != TCL_OK) {
    if (evalWords(interp, {layer.w[Words::textSize], text, font}) != TCL_OK) return nullptr;
    holder.reset(Tcl_GetObjResult(interp));
    return holder.get();
  }
  if (!keep) return measureText(layer, text, font, holder);
  size_t most = 0, mostBytes = 0;
  measureBounds(layer, most, mostBytes);
  if (const Ref* found = layer.measured.find(layer.keyOf(font, text), most, mostBytes)) {
    holder = *found;
    return holder.get();
  }
  std::string key = layer.key;
  if (!measureText(layer, text, font, holder)) return nullptr;
  if (most > 0 && mostBytes > 0) layer.measured.keep(std::move(key), holder, most, mostBytes);
  return holder.get();
}

// ::vlDraw::measure text font: the size of the text, {width height}.
int measureCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row_measure, objc, objv)) return TCL_ERROR;
  Ref size;
  if (!textSize(layer, objv[1], objv[2], size)) return TCL_ERROR;
  Tcl_SetObjResult(interp, size.get());
  return TCL_OK;
}

namespace {

// The same called directly (tclProc::callDirectly): the size the layer
// keeps, else declined (nothing is measured nor evaluated).
int measureDirect(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row_measure, objc, objv)) return TCL_CONTINUE;
  Ref size;
  if (!knownTextSize(layer, objv[1], objv[2], size)) return TCL_CONTINUE;
  Tcl_SetObjResult(interp, size.get());
  return TCL_OK;
}

}  // namespace

// The fonts of a font key (the description from ::font::get; the checked
// font once the layer has one), kept per key as the layer keeps them.
// Null on an error.
FlowFont* knownFlowFont(Layer& layer, Tcl_Obj* fontKey) {
  auto found = layer.flowFonts.find(layer.keyOf(fontKey));
  return found != layer.flowFonts.end() ? &found->second : nullptr;
}

FlowFont* flowFont(Layer& layer, Tcl_Obj* fontKey) {
  Tcl_Interp* interp = layer.interp;
  auto found = layer.flowFonts.find(layer.keyOf(fontKey));
  if (found != layer.flowFonts.end()) return &found->second;
  std::string key = layer.key;
  if (evalWords(interp, {layer.w[Words::fontGet], fontKey}) != TCL_OK) return nullptr;
  FlowFont font;
  font.described.reset(Tcl_GetObjResult(interp));
  int limit = 0;
  Tcl_Obj* limitObj = layer.describedLimit.get(interp);
  if (!limitObj || Tcl_GetIntFromObj(nullptr, limitObj, &limit) != TCL_OK) limit = 0;
  if (static_cast<int>(layer.flowFonts.size()) >= limit) layer.flowFonts.clear();
  return &layer.flowFonts.emplace(std::move(key), std::move(font)).first->second;
}

Tcl_Obj* knownCheckedFont(Layer& layer, Tcl_Obj* fontKey, FlowFont& font) {
  if (!font.checked.get()) {
    font.checked.reset(
        Tcl_ObjGetVar2(layer.interp, layer.w[Words::flowFonts], fontKey, TCL_GLOBAL_ONLY));
  }
  return font.checked.get();
}

// The checked font of a key: the one ::canvasLayer::flowFonts keeps, else
// the description ::font::get answers checked (::canvasLayer::checkedFont)
// and kept there, the table emptied first when it holds
// ::font::describedLimit keys.
Tcl_Obj* checkedFont(Layer& layer, Tcl_Obj* fontKey, Ref& holder) {
  Tcl_Interp* interp = layer.interp;
  const Words& w = layer.w;
  if (FlowFont* font = knownFlowFont(layer, fontKey)) {
    if (Tcl_Obj* known = knownCheckedFont(layer, fontKey, *font)) {
      holder.reset(known);
      return known;
    }
  }
  if (Tcl_Obj* kept = Tcl_ObjGetVar2(interp, w[Words::flowFonts], fontKey, TCL_GLOBAL_ONLY)) {
    holder.reset(kept);
    return kept;
  }
  Ref size, limit, described, checked;
  if (!answerOf(layer, {w[Words::array], w[Words::size], w[Words::flowFonts]}, size) ||
      !readVariable(layer, w[Words::describedLimit], limit)) {
    return nullptr;
  }
  int full = compared(layer, Words::greater, limit.get(), size.get());
  if (full < 0) return nullptr;
  if (!full && !answerOf(layer, {w[Words::forgetFlowFonts]}, size)) return nullptr;
  if (!answerOf(layer, {w[Words::fontGet], fontKey}, described) ||
      !answerOf(layer, {w[Words::checkFont], described.get()}, checked)) {
    return nullptr;
  }
  holder.reset(Tcl_ObjSetVar2(interp, w[Words::flowFonts], fontKey, checked.get(),
                              TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG));
  return holder.get();
}

// ::font::get key: the font description of a key, as the table
// ::font::described keeps it. A key asked for before is answered with the
// description kept for it (the same object, held in the layer's Described
// while it is the array's); any other key is counted in
// ::font::describedCount (past ::font::describedLimit keys the table is
// emptied by ::font::forget and the count starts again), described by
// ::font::describe and kept.
int fontGetCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  const Words& w = layer.w;
  if (!wordsFit(layer, row_get, objc, objv)) return TCL_ERROR;
  Tcl_Obj* key = objv[1];
  Described& described = layer.described;
  if (described.traced) {
    auto found = described.kept.find(layer.keyOf(key));
    if (found != described.kept.end()) {
      Tcl_SetObjResult(interp, found->second.get());
      return TCL_OK;
    }
  }
  if (Tcl_Obj* kept = Tcl_ObjGetVar2(interp, w[Words::described], key, TCL_GLOBAL_ONLY)) {
    Ref answer(kept);
    described.keep(interp, w[Words::described], key, layer.keyOf(key), answer.get());
    Tcl_SetObjResult(interp, answer.get());
    return TCL_OK;
  }
  Ref count, limit, ignored, description;
  if (evalWords(interp, {w[Words::incr], w[Words::describedCount]}) != TCL_OK) return TCL_ERROR;
  count.reset(Tcl_GetObjResult(interp));
  if (!readVariable(layer, w[Words::describedLimit], limit)) return TCL_ERROR;
  int over = compared(layer, Words::greater, count.get(), limit.get());
  if (over < 0) return TCL_ERROR;
  if (over) {
    if (!answerOf(layer, {w[Words::fontForget]}, ignored)) return TCL_ERROR;
    if (!Tcl_ObjSetVar2(interp, w[Words::describedCount], nullptr, w[Words::one],
                        TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
      return TCL_ERROR;
    }
  }
  if (!answerOf(layer, {w[Words::fontDescribe], key}, description)) return TCL_ERROR;
  Tcl_Obj* set = Tcl_ObjSetVar2(interp, w[Words::described], key, description.get(),
                                TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
  if (!set) return TCL_ERROR;
  Ref answer(set);
  described.keep(interp, w[Words::described], key, layer.keyOf(key), answer.get());
  Tcl_SetObjResult(interp, answer.get());
  return TCL_OK;
}

namespace {

// The same called directly: the description kept for the key, else
// declined (the command answers it through the interpreter).
int fontGetDirect(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row_get, objc, objv)) return TCL_CONTINUE;
  Described& described = layer.described;
  if (!described.traced) return TCL_CONTINUE;
  auto found = described.kept.find(layer.keyOf(objv[1]));
  if (found == described.kept.end()) return TCL_CONTINUE;
  Tcl_SetObjResult(interp, found->second.get());
  return TCL_OK;
}

}  // namespace

// Measured sizes and font descriptions the layer keeps are answered
// directly by the proxies (road 2 of tcl/tclProc.cpp) while the commands
// stand under their names.
void markMeasureDirect() {
  tclProc::callDirectly("::vlDraw::measure", measureCmd, measureDirect);
  tclProc::callDirectly("::font::get", fontGetCmd, fontGetDirect);
}

}  // namespace canvasLayer
