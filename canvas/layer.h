// The canvas layer's drawing, measuring and font calls that the core makes most,
// as commands of the editor under the names the core calls (canvasNative.def
// lists them): each is the one implementation of its call, every case
// included (a flow state that is not eight integers, sums past 64 bits, a
// font key the layer has not checked, options Tk refuses, settings that are
// no dictionary), with the Tk calls, answers and error texts the layer's
// Tcl procedures of the same names gave. A Tcl procedure per item was most
// of the cost of a first draw.
//
// What the calls read from variables on every call is held here: the
// canvas (known to exist until its command goes or ::vlDraw::canvas
// changes), the settings, the flow's gap and the switches, each read again
// only after a write to its variable; the item forms, the measured sizes
// and the fonts of the flow's keys in tables of their own, emptied when
// the layer empties its tables (::canvasLayer::forgetNative); the font
// descriptions ::font::get answered beside its table ::font::described,
// which a trace on it keeps them true to. A text not
// yet measured is measured here in the layer's measuring font (the layer
// makes it, once per font description) with Tk's font calls, which answer
// what `font measure` answers without looking the font up by name.
//
// Every Tcl name the commands read, call or keep in step with (beside the
// procedures they replace) is a row of canvas/scriptNames.def, checked when
// the commands are installed; what the layer keeps for each canvas (the
// items' selection options, the target areas, the drag) lies in the
// canvas's record (canvas/keep.h).
//
// The layer's state lies in this header; its parts in files of their own:
// layer.cpp (the calls all parts make), items.cpp (the items, their tags and
// the settings), measure.cpp (measured sizes and fonts), flow.cpp (the text
// flow) and install.cpp (the commands installed and the tables emptied).
#ifndef WM_SHELL_CANVAS_LAYER_H
#define WM_SHELL_CANVAS_LAYER_H

#include <tcl.h>
#include <tk.h>

#include "canvas/keep.h"
#include "tcl/BasicTypes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace canvasLayer {

using canvasKeep::canonicalInteger;
using canvasKeep::Ref;

// The names of canvas/scriptNames.def, as constants (scriptName::last).
namespace scriptName {
#define CANVAS_SCRIPT_NAME(id, name, what) constexpr const char* id = name;
#include "canvas/scriptNames.def"
}  // namespace scriptName

// The words the commands use again and again, made once: those of
// canvas/words.def, then the names of canvas/scriptNames.def.
struct Words {
  enum Index {
#define CANVAS_WORD(id, text) id,
#include "canvas/words.def"
#define CANVAS_SCRIPT_NAME(id, name, what) id,
#include "canvas/scriptNames.def"
    count
  };
  Tcl_Obj* obj[count];

  Words() {
    static const char* const texts[count] = {
#define CANVAS_WORD(id, text) text,
#include "canvas/words.def"
#define CANVAS_SCRIPT_NAME(id, name, what) name,
#include "canvas/scriptNames.def"
    };
    for (int i = 0; i < count; ++i) {
      obj[i] = Tcl_NewStringObj(texts[i], -1);
      Tcl_IncrRefCount(obj[i]);
    }
  }
  ~Words() {
    for (Tcl_Obj* o : obj) Tcl_DecrRefCount(o);
  }
  Words(const Words&) = delete;
  Words& operator=(const Words&) = delete;
  Tcl_Obj* operator[](Index i) const { return obj[i]; }
};

// A global variable whose value is kept until the variable is written or
// unset (a trace says so); without a trace (its namespace is missing) it
// is read at every call.
struct CachedVar {
  const char* name;
  Ref value;
  bool valid = false;
  bool traced = false;

  explicit CachedVar(const char* n) : name(n) {}

  static constexpr int traceFlags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS;

  static char* changed(ClientData data, Tcl_Interp*, const char*, const char*, int flags) {
    auto* var = static_cast<CachedVar*>(data);
    var->valid = false;
    var->value.reset();
    if (flags & TCL_TRACE_DESTROYED) var->traced = false;
    return nullptr;
  }

  // The value, or null when the variable is not set.
  Tcl_Obj* get(Tcl_Interp* interp) {
    if (valid) return value.get();
    if (!traced) {
      traced = Tcl_TraceVar2(interp, name, nullptr, traceFlags, changed, this) == TCL_OK;
      if (!traced) Tcl_ResetResult(interp);
    }
    value.reset(Tcl_GetVar2Ex(interp, name, nullptr, TCL_GLOBAL_ONLY));
    valid = traced;
    return value.get();
  }

