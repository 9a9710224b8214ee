// The canvas layer's items: an item of a kind and options, the insertion
// marks, the tags of an element's items and the settings (::vlDraw::getCfg).
#include "canvas/cachedVar.h"
#include "canvas/itemForms.h"
#include "canvas/keep.h"
#include "canvas/layer.h"
#include "canvas/measured.h"
#include "canvas/tagsKept.h"
#include "canvas/words.h"

#include "tcl/BasicTypes.h"
#include "tcl/tclProc.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace canvasLayer {

namespace {

// The words of an item's command as they are put together: in place while
// they are few (every item but long lines and polygons), on the heap past
// that. Each call has its own (a Tk call may reach the commands again).
class WordList {
 public:
  WordList() = default;
  WordList(std::initializer_list<Tcl_Obj*> list) { append(list.begin(), list.size()); }
  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;

  void push(Tcl_Obj* word) {
    if (n == capacity) grow();
    words[n++] = word;
  }
  void append(Tcl_Obj* const* first, std::size_t count) {
    while (n + count > capacity) grow();
    if (count) std::memcpy(words + n, first, count * sizeof *first);
    n += count;
  }
  void append(std::initializer_list<Tcl_Obj*> list) { append(list.begin(), list.size()); }
  void truncate(std::size_t count) {
    if (count < n) n = count;
  }
  std::size_t size() const { return n; }
  Tcl_Obj** data() { return words; }

 private:
  static constexpr std::size_t inPlace = 40;
  Tcl_Obj* local[inPlace];
  std::vector<Tcl_Obj*> heap;
  Tcl_Obj** words = local;
  std::size_t n = 0, capacity = inPlace;

  void grow() {
    std::vector<Tcl_Obj*> more(words, words + n);
    more.resize(capacity * 2);
    heap.swap(more);
    words = heap.data();
    capacity *= 2;
  }
};

// The layer's own evalWords beside this one.
using canvasLayer::evalWords;

int evalWords(Tcl_Interp* interp, WordList& words) {
  Tcl_Obj** w = words.data();
  int n = static_cast<int>(words.size());
  for (int i = 0; i < n; ++i) Tcl_IncrRefCount(w[i]);
  int code = Tcl_EvalObjv(interp, n, w, TCL_EVAL_GLOBAL);
  for (int i = 0; i < n; ++i) Tcl_DecrRefCount(w[i]);
  return code;
}

// The entry of the layer's TagsKept that holds an element's tags: the one
// that holds them already (found true), else the one to keep them in; null
// when the element is no handle.
TagsKept::Entry* keptTags(Layer& layer, Tcl_Obj* element, bool& found) {
  found = false;
  if (element->typePtr != &voidPointerType) return nullptr;
  const void* object = element->internalRep.otherValuePtr;
  TagsKept::Entry* entry = &layer.tagsKept.entryOf(object);
  if (entry->tags.get() && entry->object == object) {
    if (!element->bytes) {
      found = entry->written;
      return entry;
    }
    Tcl_Obj* tag = nullptr;
    int length = 0;
    Tcl_ListObjIndex(nullptr, entry->tags.get(), 1, &tag);
    const char* text = Tcl_GetStringFromObj(tag, &length);
    found = length == element->length + 5 &&
            std::memcmp(text + 5, element->bytes, static_cast<std::size_t>(element->length)) == 0;
  }
  return entry;
}

// The tags of an element's insertion marks, {wm elem:<element> insertion};
// shared as elementTags' list.
Tcl_Obj* insertionTags(Layer& layer, Tcl_Obj* element) {
  Ref tags(elementTags(layer, element));
  bool found = false;
  TagsKept::Entry* entry = keptTags(layer, element, found);
  if (found && entry->insertionTags.get()) return entry->insertionTags.get();
  Tcl_Obj** parts = nullptr;
  int n = 0;
  Tcl_ListObjGetElements(nullptr, tags.get(), &n, &parts);
  Tcl_Obj* words[3] = {parts[0], parts[1], layer.w[Words::insertion]};
  Tcl_Obj* marks = Tcl_NewListObj(3, words);
  if (found) entry->insertionTags.reset(marks);
  return marks;
}

// Whether every element of the list reads as a number (the layer's
// coordinates then stay as they are).
bool allNumbers(Tcl_Obj* list, Tcl_Obj**& elems, int& n) {
  if (Tcl_ListObjGetElements(nullptr, list, &n, &elems) != TCL_OK) return false;
  for (int i = 0; i < n; ++i) {
    if (!readsAsNumber(elems[i])) return false;
  }
  return true;
}

// The canvas to draw on and the coordinates of a call, read in the
// layer's order: a list of numbers as it is, anything else as the layer's
// ::canvasLayer::coords reads it.
struct Placing {
  Ref canvasHolder, xyHolder;
  Tcl_Obj* canvas = nullptr;
  Tcl_Obj** xy = nullptr;
  int n = 0;

