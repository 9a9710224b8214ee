// The canvas layer's drawing, measuring and font calls that the core makes most,
// as commands of the editor under the names the core calls (canvasNative.def
// lists them): each is the one implementation of its call, every case
// included (a flow state that is not eight integers, sums past 64 bits, a
// font key the layer has not checked, options Tk refuses, settings that are
// no dictionary), with the Tk calls, answers and error texts the layer's
// Tcl procedures of the same names gave. A Tcl procedure per item was most
// of the cost of a first draw.
//
// What the calls read from variables on every call is held in the layer: the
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
// The layer's parts, each in files of its own: layer.cpp (the calls all
// parts make, declared here with the Layer that holds the state),
// items.cpp (the items, their tags and the settings), measure.cpp (measured
// sizes and fonts), flow.cpp (the text flow) and install.cpp (the commands
// installed and the tables emptied); the state's parts in headers of one
// concern each: words.h (the words and Tcl names), cachedVar.h (the
// settings' variables), flowState.h (the flow's states), tagsKept.h (the
// elements' tags), itemForms.h (the item forms), fonts.h (the fonts) and
// measured.h (the measured sizes).
#ifndef WM_CANVAS_LAYER_H
#define WM_CANVAS_LAYER_H

#include <tcl.h>
#include <tk.h>

#include "canvas/cachedVar.h"
#include "canvas/flowState.h"
#include "canvas/fonts.h"
#include "canvas/itemForms.h"
#include "canvas/keep.h"
#include "canvas/measured.h"
#include "canvas/tagsKept.h"
#include "canvas/words.h"
#include "tcl/BasicTypes.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace canvasLayer {

using canvasKeep::canonicalInteger;
using canvasKeep::Ref;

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
  std::string key;      // the key being looked up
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
canvasKeep::ElementTags tagsOf(Tcl_Obj* element, char (&written)[handleTextSize], bool insertion);

// The most characters of a text that the layer gives Tk to measure or to
// draw at once: a longer one (a name of megabytes a received model may
// hold) is cut to its first characters and an ellipsis, that many in all,
// so that cutting it again changes nothing. The model keeps the whole text.
constexpr int drawnTextLength = 16384;
// The text as the layer measures and draws it (measure.cpp): the text
// itself, or its cut, held in holder.
Tcl_Obj* drawnText(Tcl_Obj* text, Ref& holder);
// Item options with the value of their -text cut so (items.cpp): the list
// itself when it has none to cut, or a copy held in holder.
Tcl_Obj* drawnOptions(Tcl_Obj* options, Ref& holder);

// The size of a text in a font, from the layer's measure cache
// (measure.cpp); the text is measured as drawnText cuts it. Null on an
// error.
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
