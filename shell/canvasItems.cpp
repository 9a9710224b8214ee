// The canvas layer's per-item work as commands of the editor: making one
// canvas item from the core's drawing call (::canvasLayer::createItem) and
// placing one piece of a text flow (::canvasLayer::place). The layer's
// procedures in scripts/canvas.tcl call them; each does what the layer's
// procedure of the same purpose does (the same Tk calls with the same
// words), and hands every case off the common path to that procedure or to
// the layer's helpers, so that behaviour and the layer's caches stay one.
// Only the common path runs here: a Tcl procedure per item is most of the
// cost of a first draw.
#include "shell/canvasItems.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A reference to a Tcl object for the length of a scope.
class Ref {
 public:
  explicit Ref(Tcl_Obj* o = nullptr) : obj(o) {
    if (obj) Tcl_IncrRefCount(obj);
  }
  ~Ref() {
    if (obj) Tcl_DecrRefCount(obj);
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  void reset(Tcl_Obj* o) {
    if (o) Tcl_IncrRefCount(o);
    if (obj) Tcl_DecrRefCount(obj);
    obj = o;
  }
  Tcl_Obj* get() const { return obj; }

 private:
  Tcl_Obj* obj;
};

// The words the commands use again and again, made once per interpreter.
struct Words {
  enum Index {
    create, tags, outline, fill, empty, wm, zero, anchor, nw, textKind, text, font, itemconfigure,
    winfo, exists, polygon, roundedRectangle, canvasWidget, itemForm, coords, configure,
    roundedPoints, flowRead, flowPlace, textSize, fontGet, line, rectangle, width, two, state,
    hidden, insertion, getCfg, insertionColor, count
  };
  Tcl_Obj* obj[count];
  int users = 0;  // the commands that share the words

  Words() {
    static const char* const texts[count] = {
        "create", "-tags", "-outline", "-fill", "", "wm", "0", "-anchor", "nw", "text", "-text",
        "-font", "itemconfigure", "winfo", "exists", "polygon", "roundedRectangle",
        "::canvasLayer::widget", "::canvasLayer::itemForm", "::canvasLayer::coords",
        "::canvasLayer::configure", "::c::roundedRectanglePoints", "::wm::flow::read",
        "::wm::flow::place", "::canvasLayer::textSize", "::font::get", "line", "rectangle",
        "-width", "2", "-state", "hidden", "insertion", "::vlDraw::getCfg", "insertionColor"};
    for (int i = 0; i < count; ++i) {
      obj[i] = Tcl_NewStringObj(texts[i], -1);
      Tcl_IncrRefCount(obj[i]);
    }
  }
  ~Words() {
    for (Tcl_Obj* o : obj) Tcl_DecrRefCount(o);
  }
  Tcl_Obj* operator[](Index i) const { return obj[i]; }
};

// A command that goes: the last one takes the words with it.
void releaseWords(ClientData data) {
  auto* words = static_cast<Words*>(data);
  if (--words->users == 0) delete words;
}

// Evaluates the words as one command at global level; the interpreter's
// result is the command's.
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

// The value of a global variable or array element, or null when it is not
// set (no error is left behind).
Tcl_Obj* globalValue(Tcl_Interp* interp, const char* name, Tcl_Obj* element = nullptr) {
  if (!element) return Tcl_GetVar2Ex(interp, name, nullptr, TCL_GLOBAL_ONLY);
  return Tcl_GetVar2Ex(interp, name, Tcl_GetString(element), TCL_GLOBAL_ONLY);
}

// The canvas the layer draws on: ::vlDraw::canvas while it names a window,
// else the one ::canvasLayer::widget answers. Null on an error (in the
// interpreter's result).
Tcl_Obj* drawingCanvas(Tcl_Interp* interp, const Words& w, Ref& holder) {
  Tcl_Obj* c = globalValue(interp, "::vlDraw::canvas");
  if (c && Tcl_GetCharLength(c) > 0) {
    holder.reset(c);
    if (evalWords(interp, {w[Words::winfo], w[Words::exists], c}) != TCL_OK) return nullptr;
    int exists = 0;
    if (Tcl_GetBooleanFromObj(interp, Tcl_GetObjResult(interp), &exists) != TCL_OK) return nullptr;
    if (exists) return holder.get();
  }
  if (evalWords(interp, {w[Words::canvasWidget]}) != TCL_OK) return nullptr;
  holder.reset(Tcl_GetObjResult(interp));
  return holder.get();
}

// The tags of an element's items, {wm elem:<element>}, and further words.
Tcl_Obj* elementTags(const Words& w, Tcl_Obj* element) {
  Tcl_Obj* tag = Tcl_NewStringObj("elem:", 5);
  Tcl_AppendObjToObj(tag, element);
  Tcl_Obj* parts[2] = {w[Words::wm], tag};
  return Tcl_NewListObj(2, parts);
}

// Whether every element of the list reads as a number (the layer's
// coordinates then stay as they are).
bool allNumbers(Tcl_Obj* list, Tcl_Obj**& elems, int& n) {
  if (Tcl_ListObjGetElements(nullptr, list, &n, &elems) != TCL_OK) return false;
  for (int i = 0; i < n; ++i) {
    double d;
    if (Tcl_GetDoubleFromObj(nullptr, elems[i], &d) != TCL_OK) return false;
  }
  return true;
}

// The coordinates of a drawing call: a list of numbers as it is, anything
// else as the layer's ::canvasLayer::coords reads it.
int readCoords(Tcl_Interp* interp, const Words& w, Tcl_Obj* points, Ref& holder, Tcl_Obj**& xy,
               int& n) {
  holder.reset(points);
  if (allNumbers(points, xy, n)) return TCL_OK;
  if (evalWords(interp, {w[Words::coords], points}) != TCL_OK) return TCL_ERROR;
  holder.reset(Tcl_GetObjResult(interp));
  return Tcl_ListObjGetElements(interp, holder.get(), &n, &xy);
}

// The canvas to draw on and the coordinates of a call, read in the
// layer's order.
struct Placing {
  Ref canvasHolder, xyHolder;
  Tcl_Obj* canvas = nullptr;
  Tcl_Obj** xy = nullptr;
  int n = 0;