  int read(Layer& layer, Tcl_Obj* points) {
    canvas = drawingCanvas(layer, canvasHolder);
    if (!canvas) return TCL_ERROR;
    xyHolder.reset(points);
    if (allNumbers(points, xy, n)) return TCL_OK;
    if (evalWords(layer.interp, {layer.w[Words::coords], points}) != TCL_OK) return TCL_ERROR;
    xyHolder.reset(Tcl_GetObjResult(layer.interp));
    return Tcl_ListObjGetElements(layer.interp, xyHolder.get(), &n, &xy);
  }
};

// The item form of a kind and options, from the table of forms (worked
// out by the layer's ::canvasLayer::itemForm when it has none). Null on
// an error.
//
// The key is "S", the kind, a NUL and the text of the options while they
// have a text; options that have none yet (the lists the core hands over:
// making a text per item cost more than the look-up) are keyed "L", the
// kind and the words of the list, each ended by a NUL (which Tcl's strings
// hold none of). Two lists of the same words have the same form (the
// layer reads the options word by word; a list that is no list of pairs is
// handed on as it is, and Tk takes it word by word too).
const std::string& formKey(Layer& layer, Tcl_Obj* type, Tcl_Obj* options) {
  Tcl_Obj** words = nullptr;
  int n = 0;
  bool list = !options->bytes && Tcl_ListObjGetElements(nullptr, options, &n, &words) == TCL_OK;
  int length = 0;
  const char* s = Tcl_GetStringFromObj(type, &length);
  layer.key.assign(1, list ? 'L' : 'S');
  layer.key.append(s, static_cast<std::size_t>(length));
  layer.key.push_back('\0');
  if (!list) {
    s = Tcl_GetStringFromObj(options, &length);
    layer.key.append(s, static_cast<std::size_t>(length));
    return layer.key;
  }
  for (int i = 0; i < n; ++i) {
    s = Tcl_GetStringFromObj(words[i], &length);
    layer.key.append(s, static_cast<std::size_t>(length));
    layer.key.push_back('\0');
  }
  return layer.key;
}

// The item form of a kind and options when the table holds it; null
// otherwise (nothing is evaluated).
const Form* knownForm(Layer& layer, Tcl_Obj* type, Tcl_Obj* options) {
  if (const Form* seen = layer.formsSeen.find(type, options)) return seen;
  auto found = layer.forms.find(formKey(layer, type, options));
  if (found == layer.forms.end()) return nullptr;
  layer.formsSeen.keep(type, options, &found->second);
  return &found->second;
}

namespace {
// A bound the layer sets in a variable, or `otherwise` when it is unset or
// no integer.
Tcl_WideInt boundOf(CachedVar& var, Tcl_Interp* interp, Tcl_WideInt otherwise) {
  Tcl_Obj* obj = var.get(interp);
  Tcl_WideInt value = 0;
  if (!obj || Tcl_GetWideIntFromObj(nullptr, obj, &value) != TCL_OK) return otherwise;
  return value;
}
}  // namespace

const Form* itemForm(Layer& layer, Tcl_Obj* type, Tcl_Obj* options) {
  Tcl_Interp* interp = layer.interp;
  if (const Form* known = knownForm(layer, type, options)) return known;
  std::string key = layer.key;
  if (evalWords(interp, {layer.w[Words::itemForm], type, options}) != TCL_OK) return nullptr;
  Ref answer(Tcl_GetObjResult(interp));
  Tcl_Obj** f = nullptr;
  int nf = 0;
  if (Tcl_ListObjGetElements(interp, answer.get(), &nf, &f) != TCL_OK) return nullptr;
  Form form;
  int pairs = 0;
  if (nf != 6 || Tcl_GetBooleanFromObj(nullptr, f[3], &pairs) != TCL_OK ||
      Tcl_GetIntFromObj(nullptr, f[5], &form.need) != TCL_OK) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj("ill-formed item form", -1));
    return nullptr;
  }
  form.kind.reset(f[0]);
  form.radius.reset(f[1]);
  form.options.reset(f[2]);
  form.pairs = pairs != 0;
  form.smooth.reset(f[4]);
  form.polygon = std::strcmp(Tcl_GetString(f[0]), "polygon") == 0;
  form.rounded = std::strcmp(Tcl_GetString(type), "roundedRectangle") == 0;
  // As many forms and bytes as the layer keeps (the layer's bounds, its
  // defaults where they are unreadable), none of a key longer than it
  // keeps; the key is about what the layer counts as its options' length.
  Tcl_WideInt limit = boundOf(layer.checkedLimit, interp, 0);
  Tcl_WideInt bytes = boundOf(layer.checkedBytes, interp, 4000000);
  Tcl_WideInt longest = boundOf(layer.checkedLongest, interp, 2048);
  const auto length = static_cast<Tcl_WideInt>(key.size());
  if (length > longest) {
    layer.looseForm = std::move(form);
    return &layer.looseForm;
  }
  // A kept form costs beside its key and answer what an entry of the
  // measure cache costs.
  const auto cost = static_cast<std::size_t>(2 * length) + MeasuredSizes::entryCost;
  if (static_cast<Tcl_WideInt>(layer.forms.size()) >= limit ||
      static_cast<Tcl_WideInt>(layer.formsBytes + cost) > bytes) {
    layer.clearForms();
  }
  layer.formsBytes += cost;
  const Form* made = &layer.forms.emplace(std::move(key), std::move(form)).first->second;
  layer.formsSeen.keep(type, options, made);
  return made;
}

