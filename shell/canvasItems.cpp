// The canvas layer's drawing, measuring and font calls that the core makes most,
// as commands of the editor: each takes the name of the layer's procedure
// (shell/canvasNative.def lists them), and the procedure lives on as
// ::canvasLayer::script::<name>. While ::canvasLayer::native is 1 a command
// does what its procedure does (the same Tk calls with the same words, the
// same answers); while it is 0, and for every case off the common path (a
// flow state that is not eight integers, a font key the layer has not
// checked, options Tk refuses), it calls the procedure. A Tcl procedure per
// item is most of the cost of a first draw.
//
// What the procedures read from variables on every call is held here: the
// canvas (known to exist until its command goes or ::vlDraw::canvas
// changes), the settings, the flow's gap and the switches, each read again
// only after a write to its variable; the item forms, the measured sizes
// and the fonts of the flow's keys in tables of their own, emptied when
// the layer empties its tables (::canvasLayer::forgetNative); the font
// descriptions ::font::get answered beside the procedure's own table, which
// a trace on it keeps them true to. A text not
// yet measured is measured here in the layer's measuring font (the layer
// makes it, once per font description) with Tk's font calls, which answer
// what `font measure` answers without looking the font up by name.
#include "shell/canvasItems.h"

#include <tk.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/BasicTypes.h"

namespace {

// A counted reference to a Tcl object.
class Ref {
 public:
  Ref() = default;
  explicit Ref(Tcl_Obj* o) : obj(o) {
    if (obj) Tcl_IncrRefCount(obj);
  }
  Ref(const Ref& other) : Ref(other.obj) {}
  Ref& operator=(const Ref& other) {
    reset(other.obj);
    return *this;
  }
  ~Ref() {
    if (obj) Tcl_DecrRefCount(obj);
  }
  void reset(Tcl_Obj* o = nullptr) {
    if (o) Tcl_IncrRefCount(o);
    if (obj) Tcl_DecrRefCount(obj);
    obj = o;
  }
  Tcl_Obj* get() const { return obj; }

 private:
  Tcl_Obj* obj = nullptr;
};

// The words the commands use again and again, made once.
struct Words {
  enum Index {
    create, tags, outline, fill, empty, wm, zero, anchor, nw, textKind, text, font, itemconfigure,
    winfo, exists, polygon, canvasWidget, itemForm, coords, configure, roundedPoints, flowRead,
    flowPlace, textSize, fontGet, line, rectangle, width, two, state, hidden, insertion,
    insertionColor, standard, reference, keyword, rename, measuringFont, measureText, fontWord,
    measureWord, comma, described, count
  };
  Tcl_Obj* obj[count];

