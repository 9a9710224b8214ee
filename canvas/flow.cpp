// The canvas layer's text flow (scripts/common.tcl): the states the commands
// read and answer (FlowStates, layer.h) and the pieces of text placed.
#include <climits>
#include <cstdio>

#include "canvas/keep.h"
#include "canvas/layer.h"
#include "tcl/tclProc.h"

namespace canvasLayer {

namespace {

// The eight integers of a state as it stands; false when it is no list of
// eight integers.
bool plainState(Tcl_Obj* state, State& out) {
  Tcl_Obj** e = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, state, &n, &e) != TCL_OK || n != 8) return false;
  for (int i = 0; i < 8; ++i) {
    if (Tcl_GetWideIntFromObj(nullptr, e[i], &out.v[i]) != TCL_OK) return false;
  }
  return true;
}

// The code a direct call answers with when it declines (the call then
// goes through the interpreter, which answers it in full).
constexpr int declined = TCL_CONTINUE;

// A state as the flow's ::wm::flow::read reads it: 1 when it reads as
// eight integers that fit, 0 when it does not (the procedures take the
// call; a direct call, which evaluates nothing, declines it), -1 on an
// error.
int readState(Layer& layer, Tcl_Obj* state, State& out, bool direct = false) {
  if (layer.states.known(state, out) || plainState(state, out)) return 1;
  if (direct) return 0;
  Ref held(state);
  if (evalWords(layer.interp, {layer.w[Words::flowRead], state}) != TCL_OK) return -1;
  Ref read(Tcl_GetObjResult(layer.interp));
  Tcl_ResetResult(layer.interp);
  return plainState(read.get(), out) ? 1 : 0;
}

// Sums and differences that Tcl would carry on past 64 bits go to the
// procedures.
bool sum(Tcl_WideInt a, Tcl_WideInt b, Tcl_WideInt& out) {
  return !__builtin_add_overflow(a, b, &out);
}
bool difference(Tcl_WideInt a, Tcl_WideInt b, Tcl_WideInt& out) {
  return !__builtin_sub_overflow(a, b, &out);
}

// The flow's gap, when it is an integer.
bool flowGap(Layer& layer, Tcl_WideInt& gap) {
  Tcl_Obj* g = layer.gap.get(layer.interp);
  return g && Tcl_GetWideIntFromObj(nullptr, g, &gap) == TCL_OK;
}

// Whether the integer is one the core's coordinates can be (an int).
bool fitsInt(Tcl_WideInt v) { return v >= INT_MIN && v <= INT_MAX; }