// A setting as ::vlDraw::getCfg answers it: the key's value, "" for a key
// the settings lack and for settings that are no dictionary (`dict exists`
// finds no key in them); null with Tcl's message when ::vlDraw::cfg cannot
// be read.
Tcl_Obj* setting(Layer& layer, Tcl_Obj* key) {
  Tcl_Obj* settings = layer.cfg.get(layer.interp);
  if (!settings) {
    Ref unread;
    readVariable(layer, layer.w[Words::cfg], unread);
    return nullptr;
  }
  Tcl_Obj* value = nullptr;
  if (Tcl_DictObjGet(nullptr, settings, key, &value) != TCL_OK) return layer.w[Words::empty];
  return value ? value : layer.w[Words::empty];
}

// The colour of the insertion marks, as setting() answers it, looked up
// again only when the settings are another object (a write to the
// variable makes one: the layer holds a reference, so Tcl does not change
// the settings in place). Null as setting().
Tcl_Obj* insertionColour(Layer& layer) {
  Tcl_Obj* settings = layer.cfg.get(layer.interp);
  if (!settings || !layer.cfg.valid || settings != layer.colourFrom.get()) {
    layer.colour.reset(setting(layer, layer.w[Words::insertionColor]));
    layer.colourFrom.reset(layer.cfg.valid && layer.colour.get() ? settings : nullptr);
  }
  return layer.colour.get();
}