  void untrace(Tcl_Interp* interp) {
    if (traced) Tcl_UntraceVar2(interp, name, nullptr, traceFlags, changed, this);
    traced = valid = false;
    value.reset();
  }
};

// The flow's last state, ::wm::flow::last, as the commands keep it. The
// flow's procedures compare a state with the variable (::wm::flow::read)
// and set it (place, finish); the tests read it. Setting the variable on
// every answer is a name lookup, a write and the old value freed, per
// piece of text, and Tcl's interface has no way to hold on to the variable
// itself. So the commands keep the state they answered last here and the
// variable gets it only when it is read: a read trace on the
// variable puts the kept state in before the read goes on (Tcl gives the
// reader what the trace has set), a write by a script drops the kept state
// (the script's value is the last one then), an unset drops it and, when
// the variable goes, the trace with it. Until the first answer, and again
// after the variable went, the state is set as before and the trace made
// again. Nothing appends to the variable (append and lappend do not
// always fire read traces).
struct LastState {
  static constexpr const char* name = scriptName::last;
  static constexpr int traceFlags =
      TCL_GLOBAL_ONLY | TCL_TRACE_READS | TCL_TRACE_WRITES | TCL_TRACE_UNSETS;
  Ref nameObj{Tcl_NewStringObj(name, -1)};
  Ref pending;  // the state answered last, not yet in the variable
  bool traced = false;

  static char* touched(ClientData data, Tcl_Interp* interp, const char*, const char*, int flags) {
    auto* last = static_cast<LastState*>(data);
    if ((flags & TCL_TRACE_READS) && last->pending.get()) {
      Ref state(last->pending);
      last->pending.reset();
      // Traces of the variable are off while this one runs.
      Tcl_ObjSetVar2(interp, last->nameObj.get(), nullptr, state.get(), TCL_GLOBAL_ONLY);
    } else if (flags & (TCL_TRACE_WRITES | TCL_TRACE_UNSETS)) {
      last->pending.reset();
    }
    if (flags & TCL_TRACE_DESTROYED) last->traced = false;
    return nullptr;
  }

  // The state kept as the flow's last one; false on an error (in the
  // interpreter's result).
  bool keep(Tcl_Interp* interp, Tcl_Obj* state) {
    if (traced) {
      pending.reset(state);
      return true;
    }
    if (!Tcl_ObjSetVar2(interp, nameObj.get(), nullptr, state,
                        TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
      return false;
    }
    traced = Tcl_TraceVar2(interp, name, nullptr, traceFlags, touched, this) == TCL_OK;
    return true;
  }

  void untrace(Tcl_Interp* interp) {
    if (traced) Tcl_UntraceVar2(interp, name, nullptr, traceFlags, touched, this);
    traced = false;
    pending.reset();
  }
};

// The tags lists of the elements drawn last, {wm elem:<element>}, by the
// object an element's handle names: the items of one element follow one
// another, and a handle made anew for each call would write its string
// form each time. A handle that has a string form takes an entry only when
// the tag holds that string (a handle read from a text may write the
// address otherwise); a handle without one only an entry made from a
// handle without one (whose tag holds the string Tcl writes for the
// address). A fixed number of entries, each taken over by the next element
// that falls on it: room for the elements of a big model, so that a redraw
// finds most elements' lists again (made when first used).
struct TagsKept {
  static constexpr int bits = 16;
  static constexpr std::size_t size = std::size_t{1} << bits;
  struct Entry {
    const void* object = nullptr;
    Ref tags, insertionTags;  // {wm elem:<element>}, and "insertion" after them
    bool written = false;     // made from a handle without a string form
  };
  std::unique_ptr<Entry[]> entries;

  Entry& entryOf(const void* object) {
    if (!entries) entries.reset(new Entry[size]);
    auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    return entries[static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits))];
  }
};

// What a kind and an option list come to, as ::canvasLayer::itemForm
// answers it: {Tk kind, corner radius, options, whether they are pairs,
// options of the smoothed polygon, number of coordinates needed}.
struct Form {
  Ref kind, radius, options, smooth;
  bool pairs = false;
  bool polygon = false;  // the Tk kind is a polygon
  bool rounded = false;  // the kind asked for is roundedRectangle
  int need = 0;
};

