// The script procedure proxies, generated from tclProc.def.
//
// How a proxy's call travels (the one place that decides it):
// 1. ::vlDraw::createObject and ::vlDraw::createInsertionLine, with the
//    drawing short cuts the canvas layer installs (canvas/items.cpp,
//    setDrawingShortCuts): the short cut takes the core's typed values as
//    they are and answers a call that takes over an item of the drawing
//    before; it declines every other call, having changed nothing.
// 2. A proxy whose command is marked with callDirectly (the canvas layer's
//    flow, measure and font commands, canvas/flow.cpp and measure.cpp):
//    the marked direct procedure is called with the words, without the
//    interpreter's dispatch; it declines what it would have to evaluate.
// 3. Every other call, and every declined one, through the interpreter
//    (Tcl_EvalObjv at global level), as a script's call goes.
// Roads 1 and 2 are open only while the command under the name is the one
// they were made with and nothing would see the call go by (shortCutOpen,
// the one condition): the command has no execution trace (`trace add
// execution`) and the interpreter no trace at all. Tcl keeps both where a
// C extension can read them: the command's CMD_HAS_EXEC_TRACES flag and the
// interpreter's list of traces (Interp::tracePtr), which holds every trace
// made with Tcl_CreateObjTrace and, while a step-traced command runs, the
// trace Tcl makes for its `enterstep` and `leavestep` (a step trace sees
// the commands its command evaluates, and a proxy evaluates one).
// A redraw takes the roads for most of its items; with a trace every call
// is the interpreter's, and the trace sees each one.
//
// Every road from C++ into the scripts:
// - the proxies above, a TCLPROC or TCLPROC_UNRECORDED row of
//   tcl/tclProc.def each;
// - the command lists the core evaluates itself, at global level, answering
//   a failure its own way (the tree layout's dot, the code-output window and
//   its lines, the main program's parameters, the simple path expressions,
//   the model-building process's scripts): a TCLEVAL row of the same table
//   each, whose function answers the list;
// - a command the scripts hand the core to call back (a change handler's
//   command, evalScriptGlobal; the load's watch, app/runWatch.cpp): the
//   scripts' own value, run as they gave it;
// - the canvas layer's calls of the scripts' procedures and settings, every
//   name a row of canvas/scriptNames.def, the plug-in's own table;
// - the model reader (app/modelRead.cpp), which calls
//   ::modelFile::native::new, add and ref through their procedures, without
//   the interpreter's dispatch. It calls them for every line of a saved
//   model file, which makes them its speed path; they are the editor's own
//   native commands (registered by model/modelScript.cpp), looked up once
//   when a reading starts and taken only if they are native object commands
//   (a line calling one that is not fails the reading). No trace sees those
//   calls.
// Tk's start sources main.tcl (app/Startup.cpp); nothing else of C++ names a
// script's command.
//
// The limit: the condition reads two fields of Tcl's own structures
// (tclInt.h of the Tcl the editor is built with), whose layout is Tcl
// 8.6's; another Tcl fails the build below.
#include "tcl/tclProc.h"

#include <tclInt.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>

static_assert(TCL_MAJOR_VERSION == 8 && TCL_MINOR_VERSION == 6,
              "the short cuts read Tcl 8.6's structures (tcl/tclProc.cpp)");