// The words after "create" of an item of a form: its kind and the `used`
// coordinates, "0" for those short of the `need`ed, the tags and, for a
// polygon, an empty outline and fill. The coordinates and the tags may be
// null (a typed call's words, keep.h).
void itemWords(const Layer& layer, WordList& words, Tcl_Obj* kind, Tcl_Obj* const* xy, int used,
               int need, Tcl_Obj* tags, bool polygon) {
  const Words& w = layer.w;
  words.push(kind);
  words.append(xy, static_cast<std::size_t>(used));
  for (int i = used; i < need; ++i) words.push(w[Words::zero]);
  words.append({w[Words::tags], tags});
  if (polygon) words.append({w[Words::outline], w[Words::empty], w[Words::fill], w[Words::empty]});
}

// The words after "create" of an insertion mark (the same may be null).
void markWords(const Layer& layer, WordList& words, bool rectangle, Tcl_Obj* const* xy, int n,
               Tcl_Obj* colour, Tcl_Obj* tags) {
  const Words& w = layer.w;
  words.push(w[rectangle ? Words::rectangle : Words::line]);
  words.append(xy, static_cast<std::size_t>(n));
  for (int i = n; i < 4; ++i) words.push(w[Words::zero]);
  words.append({w[rectangle ? Words::outline : Words::fill], colour});
  if (!rectangle) words.append({w[Words::width], w[Words::two]});
  words.append({w[Words::state], w[Words::hidden], w[Words::tags], tags});
}

// The hidden mark of an insertion place: a line (rectangle false) or a
// rectangle; answers "". Insertion marks are drop targets; they stay
// hidden until a drag of a new element shows them (tag "insertion").
int insertionMark(Layer& layer, Row row, bool rectangle, int objc, Tcl_Obj* const objv[]) {
  Tcl_Interp* interp = layer.interp;
  const Words& w = layer.w;
  if (!wordsFit(layer, row, objc, objv)) return TCL_ERROR;
  Placing at;
  if (at.read(layer, objv[2]) != TCL_OK) return TCL_ERROR;
  Ref colour(insertionColour(layer));
  if (!colour.get()) return TCL_ERROR;
  Ref tags(insertionTags(layer, objv[1]));
  WordList words{at.canvas, w[Words::create]};
  markWords(layer, words, rectangle, at.xy, at.n, colour.get(), tags.get());
  // The mark of the drawing before that the same words made is kept.
  canvasKeep::Making making;
  Ref kept(making.reuse(interp, at.canvas, words.data() + 2, static_cast<int>(words.size()) - 2));
  if (!kept.get()) {
    if (evalWords(interp, words) != TCL_OK) return TCL_ERROR;
    making.made(interp, Tcl_GetObjResult(interp));
  }
  Tcl_ResetResult(interp);
  return TCL_OK;
}

}  // namespace

canvasKeep::ElementTags tagsOf(Tcl_Obj* element, char (&written)[handleTextSize], bool insertion) {
  canvasKeep::ElementTags tags;
  tags.insertion = insertion;
  if (!element->bytes && element->typePtr == &voidPointerType) {
    tags.length = writeHandleText(element->internalRep.otherValuePtr, written);
    tags.handle = written;
    return tags;
  }
  int length = 0;
  tags.handle = Tcl_GetStringFromObj(element, &length);
  tags.length = static_cast<std::size_t>(length);
  return tags;
}

// The tags of an element's items, {wm elem:<element>}; the list may be
// shared (kept in the layer's TagsKept), so it is not to be changed.
Tcl_Obj* elementTags(Layer& layer, Tcl_Obj* element) {
  bool found = false;
  TagsKept::Entry* entry = keptTags(layer, element, found);
  if (found) return entry->tags.get();
  bool written = !element->bytes;
  // The tag's text written in one go.
  int length = 0;
  const char* text = Tcl_GetStringFromObj(element, &length);
  std::string& tagText = layer.tagText;
  tagText.assign("elem:", 5);
  tagText.append(text, static_cast<std::size_t>(length));
  Tcl_Obj* tag = Tcl_NewStringObj(tagText.data(), static_cast<int>(tagText.size()));
  Tcl_Obj* parts[2] = {layer.w[Words::wm], tag};
  Tcl_Obj* tags = Tcl_NewListObj(2, parts);
  if (entry) {
    entry->object = element->internalRep.otherValuePtr;
    entry->tags.reset(tags);
    entry->insertionTags.reset();
    entry->written = written;
  }
  return tags;
}