// The forms found last, by the very object of the options and the kind
// (the core hands over the same option objects for the items of a shape,
// and the same kind object or one of the same text): held here, so that
// the same objects are the same values. An entry answers only while the
// table of forms has not been emptied since it was made.
struct FormsSeen {
  static constexpr int bits = 6;
  struct Entry {
    Ref type, options;
    const Form* form = nullptr;
  };
  Entry entries[std::size_t{1} << bits];

  static std::size_t slotOf(Tcl_Obj*, Tcl_Obj* options) {
    auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(options));
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
  }
  static bool sameText(Tcl_Obj* a, Tcl_Obj* b) {
    return a == b || (a && b && a->bytes && b->bytes && a->length == b->length &&
                      std::memcmp(a->bytes, b->bytes, static_cast<std::size_t>(a->length)) == 0);
  }
  const Form* find(Tcl_Obj* type, Tcl_Obj* options) const {
    const Entry& e = entries[slotOf(type, options)];
    return e.form && e.options.get() == options && sameText(e.type.get(), type) ? e.form : nullptr;
  }
  void keep(Tcl_Obj* type, Tcl_Obj* options, const Form* form) {
    Entry& e = entries[slotOf(type, options)];
    e.type.reset(type);
    e.options.reset(options);
    e.form = form;
  }
  void clear() {
    for (Entry& e : entries) e = Entry();
  }
};

// The descriptions ::font::get answered, by key, each the very object the
// procedure keeps in ::font::described. A trace on the array drops the
// entry of an element a script writes or unsets, and every entry when the
// array goes (the procedure's ::font::forget unsets it, and so does a
// change of ::font::base); entries are kept only while the trace is there.
// Tcl's interface finds an element of a namespace's array by resolving
// the name anew at every call, which costs more than the look-up here.
struct Described {
  static constexpr const char* name = scriptName::described;
  static constexpr int traceFlags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS;
  std::unordered_map<std::string, Ref> kept;
  bool traced = false;

  static char* changed(ClientData data, Tcl_Interp*, const char*, const char* element, int flags) {
    auto* described = static_cast<Described*>(data);
    if (element && !(flags & TCL_TRACE_DESTROYED)) {
      described->kept.erase(element);
    } else {
      described->kept.clear();
    }
    if (flags & TCL_TRACE_DESTROYED) described->traced = false;
    return nullptr;
  }

  // Keeps what the procedure answered for a key, when the array holds that
  // very answer for it (then the trace tells when it no longer does).
  void keep(Tcl_Interp* interp, Tcl_Obj* nameObj, Tcl_Obj* key, const std::string& text,
            Tcl_Obj* answer) {
    if (Tcl_ObjGetVar2(interp, nameObj, key, TCL_GLOBAL_ONLY) != answer) return;
    if (!traced) traced = Tcl_TraceVar2(interp, name, nullptr, traceFlags, changed, this) == TCL_OK;
    if (traced) kept[text].reset(answer);
  }

  void untrace(Tcl_Interp* interp) {
    if (traced) Tcl_UntraceVar2(interp, name, nullptr, traceFlags, changed, this);
    traced = false;
    kept.clear();
  }
};

// The sizes measured, by font and text, kept as ::canvasLayer::textSize keeps
// its own: in two generations, the sizes measured (or found again) since the
// last turn and the ones of the generation before, which a size found again
// leaves for the current one. When the current generation holds half of
// the most sizes or of the most bytes (keys, and an entry's own cost) it
// becomes the one before, and the sizes no drawing asked for during a whole
// generation go: those of elements that are gone, the old texts of an
// edited title.
struct MeasuredSizes {
  using Table = std::unordered_map<std::string, Ref>;
  Table current, before;
  size_t currentBytes = 0, beforeBytes = 0;
  // What an entry costs besides its key's characters (the node, its slot,
  // the size list), as the layer counts it.
  static constexpr size_t entryCost = 96;
  static size_t cost(const std::string& key) { return key.size() + entryCost; }

  size_t size() const { return current.size() + before.size(); }
  void clear() {
    current.clear();
    before.clear();
    currentBytes = beforeBytes = 0;
  }
  // The size kept for the key, null for none; one of the generation before
  // moves to the current one.
  const Ref* find(const std::string& key, size_t most, size_t mostBytes) {
    auto found = current.find(key);
    if (found != current.end()) return &found->second;
    auto old = before.find(key);
    if (old == before.end()) return nullptr;
    Ref size = old->second;
    beforeBytes -= cost(key);
    before.erase(old);
    return &keep(std::string(key), size, most, mostBytes);
  }
  const Ref& keep(std::string&& key, const Ref& size, size_t most, size_t mostBytes) {
    size_t c = cost(key);
    if (2 * (current.size() + 1) > most || 2 * (currentBytes + c) > mostBytes) {
      before = std::move(current);
      current.clear();
      beforeBytes = currentBytes;
      currentBytes = 0;
    }
    currentBytes += c;
    return current.emplace(std::move(key), size).first->second;
  }
};

