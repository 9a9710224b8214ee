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
// they were made with and nothing would see the call go by (shortCutOpen):
// no execution trace on the command (`trace add execution`) and no step
// trace anywhere (a step trace of a command running sees every command it
// evaluates, and a proxy evaluates one).
// A redraw takes them for most of its items; with a trace every call is
// the interpreter's, and the trace sees each one.
//
// Tcl's public interface tells no command's traces but through `trace info`,
// so the interpreter's `::trace` is wrapped when the value layer starts
// (watchTraces): the wrapper calls Tcl's own procedure with the very words
// (results and error texts are Tcl's) and, after every call that may have
// changed a trace (any but `trace info`), moves a generation on; for
// `trace add|remove execution` it counts the step traces of the command
// (`enterstep`, `leavestep`) before and after. A short cut asks `trace info
// execution` of its command only when the generation moved (or the name
// came to another command) and keeps the answer, so a call costs an integer
// compare. The count of step traces falls by a remove that took one away,
// and by the deletion of a command that had them (a delete trace of the
// command tells); where Tcl does not tell the traces it stays high, and the
// short cuts then decline for the interpreter's life (safe, merely slower).
// `trace` has no compiled form nor a procedure of its own for Tcl's
// non-recursive engine, so a trace added from a compiled procedure body
// goes through the wrapper too. Without the wrapper (`::trace` deleted, or
// an interpreter the value layer never saw) every short cut declines.
// A trace a C extension makes with Tcl_CreateObjTrace is not seen: nothing
// in the editor makes one.
#include "tcl/tclProc.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// A word made once and held for the program's life.
Tcl_Obj* heldWord(const char* text) {
  Tcl_Obj* word = Tcl_NewStringObj(text, -1);
  Tcl_IncrRefCount(word);
  return word;
}

// What the wrapper of an interpreter's `::trace` keeps: Tcl's own command,
// the step traces counted (not 0: the short cuts decline), and whether the
// command and the interpreter still live (freed when both are gone).
struct TraceWatch {
  Tcl_Interp* interp;
  Tcl_CmdInfo original;
  long steps = 0;
  bool commandGone = false;
  bool interpGone = false;
};
std::vector<TraceWatch*> watches;
TraceWatch* lastWatch = nullptr;
// Moved on by every call of a wrapper that may have changed a trace, and
// by every new wrapper.
unsigned long traceGeneration = 1;

TraceWatch* watchOf(Tcl_Interp* interp) {
  if (lastWatch && lastWatch->interp == interp) return lastWatch;
  for (TraceWatch* w : watches) {
    if (w->interp == interp) return lastWatch = w;
  }
  return nullptr;
}

void forget(TraceWatch* w) {
  watches.erase(std::remove(watches.begin(), watches.end(), w), watches.end());
  if (lastWatch == w) lastWatch = nullptr;
  if (w->commandGone && w->interpGone) delete w;
}

void traceCommandDeleted(ClientData data) {
  TraceWatch* w = static_cast<TraceWatch*>(data);
  w->commandGone = true;
  if (w->original.deleteProc) w->original.deleteProc(w->original.deleteData);
  if (w->interpGone) delete w;
}

void interpDeleted(ClientData data, Tcl_Interp*) {
  TraceWatch* w = static_cast<TraceWatch*>(data);
  w->interpGone = true;
  forget(w);
}

bool isPrefix(Tcl_Obj* word, const char* of) {
  int length = 0;
  const char* text = Tcl_GetStringFromObj(word, &length);
  return length > 0 && std::strncmp(text, of, static_cast<std::size_t>(length)) == 0 &&
         static_cast<std::size_t>(length) <= std::strlen(of);
}

// The answer of Tcl's `trace info execution name` (called as `command`, or
// as "trace" when null), or null when it fails; the interpreter's result is
// reset either way.
Tcl_Obj* executionTraces(const TraceWatch& w, Tcl_Obj* command, Tcl_Obj* name) {
  static Tcl_Obj* const trace = heldWord("trace");
  static Tcl_Obj* const info = heldWord("info");
  static Tcl_Obj* const execution = heldWord("execution");
  Tcl_Obj* const words[] = {command ? command : trace, info, execution, name};
  Tcl_Obj* answer = nullptr;
  if (w.original.objProc(w.original.objClientData, w.interp, 4, words) == TCL_OK) {
    answer = Tcl_GetObjResult(w.interp);
    Tcl_IncrRefCount(answer);
  }
  Tcl_ResetResult(w.interp);
  return answer;
}