namespace {

// Whether an item of the form gets rounded corners from `n` coordinates:
// a roundedRectangle of a radius above 0 and a rectangle's four
// coordinates, drawn as a smoothed polygon along ::c::roundedRectanglePoints.
bool roundsCorners(const Form& form, int n) {
  Tcl_WideInt r = 0;
  return form.rounded && n >= 4 &&
         Tcl_GetWideIntFromObj(nullptr, form.radius.get(), &r) == TCL_OK && r > 0;
}

// The words after "create" of an item of the form up to its options (see
// itemWords; the coordinates and the tags may be null): the kind, the
// coordinates (a roundedRectangle's square one takes four at most, a
// rounded one is the polygon's points) and the tags. Answers the options
// that go with them.
Tcl_Obj* formWords(const Layer& layer, WordList& words, const Form& form, bool round,
                   Tcl_Obj* const* xy, int n, Tcl_Obj* tags) {
  if (round) {
    itemWords(layer, words, layer.w[Words::polygon], xy, n, form.need, tags, true);
    return form.smooth.get();
  }
  int used = form.rounded && n > 4 ? 4 : n;
  itemWords(layer, words, form.kind.get(), xy, used, form.need, tags, form.polygon);
  return form.options.get();
}

// The options appended to the words pair by pair, when the form takes them
// so and they read as a list; else nothing is appended (false), and the
// options are one word (the item is made without and configured with them).
bool pairsAppended(WordList& words, const Form& form, Tcl_Obj* options) {
  Tcl_Obj** o = nullptr;
  int no = 0;
  if (!form.pairs || Tcl_ListObjGetElements(nullptr, options, &no, &o) != TCL_OK) return false;
  words.append(o, static_cast<std::size_t>(no));
  return true;
}

}  // namespace

Tcl_Obj* drawnOptions(Tcl_Obj* options, Ref& holder) {
  Tcl_Obj** o = nullptr;
  int n = 0;
  // Options that are no list go to Tk as they are, which refuses them.
  if (Tcl_ListObjGetElements(nullptr, options, &n, &o) != TCL_OK) return options;
  for (int i = 0; i + 1 < n; i += 2) {
    int length = 0;
    const char* name = Tcl_GetStringFromObj(o[i], &length);
    if (length != 5 || std::memcmp(name, "-text", 5) != 0) continue;
    Ref cut;
    Tcl_Obj* text = drawnText(o[i + 1], cut);
    if (text == o[i + 1]) continue;
    if (!holder.get()) {
      holder.reset(Tcl_NewListObj(n, o));
      Tcl_ListObjGetElements(nullptr, holder.get(), &n, &o);
    }
    Tcl_ListObjReplace(nullptr, holder.get(), i + 1, 1, 1, &text);
    Tcl_ListObjGetElements(nullptr, holder.get(), &n, &o);
  }
  return holder.get() ? holder.get() : options;
}