// Draws a piece of text as the layer's ::wm::flow::draw does. A direct
// call only takes over the text of the drawing before: it declines to make
// one.
int flowDraw(Layer& layer, Tcl_Obj* element, Tcl_Obj* text, Tcl_Obj* font, Tcl_WideInt x,
             Tcl_WideInt y, Tcl_Obj* options, bool direct) {
  Tcl_Interp* interp = layer.interp;
  const Words& w = layer.w;
  Ref canvasHolder;
  Tcl_Obj* c = direct ? knownCanvas(layer, canvasHolder) : drawingCanvas(layer, canvasHolder);
  if (!c) return direct ? declined : TCL_ERROR;
  Tcl_Obj** o = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, options, &n, &o) != TCL_OK || n % 2) n = 0;
  // The text of the drawing before that the same words and options made is
  // kept (canvas/keep.h): looked for first with the coordinates and
  // the tags as they are (null among the words), which no object needs to
  // be made for.
  Tcl_Obj* create[] = {c, w[Words::create], w[Words::textKind], nullptr, nullptr,
                       w[Words::anchor], w[Words::nw], w[Words::text], text,
                       w[Words::font], font, w[Words::tags], nullptr};
  constexpr int createWords = sizeof create / sizeof *create;
  constexpr int xAt = 3, yAt = 4, tagsAt = createWords - 1;
  canvasKeep::Making making;
  if (fitsInt(x) && fitsInt(y) && canvasKeep::Making::mayTakeOver(interp, c)) {
    char handle[handleTextSize];
    canvasKeep::ElementTags tags = tagsOf(element, handle, false);
    int integers[] = {0, static_cast<int>(x), static_cast<int>(y)};  // by word after "create"
    if (making.reuseTyped(interp, c, create + 2, integers, createWords - 2, tags, o, n)) {
      if (direct) ++layer.directTextsTaken;
      Tcl_ResetResult(interp);
      return TCL_OK;
    }
  }
  if (direct) return declined;
  Ref tags(elementTags(layer, element));
  // New coordinates each time: Tk turns the objects it reads into its own
  // type of distances.
  Ref xo(Tcl_NewWideIntObj(x));
  Ref yo(Tcl_NewWideIntObj(y));
  create[xAt] = xo.get();
  create[yAt] = yo.get();
  create[tagsAt] = tags.get();
  Ref kept(making.reuse(interp, c, create + 2, createWords - 2, o, n));
  if (kept.get()) {
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  std::vector<Tcl_Obj*> createCall(create, create + createWords);
  int code = evalWords(interp, createCall);
  if (code != TCL_OK) return code;
  Ref id(Tcl_GetObjResult(interp));
  making.made(interp, id.get());
  // All options in one call; when Tk refuses one, they are applied one by
  // one.
  if (n == 0) {
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  std::vector<Tcl_Obj*> words = {c, w[Words::itemconfigure], id.get()};
  words.insert(words.end(), o, o + n);
  if (evalWords(interp, words) != TCL_OK) {
    code = evalWords(interp, {w[Words::configure], c, id.get(), options});
  }
  Tcl_ResetResult(interp);
  return code;
}

// The new state, read from `from`, answered and (keepLast) kept as the
// flow's last one.
int answerState(Layer& layer, const State& s, Tcl_Obj* from, bool keepLast) {
  Ref state(layer.states.answer(s, from));
  if (keepLast && !layer.last.keep(layer.interp, state.get())) return TCL_ERROR;
  Tcl_SetObjResult(layer.interp, state.get());
  return TCL_OK;
}

// A piece of text placed as the flow's ::wm::flow::place places it with
// the canvas layer's measuring and drawing; answers the next state. Every
// case off the common path goes to the procedure of the row. A direct call
// (tclProc::callDirectly) answers only from what the layer holds: a state
// it reads, a font and a size it keeps, the text of the drawing before to
// take over, the flow's last state traced; it declines everything else,
// before anything changed.
int place(Layer& layer, Row row, int objc, Tcl_Obj* const objv[], Tcl_Obj* text,
          Tcl_Obj* fontKey, Tcl_Obj* options, bool direct) {
  auto offPath = [&] { return direct ? declined : byScript(layer, row, objc, objv); };
  if (direct && !layer.last.traced) return declined;
  Tcl_Obj* element = objv[1];
  State s;
  int read = readState(layer, objv[2], s, direct);
  if (read < 0) return TCL_ERROR;
  if (read == 0) return offPath();
  Tcl_WideInt& x = s.v[0];
  Tcl_WideInt& lh = s.v[3];
  Tcl_WideInt& width = s.v[5];
  Tcl_WideInt& count = s.v[7];
  Tcl_WideInt gap = 0;
  if (count > 0 && (!flowGap(layer, gap) || !sum(x, gap, x))) return offPath();
  FlowFont* font = direct ? knownFlowFont(layer, fontKey) : flowFont(layer, fontKey);
  if (!font) return direct ? declined : TCL_ERROR;
  Ref described(font->described.get());
  Tcl_Obj* checked = s.v[4] ? nullptr : checkedFont(layer, fontKey, *font);
  if (!s.v[4] && !checked) return offPath();
  Ref checkedHolder(checked);

  Ref size;
  if (!(direct ? knownTextSize(layer, text, described.get(), size)
               : textSize(layer, text, described.get(), size))) {
    return direct ? declined : TCL_ERROR;
  }
  Tcl_Obj** wh = nullptr;
  int n = 0;
  Tcl_WideInt tw = 0, th = 0, end = 0, span = 0, pieces = 0;
  if (Tcl_ListObjGetElements(nullptr, size.get(), &n, &wh) != TCL_OK || n != 2 ||
      !canonicalInteger(wh[0], tw) || !canonicalInteger(wh[1], th) || !sum(x, tw, end) ||
      !difference(end, s.v[2], span) || !sum(count, 1, pieces)) {
    return offPath();
  }
  if (!s.v[4]) {
    int code = flowDraw(layer, element, text, checked, x, s.v[1], options, direct);
    if (code != TCL_OK) return code;
  }
  x = end;
  if (th > lh) lh = th;
  if (span > width) width = span;
  count = pieces;
  return answerState(layer, s, objv[2], true);
}

bool textIs(Tcl_Obj* text, const char* word) {
  int n = 0;
  const char* s = Tcl_GetStringFromObj(text, &n);
  return static_cast<std::size_t>(n) == std::strlen(word) && std::memcmp(s, word, n) == 0;
}

}  // namespace