// The fonts of a flow's font key: the description ::font::get answers
// (what is measured) and, once the layer has checked it, the font the
// drawn text takes (::canvasLayer::flowFonts).
struct FlowFont {
  Ref described, checked;
};

// The named font a font description is measured in, its line height
// (::canvasLayer::measuringFont) and, while Tk's main window lives, the Tk
// font of the name, held from the first measure to the end of the session
// (the layer keeps its measuring fonts that long); texts are measured in
// it directly, as `font measure` measures them. Null when Tk gave none
// (`font measure` then measures).
struct Measuring {
  Ref name;
  Tcl_WideInt line = 0;
  Tk_Font font = nullptr;

  Measuring() = default;
  Measuring(const Measuring&) = delete;
  Measuring& operator=(const Measuring&) = delete;
  Measuring(Measuring&& other) noexcept
      : name(other.name), line(other.line), font(other.font) {
    other.font = nullptr;
  }
  ~Measuring() { release(); }
  void release() {
    if (font) Tk_FreeFont(font);
    font = nullptr;
  }
};

// The text flow (scripts/common.tcl): a state is eight integers, x, y,
// line start, line height, measuring, width, lines, pieces on the line.
struct State {
  static constexpr int size = 8;
  Tcl_WideInt v[size] = {};
};

// The states the flow's commands answer, made cheaply. A line of text hands
// each answer back as the next piece's state and then drops it, so making a
// list of eight new integers per piece, reading it back and freeing it was
// most of what a piece cost. Instead:
// - the last few answers are held here with their integers: a state handed
//   back is known without reading it, and an answer held by nobody else
//   (unshared but for this table, so no one can see it) takes the next
//   answer in place through Tcl_ListObjReplace, which copies a list whose
//   elements another list shares;
// - the elements are integer objects kept for the small numbers (values,
//   never written once shared), or the state's own element when the
//   number did not change and is written as Tcl writes it.
// A state answered this way reads, and writes as a string, exactly as a
// list of eight new integers does. Fixed sizes: nothing grows.
struct FlowStates {
  static constexpr int held = 4;
  static constexpr Tcl_WideInt keptIntegers = 2048;  // 0 .. keptIntegers - 1
  struct Answer {
    Ref list;
    State state;
  };
  Answer answers[held];
  int next = 0;  // the slot a new answer takes when none is free
  Ref integers[keptIntegers];

  // The integers of a state answered here and still held; false for any
  // other object.
  bool known(Tcl_Obj* state, State& out) const {
    for (const Answer& a : answers) {
      if (a.list.get() == state) {
        out = a.state;
        return true;
      }
    }
    return false;
  }

  // The kept object of a small number; null for any other.
  Tcl_Obj* keptInteger(Tcl_WideInt v) {
    if (v < 0 || v >= keptIntegers) return nullptr;
    Ref& kept = integers[v];
    if (!kept.get()) kept.reset(Tcl_NewWideIntObj(v));
    return kept.get();
  }

  // The list of the state s, read from `from` (its element i is taken
  // again when it still holds the number and is written as Tcl writes
  // it). Owned by this table; the caller takes its own reference.
  Tcl_Obj* answer(const State& s, Tcl_Obj* from);
};

enum Row {
#define CANVAS_NATIVE(space, name, function, usage) row_##name,
#include "canvas/canvasNative.def"
  rowCount
};

struct Layer {
  Tcl_Interp* interp;
  Words w;
  // The settings of canvas/scriptNames.def (canvasVar, cfg, gap, ...).
#define CANVAS_SETTING(id, name, what) CachedVar id{name};
#include "canvas/scriptNames.def"
  LastState last;
  FlowStates states;
  TagsKept tagsKept;
  Described described;

  // The words each command takes.
  int minWords[rowCount] = {};
  int maxWords[rowCount] = {};

  // The calls the drawing proxies' short cuts answered (items.cpp), and
  // the texts the flow's direct calls took over (flow.cpp).
  std::size_t shortCutsTaken = 0, directTextsTaken = 0;

