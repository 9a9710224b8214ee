// The dialog field protocol: how a dialog processor (the style-sheet-pair
// dialog, the form-condition dialog) hands one field of the element it shows
// to our Tcl layer's dialog object. A field is one call
//
//     SpecialDialogView renewCreate <role handle> <kind> <options>
//
// evaluated as a command list: the handle of the role object whose value the
// field shows and edits (never the element itself), a kind word of
// views/common/dialogFieldKinds.def, and a flat option list: "-values" and
// the choices first when the field offers choices, then always "-label", the
// label, "-labelWidth", the width (an integer object), "-enabled", true (a
// boolean object). No current value travels: the dialog reads and sets it
// through the handle. A dialog computes all its labels before it hands over
// the first field, since every field of a run carries the width of the
// longest label.
#ifndef WM_VIEWS_COMMON_DIALOGFIELDS_H
#define WM_VIEWS_COMMON_DIALOGFIELDS_H

#include <algorithm>
#include <initializer_list>

#include "tcl/BasicTypes.h"
#include "tcl/tclProc.h"

namespace dialogField {

enum class Kind {
#define WM_DIALOG_KIND(Name) Name,
#include "views/common/dialogFieldKinds.def"
};

constexpr int kindCount = 0
#define WM_DIALOG_KIND(Name) +1
#include "views/common/dialogFieldKinds.def"
    ;

// The word of a kind, as the dialog object reads it.
inline const char* kindWord(Kind kind) {
  static const char* const words[] = {
#define WM_DIALOG_KIND(Name) #Name,
#include "views/common/dialogFieldKinds.def"
  };
  static_assert(sizeof words / sizeof words[0] == kindCount, "one word per kind");
  return words[static_cast<int>(kind)];
}

// A field's label and its length in characters (not bytes), which the
// label width of the run is the maximum of.
struct Label {
  VLString text;
  int length = 0;
};

inline Label makeLabel(const VLString& text) { return Label{text, text.length()}; }

// The label that names a role: the role's name, asked of the interpreter
// (::c::getRole; a script may have put a procedure in its place). A Tcl
// error throws the core's scriptFailed ("Error while executing command:
// ...") and ends the run.
inline Label roleLabel(const VLObjectPointer& role) {
  return makeLabel(VLString(tclProc::c::getRole(role)));
}

// The label width of a run: the longest of its labels.
inline int labelWidth(std::initializer_list<int> lengths) {
  int width = 0;
  for (int n : lengths) width = std::max(width, n);
  return width;
}

// The option list of a field without choices: the six elements "-label",
// the label, "-labelWidth", the width, "-enabled", 1.
inline VLList options(const VLString& label, int labelWidth) {
  return buildList(VLString("-label"), label, VLString("-labelWidth"), VLInt(labelWidth),
                   VLString("-enabled"), VLBoolean(true));
}

// The option list of a field with choices: "-values" and the choices as one
// element (a fixed text of words in pairs, or a script's answer unchanged,
// empty or not), then the six elements above.
inline VLList options(const VLValue& choices, const VLString& label, int labelWidth) {
  return VLList::concat(buildList(VLString("-values"), choices), options(label, labelWidth));
}

// Hands one field over. The dialog's answer is not used; a Tcl error in the
// dialog object throws the core's scriptFailed ("Error while executing
// command: ...", the fields handed over before it staying with the dialog).
inline void handOver(const VLObjectPointer& role, Kind kind, const VLList& fieldOptions) {
  tclProc::SpecialDialogView::renewCreate(role, VLString(kindWord(kind)), fieldOptions);
}

inline void handOver(const VLObjectPointer& role, Kind kind, const VLString& label,
                     int labelWidth) {
  handOver(role, kind, options(label, labelWidth));
}

inline void handOver(const VLObjectPointer& role, Kind kind, const VLValue& choices,
                     const VLString& label, int labelWidth) {
  handOver(role, kind, options(choices, label, labelWidth));
}

}  // namespace dialogField

#endif