// ::vlDraw::createObject element type points options ?options2?: one item;
// answers its id.
int createObjectCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  const Words& w = layer.w;
  if (!wordsFit(layer, row_createObject, objc, objv)) return TCL_ERROR;
  Tcl_Obj* element = objv[1];
  Tcl_Obj* type = objv[2];
  Tcl_Obj* options2 = objc > 5 ? objv[5] : w[Words::empty];
  Placing at;
  if (at.read(layer, objv[3]) != TCL_OK) return TCL_ERROR;
  Tcl_Obj* c = at.canvas;
  Tcl_Obj** xy = at.xy;
  int nxy = at.n;

  Ref cutOptions;
  const Form* found = itemForm(layer, type, drawnOptions(objv[4], cutOptions));
  if (!found) return TCL_ERROR;
  // A copy of the form, held while the item is made: a Tk call could reach
  // the layer's procedures, which may empty the table.
  const Form form = *found;

  Ref rounded;
  bool round = roundsCorners(form, nxy);
  if (round) {
    round = evalWords(interp, {w[Words::roundedPoints], xy[0], xy[1], xy[2], xy[3],
                               form.radius.get()}) == TCL_OK;
    if (round) {
      rounded.reset(Tcl_GetObjResult(interp));
      if (Tcl_ListObjGetElements(interp, rounded.get(), &nxy, &xy) != TCL_OK) return TCL_ERROR;
    }
  }
  Ref tags(elementTags(layer, element));
  WordList words{c, w[Words::create]};
  Ref options(formWords(layer, words, form, round, xy, nxy, tags.get()));
  std::size_t bare = words.size();

  // All options in one call; when Tk refuses one of them, the item is made
  // without and the options are tried one by one. The item of the drawing
  // before that the same words made is kept instead (canvas/keep.h).
  auto keptItem = [&](Tcl_Obj* kept) {
    Ref id(kept);
    if (!canvasKeep::keepSelectionOptions(interp, c, id.get(), options2)) return TCL_ERROR;
    Tcl_SetObjResult(interp, id.get());
    return TCL_OK;
  };
  canvasKeep::Making making;
  bool made = false;
  if (pairsAppended(words, form, options.get())) {
    if (Tcl_Obj* kept =
            making.reuse(interp, c, words.data() + 2, static_cast<int>(words.size()) - 2)) {
      return keptItem(kept);
    }
    made = evalWords(interp, words) == TCL_OK;
  }
  if (!made) {
    words.truncate(bare);
    Tcl_Obj* optionsWord = options.get();
    if (Tcl_Obj* kept = making.reuse(interp, c, words.data() + 2, static_cast<int>(bare) - 2,
                                     &optionsWord, 1)) {
      return keptItem(kept);
    }
    if (evalWords(interp, words) != TCL_OK) return TCL_ERROR;
  }
  Ref id(Tcl_GetObjResult(interp));
  making.made(interp, id.get());
  if (!made && evalWords(interp, {w[Words::configure], c, id.get(), options.get()}) != TCL_OK) {
    return TCL_ERROR;
  }
  if (!canvasKeep::keepSelectionOptions(interp, c, id.get(), options2)) return TCL_ERROR;
  Tcl_SetObjResult(interp, id.get());
  return TCL_OK;
}

// ::vlDraw::getCfg key: a setting of ::vlDraw::cfg.
int getCfgCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row_getCfg, objc, objv)) return TCL_ERROR;
  Tcl_Obj* value = setting(layer, objv[1]);
  if (!value) return TCL_ERROR;
  Tcl_SetObjResult(layer.interp, value);
  return TCL_OK;
}

// ::vlDraw::createInsertionLine element points
int createInsertionLineCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  return insertionMark(*static_cast<Layer*>(data), row_createInsertionLine, false, objc, objv);
}

// ::vlDraw::createInsertionPoint element region
int createInsertionPointCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  return insertionMark(*static_cast<Layer*>(data), row_createInsertionPoint, true, objc, objv);
}

// The short cuts of ::vlDraw::createObject and ::vlDraw::createInsertionLine
// (road 1 of tcl/tclProc.cpp, which says how a call travels): the item of the drawing before that
// the call would make again, taken over from the core's values as they are. The words are those the
// command puts together, the coordinates as the integers the core made them (the signature of an
// integer object without a text), so an item kept by the one is kept by the other. Every call the
// command would answer otherwise is declined before anything is changed: the coordinates read from
// a list, a form not yet worked out, a rounded corner, a colour the settings do not give, no item
// left to take over or none of the same words.
namespace {

using tclProc::ShortCut;

// What a short cut starts from: the coordinates as the core made them and
// the canvas of a redraw with items still to take over (null for none:
// the call is declined). The words after "create" begin with the kind;
// the coordinates among them are null (noObjects), their integers at the
// same places of `integers`.
struct TypedCall {
  int n = -1;
  Ref canvasHolder;
  Tcl_Obj* canvas = nullptr;
  WordList words;
  int integers[1 + 4] = {};
  static constexpr Tcl_Obj* noObjects[4] = {};