  // The canvas drawn on, while its command lives and ::vlDraw::canvas holds
  // the value it was found from.
  Ref canvas, canvasFrom;
  std::string tracedCanvas;
  bool canvasTraced = false;

  // The forms kept, and the bytes they count as the layer counts its own
  // (a key, an answer about as long and an entry's cost); emptied by
  // clearForms() only. A form whose key is longer than the layer keeps is
  // the loose one, until the next such form.
  std::unordered_map<std::string, Form> forms;
  std::size_t formsBytes = 0;
  Form looseForm;
  FormsSeen formsSeen;
  MeasuredSizes measured;
  std::unordered_map<std::string, FlowFont> flowFonts;
  std::unordered_map<std::string, Measuring> measuring;
  std::string key;  // the key being looked up
  std::string tagText;  // the element tag being written
  // The insertion marks' colour and the settings it was read from.
  Ref colour, colourFrom;

  // Tk's main window, whose display the measuring fonts are of, while it
  // lives; when it goes the fonts are given back (Tk frees its fonts with
  // it) and `font measure` measures from then on.
  Tk_Window mainWindow = nullptr;
  bool mainWindowGone = false;

  explicit Layer(Tcl_Interp* i) : interp(i) {
    static const char* const usages[rowCount] = {
#define CANVAS_NATIVE(space, name, function, usage) usage,
#include "canvas/canvasNative.def"
    };
    for (int r = 0; r < rowCount; ++r) {
      int n = 0;
      Tcl_Obj** words = nullptr;
      Ref usage(Tcl_NewStringObj(usages[r], -1));
      Tcl_ListObjGetElements(nullptr, usage.get(), &n, &words);
      maxWords[r] = n + 1;
      minWords[r] = 1;
      for (int k = 0; k < n; ++k) {
        if (Tcl_GetString(words[k])[0] != '?') ++minWords[r];
      }
    }
  }
  ~Layer() {
    forgetCanvas();
    last.untrace(interp);
    described.untrace(interp);
    if (mainWindow) {
      Tk_DeleteEventHandler(mainWindow, StructureNotifyMask, mainWindowEvent, this);
      releaseFonts();
    }
    for (CachedVar* v : {
#define CANVAS_SETTING(id, name, what) &id,
#include "canvas/scriptNames.def"
         }) {
      v->untrace(interp);
    }
  }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  static constexpr int commandTraceFlags = TCL_TRACE_DELETE | TCL_TRACE_RENAME;

  void releaseFonts() {
    for (auto& entry : measuring) entry.second.release();
  }

  static void mainWindowEvent(ClientData data, XEvent* event) {
    if (event->type != DestroyNotify) return;
    auto* layer = static_cast<Layer*>(data);
    layer->releaseFonts();
    layer->mainWindow = nullptr;
    layer->mainWindowGone = true;
  }

  // The window the fonts are allocated for; null when Tk has none (or no
  // longer).
  Tk_Window fontWindow() {
    if (!mainWindow && !mainWindowGone) {
      mainWindow = Tk_MainWindow(interp);
      Tcl_ResetResult(interp);
      if (mainWindow) {
        Tk_CreateEventHandler(mainWindow, StructureNotifyMask, mainWindowEvent, this);
      }
    }
    return mainWindow;
  }

  static void canvasGone(ClientData data, Tcl_Interp*, const char*, const char* newName,
                         int flags) {
    auto* layer = static_cast<Layer*>(data);
    layer->canvas.reset();
    layer->canvasFrom.reset();
    if ((flags & TCL_TRACE_DESTROYED) || !newName || !*newName) {
      layer->canvasTraced = false;
    } else {
      layer->tracedCanvas = newName;  // the trace goes with the command
    }
  }

  void forgetCanvas() {
    if (canvasTraced) {
      Tcl_UntraceCommand(interp, tracedCanvas.c_str(), commandTraceFlags, canvasGone, this);
    }
    canvasTraced = false;
    canvas.reset();
    canvasFrom.reset();
  }

  void clearForms() {
    formsSeen.clear();
    forms.clear();
    formsBytes = 0;
  }

  // The key of a text in one of the tables.
  const std::string& keyOf(Tcl_Obj* a) {
    int n = 0;
    const char* s = Tcl_GetStringFromObj(a, &n);
    key.assign(s, static_cast<std::size_t>(n));
    return key;
  }

