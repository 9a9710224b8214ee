// Typed proxies of the scripts' Tcl procedures.
//
// Each proxy (tclProc::<name>, or tclProc::<namespace>::<name> for the
// procedure ::<namespace>::<name>) builds a command list of its leading
// words (a procedure's name, or a command and its subcommand such as
// "file" "join") and the arguments, each one list element, so blanks,
// braces and brackets are never reparsed; it evaluates the list at global
// level and wraps the interpreter's result in the result type.
// A failing procedure throws the core's scriptFailed, "Error while
// executing command: " followed by the interpreter's result; a handle result that is no pointer or
// names no live object throws "Invalid pointer value: ..." or "Not a valid
// object pointer: ...". The command list is released on every path.
//
// A proxy whose command is one of the editor's commands marked with
// tclProc::callDirectly calls its procedure itself, without the
// interpreter's dispatch (about 600 instructions a call), as long as that
// command has the proxy's name.
//
// The proxies are generated from tcl/tclProc.def, one line per procedure.
// Its TCLEVAL rows are the command lists the core evaluates itself (with
// evalGlobal, answering a failure its own way): tclProc::command::<name>
// answers the list.
#ifndef WM_TCL_TCLPROC_H
#define WM_TCL_TCLPROC_H

#include "tcl/BasicTypes.h"

namespace tclProc::command {
// A command list of the words in order: a text as written, a value as one
// word.
template <class... Words>
VLList listOf(const Words&... words) {
  VLList list = buildList();
  (list.append(words), ...);
  return list;
}
}  // namespace tclProc::command

#define TCLPROC(space, name, words, Result, nullTest, params, args) \
  namespace space {                                                 \
  Result name params;                                               \
  }
#define TCLEVAL(name, recorded, params, words)       \
  namespace tclProc::command {                       \
  inline VLList name params { return listOf words; } \
  }
#include "tcl/tclProc.def"

namespace tclProc {
// Marks the command procedure of the editor that a proxy of the name (one
// word from "::", held for the program's life) may call itself while the
// command under the name is one made with it: the procedure answers from
// its words alone (it reads no variable but by its full name, writes none
// and evaluates nothing, so the caller's frame does not matter), and asking
// again changes nothing. A call that fails is made again through the
// interpreter, which reports it as every other failure. While a script has
// given the name another command, and for every other proxy, the call goes
// through the interpreter. At most maxDirectCommands names: false for one
// more (and for a name not from "::"), whose proxy keeps to the
// interpreter.
//
// A command that answers some calls only by evaluating scripts marks a
// second procedure for the proxy to call in its place: it answers the
// calls the command answers from its words alone, as the command answers
// them, and declines the others (any code but TCL_OK, with nothing
// evaluated), which then go through the interpreter.
//
// Both roads stay closed while a trace would see the call: an execution
// trace on the command, or any trace of the interpreter (a step trace while
// its command runs, one made with Tcl_CreateObjTrace); tcl/tclProc.cpp
// says how it is told.
constexpr int maxDirectCommands = 16;
bool callDirectly(const char* name, Tcl_ObjCmdProc* procedure, Tcl_ObjCmdProc* direct = nullptr);

// One empty object made once and held for the program's life: the word of
// an argument that is always empty, instead of a new empty object a call
// (it is shared, so no command writes into it).
Tcl_Obj* emptyWord();

// The short cuts of the drawing calls a view makes for nearly every item:
// ::vlDraw::createObject and ::vlDraw::createInsertionLine. A redraw
// mostly makes the items of the drawing before again, word for word, and
// the canvas layer keeps those items (canvas/keep.h); a short cut
// takes the core's values as they are (the coordinates as integers, not
// as a list of new objects) and answers such a call itself, without the
// interpreter, while the command under the procedure's name is the one
// made with `command` and `data`. It answers Taken with the item's id
// (createObject) as the interpreter's result, Declined with nothing done
// (the proxy then calls the command through the interpreter, which
// answers every other call), or Failed with the message as the result
// (thrown as a failing procedure's). A short cut never throws.
enum class ShortCut { Taken, Declined, Failed };
struct DrawingShortCuts {
  ClientData data = nullptr;
  Tcl_ObjCmdProc* objectCommand = nullptr;
  ShortCut (*object)(ClientData data, const VLObjectPointer& element, const VLString& type,
                     const VLPointArray& points, const VLList& options,
                     const VLList& options2) = nullptr;
  Tcl_ObjCmdProc* lineCommand = nullptr;
  ShortCut (*line)(ClientData data, const VLObjectPointer& element,
                   const VLPointArray& points) = nullptr;
};
// Installs the short cuts (null procedures: none); drops them when they
// are those of the data.
void setDrawingShortCuts(const DrawingShortCuts& shortCuts);
void dropDrawingShortCuts(ClientData data);

namespace vlDraw {
VLInt createObject(const VLObjectPointer& element, const VLString& type, const VLPointArray& points,
                   const VLList& options, const VLList& options2);
// The drawing entry most callers use: the second option list is empty (one
// empty object, made once, rather than a new one per item).
inline VLInt createObject(const VLObjectPointer& element, const VLString& type,
                          const VLPointArray& points, const VLList& options) {
  return createObject(element, type, points, options, VLList(emptyWord()));
}
void createInsertionLine(const VLObjectPointer& element, const VLPoint& origin,
                         const VLPoint& size);
void createInsertionLineBetween(const VLObjectPointer& element, const VLPoint& from,
                                const VLPoint& to);
}  // namespace vlDraw

namespace treePath {
// Second form: forwards to the first (the start is checked as a handle).
VLList eval(const VLValue& start, const VLValue& path);
}  // namespace treePath
}  // namespace tclProc

#endif