  int read(Tcl_Interp* interp, const Words& w, Tcl_Obj* points) {
    canvas = drawingCanvas(interp, w, canvasHolder);
    if (!canvas) return TCL_ERROR;
    return readCoords(interp, w, points, xyHolder, xy, n);
  }
};

// ::canvasLayer::createItem element type points options options2: what
// ::vlDraw::createObject does; answers the item's id.
int createItemCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const Words& w = *static_cast<Words*>(data);
  if (objc != 6) {
    Tcl_WrongNumArgs(interp, 1, objv, "element type points options options2");
    return TCL_ERROR;
  }
  Tcl_Obj* element = objv[1];
  Tcl_Obj* type = objv[2];
  Placing at;
  if (at.read(interp, w, objv[3]) != TCL_OK) return TCL_ERROR;
  Tcl_Obj* c = at.canvas;
  Tcl_Obj** xy = at.xy;
  int nxy = at.n;

  // The item form of the kind and options, from the layer's table of forms
  // (worked out by the layer when it has none).
  Tcl_Obj* keyParts[2] = {type, objv[4]};
  Ref key(Tcl_NewListObj(2, keyParts));
  Ref form(globalValue(interp, "::canvasLayer::itemForms", key.get()));
  if (!form.get()) {
    if (evalWords(interp, {w[Words::itemForm], type, objv[4]}) != TCL_OK) return TCL_ERROR;
    form.reset(Tcl_GetObjResult(interp));
  }
  Tcl_Obj** f = nullptr;
  int nf = 0;
  if (Tcl_ListObjGetElements(interp, form.get(), &nf, &f) != TCL_OK) return TCL_ERROR;
  if (nf != 6) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj("ill-formed item form", -1));
    return TCL_ERROR;
  }
  Ref kind(f[0]);
  Tcl_Obj* radius = f[1];
  Ref options(f[2]);
  int pairs = 0;
  int need = 0;
  if (Tcl_GetBooleanFromObj(interp, f[3], &pairs) != TCL_OK ||
      Tcl_GetIntFromObj(interp, f[5], &need) != TCL_OK) {
    return TCL_ERROR;
  }
  Ref smooth(f[4]);

  std::vector<Tcl_Obj*> words = {c, w[Words::create], kind.get()};
  Ref rounded;
  int used = nxy;
  if (std::strcmp(Tcl_GetString(type), "roundedRectangle") == 0) {
    Tcl_WideInt r = 0;
    bool round = Tcl_GetWideIntFromObj(nullptr, radius, &r) == TCL_OK && r > 0 && nxy >= 4;
    if (round) {
      if (evalWords(interp, {w[Words::roundedPoints], xy[0], xy[1], xy[2], xy[3], radius}) ==
          TCL_OK) {
        rounded.reset(Tcl_GetObjResult(interp));
      } else {
        round = false;
      }
    }
    if (round) {
      Tcl_Obj** rp = nullptr;
      if (Tcl_ListObjGetElements(interp, rounded.get(), &nxy, &rp) != TCL_OK) return TCL_ERROR;
      xy = rp;
      used = nxy;
      kind.reset(w[Words::polygon]);
      words[2] = kind.get();
      options.reset(smooth.get());
    } else if (used > 4) {
      used = 4;
    }
  }
  for (int i = 0; i < used; ++i) words.push_back(xy[i]);
  for (int i = used; i < need; ++i) words.push_back(w[Words::zero]);
  Ref tags(elementTags(w, element));
  words.push_back(w[Words::tags]);
  words.push_back(tags.get());
  if (std::strcmp(Tcl_GetString(kind.get()), "polygon") == 0) {
    for (Tcl_Obj* o : {w[Words::outline], w[Words::empty], w[Words::fill], w[Words::empty]}) {
      words.push_back(o);
    }
  }
  std::size_t bare = words.size();

  // All options in one call; when Tk refuses one of them, the item is made
  // without and the options are tried one by one.
  bool made = false;
  if (pairs) {
    Tcl_Obj** o = nullptr;
    int no = 0;
    if (Tcl_ListObjGetElements(nullptr, options.get(), &no, &o) == TCL_OK) {
      std::vector<Tcl_Obj*> all(words);
      all.insert(all.end(), o, o + no);
      made = evalWords(interp, all) == TCL_OK;
    }
  }
  if (!made) {
    words.resize(bare);
    if (evalWords(interp, words) != TCL_OK) return TCL_ERROR;
  }
  Ref id(Tcl_GetObjResult(interp));
  if (!made &&
      evalWords(interp, {w[Words::configure], c, id.get(), options.get()}) != TCL_OK) {
    return TCL_ERROR;
  }
  if (!Tcl_SetVar2Ex(interp, "::canvasLayer::selectionOptions", Tcl_GetString(id.get()), objv[5],
                     TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, id.get());
  return TCL_OK;
}