Tcl_Obj* FlowStates::answer(const State& s, Tcl_Obj* from) {
  Tcl_Obj** old = nullptr;
  int n = 0;
  if (!from || Tcl_ListObjGetElements(nullptr, from, &n, &old) != TCL_OK) n = 0;
  Tcl_Obj* e[State::size];
  for (int i = 0; i < State::size; ++i) {
    Tcl_WideInt was = 0;
    e[i] = keptInteger(s.v[i]);
    if (!e[i] && i < n && canonicalInteger(old[i], was) && was == s.v[i]) e[i] = old[i];
    if (!e[i]) e[i] = Tcl_NewWideIntObj(s.v[i]);
  }
  // An answer only this table holds takes the state in place.
  for (Answer& a : answers) {
    Tcl_Obj* list = a.list.get();
    if (!list || list == from || Tcl_IsShared(list)) continue;
    if (Tcl_ListObjReplace(nullptr, list, 0, State::size, State::size, e) != TCL_OK) continue;
    a.state = s;
    return list;
  }
  Answer& a = answers[next];
  next = (next + 1) % held;
  a.list.reset(Tcl_NewListObj(State::size, e));
  a.state = s;
  return a.list.get();
}

namespace {

// The commands of the flow's pieces below, as called through the
// interpreter or directly (direct: nothing evaluated, the call declined
// when it would be).
int flowCall(ClientData data, int objc, Tcl_Obj* const objv[], Row row, bool direct,
             int (*body)(Layer&, Row, int, Tcl_Obj* const[], bool)) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row, objc, objv)) return direct ? declined : TCL_ERROR;
  if (!layer.nativeOn()) return direct ? declined : byScript(layer, row, objc, objv);
  int code = body(layer, row, objc, objv, direct);
  return direct && code != TCL_OK ? declined : code;
}

// ::vlDraw::createText element state text options, and createRefText.
int placeText(Layer& layer, Row row, int objc, Tcl_Obj* const objv[], bool direct) {
  Tcl_Obj* fontKey = layer.w[row == row_createRefText ? Words::reference : Words::standard];
  return place(layer, row, objc, objv, objv[3], fontKey, objv[4], direct);
}

// ::vlDraw::createKeyword element state text: a keyword placed; "!EOF"
// closes the line (as ::wm::flow::finish), "!NL" starts the next one (as
// ::wm::flow::newline).
int placeKeyword(Layer& layer, Row row, int objc, Tcl_Obj* const objv[], bool direct) {
  bool finish = textIs(objv[3], "!EOF");
  bool newline = !finish && textIs(objv[3], "!NL");
  if (!finish && !newline) {
    return place(layer, row, objc, objv, objv[3], layer.w[Words::keyword],
                 layer.w[Words::empty], direct);
  }
  if (direct && finish && !layer.last.traced) return declined;
  State s;
  int read = readState(layer, objv[2], s, direct);
  if (read < 0) return TCL_ERROR;
  Tcl_WideInt below = 0, lines = 0;
  if (read == 0 || !sum(s.v[1], s.v[3], below) || !sum(s.v[6], 1, lines)) {
    return direct ? declined : byScript(layer, row, objc, objv);
  }
  s.v[1] = below;
  if (finish) return answerState(layer, s, objv[2], true);
  s.v[0] = s.v[2];
  s.v[3] = 0;
  s.v[6] = lines;
  s.v[7] = 0;
  return answerState(layer, s, objv[2], false);
}

