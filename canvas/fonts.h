// The canvas layer's fonts: the descriptions ::font::get answered (kept
// true to ::font::described by a trace), the fonts of a flow's font key and
// the measuring font of a font description (measure.cpp).
#ifndef WM_CANVAS_FONTS_H
#define WM_CANVAS_FONTS_H

#include <tcl.h>
#include <tk.h>

#include "canvas/keep.h"
#include "canvas/words.h"

#include <string>
#include <unordered_map>

namespace canvasLayer {

using canvasKeep::Ref;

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
  Measuring(Measuring&& other) noexcept : name(other.name), line(other.line), font(other.font) {
    other.font = nullptr;
  }
  ~Measuring() { release(); }
  void release() {
    if (font) Tk_FreeFont(font);
    font = nullptr;
  }
};

}  // namespace canvasLayer

#endif