  Words() {
    static const char* const texts[count] = {
        "create", "-tags", "-outline", "-fill", "", "wm", "0", "-anchor", "nw", "text", "-text",
        "-font", "itemconfigure", "winfo", "exists", "polygon", "::canvasLayer::widget",
        "::canvasLayer::itemForm", "::canvasLayer::coords", "::canvasLayer::configure",
        "::c::roundedRectanglePoints", "::wm::flow::read", "::wm::flow::place",
        "::canvasLayer::textSize", "::font::get", "line", "rectangle", "-width", "2", "-state",
        "hidden", "insertion", "insertionColor", "_standard", "_reference", "_keyword", "rename",
        "::canvasLayer::measuringFont", "::canvasLayer::measureText", "font", "measure", ",",
        "::font::described"};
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
  static constexpr const char* name = "::wm::flow::last";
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

// The second option lists of the items made, ::canvasLayer::selectionOptions
// (an array by item id), as the commands keep them. The selection reads an
// item's entry when the item is clicked and the layer empties the array when
// it clears the canvas; setting an element per item is a name lookup and a
// new element each time. So the commands keep the entries of the items they
// made here, in the order they made them, and the array gets them only when
// a script comes near it: a trace on the array puts every kept entry in
// before a script reads an element (also with `info exists`) or runs an
// `array` subcommand on it (Tcl gives the reader what the trace has set);
// before a script writes or unsets an element the trace puts in the others
// (the script's value, or its unset, holds for its own); when the array goes
// the kept entries go with it. Until the first item, and again after the
// array went, the element is set as before and the trace made again.
// Nothing unsets a single element that it has not read (an unset does not
// find an element the commands still keep; the layer and the view windows
// unset the array as a whole).
struct SelectionOptions {
  static constexpr const char* name = "::canvasLayer::selectionOptions";
  static constexpr int traceFlags = TCL_GLOBAL_ONLY | TCL_TRACE_READS | TCL_TRACE_WRITES |
                                    TCL_TRACE_UNSETS | TCL_TRACE_ARRAY;
  struct Entry {
    Ref id, options;
  };
  Ref nameObj{Tcl_NewStringObj(name, -1)};
  std::vector<Entry> pending;  // not yet in the array, oldest first
  bool traced = false;

  // Puts the kept entries in the array, but for the element a script has
  // just written or unset (null: none).
  void putIn(Tcl_Interp* interp, const char* except) {
    std::vector<Entry> entries;
    entries.swap(pending);
    for (const Entry& entry : entries) {
      if (except && std::strcmp(Tcl_GetString(entry.id.get()), except) == 0) continue;
      // Traces of the array are off while its trace runs.
      Tcl_ObjSetVar2(interp, nameObj.get(), entry.id.get(), entry.options.get(),
                     TCL_GLOBAL_ONLY);
    }
  }

  static char* touched(ClientData data, Tcl_Interp* interp, const char*, const char* element,
                       int flags) {
    auto* kept = static_cast<SelectionOptions*>(data);
    if ((flags & TCL_TRACE_UNSETS) && !element) {
      kept->pending.clear();  // the whole array went
    } else if (!kept->pending.empty()) {
      kept->putIn(interp, flags & (TCL_TRACE_WRITES | TCL_TRACE_UNSETS) ? element : nullptr);
    }
    if (flags & TCL_TRACE_DESTROYED) {
      kept->traced = false;
      kept->pending.clear();
    }
    return nullptr;
  }

  // The item's second option list kept as its entry; false on an error (in
  // the interpreter's result).
  bool keep(Tcl_Interp* interp, Tcl_Obj* id, Tcl_Obj* options) {
    if (traced) {
      pending.push_back({Ref(id), Ref(options)});
      return true;
    }
    if (!Tcl_ObjSetVar2(interp, nameObj.get(), id, options, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
      return false;
    }
    traced = Tcl_TraceVar2(interp, name, nullptr, traceFlags, touched, this) == TCL_OK;
    if (!traced) Tcl_ResetResult(interp);
    return true;
  }

  void untrace(Tcl_Interp* interp) {
    if (traced) Tcl_UntraceVar2(interp, name, nullptr, traceFlags, touched, this);
    traced = false;
    pending.clear();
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
// that falls on it.
struct TagsKept {
  static constexpr std::size_t size = 64;
  struct Entry {
    const void* object = nullptr;
    Ref tags, insertionTags;  // {wm elem:<element>}, and "insertion" after them
    bool written = false;     // made from a handle without a string form
  };
  Entry entries[size];

  Entry& entryOf(const void* object) {
    auto bits = reinterpret_cast<std::uintptr_t>(object);
    return entries[(bits >> 4 ^ bits >> 10) % size];
  }
};

// What a kind and an option list come to, as ::canvasLayer::itemForm
// answers it: {Tk kind, corner radius, options, whether they are pairs,
// options of the smoothed polygon, number of coordinates needed}.
struct Form {
  Ref kind, radius, options, smooth;
  bool pairs = false;
  bool polygon = false;  // the Tk kind is a polygon
  int need = 0;
};

// The descriptions ::font::get answered, by key, each the very object the
// procedure keeps in ::font::described. A trace on the array drops the
// entry of an element a script writes or unsets, and every entry when the
// array goes (the procedure's ::font::forget unsets it, and so does a
// change of ::font::base); entries are kept only while the trace is there.
// Tcl's interface finds an element of a namespace's array by resolving
// the name anew at every call, which costs more than the look-up here.
struct Described {
  static constexpr const char* name = "::font::described";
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
#include "shell/canvasNative.def"
  rowCount
};

struct Layer {
  Tcl_Interp* interp;
  Words w;
  CachedVar native{"::canvasLayer::native"}, canvasVar{"::vlDraw::canvas"}, cfg{"::vlDraw::cfg"},
      gap{"::wm::flow::gap"}, measureCache{"::canvasLayer::measureCache"},
      measureLimit{"::canvasLayer::measureCacheLimit"}, checkedLimit{"::canvasLayer::checkedLimit"},
      describedLimit{"::font::describedLimit"};
  LastState last;
  FlowStates states;
  SelectionOptions selection;
  TagsKept tagsKept;
  Described described;

  // The procedures under their script names, and the words each takes.
  Ref script[rowCount];
  int minWords[rowCount] = {};
  int maxWords[rowCount] = {};

  // The canvas drawn on, while its command lives and ::vlDraw::canvas holds
  // the value it was found from.
  Ref canvas, canvasFrom;
  std::string tracedCanvas;
  bool canvasTraced = false;

  std::unordered_map<std::string, Form> forms;
  std::unordered_map<std::string, Ref> measured;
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
    static const char* const names[rowCount] = {
#define CANVAS_NATIVE(space, name, function, usage) #name,
#include "shell/canvasNative.def"
    };
    static const char* const usages[rowCount] = {
#define CANVAS_NATIVE(space, name, function, usage) usage,
#include "shell/canvasNative.def"
    };
    for (int r = 0; r < rowCount; ++r) {
      script[r].reset(Tcl_ObjPrintf("::canvasLayer::script::%s", names[r]));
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
    selection.untrace(interp);
    if (mainWindow) {
      Tk_DeleteEventHandler(mainWindow, StructureNotifyMask, mainWindowEvent, this);
      releaseFonts();
    }
    for (CachedVar* v : {&native, &canvasVar, &cfg, &gap, &measureCache, &measureLimit,
                         &checkedLimit, &describedLimit}) {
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

  // Whether the commands do the work themselves.
  bool nativeOn() {
    Tcl_Obj* v = native.get(interp);
    int on = 0;
    return v && Tcl_GetBooleanFromObj(nullptr, v, &on) == TCL_OK && on;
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

// Evaluates the words as one command at global level; the interpreter's
// result is the command's.
int evalWords(Tcl_Interp* interp, std::vector<Tcl_Obj*>& words) {
  for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
  int code = Tcl_EvalObjv(interp, static_cast<int>(words.size()), words.data(), TCL_EVAL_GLOBAL);
  for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
  return code;
}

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
    for (std::size_t i = 0; i < count; ++i) push(first[i]);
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

int evalWords(Tcl_Interp* interp, WordList& words) {
  Tcl_Obj** w = words.data();
  int n = static_cast<int>(words.size());
  for (int i = 0; i < n; ++i) Tcl_IncrRefCount(w[i]);
  int code = Tcl_EvalObjv(interp, n, w, TCL_EVAL_GLOBAL);
  for (int i = 0; i < n; ++i) Tcl_DecrRefCount(w[i]);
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
#include "shell/canvasNative.def"
  };
  Tcl_WrongNumArgs(layer.interp, 1, objv, usages[row]);
  return false;
}

// The canvas the layer draws on, as the procedures find it: ::vlDraw::canvas
// while it names a window, else the one ::canvasLayer::widget answers. Null
// on an error (in the interpreter's result).
Tcl_Obj* drawingCanvas(Layer& layer, Ref& holder) {
  Tcl_Interp* interp = layer.interp;
  const Words& w = layer.w;
  Tcl_Obj* named = layer.canvasVar.get(interp);
  if (layer.canvas.get() && layer.canvasVar.valid && named == layer.canvasFrom.get()) {
    holder.reset(layer.canvas.get());
    return holder.get();
  }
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
    double d;
    if (Tcl_GetDoubleFromObj(nullptr, elems[i], &d) != TCL_OK) return false;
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
  bool list = !options->bytes &&
              Tcl_ListObjGetElements(nullptr, options, &n, &words) == TCL_OK;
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

const Form* itemForm(Layer& layer, Tcl_Obj* type, Tcl_Obj* options) {
  Tcl_Interp* interp = layer.interp;
  auto found = layer.forms.find(formKey(layer, type, options));
  if (found != layer.forms.end()) return &found->second;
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
  // As many forms as the layer keeps.
  int limit = 0;
  Tcl_Obj* limitObj = layer.checkedLimit.get(interp);
  if (!limitObj || Tcl_GetIntFromObj(nullptr, limitObj, &limit) != TCL_OK) limit = 0;
  if (static_cast<int>(layer.forms.size()) >= limit) layer.forms.clear();
  return &layer.forms.emplace(std::move(key), std::move(form)).first->second;
}

// ::vlDraw::createObject element type points options ?options2?: one item;
// answers its id.
int createObjectCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  const Words& w = layer.w;
  if (!wordsFit(layer, row_createObject, objc, objv)) return TCL_ERROR;
  if (!layer.nativeOn()) return byScript(layer, row_createObject, objc, objv);
  Tcl_Obj* element = objv[1];
  Tcl_Obj* type = objv[2];
  Tcl_Obj* options2 = objc > 5 ? objv[5] : w[Words::empty];
  Placing at;
  if (at.read(layer, objv[3]) != TCL_OK) return TCL_ERROR;
  Tcl_Obj* c = at.canvas;
  Tcl_Obj** xy = at.xy;
  int nxy = at.n;

  const Form* form = itemForm(layer, type, objv[4]);
  if (!form) return TCL_ERROR;
  // The form stays in the table while the item is made: a Tk call could
  // reach the layer's procedures, which may empty it.
  Ref kind(form->kind.get());
  Ref radius(form->radius.get());
  Ref options(form->options.get());
  Ref smooth(form->smooth.get());
  bool pairs = form->pairs;
  bool polygon = form->polygon;
  int need = form->need;

  WordList words{c, w[Words::create], kind.get()};
  Ref rounded;
  int used = nxy;
  if (std::strcmp(Tcl_GetString(type), "roundedRectangle") == 0) {
    Tcl_WideInt r = 0;
    bool round = Tcl_GetWideIntFromObj(nullptr, radius.get(), &r) == TCL_OK && r > 0 && nxy >= 4;
    if (round) {
      if (evalWords(interp, {w[Words::roundedPoints], xy[0], xy[1], xy[2], xy[3], radius.get()}) ==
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
      words.data()[2] = kind.get();
      polygon = true;
      options.reset(smooth.get());
    } else if (used > 4) {
      used = 4;
    }
  }
  words.append(xy, static_cast<std::size_t>(used));
  for (int i = used; i < need; ++i) words.push(w[Words::zero]);
  Ref tags(elementTags(layer, element));
  words.append({w[Words::tags], tags.get()});
  if (polygon) words.append({w[Words::outline], w[Words::empty], w[Words::fill], w[Words::empty]});
  std::size_t bare = words.size();

  // All options in one call; when Tk refuses one of them, the item is made
  // without and the options are tried one by one.
  bool made = false;
  if (pairs) {
    Tcl_Obj** o = nullptr;
    int no = 0;
    if (Tcl_ListObjGetElements(nullptr, options.get(), &no, &o) == TCL_OK) {
      words.append(o, static_cast<std::size_t>(no));
      made = evalWords(interp, words) == TCL_OK;
    }
  }
  if (!made) {
    words.truncate(bare);
    if (evalWords(interp, words) != TCL_OK) return TCL_ERROR;
  }
  Ref id(Tcl_GetObjResult(interp));
  if (!made &&
      evalWords(interp, {w[Words::configure], c, id.get(), options.get()}) != TCL_OK) {
    return TCL_ERROR;
  }
  if (!layer.selection.keep(interp, id.get(), options2)) return TCL_ERROR;
  Tcl_SetObjResult(interp, id.get());
  return TCL_OK;
}

// A setting as ::vlDraw::getCfg answers it ("" for a key it has not);
// null when the settings are no dictionary (the procedure answers then).
Tcl_Obj* setting(Layer& layer, Tcl_Obj* key) {
  Tcl_Obj* settings = layer.cfg.get(layer.interp);
  Tcl_Obj* value = nullptr;
  if (!settings || Tcl_DictObjGet(nullptr, settings, key, &value) != TCL_OK) return nullptr;
  return value ? value : layer.w[Words::empty];
}

// ::vlDraw::getCfg key: a setting of ::vlDraw::cfg.
int getCfgCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row_getCfg, objc, objv)) return TCL_ERROR;
  Tcl_Obj* value = layer.nativeOn() ? setting(layer, objv[1]) : nullptr;
  if (!value) return byScript(layer, row_getCfg, objc, objv);
  Tcl_SetObjResult(layer.interp, value);
  return TCL_OK;
}

// The colour of the insertion marks, as setting() answers it, looked up
// again only when the settings are another object (a write to the
// variable makes one: the layer holds a reference, so Tcl does not change
// the settings in place). Null as setting().
Tcl_Obj* insertionColour(Layer& layer) {
  Tcl_Obj* settings = layer.cfg.get(layer.interp);
  if (!settings || !layer.cfg.valid || settings != layer.colourFrom.get()) {
    layer.colour.reset(setting(layer, layer.w[Words::insertionColor]));
    layer.colourFrom.reset(layer.cfg.valid ? settings : nullptr);
  }
  return layer.colour.get();
}

// The hidden mark of an insertion place: a line (rectangle false) or a
// rectangle; answers "".
int insertionMark(Layer& layer, Row row, bool rectangle, int objc, Tcl_Obj* const objv[]) {
  Tcl_Interp* interp = layer.interp;
  const Words& w = layer.w;
  if (!wordsFit(layer, row, objc, objv)) return TCL_ERROR;
  if (!layer.nativeOn()) return byScript(layer, row, objc, objv);
  Placing at;
  if (at.read(layer, objv[2]) != TCL_OK) return TCL_ERROR;
  WordList words{at.canvas, w[Words::create], w[rectangle ? Words::rectangle : Words::line]};
  words.append(at.xy, static_cast<std::size_t>(at.n));
  for (int i = at.n; i < 4; ++i) words.push(w[Words::zero]);
  Ref colour(insertionColour(layer));
  if (!colour.get()) {
    if (evalWords(interp, {layer.script[row_getCfg].get(), w[Words::insertionColor]}) != TCL_OK) {
      return TCL_ERROR;
    }
    colour.reset(Tcl_GetObjResult(interp));
  }
  words.append({w[rectangle ? Words::outline : Words::fill], colour.get()});
  if (!rectangle) words.append({w[Words::width], w[Words::two]});
  Ref tags(insertionTags(layer, objv[1]));
  words.append({w[Words::state], w[Words::hidden], w[Words::tags], tags.get()});
  if (evalWords(interp, words) != TCL_OK) return TCL_ERROR;
  Tcl_ResetResult(interp);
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
  if (!Tcl_GetVar2Ex(interp, "::canvasLayer::measuring", key.c_str(), TCL_GLOBAL_ONLY)) {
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

// The size of a text in a font as ::canvasLayer::textSize answers it: the
// size kept for the font and text, else the size measured (and then kept
// here, as many sizes as the layer keeps; the layer's own table
// ::canvasLayer::measured holds only what its procedure measured). Null on
// an error. A cache switch that is no boolean goes to the procedure.
Tcl_Obj* textSize(Layer& layer, Tcl_Obj* text, Tcl_Obj* font, Ref& holder) {
  Tcl_Interp* interp = layer.interp;
  Tcl_Obj* cacheObj = layer.measureCache.get(interp);
  int keep = 0;
  if (!cacheObj || Tcl_GetBooleanFromObj(nullptr, cacheObj, &keep) != TCL_OK) {
    if (evalWords(interp, {layer.w[Words::textSize], text, font}) != TCL_OK) return nullptr;
    holder.reset(Tcl_GetObjResult(interp));
    return holder.get();
  }
  if (!keep) return measureText(layer, text, font, holder);
  auto found = layer.measured.find(layer.keyOf(font, text));
  if (found != layer.measured.end()) {
    holder = found->second;
    return holder.get();
  }
  std::string key = layer.key;
  if (!measureText(layer, text, font, holder)) return nullptr;
  int limit = 0;
  Tcl_Obj* limitObj = layer.measureLimit.get(interp);
  if (limitObj && Tcl_GetIntFromObj(nullptr, limitObj, &limit) == TCL_OK && limit > 0) {
    if (static_cast<int>(layer.measured.size()) >= limit) layer.measured.clear();
    layer.measured.emplace(std::move(key), holder);
  }
  return holder.get();
}

// ::vlDraw::measure text font: the size of the text, {width height}.
int measureCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row_measure, objc, objv)) return TCL_ERROR;
  if (!layer.nativeOn()) return byScript(layer, row_measure, objc, objv);
  Ref size;
  if (!textSize(layer, objv[1], objv[2], size)) return TCL_ERROR;
  Tcl_SetObjResult(interp, size.get());
  return TCL_OK;
}

// ---------------------------------------------------------------------------
// The text flow (scripts/common.tcl): the states the commands read and
// answer (FlowStates, above).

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

// A state as the flow's ::wm::flow::read reads it: 1 when it reads as
// eight integers that fit, 0 when it does not (the procedures take the
// call), -1 on an error.
int readState(Layer& layer, Tcl_Obj* state, State& out) {
  if (layer.states.known(state, out) || plainState(state, out)) return 1;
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

// Whether the object is an integer written as Tcl writes it.
bool canonicalInteger(Tcl_Obj* o, Tcl_WideInt& v) {
  if (Tcl_GetWideIntFromObj(nullptr, o, &v) != TCL_OK) return false;
  // An integer without a string form gets the one Tcl writes.
  if (!o->bytes) return true;
  char written[24];
  int n = std::snprintf(written, sizeof written, "%lld", static_cast<long long>(v));
  return n == o->length && std::memcmp(o->bytes, written, static_cast<std::size_t>(n)) == 0;
}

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

// The fonts of a font key (the description from ::font::get; the checked
// font once the layer has one), kept per key as the layer keeps them.
// Null on an error.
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

// The checked font the layer draws a key's texts in; null while the layer
// has not checked it (its procedure then draws).
Tcl_Obj* checkedFont(Layer& layer, Tcl_Obj* fontKey, FlowFont& font) {
  if (!font.checked.get()) {
    font.checked.reset(Tcl_GetVar2Ex(layer.interp, "::canvasLayer::flowFonts",
                                     Tcl_GetString(fontKey), TCL_GLOBAL_ONLY));
  }
  return font.checked.get();
}

// Draws a piece of text as the layer's ::wm::flow::draw does.
int flowDraw(Layer& layer, Tcl_Obj* element, Tcl_Obj* text, Tcl_Obj* font, Tcl_WideInt x,
             Tcl_WideInt y, Tcl_Obj* options) {
  Tcl_Interp* interp = layer.interp;
  const Words& w = layer.w;
  Ref canvasHolder;
  Tcl_Obj* c = drawingCanvas(layer, canvasHolder);
  if (!c) return TCL_ERROR;
  Ref tags(elementTags(layer, element));
  Ref xo(Tcl_NewWideIntObj(x));
  Ref yo(Tcl_NewWideIntObj(y));
  int code = evalWords(interp, {c, w[Words::create], w[Words::textKind], xo.get(), yo.get(),
                                w[Words::anchor], w[Words::nw], w[Words::text], text,
                                w[Words::font], font, w[Words::tags], tags.get()});
  if (code != TCL_OK) return code;
  Ref id(Tcl_GetObjResult(interp));
  // All options in one call; when Tk refuses one, they are applied one by
  // one.
  Tcl_Obj** o = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, options, &n, &o) != TCL_OK || n % 2 || n == 0) {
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
// case off the common path goes to the procedure of the row.
int place(Layer& layer, Row row, int objc, Tcl_Obj* const objv[], Tcl_Obj* text,
          Tcl_Obj* fontKey, Tcl_Obj* options) {
  Tcl_Obj* element = objv[1];
  State s;
  int read = readState(layer, objv[2], s);
  if (read < 0) return TCL_ERROR;
  if (read == 0) return byScript(layer, row, objc, objv);
  Tcl_WideInt& x = s.v[0];
  Tcl_WideInt& lh = s.v[3];
  Tcl_WideInt& width = s.v[5];
  Tcl_WideInt& count = s.v[7];
  Tcl_WideInt gap = 0;
  if (count > 0 && (!flowGap(layer, gap) || !sum(x, gap, x))) {
    return byScript(layer, row, objc, objv);
  }
  FlowFont* font = flowFont(layer, fontKey);
  if (!font) return TCL_ERROR;
  Ref described(font->described.get());
  Tcl_Obj* checked = s.v[4] ? nullptr : checkedFont(layer, fontKey, *font);
  if (!s.v[4] && !checked) return byScript(layer, row, objc, objv);
  Ref checkedHolder(checked);

  Ref size;
  if (!textSize(layer, text, described.get(), size)) return TCL_ERROR;
  Tcl_Obj** wh = nullptr;
  int n = 0;
  Tcl_WideInt tw = 0, th = 0, end = 0, span = 0, pieces = 0;
  if (Tcl_ListObjGetElements(nullptr, size.get(), &n, &wh) != TCL_OK || n != 2 ||
      !canonicalInteger(wh[0], tw) || !canonicalInteger(wh[1], th) || !sum(x, tw, end) ||
      !difference(end, s.v[2], span) || !sum(count, 1, pieces)) {
    return byScript(layer, row, objc, objv);
  }
  if (!s.v[4]) {
    int code = flowDraw(layer, element, text, checked, x, s.v[1], options);
    if (code != TCL_OK) return code;
  }
  x = end;
  if (th > lh) lh = th;
  if (span > width) width = span;
  count = pieces;
  return answerState(layer, s, objv[2], true);
}

// ::vlDraw::createText element state text options
int createTextCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row_createText, objc, objv)) return TCL_ERROR;
  if (!layer.nativeOn()) return byScript(layer, row_createText, objc, objv);
  return place(layer, row_createText, objc, objv, objv[3], layer.w[Words::standard], objv[4]);
}

// ::vlDraw::createRefText element state text options
int createRefTextCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row_createRefText, objc, objv)) return TCL_ERROR;
  if (!layer.nativeOn()) return byScript(layer, row_createRefText, objc, objv);
  return place(layer, row_createRefText, objc, objv, objv[3], layer.w[Words::reference],
               objv[4]);
}

bool textIs(Tcl_Obj* text, const char* word) {
  int n = 0;
  const char* s = Tcl_GetStringFromObj(text, &n);
  return static_cast<std::size_t>(n) == std::strlen(word) && std::memcmp(s, word, n) == 0;
}

// ::vlDraw::createKeyword element state text: a keyword placed; "!EOF"
// closes the line (as ::wm::flow::finish), "!NL" starts the next one (as
// ::wm::flow::newline).
int createKeywordCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  const Row row = row_createKeyword;
  if (!wordsFit(layer, row, objc, objv)) return TCL_ERROR;
  if (!layer.nativeOn()) return byScript(layer, row, objc, objv);
  bool finish = textIs(objv[3], "!EOF");
  bool newline = !finish && textIs(objv[3], "!NL");
  if (!finish && !newline) {
    return place(layer, row, objc, objv, objv[3], layer.w[Words::keyword],
                 layer.w[Words::empty]);
  }
  State s;
  int read = readState(layer, objv[2], s);
  if (read < 0) return TCL_ERROR;
  Tcl_WideInt below = 0, lines = 0;
  if (read == 0 || !sum(s.v[1], s.v[3], below) || !sum(s.v[6], 1, lines)) {
    return byScript(layer, row, objc, objv);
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
int createSeparatorsCmd(ClientData data, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  const Row row = row_createSeparators;
  if (!wordsFit(layer, row, objc, objv)) return TCL_ERROR;
  if (!layer.nativeOn()) return byScript(layer, row, objc, objv);
  Tcl_Obj** parts = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, objv[3], &n, &parts) != TCL_OK) {
    return byScript(layer, row, objc, objv);
  }
  Ref text(n == 1 ? parts[0] : Tcl_NewObj());
  for (int i = 0; n != 1 && i < n; ++i) Tcl_AppendObjToObj(text.get(), parts[i]);
  if (Tcl_GetCharLength(text.get()) == 0) text.reset(layer.w[Words::comma]);
  return place(layer, row, objc, objv, text.get(), layer.w[Words::standard],
               layer.w[Words::empty]);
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

// ::font::get key: the font description of a key. A key asked for before
// is answered with the description the procedure keeps for it in
// ::font::described (the same object, held in the layer's Described); any
// other key, and every key while ::canvasLayer::native is 0, is the
// procedure's: it counts the keys, empties the table at
// ::font::describedLimit and keeps the new description, which the command
// then keeps too.
int fontGetCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (!wordsFit(layer, row_get, objc, objv)) return TCL_ERROR;
  if (!layer.nativeOn()) return byScript(layer, row_get, objc, objv);
  Described& described = layer.described;
  if (described.traced) {
    auto found = described.kept.find(layer.keyOf(objv[1]));
    if (found != described.kept.end()) {
      Tcl_SetObjResult(interp, found->second.get());
      return TCL_OK;
    }
  }
  if (byScript(layer, row_get, objc, objv) != TCL_OK) return TCL_ERROR;
  Ref answer(Tcl_GetObjResult(interp));
  described.keep(interp, layer.w[Words::described], objv[1], layer.keyOf(objv[1]), answer.get());
  Tcl_SetObjResult(interp, answer.get());
  return TCL_OK;
}