// ::canvasLayer::insertionMark line|point element points: the hidden mark
// of an insertion place, as ::vlDraw::createInsertionLine (a line) and
// ::vlDraw::createInsertionPoint (a rectangle) make it; answers "".
int insertionMarkCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const Words& w = *static_cast<Words*>(data);
  static const char* const forms[] = {"line", "point", nullptr};
  int form = 0;
  if (objc != 4) {
    Tcl_WrongNumArgs(interp, 1, objv, "line|point element points");
    return TCL_ERROR;
  }
  if (Tcl_GetIndexFromObj(interp, objv[1], forms, "form", 0, &form) != TCL_OK) return TCL_ERROR;
  Placing at;
  if (at.read(interp, w, objv[3]) != TCL_OK) return TCL_ERROR;
  Tcl_Obj* c = at.canvas;
  std::vector<Tcl_Obj*> words = {c, w[Words::create], w[form ? Words::rectangle : Words::line]};
  words.insert(words.end(), at.xy, at.xy + at.n);
  for (int i = at.n; i < 4; ++i) words.push_back(w[Words::zero]);
  if (evalWords(interp, {w[Words::getCfg], w[Words::insertionColor]}) != TCL_OK) return TCL_ERROR;
  Ref colour(Tcl_GetObjResult(interp));
  words.push_back(w[form ? Words::outline : Words::fill]);
  words.push_back(colour.get());
  if (!form) {
    words.push_back(w[Words::width]);
    words.push_back(w[Words::two]);
  }
  Ref tags(elementTags(w, objv[2]));
  if (Tcl_ListObjAppendElement(interp, tags.get(), w[Words::insertion]) != TCL_OK) return TCL_ERROR;
  for (Tcl_Obj* o : {w[Words::state], w[Words::hidden], w[Words::tags], tags.get()}) {
    words.push_back(o);
  }
  if (evalWords(interp, words) != TCL_OK) return TCL_ERROR;
  Tcl_ResetResult(interp);
  return TCL_OK;
}