  // The key of two texts in one of the tables (Tcl's strings hold no NUL).
  const std::string& keyOf(Tcl_Obj* a, Tcl_Obj* b) {
    int na = 0, nb = 0;
    const char* sa = Tcl_GetStringFromObj(a, &na);
    const char* sb = Tcl_GetStringFromObj(b, &nb);
    key.assign(sa, static_cast<std::size_t>(na));
    key.push_back('\0');
    key.append(sb, static_cast<std::size_t>(nb));
    return key;
  }
};

// The commands of canvasNative.def.
#define CANVAS_NATIVE(space, name, function, usage) Tcl_ObjCmdProc function;
#include "canvas/canvasNative.def"

// Evaluates the words as one command at global level; the interpreter's
// result is the command's.
int evalWords(Tcl_Interp* interp, std::vector<Tcl_Obj*>& words);
int evalWords(Tcl_Interp* interp, std::initializer_list<Tcl_Obj*> list);

// The answer of a command of Tcl's own (its arithmetic, `incr`, a helper
// of the layer), held in `holder`; null on an error (in the interpreter's
// result).
Tcl_Obj* answerOf(Layer& layer, std::initializer_list<Tcl_Obj*> words, Ref& holder);

// The value of a global variable, held in `holder`; null with Tcl's
// message when it cannot be read.
Tcl_Obj* readVariable(Layer& layer, Tcl_Obj* name, Ref& holder);

// What `incr` makes of a value and an increment: their sum, or null with
// Tcl's message when either is no integer.
Tcl_Obj* incremented(Layer& layer, Tcl_Obj* value, Tcl_Obj* increment, Ref& holder);

// A comparison of Tcl's arithmetic (Words::greater, Words::equal): 1 or 0,
// -1 on an error.
int compared(Layer& layer, Words::Index op, Tcl_Obj* a, Tcl_Obj* b);

// The number of words checked as the procedure checks them.
bool wordsFit(Layer& layer, Row row, int objc, Tcl_Obj* const objv[]);

// The canvas the layer draws on, as the procedures find it: ::vlDraw::canvas
// while it names a window, else the one ::canvasLayer::widget answers. Null
// on an error (in the interpreter's result).
Tcl_Obj* drawingCanvas(Layer& layer, Ref& holder);
// The same while the layer holds it found (null otherwise: nothing is
// evaluated).
Tcl_Obj* knownCanvas(Layer& layer, Ref& holder);

// The tags of an element's items, {wm elem:<element>} (items.cpp); the list
// may be shared (kept in the layer's TagsKept), so it is not to be changed.
Tcl_Obj* elementTags(Layer& layer, Tcl_Obj* element);

// The short cuts of the drawing proxies to the layer's commands
// (items.cpp), installed for the layer and dropped when it goes; the
// flow's commands and those of measured sizes and fonts marked for the
// proxies to call directly (flow.cpp, measure.cpp).
void installShortCuts(Layer& layer);
void dropShortCuts(Layer& layer);
void markFlowDirect();
void markMeasureDirect();

// The tags of an element's items as the layer writes them (elementTags,
// insertionTags, keep.h's ElementTags): the handle's text, written into
// `written` for a handle that has none yet.
canvasKeep::ElementTags tagsOf(Tcl_Obj* element, char (&written)[handleTextSize],
                               bool insertion);

// The size of a text in a font as ::canvasLayer::textSize answers it
// (measure.cpp). Null on an error.
Tcl_Obj* textSize(Layer& layer, Tcl_Obj* text, Tcl_Obj* font, Ref& holder);

// The same when the layer keeps it, null otherwise (nothing is evaluated
// nor measured).
Tcl_Obj* knownTextSize(Layer& layer, Tcl_Obj* text, Tcl_Obj* font, Ref& holder);

// The fonts of a flow's font key, kept per key as the layer keeps them
// (measure.cpp); null on an error. knownFlowFont: null when the layer
// keeps none for the key (nothing is evaluated).
FlowFont* flowFont(Layer& layer, Tcl_Obj* fontKey);
FlowFont* knownFlowFont(Layer& layer, Tcl_Obj* fontKey);

// The checked font the layer draws a key's texts in, checked and kept in
// ::canvasLayer::flowFonts the first time (the table emptied at
// ::font::describedLimit keys); null on an error. knownCheckedFont: null
// while the layer has not checked it (nothing is evaluated).
Tcl_Obj* checkedFont(Layer& layer, Tcl_Obj* fontKey, Ref& holder);
Tcl_Obj* knownCheckedFont(Layer& layer, Tcl_Obj* fontKey, FlowFont& font);

}  // namespace canvasLayer

#endif