// The step traces among the command's execution traces; -1 when Tcl does
// not tell them.
long stepTraces(const TraceWatch& w, Tcl_Obj* command, Tcl_Obj* name) {
  Tcl_Obj* traces = executionTraces(w, command, name);
  if (!traces) return -1;
  long steps = 0;
  int n = 0;
  Tcl_Obj** entries = nullptr;
  if (Tcl_ListObjGetElements(nullptr, traces, &n, &entries) != TCL_OK) steps = -1;
  for (int i = 0; i < n && steps >= 0; ++i) {
    Tcl_Obj* ops = nullptr;
    int m = 0;
    Tcl_Obj** op = nullptr;
    if (Tcl_ListObjIndex(nullptr, entries[i], 0, &ops) != TCL_OK || !ops ||
        Tcl_ListObjGetElements(nullptr, ops, &m, &op) != TCL_OK) {
      steps = -1;
      break;
    }
    for (int j = 0; j < m; ++j) {
      const char* text = Tcl_GetString(op[j]);
      if (std::strcmp(text, "enterstep") == 0 || std::strcmp(text, "leavestep") == 0) {
        ++steps;
        break;
      }
    }
  }
  Tcl_DecrRefCount(traces);
  return steps;
}

// The step traces counted on one command, held by a delete trace of the
// command: Tcl drops a command's traces with it, and the count then drops
// them too.
struct StepTraced {
  TraceWatch* watch;
  long steps;
};

void stepTracedDeleted(ClientData data, Tcl_Interp* interp, const char*, const char*, int) {
  StepTraced* s = static_cast<StepTraced*>(data);
  if (!Tcl_InterpDeleted(interp)) s->watch->steps -= s->steps;
  delete s;
}

// Counts the step traces the command under the name gained (or lost, by a
// negative change). A loss counts only against the traces counted on the
// command, so the count never falls below the traces that are set.
void countSteps(TraceWatch& w, Tcl_Interp* interp, const char* name, long change) {
  StepTraced* s = static_cast<StepTraced*>(
      Tcl_CommandTraceInfo(interp, name, 0, stepTracedDeleted, nullptr));
  if (change > 0) {
    w.steps += change;
    if (!s) {
      s = new StepTraced{&w, 0};
      if (Tcl_TraceCommand(interp, name, TCL_TRACE_DELETE, stepTracedDeleted, s) != TCL_OK) {
        // Not held: the count stays high for good, which only closes the
        // short cuts.
        delete s;
        Tcl_ResetResult(interp);
        return;
      }
    }
    s->steps += change;
  } else if (s) {
    const long loss = std::min(-change, s->steps);
    s->steps -= loss;
    w.steps -= loss;
    if (s->steps == 0) {
      Tcl_UntraceCommand(interp, name, TCL_TRACE_DELETE, stepTracedDeleted, s);
      delete s;
    }
  }
}

// The wrapper of `::trace`.
int traceCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  TraceWatch* w = static_cast<TraceWatch*>(data);
  const bool inquiry = objc > 1 && isPrefix(objv[1], "info");
  const bool adds = objc == 6 && isPrefix(objv[1], "add");
  const bool removes = objc == 6 && isPrefix(objv[1], "remove");
  const bool execution = (adds || removes) && isPrefix(objv[2], "execution");
  const long before = execution ? stepTraces(*w, objv[0], objv[3]) : 0;
  const int code = w->original.objProc(w->original.objClientData, interp, objc, objv);
  if (code != TCL_OK || inquiry) return code;
  ++traceGeneration;
  if (execution) {
    Tcl_Obj* result = Tcl_GetObjResult(interp);
    Tcl_IncrRefCount(result);
    const long after = stepTraces(*w, objv[0], objv[3]);
    if (before < 0 || after < 0) {
      // Not told: an add counts as one, which at worst closes the short cuts.
      if (adds) ++w->steps;
    } else if (after != before) {
      countSteps(*w, interp, Tcl_GetString(objv[3]), after - before);
    }
    Tcl_SetObjResult(interp, result);
    Tcl_DecrRefCount(result);
  }
  return code;
}