namespace {

// A word made once and held for the program's life.
Tcl_Obj* heldWord(const char* text) {
  Tcl_Obj* word = Tcl_NewStringObj(text, -1);
  Tcl_IncrRefCount(word);
  return word;
}

// Whether anything would see a call of the command go by: an execution
// trace on it, or any trace of the interpreter (see above).
bool traced(Tcl_Interp* interp, Tcl_Command command) {
  return reinterpret_cast<Interp*>(interp)->tracePtr != nullptr ||
         (reinterpret_cast<Command*>(command)->flags & CMD_HAS_EXEC_TRACES) != 0;
}

// Whether a short cut may answer for the command under the name (a word
// held for the program's life, which keeps its lookup between calls): it is
// one made with the procedure (and the data, unless null), and nothing
// would see the call. The command's information in `info`.
bool shortCutOpen(Tcl_Interp* interp, Tcl_Obj* name, Tcl_ObjCmdProc* procedure, ClientData data,
                  Tcl_CmdInfo& info) {
  if (!interp || !procedure) return false;
  Tcl_Command command = Tcl_GetCommandFromObj(interp, name);
  return command && !traced(interp, command) && Tcl_GetCommandInfoFromToken(command, &info) &&
         info.isNativeObjectProc && info.objProc == procedure &&
         (!data || info.objClientData == data);
}

// The names and procedures marked with tclProc::callDirectly (the command's
// and the one a proxy calls in its place); `marks` counts the marks made, so
// that a proxy knows when to look again.
struct DirectCommand {
  const char* name;
  Tcl_ObjCmdProc* procedure;
  Tcl_ObjCmdProc* direct;
};
DirectCommand directCommands[tclProc::maxDirectCommands] = {};
int directCommandCount = 0;
int marks = 0;

// The procedures marked for the name, or null.
DirectCommand* markedCommand(const char* name) {
  for (int i = 0; i < directCommandCount; ++i)
    if (std::strcmp(directCommands[i].name, name) == 0) return &directCommands[i];
  return nullptr;
}

// The answer of the marked direct procedure when the short cut is open for
// the command under the name words[0] (road 2 above) and the direct
// procedure answers, called without the interpreter's dispatch; null
// otherwise. The name's command is looked up as Tcl_EvalObjv looks it up
// (the word keeps the lookup between calls, and Tcl checks it against every
// change of the commands).
Tcl_Obj* directAnswer(DirectCommand& marked, int n, Tcl_Obj* const words[]) {
  Tcl_Interp* interp = theInterpreter;
  Tcl_CmdInfo info;
  if (!shortCutOpen(interp, words[0], marked.procedure, nullptr, info)) {
    return nullptr;
  }
  if (marked.direct(info.objClientData, interp, n, words) != TCL_OK) return nullptr;
  return Tcl_GetObjResult(interp);
}

// The leading words of one proxy's command, made once and held for the
// program's life: Tcl then keeps each word's command lookup between calls
// instead of resolving the qualified name again on every call.
template <std::size_t Count>
class Words {
 public:
  explicit Words(const char* const (&texts)[Count]) : name(Count == 1 ? texts[0] : nullptr) {
    for (std::size_t i = 0; i < Count; ++i) {
      lead[i] = Tcl_NewStringObj(texts[i], -1);
      Tcl_IncrRefCount(lead[i]);
    }
  }
  Words(const Words&) = delete;
  Words& operator=(const Words&) = delete;

  // Evaluates the words and then the arguments, one word each, at global
  // level; answers the interpreter's result (errors throw as evalGlobal's).
  template <class... Args>
  Tcl_Obj* call(const Args&... args) const {
    Tcl_Obj* words[Count + sizeof...(Args)];
    int n = 0;
    for (Tcl_Obj* w : lead) words[n++] = w;
    (void)std::initializer_list<int>{(words[n++] = word(args), 0)...};
    for (int i = 0; i < n; ++i) Tcl_IncrRefCount(words[i]);
    struct Release {
      Tcl_Obj** words;
      int n;
      ~Release() {
        for (int i = 0; i < n; ++i) Tcl_DecrRefCount(words[i]);
      }
    } release{words, n};
    if (name && marksSeen != marks) {
      direct = markedCommand(name);
      marksSeen = marks;
    }
    if (direct) {
      if (Tcl_Obj* answer = directAnswer(*direct, n, words)) return answer;
    }
    return evalWordsGlobal(n, words);
  }

 private:
  // A null value contributes a new empty object.
  static Tcl_Obj* word(const VLValue& v) { return v.getTclObj(); }
  static Tcl_Obj* word(int v) { return Tcl_NewIntObj(v); }

  // The command's name when it is one word; the procedures marked for it,
  // as found when the marks were marksSeen (the table's entries stay where
  // they are).
  const char* const name;
  mutable DirectCommand* direct = nullptr;
  mutable int marksSeen = 0;
  Tcl_Obj* lead[Count] = {};
};

// Wrapping the interpreter's result in the result type of the proxy.
template <class Result>
struct Wrap {
  static Result result(Tcl_Obj* o) { return Result(o); }
  static Result none() { return Result(); }
};
template <>
struct Wrap<void> {
  static void result(Tcl_Obj*) {}
  static void none() {}
};
template <>
struct Wrap<int> {
  // A text that is no integer reads as 0.
  static int result(Tcl_Obj* o) { return VLInt(o).get(); }
  static int none() { return 0; }
};
template <>
struct Wrap<VLObjectPointer> {
  // Checked: null, or a live object.
  static VLObjectPointer result(Tcl_Obj* o) { return VLObjectPointer(o); }
  static VLObjectPointer none() { return VLObjectPointer(nullptr); }
};
template <>
struct Wrap<VLRegion> {
  // Taken as a plain value first, then read as a region.
  static VLRegion result(Tcl_Obj* o) { return VLRegion(VLValue(o)); }
  static VLRegion none() { return VLRegion(); }
};

}  // namespace

