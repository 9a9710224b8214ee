// The canvas layer's text flow (scripts/layers/common/flow.tcl): the states the commands
// read and answer (FlowStates, flowState.h) and the pieces of text placed.
#include <climits>
#include <cstdio>
#include <cstring>

#include "canvas/flowState.h"
#include "canvas/fonts.h"
#include "canvas/keep.h"
#include "canvas/layer.h"
#include "canvas/words.h"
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

// A state as the flow's ::layers::flow::read reads it: 1 when it reads as
// eight integers that fit, 0 when it does not (the call takes the general
// road below; a direct call, which evaluates nothing, declines it), -1 on
// an error.
int readState(Layer& layer, Tcl_Obj* state, State& out, bool direct = false) {
  if (layer.states.known(state, out) || plainState(state, out)) return 1;
  if (direct) return 0;
  Ref held(state);
  if (evalWords(layer.interp, {layer.w[Words::flowRead], state}) != TCL_OK) return -1;
  Ref read(Tcl_GetObjResult(layer.interp));
  Tcl_ResetResult(layer.interp);
  return plainState(read.get(), out) ? 1 : 0;
}

// Sums and differences that Tcl would carry on past 64 bits take the
// general road.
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

// Draws a piece of text as a layer's answer of ::layers::flow::draw would. A direct
// call only takes over the text of the drawing before: it declines to make
// one.
int flowDraw(Layer& layer, Tcl_Obj* element, Tcl_Obj* whole, Tcl_Obj* font, Tcl_WideInt x,
             Tcl_WideInt y, Tcl_Obj* options, bool direct, Tcl_Obj* xObj = nullptr,
             Tcl_Obj* yObj = nullptr) {
  Tcl_Interp* interp = layer.interp;
  // Drawn as it is measured (textSize).
  Ref cut;
  Tcl_Obj* text = drawnText(whole, cut);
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
  Tcl_Obj* create[] = {c,
                       w[Words::create],
                       w[Words::textKind],
                       nullptr,
                       nullptr,
                       w[Words::anchor],
                       w[Words::nw],
                       w[Words::text],
                       text,
                       w[Words::font],
                       font,
                       w[Words::tags],
                       nullptr};
  constexpr int createWords = sizeof create / sizeof *create;
  constexpr int xAt = 3, yAt = 4, tagsAt = createWords - 1;
  canvasKeep::Making making;
  if (!xObj && fitsInt(x) && fitsInt(y) && canvasKeep::Making::mayTakeOver(interp, c)) {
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
  Ref xo(xObj ? xObj : Tcl_NewWideIntObj(x));
  Ref yo(yObj ? yObj : Tcl_NewWideIntObj(y));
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

// The general road of the flow: a state and sums as Tcl's arithmetic
// takes them (numbers of any size, values that are no integers, a gap
// that is none), step by step in the order of scripts/layers/common/flow.tcl's
// ::layers::flow::place, finish, newline and ::vlDraw::getTextRegion, with
// their answers and error texts. The common road (eight integers that fit,
// sums within 64 bits) answers the same from the integers.
struct General {
  Layer& layer;
  const Words& w;
  explicit General(Layer& l) : layer(l), w(l.w) {}

  // The state's eight elements as ::layers::flow::read reads it, as lassign
  // takes them (missing ones empty).
  bool read(Tcl_Obj* state, Ref (&e)[State::size]) {
    Ref read;
    if (!answerOf(layer, {w[Words::flowRead], state}, read)) return false;
    Tcl_Obj** elements = nullptr;
    int n = 0;
    if (Tcl_ListObjGetElements(layer.interp, read.get(), &n, &elements) != TCL_OK) return false;
    for (int i = 0; i < State::size; ++i) e[i].reset(i < n ? elements[i] : w[Words::empty]);
    return true;
  }

  // `incr value $::layers::flow::gap`.
  bool addGap(Ref& value) {
    Ref gap, sum;
    if (!readVariable(layer, w[Words::gap], gap) ||
        !incremented(layer, value.get(), gap.get(), sum)) {
      return false;
    }
    value = sum;
    return true;
  }

  bool add(Ref& value, Tcl_Obj* increment) {
    Ref sum;
    if (!incremented(layer, value.get(), increment, sum)) return false;
    value = sum;
    return true;
  }

  // expr's a + b, a - b.
  bool arithmetic(Words::Index op, Tcl_Obj* a, Tcl_Obj* b, Ref& out) {
    return answerOf(layer, {w[op], a, b}, out) != nullptr;
  }

  // Whether a height is written as the integer it is (`string is entier
  // -strict $h && $h eq int($h)`); -1 on an error.
  int plainHeight(Tcl_Obj* h) {
    Tcl_WideInt v = 0;
    if (canonicalInteger(h, v)) return 1;
    Ref entier, integer;
    int yes = 0;
    if (!answerOf(layer, {w[Words::string], w[Words::is], w[Words::entier], w[Words::strict], h},
                  entier)) {
      return -1;
    }
    if (Tcl_GetBooleanFromObj(nullptr, entier.get(), &yes) != TCL_OK || !yes) return 0;
    if (!answerOf(layer, {w[Words::integerPart], h}, integer)) return -1;
    return std::strcmp(Tcl_GetString(integer.get()), Tcl_GetString(h)) == 0;
  }

  int answer(Ref (&e)[State::size], bool keepLast, bool plain = true) {
    Tcl_Obj* words[State::size];
    for (int i = 0; i < State::size; ++i) words[i] = e[i].get();
    Ref state(Tcl_NewListObj(State::size, words));
    if (keepLast && !layer.last.keep(layer.interp, plain ? state.get() : w[Words::zeros])) {
      return TCL_ERROR;
    }
    Tcl_SetObjResult(layer.interp, state.get());
    return TCL_OK;
  }

  int place(Tcl_Obj* element, Tcl_Obj* stateObj, Tcl_Obj* text, Tcl_Obj* fontKey,
            Tcl_Obj* options) {
    Tcl_Interp* interp = layer.interp;
    Ref e[State::size];  // x y x0 lh measuring width lines count
    if (!read(stateObj, e)) return TCL_ERROR;
    int counted = compared(layer, Words::greater, e[7].get(), w[Words::zero]);
    if (counted < 0 || (counted && !addGap(e[0]))) return TCL_ERROR;
    FlowFont* font = flowFont(layer, fontKey);
    if (!font) return TCL_ERROR;
    Ref described(font->described.get());
    Ref size;
    if (!textSize(layer, text, described.get(), size)) return TCL_ERROR;
    Tcl_Obj** wh = nullptr;
    int n = 0;
    if (Tcl_ListObjGetElements(interp, size.get(), &n, &wh) != TCL_OK) return TCL_ERROR;
    Ref tw(n > 0 ? wh[0] : w[Words::empty]), th(n > 1 ? wh[1] : w[Words::empty]);
    int measuring = compared(layer, Words::equal, e[4].get(), w[Words::zero]);
    if (measuring < 0) return TCL_ERROR;
    if (measuring) {
      Ref checked;
      if (!checkedFont(layer, fontKey, checked)) return TCL_ERROR;
      int code = flowDraw(layer, element, text, checked.get(), 0, 0, options, false, e[0].get(),
                          e[1].get());
      if (code != TCL_OK) return code;
    }
    if (!add(e[0], tw.get())) return TCL_ERROR;
    int plain = 1;
    int taller = compared(layer, Words::greater, th.get(), e[3].get());
    if (taller < 0) return TCL_ERROR;
    if (taller) {
      e[3] = th;
      plain = plainHeight(th.get());
      if (plain < 0) return TCL_ERROR;
    }
    Ref span;
    if (!arithmetic(Words::minus, e[0].get(), e[2].get(), span)) return TCL_ERROR;
    int wider = compared(layer, Words::greater, span.get(), e[5].get());
    if (wider < 0) return TCL_ERROR;
    if (wider) e[5] = span;
    if (!add(e[7], w[Words::one])) return TCL_ERROR;
    return answer(e, true, plain != 0);
  }

  // "!EOF" (finish) and "!NL".
  int closeLine(Tcl_Obj* stateObj, bool finish) {
    Ref e[State::size];
    Ref below;
    if (!read(stateObj, e) || !arithmetic(Words::plus, e[1].get(), e[3].get(), below)) {
      return TCL_ERROR;
    }
    if (finish) {
      e[1] = below;
      return answer(e, true);
    }
    Ref lines;
    if (!arithmetic(Words::plus, e[6].get(), w[Words::one], lines)) return TCL_ERROR;
    Ref start(e[2]);
    e[0] = start;
    e[1] = below;
    e[3].reset(w[Words::zero]);
    e[6] = lines;
    e[7].reset(w[Words::zero]);
    return answer(e, false);
  }

  int region(Tcl_Obj* beforeObj, Tcl_Obj* afterObj) {
    Ref b[State::size], a[State::size];
    if (!read(beforeObj, b) || !read(afterObj, a)) return TCL_ERROR;
    int more = compared(layer, Words::greater, a[7].get(), b[7].get());
    if (more < 0) return TCL_ERROR;
    if (more) {
      int counted = compared(layer, Words::greater, b[7].get(), w[Words::zero]);
      if (counted < 0 || (counted && !addGap(b[0]))) return TCL_ERROR;
    }
    Ref h(a[3]);
    int lower = compared(layer, Words::greater, b[3].get(), h.get());
    if (lower < 0) return TCL_ERROR;
    if (lower) h = b[3];
    Ref bottom;
    if (!arithmetic(Words::plus, a[1].get(), h.get(), bottom)) return TCL_ERROR;
    Tcl_Obj* e[4] = {b[0].get(), b[1].get(), a[0].get(), bottom.get()};
    Tcl_SetObjResult(layer.interp, Tcl_NewListObj(4, e));
    return TCL_OK;
  }
};

// A piece of text placed as the flow's ::layers::flow::place places it with
// the canvas layer's measuring and drawing; answers the next state. A case
// off the common road takes the general one. A direct call
// (tclProc::callDirectly) answers only from what the layer holds: a state
// it reads, a font and a size it keeps, the text of the drawing before to
// take over, the flow's last state traced; it declines everything else,
// before anything changed.
int place(Layer& layer, Tcl_Obj* const objv[], Tcl_Obj* text, Tcl_Obj* fontKey, Tcl_Obj* options,
          bool direct) {
  Tcl_Obj* element = objv[1];
  auto offPath = [&] {
    return direct ? declined : General(layer).place(element, objv[2], text, fontKey, options);
  };
  if (direct && !layer.last.traced) return declined;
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
  Ref checkedHolder;
  if (!s.v[4] && direct && !knownCheckedFont(layer, fontKey, *font)) return declined;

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
    if (!checkedFont(layer, fontKey, checkedHolder)) return TCL_ERROR;
    int code = flowDraw(layer, element, text, checkedHolder.get(), x, s.v[1], options, direct);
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
  int code = body(layer, row, objc, objv, direct);
  return direct && code != TCL_OK ? declined : code;
}

// ::vlDraw::createText element state text options, and createRefText.
int placeText(Layer& layer, Row row, int, Tcl_Obj* const objv[], bool direct) {
  Tcl_Obj* fontKey = layer.w[row == row_createRefText ? Words::reference : Words::standard];
  return place(layer, objv, objv[3], fontKey, objv[4], direct);
}

// ::vlDraw::createKeyword element state text: a keyword placed; "!EOF"
// closes the line (as ::layers::flow::finish), "!NL" starts the next one (as
// ::layers::flow::newline).
int placeKeyword(Layer& layer, Row, int, Tcl_Obj* const objv[], bool direct) {
  bool finish = textIs(objv[3], "!EOF");
  bool newline = !finish && textIs(objv[3], "!NL");
  if (!finish && !newline) {
    return place(layer, objv, objv[3], layer.w[Words::keyword], layer.w[Words::empty], direct);
  }
  if (direct && finish && !layer.last.traced) return declined;
  State s;
  int read = readState(layer, objv[2], s, direct);
  if (read < 0) return TCL_ERROR;
  Tcl_WideInt below = 0, lines = 0;
  if (read == 0 || !sum(s.v[1], s.v[3], below) || !sum(s.v[6], 1, lines)) {
    return direct ? declined : General(layer).closeLine(objv[2], finish);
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
int placeSeparators(Layer& layer, Row, int, Tcl_Obj* const objv[], bool direct) {
  Tcl_Obj** parts = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(direct ? nullptr : layer.interp, objv[3], &n, &parts) != TCL_OK) {
    return direct ? declined : TCL_ERROR;
  }
  Ref text(n == 1 ? parts[0] : Tcl_NewObj());
  for (int i = 0; n != 1 && i < n; ++i) Tcl_AppendObjToObj(text.get(), parts[i]);
  if (Tcl_GetCharLength(text.get()) == 0) text.reset(layer.w[Words::comma]);
  return place(layer, objv, text.get(), layer.w[Words::standard], layer.w[Words::empty], direct);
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

// The flow's pieces are answered directly by the proxies (road 2 of
// tcl/tclProc.cpp) while their commands stand under their names: a redraw
// takes most texts over.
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
  State b, a;
  int read = readState(layer, objv[1], b);
  if (read > 0) read = readState(layer, objv[2], a);
  if (read < 0) return TCL_ERROR;
  if (read == 0) return General(layer).region(objv[1], objv[2]);
  Tcl_WideInt bx = b.v[0], gap = 0, bottom = 0;
  if (a.v[7] > b.v[7] && b.v[7] > 0 && (!flowGap(layer, gap) || !sum(bx, gap, bx))) {
    return General(layer).region(objv[1], objv[2]);
  }
  Tcl_WideInt h = a.v[3] < b.v[3] ? b.v[3] : a.v[3];
  if (!sum(a.v[1], h, bottom)) return General(layer).region(objv[1], objv[2]);
  Tcl_Obj* e[4] = {Tcl_NewWideIntObj(bx), Tcl_NewWideIntObj(b.v[1]), Tcl_NewWideIntObj(a.v[0]),
                   Tcl_NewWideIntObj(bottom)};
  Tcl_SetObjResult(interp, Tcl_NewListObj(4, e));
  return TCL_OK;
}

}  // namespace canvasLayer