  TypedCall(Layer& layer, const VLPointArray& points) {
    int xy[4];
    n = points.ownCoordinates(xy);
    for (int k = 0; k < n; ++k) integers[1 + k] = xy[k];
    if (n < 0) return;
    Tcl_Obj* c = drawingCanvas(layer, canvasHolder);
    if (!c) {
      Tcl_ResetResult(layer.interp);
      return;
    }
    if (canvasKeep::Making::mayTakeOver(layer.interp, c)) canvas = c;
  }
};

ShortCut keptObject(ClientData data, const VLObjectPointer& element, const VLString& type,
                    const VLPointArray& points, const VLList& options, const VLList& options2) {
  Layer& layer = *static_cast<Layer*>(data);
  Tcl_Interp* interp = layer.interp;
  TypedCall call(layer, points);
  Tcl_Obj* c = call.canvas;
  if (!c) return ShortCut::Declined;
  Ref typeObj(type.getTclObj());
  Ref optionsObj(options.getTclObj());
  Ref cutOptions;
  const Form* form = knownForm(layer, typeObj.get(), drawnOptions(optionsObj.get(), cutOptions));
  if (!form || roundsCorners(*form, call.n)) return ShortCut::Declined;
  Ref elementObj(element.getTclObj());
  char handle[handleTextSize];
  canvasKeep::ElementTags tags = tagsOf(elementObj.get(), handle, false);
  // The coordinates and the tags null: their integers and the tags above.
  WordList& words = call.words;
  const int* integers = call.integers;
  Ref formOptions(formWords(layer, words, *form, false, TypedCall::noObjects, call.n, nullptr));
  std::size_t bare = words.size();
  canvasKeep::Making making;
  Tcl_Obj* kept = nullptr;
  if (pairsAppended(words, *form, formOptions.get())) {
    kept =
        making.reuseTyped(interp, c, words.data(), integers, static_cast<int>(words.size()), tags);
  } else {
    Tcl_Obj* optionsWord = formOptions.get();
    kept = making.reuseTyped(interp, c, words.data(), integers, static_cast<int>(bare), tags,
                             &optionsWord, 1);
  }
  if (!kept) return ShortCut::Declined;
  Ref id(kept);
  Ref state(options2.getTclObj());
  if (!canvasKeep::keepSelectionOptions(interp, c, id.get(), state.get())) return ShortCut::Failed;
  Tcl_SetObjResult(interp, id.get());
  ++layer.shortCutsTaken;
  return ShortCut::Taken;
}

ShortCut keptInsertionLine(ClientData data, const VLObjectPointer& element,
                           const VLPointArray& points) {
  Layer& layer = *static_cast<Layer*>(data);
  Tcl_Interp* interp = layer.interp;
  TypedCall call(layer, points);
  Tcl_Obj* c = call.canvas;
  if (!c) return ShortCut::Declined;
  Ref colour(insertionColour(layer));
  if (!colour.get()) {
    Tcl_ResetResult(interp);
    return ShortCut::Declined;
  }
  Ref elementObj(element.getTclObj());
  char handle[handleTextSize];
  canvasKeep::ElementTags tags = tagsOf(elementObj.get(), handle, true);
  WordList& words = call.words;
  markWords(layer, words, false, TypedCall::noObjects, call.n, colour.get(), nullptr);
  canvasKeep::Making making;
  if (!making.reuseTyped(interp, c, words.data(), call.integers, static_cast<int>(words.size()),
                         tags)) {
    return ShortCut::Declined;
  }
  Tcl_ResetResult(interp);
  ++layer.shortCutsTaken;
  return ShortCut::Taken;
}

}  // namespace

void installShortCuts(Layer& layer) {
  tclProc::DrawingShortCuts shortCuts;
  shortCuts.data = &layer;
  shortCuts.objectCommand = createObjectCmd;
  shortCuts.object = keptObject;
  shortCuts.lineCommand = createInsertionLineCmd;
  shortCuts.line = keptInsertionLine;
  tclProc::setDrawingShortCuts(shortCuts);
}

void dropShortCuts(Layer& layer) { tclProc::dropDrawingShortCuts(&layer); }

}  // namespace canvasLayer