// ---------------------------------------------------------------------------

// ::canvasLayer::installNative: each procedure of the table moves to its
// script name and the command takes its name (a procedure defined anew
// since, by sourcing a layer, is moved again); answers the names.
int installNativeCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, nullptr);
    return TCL_ERROR;
  }
  struct Command {
    const char* name;
    Tcl_ObjCmdProc* function;
  };
  static const Command commands[rowCount] = {
#define CANVAS_NATIVE(space, name, function, usage) {"::" #space "::" #name, function},
#include "shell/canvasNative.def"
  };
  if (Tcl_Eval(interp, "namespace eval ::canvasLayer::script {}") != TCL_OK) return TCL_ERROR;
  Ref names(Tcl_NewListObj(0, nullptr));
  for (int r = 0; r < rowCount; ++r) {
    Tcl_ListObjAppendElement(nullptr, names.get(), Tcl_NewStringObj(commands[r].name, -1));
    Tcl_CmdInfo info;
    if (Tcl_GetCommandInfo(interp, commands[r].name, &info)) {
      if (info.objProc == commands[r].function && info.objClientData == &layer) continue;
      Tcl_DeleteCommand(interp, Tcl_GetString(layer.script[r].get()));
      Ref name(Tcl_NewStringObj(commands[r].name, -1));
      if (evalWords(interp, {layer.w[Words::rename], name.get(), layer.script[r].get()}) != TCL_OK) {
        return TCL_ERROR;
      }
    }
    Tcl_CreateObjCommand(interp, commands[r].name, commands[r].function, &layer, nullptr);
  }
  Tcl_SetObjResult(interp, names.get());
  return TCL_OK;
}