// The eight integers of a flow state when it reads as eight integers
// as it stands (what the flow answers); false otherwise.
bool plainState(Tcl_Obj* state, Tcl_WideInt out[8]) {
  Tcl_Obj** e = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, state, &n, &e) != TCL_OK || n != 8) return false;
  for (int i = 0; i < 8; ++i) {
    if (Tcl_GetWideIntFromObj(nullptr, e[i], &out[i]) != TCL_OK) return false;
  }
  return true;
}

// Whether the object is an integer written as Tcl writes it.
bool canonicalInteger(Tcl_Obj* o, Tcl_WideInt& v) {
  if (Tcl_GetWideIntFromObj(nullptr, o, &v) != TCL_OK) return false;
  Ref written(Tcl_NewWideIntObj(v));
  return std::strcmp(Tcl_GetString(o), Tcl_GetString(written.get())) == 0;
}

// The size of a text in the font of a key, as the layer's ::wm::flow::size
// answers it: the measured size the layer keeps, else the layer measures.
// Null on an error.
Tcl_Obj* flowSize(Tcl_Interp* interp, const Words& w, Tcl_Obj* text, Tcl_Obj* fontKey,
                  Ref& fontHolder, Ref& sizeHolder) {
  Tcl_Obj* font = globalValue(interp, "::font::described", fontKey);
  if (!font) {
    if (evalWords(interp, {w[Words::fontGet], fontKey}) != TCL_OK) return nullptr;
    font = Tcl_GetObjResult(interp);
  }
  fontHolder.reset(font);
  Tcl_Obj* cache = globalValue(interp, "::canvasLayer::measureCache");
  int cached = 0;
  if (cache && Tcl_GetBooleanFromObj(nullptr, cache, &cached) == TCL_OK && cached) {
    Tcl_Obj* parts[2] = {font, text};
    Ref key(Tcl_NewListObj(2, parts));
    if (Tcl_Obj* size = globalValue(interp, "::canvasLayer::measured", key.get())) {
      sizeHolder.reset(size);
      return size;
    }
  }
  if (evalWords(interp, {w[Words::textSize], text, font}) != TCL_OK) return nullptr;
  sizeHolder.reset(Tcl_GetObjResult(interp));
  return sizeHolder.get();
}

// Draws a piece of text as the layer's ::wm::flow::draw does, for a font key
// whose checked font the layer keeps; answers false (drawing nothing) for
// any other key.
bool flowDraw(Tcl_Interp* interp, const Words& w, Tcl_Obj* element, Tcl_Obj* text,
              Tcl_Obj* fontKey, Tcl_WideInt x, Tcl_WideInt y, Tcl_Obj* options, int& code) {
  code = TCL_OK;
  Ref font(globalValue(interp, "::canvasLayer::flowFonts", fontKey));
  if (!font.get()) return false;
  Ref canvasHolder;
  Tcl_Obj* c = drawingCanvas(interp, w, canvasHolder);
  if (!c) {
    code = TCL_ERROR;
    return true;
  }
  Ref tags(elementTags(w, element));
  Ref xo(Tcl_NewWideIntObj(x));
  Ref yo(Tcl_NewWideIntObj(y));
  code = evalWords(interp, {c, w[Words::create], w[Words::textKind], xo.get(), yo.get(),
                            w[Words::anchor], w[Words::nw], w[Words::text], text, w[Words::font],
                            font.get(), w[Words::tags], tags.get()});
  if (code != TCL_OK) return true;
  Ref id(Tcl_GetObjResult(interp));
  // All options in one call; when Tk refuses one, they are applied one by
  // one.
  Tcl_Obj** o = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, options, &n, &o) != TCL_OK || n % 2 || n == 0) {
    Tcl_ResetResult(interp);
    return true;
  }
  std::vector<Tcl_Obj*> words = {c, w[Words::itemconfigure], id.get()};
  words.insert(words.end(), o, o + n);
  if (evalWords(interp, words) != TCL_OK) {
    code = evalWords(interp, {w[Words::configure], c, id.get(), options});
  }
  Tcl_ResetResult(interp);
  return true;
}

