// The canvas layer's words: the Tcl names of canvas/scriptNames.def as
// constants, and the words the commands use again and again (those of
// canvas/words.def and the names), made once per layer.
#ifndef WM_CANVAS_WORDS_H
#define WM_CANVAS_WORDS_H

#include <tcl.h>

namespace canvasLayer {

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

}  // namespace canvasLayer

#endif