// The table of the commands a word names (forms, measured or fonts);
// null, with a message, for any other word.
const char* const tableNames[] = {"forms", "measured", "fonts", nullptr};

bool tableOf(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], int& table) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "forms|measured|fonts");
    return false;
  }
  return Tcl_GetIndexFromObj(interp, objv[1], tableNames, "table", 0, &table) == TCL_OK;
}

// ::canvasLayer::forgetNative forms|measured|fonts: empties the commands'
// table of item forms, of measured sizes or of the flow's fonts, as the
// layer empties its own.
int forgetNativeCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  int table = 0;
  if (!tableOf(interp, objc, objv, table)) return TCL_ERROR;
  switch (table) {
    case 0: layer.forms.clear(); break;
    case 1: layer.measured.clear(); break;
    default: layer.flowFonts.clear(); break;
  }
  return TCL_OK;
}

// ::canvasLayer::nativeCount forms|measured|fonts: the number of entries in
// one of the commands' tables.
int nativeCountCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  int table = 0;
  if (!tableOf(interp, objc, objv, table)) return TCL_ERROR;
  std::size_t n = table == 0 ? layer.forms.size()
                  : table == 1 ? layer.measured.size()
                               : layer.flowFonts.size();
  Tcl_SetObjResult(interp, Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(n)));
  return TCL_OK;
}

void deleteLayer(ClientData data, Tcl_Interp*) { delete static_cast<Layer*>(data); }

}  // namespace

int registerCanvasItemCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::canvasLayer {}") != TCL_OK) return TCL_ERROR;
  auto* layer = new Layer(interp);
  Tcl_SetAssocData(interp, "wm::canvasLayer", deleteLayer, layer);
  Tcl_CreateObjCommand(interp, "::canvasLayer::installNative", installNativeCmd, layer, nullptr);
  Tcl_CreateObjCommand(interp, "::canvasLayer::forgetNative", forgetNativeCmd, layer, nullptr);
  Tcl_CreateObjCommand(interp, "::canvasLayer::nativeCount", nativeCountCmd, layer, nullptr);
  return TCL_OK;
}