// ::vlDraw::createSeparators element state separators: the separators,
// joined, placed as a text ("," when they join to nothing).
int placeSeparators(Layer& layer, Row row, int objc, Tcl_Obj* const objv[], bool direct) {
  Tcl_Obj** parts = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, objv[3], &n, &parts) != TCL_OK) {
    return direct ? declined : byScript(layer, row, objc, objv);
  }
  Ref text(n == 1 ? parts[0] : Tcl_NewObj());
  for (int i = 0; n != 1 && i < n; ++i) Tcl_AppendObjToObj(text.get(), parts[i]);
  if (Tcl_GetCharLength(text.get()) == 0) text.reset(layer.w[Words::comma]);
  return place(layer, row, objc, objv, text.get(), layer.w[Words::standard],
               layer.w[Words::empty], direct);
}

}  // namespace

int createTextCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  return flowCall(data, objc, objv, row_createText, false, placeText);
}
int createRefTextCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  return flowCall(data, objc, objv, row_createRefText, false, placeText);
}
int createKeywordCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  return flowCall(data, objc, objv, row_createKeyword, false, placeKeyword);
}
int createSeparatorsCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  return flowCall(data, objc, objv, row_createSeparators, false, placeSeparators);
}

namespace {
// The direct call of a piece's command (tclProc::callDirectly).
template <Row row, int (*body)(Layer&, Row, int, Tcl_Obj* const[], bool)>
int flowDirect(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  return flowCall(data, objc, objv, row, true, body);
}
}  // namespace

// The flow's pieces are answered directly by the proxies while their
// commands stand under their names: a redraw takes most texts over.
void markFlowDirect() {
  tclProc::callDirectly("::vlDraw::createText", createTextCmd,
                        flowDirect<row_createText, placeText>);
  tclProc::callDirectly("::vlDraw::createRefText", createRefTextCmd,
                        flowDirect<row_createRefText, placeText>);
  tclProc::callDirectly("::vlDraw::createKeyword", createKeywordCmd,
                        flowDirect<row_createKeyword, placeKeyword>);
  tclProc::callDirectly("::vlDraw::createSeparators", createSeparatorsCmd,
                        flowDirect<row_createSeparators, placeSeparators>);
}

// ::vlDraw::getTextRegion before after: the region {x1 y1 x2 y2} the text
// between two states covers.
int getTextRegionCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  const Row row = row_getTextRegion;
  if (!wordsFit(layer, row, objc, objv)) return TCL_ERROR;
  if (!layer.nativeOn()) return byScript(layer, row, objc, objv);
  State b, a;
  int read = readState(layer, objv[1], b);
  if (read > 0) read = readState(layer, objv[2], a);
  if (read < 0) return TCL_ERROR;
  if (read == 0) return byScript(layer, row, objc, objv);
  Tcl_WideInt bx = b.v[0], gap = 0, bottom = 0;
  if (a.v[7] > b.v[7] && b.v[7] > 0 && (!flowGap(layer, gap) || !sum(bx, gap, bx))) {
    return byScript(layer, row, objc, objv);
  }
  Tcl_WideInt h = a.v[3] < b.v[3] ? b.v[3] : a.v[3];
  if (!sum(a.v[1], h, bottom)) return byScript(layer, row, objc, objv);
  Tcl_Obj* e[4] = {Tcl_NewWideIntObj(bx), Tcl_NewWideIntObj(b.v[1]), Tcl_NewWideIntObj(a.v[0]),
                   Tcl_NewWideIntObj(bottom)};
  Tcl_SetObjResult(interp, Tcl_NewListObj(4, e));
  return TCL_OK;
}

}  // namespace canvasLayer