// The null short cut: a null handle gives the empty result, nothing is
// evaluated.
#define NO_NULL_CHECK
#define NULL_CHECK(handle) \
  if ((handle).isNull()) return Wrap<ResultType>::none();

#define TCLPROC_WORDS(...) \
  { __VA_ARGS__ }
#define TCLPROC(space, name, words, Result, nullTest, params, args) \
  namespace space {                                                 \
  Result name params {                                              \
    using ResultType = Result;                                      \
    nullTest static const Words tclProcWords_(TCLPROC_WORDS words); \
    return Wrap<ResultType>::result(tclProcWords_.call args);       \
  }                                                                 \
  }
#include "tcl/tclProc.def"
#undef TCLPROC_WORDS

namespace tclProc {
Tcl_Obj* emptyWord() {
  static Tcl_Obj* const empty = [] {
    Tcl_Obj* o = Tcl_NewObj();
    Tcl_IncrRefCount(o);
    return o;
  }();
  return empty;
}

namespace {

DrawingShortCuts drawingShortCuts;

// Whether a drawing short cut (road 1 above) may answer for the command
// under the name.
bool commandIs(Tcl_Interp* interp, Tcl_Obj* name, Tcl_ObjCmdProc* procedure, ClientData data) {
  Tcl_CmdInfo info;
  return data && shortCutOpen(interp, name, procedure, data, info);
}

// Whether the short cut answered the call (a failure throws as a failing
// procedure's).
bool answered(ShortCut outcome) {
  if (outcome == ShortCut::Failed) evalAnswer(TCL_ERROR);
  return outcome == ShortCut::Taken;
}

// An insertion line through its short cut, else through the interpreter.
template <class ByInterpreter>
void insertionLine(const VLObjectPointer& element, const VLPointArray& points,
                   ByInterpreter byInterpreter) {
  static Tcl_Obj* const name = heldWord("::vlDraw::createInsertionLine");
  const DrawingShortCuts& s = drawingShortCuts;
  if (s.line && commandIs(theInterpreter, name, s.lineCommand, s.data) &&
      answered(s.line(s.data, element, points))) {
    return;
  }
  byInterpreter();
}

}  // namespace

void setDrawingShortCuts(const DrawingShortCuts& shortCuts) { drawingShortCuts = shortCuts; }

void dropDrawingShortCuts(ClientData data) {
  if (drawingShortCuts.data == data) drawingShortCuts = DrawingShortCuts();
}

namespace vlDraw {

VLInt createObject(const VLObjectPointer& element, const VLString& type, const VLPointArray& points,
                   const VLList& options, const VLList& options2) {
  static Tcl_Obj* const name = heldWord("::vlDraw::createObject");
  const DrawingShortCuts& s = drawingShortCuts;
  if (s.object && commandIs(theInterpreter, name, s.objectCommand, s.data) &&
      answered(s.object(s.data, element, type, points, options, options2))) {
    return VLInt(Tcl_GetObjResult(theInterpreter));
  }
  return byInterpreter::createObject(element, type, points, options, options2);
}

void createInsertionLine(const VLObjectPointer& element, const VLPoint& origin,
                         const VLPoint& size) {
  insertionLine(element, VLRegion(origin, size),
                [&] { byInterpreter::createInsertionLine(element, origin, size); });
}

void createInsertionLineBetween(const VLObjectPointer& element, const VLPoint& from,
                                const VLPoint& to) {
  insertionLine(element, VLPointArray(from, to),
                [&] { byInterpreter::createInsertionLineBetween(element, from, to); });
}

}  // namespace vlDraw

bool callDirectly(const char* name, Tcl_ObjCmdProc* procedure, Tcl_ObjCmdProc* direct) {
  if (name[0] != ':' || name[1] != ':') return false;
  if (!direct) direct = procedure;
  int i = 0;
  while (i < directCommandCount && std::strcmp(directCommands[i].name, name) != 0) ++i;
  if (i == directCommandCount) {
    if (directCommandCount == maxDirectCommands) return false;
    directCommands[directCommandCount++] = DirectCommand{name, nullptr, nullptr};
  }
  if (directCommands[i].procedure != procedure || directCommands[i].direct != direct) {
    directCommands[i].procedure = procedure;
    directCommands[i].direct = direct;
    ++marks;
  }
  return true;
}

namespace treePath {
VLList eval(const VLValue& start, const VLValue& path) {
  return eval(VLObjectPointer(start), VLString(path));
}
}  // namespace treePath
}  // namespace tclProc