// What a short cut knew of its command's execution traces: whether the
// command (`command`) had one when the generation was `generation`.
struct TraceCache {
  Tcl_Command command = nullptr;
  unsigned long generation = 0;
  bool traced = true;
};

// Whether a short cut may answer for the command under the name (a word
// held for the program's life, which keeps its lookup between calls): it is
// one made with the procedure (and the data, unless null), and no trace
// would see the call (see above). The command's information in `info`.
bool shortCutOpen(Tcl_Interp* interp, Tcl_Obj* name, Tcl_ObjCmdProc* procedure,
                  ClientData data, Tcl_CmdInfo& info, TraceCache& cache) {
  if (!interp || !procedure) return false;
  const TraceWatch* w = watchOf(interp);
  if (!w || w->commandGone || w->steps != 0) return false;
  Tcl_Command command = Tcl_GetCommandFromObj(interp, name);
  if (!command || !Tcl_GetCommandInfoFromToken(command, &info) || !info.isNativeObjectProc ||
      info.objProc != procedure || (data && info.objClientData != data)) {
    return false;
  }
  if (cache.command != command || cache.generation != traceGeneration) {
    Tcl_Obj* traces = executionTraces(*w, nullptr, name);
    int n = 1;
    if (traces && Tcl_ListObjLength(nullptr, traces, &n) != TCL_OK) n = 1;
    if (traces) Tcl_DecrRefCount(traces);
    cache.command = command;
    cache.generation = traceGeneration;
    cache.traced = !traces || n > 0;
  }
  return !cache.traced;
}

// The names and procedures marked with tclProc::callDirectly (the command's
// and the one a proxy calls in its place); `marks` counts the marks made, so
// that a proxy knows when to look again.
struct DirectCommand {
  const char* name;
  Tcl_ObjCmdProc* procedure;
  Tcl_ObjCmdProc* direct;
  TraceCache traces;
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
  if (!shortCutOpen(interp, words[0], marked.procedure, nullptr, info, marked.traces)) {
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
bool commandIs(Tcl_Interp* interp, Tcl_Obj* name, Tcl_ObjCmdProc* procedure, ClientData data,
               TraceCache& traces) {
  Tcl_CmdInfo info;
  return data && shortCutOpen(interp, name, procedure, data, info, traces);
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
  static TraceCache traces;
  const DrawingShortCuts& s = drawingShortCuts;
  if (s.line && commandIs(theInterpreter, name, s.lineCommand, s.data, traces) &&
      answered(s.line(s.data, element, points))) {
    return;
  }
  byInterpreter();
}

}  // namespace

void watchTraces(Tcl_Interp* interp) {
  if (!interp || watchOf(interp)) return;
  TraceWatch* w = new TraceWatch{interp, Tcl_CmdInfo()};
  if (!Tcl_GetCommandInfo(interp, "::trace", &w->original) || !w->original.isNativeObjectProc ||
      !w->original.objProc) {
    delete w;
    return;
  }
  Tcl_CmdInfo wrapped = w->original;
  wrapped.objProc = traceCmd;
  wrapped.objClientData = w;
  wrapped.deleteProc = traceCommandDeleted;
  wrapped.deleteData = w;
  if (!Tcl_SetCommandInfo(interp, "::trace", &wrapped)) {
    delete w;
    return;
  }
  watches.push_back(w);
  Tcl_CallWhenDeleted(interp, interpDeleted, w);
  ++traceGeneration;
}

void setDrawingShortCuts(const DrawingShortCuts& shortCuts) { drawingShortCuts = shortCuts; }

void dropDrawingShortCuts(ClientData data) {
  if (drawingShortCuts.data == data) drawingShortCuts = DrawingShortCuts();
}

namespace vlDraw {

VLInt createObject(const VLObjectPointer& element, const VLString& type,
                   const VLPointArray& points, const VLList& options, const VLList& options2) {
  static Tcl_Obj* const name = heldWord("::vlDraw::createObject");
  static TraceCache traces;
  const DrawingShortCuts& s = drawingShortCuts;
  if (s.object && commandIs(theInterpreter, name, s.objectCommand, s.data, traces) &&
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
    directCommands[directCommandCount++] = DirectCommand{name, nullptr, nullptr, TraceCache()};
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