// ::canvasLayer::place element state text fontKey options: what the flow's
// ::wm::flow::place does with the canvas layer's measuring and drawing;
// answers the next state. States that are not eight integers, sizes that
// are not whole numbers and fonts the layer has not checked yet go to the
// flow's own procedure.
int placeCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const Words& w = *static_cast<Words*>(data);
  if (objc != 6) {
    Tcl_WrongNumArgs(interp, 1, objv, "element state text fontKey options");
    return TCL_ERROR;
  }
  auto byScript = [&]() {
    return evalWords(interp, {w[Words::flowPlace], objv[1], objv[2], objv[3], objv[4], objv[5]});
  };
  Tcl_WideInt s[8];
  if (!plainState(objv[2], s)) {
    Ref state(objv[2]);
    if (evalWords(interp, {w[Words::flowRead], objv[2]}) != TCL_OK) return TCL_ERROR;
    if (!plainState(Tcl_GetObjResult(interp), s)) return byScript();
  }
  Tcl_WideInt& x = s[0];
  Tcl_WideInt& lh = s[3];
  Tcl_WideInt& width = s[5];
  Tcl_WideInt& count = s[7];
  Tcl_WideInt gap = 0;
  Tcl_Obj* gapObj = globalValue(interp, "::wm::flow::gap");
  if (!gapObj || Tcl_GetWideIntFromObj(nullptr, gapObj, &gap) != TCL_OK) return byScript();

  Ref fontHolder, sizeHolder;
  Tcl_Obj* size = flowSize(interp, w, objv[3], objv[4], fontHolder, sizeHolder);
  if (!size) return TCL_ERROR;
  Tcl_Obj** wh = nullptr;
  int n = 0;
  Tcl_WideInt tw = 0, th = 0;
  if (Tcl_ListObjGetElements(nullptr, size, &n, &wh) != TCL_OK || n != 2 ||
      !canonicalInteger(wh[0], tw) || !canonicalInteger(wh[1], th)) {
    return byScript();
  }
  if (count > 0) x += gap;
  if (!s[4]) {
    int code = TCL_OK;
    if (!flowDraw(interp, w, objv[1], objv[3], objv[4], x, s[1], objv[5], code)) {
      return byScript();
    }
    if (code != TCL_OK) return code;
  }
  x += tw;
  if (th > lh) lh = th;
  if (x - s[2] > width) width = x - s[2];
  ++count;
  Tcl_Obj* e[8];
  for (int i = 0; i < 8; ++i) e[i] = Tcl_NewWideIntObj(s[i]);
  Ref state(Tcl_NewListObj(8, e));
  if (!Tcl_SetVar2Ex(interp, "::wm::flow::last", nullptr, state.get(),
                     TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, state.get());
  return TCL_OK;
}

}  // namespace

int registerCanvasItemCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::canvasLayer {}") != TCL_OK) return TCL_ERROR;
  auto* words = new Words();
  words->users = 3;
  Tcl_CreateObjCommand(interp, "::canvasLayer::createItem", createItemCmd, words, releaseWords);
  Tcl_CreateObjCommand(interp, "::canvasLayer::place", placeCmd, words, releaseWords);
  Tcl_CreateObjCommand(interp, "::canvasLayer::insertionMark", insertionMarkCmd, words,
                       releaseWords);
  return TCL_OK;
}
