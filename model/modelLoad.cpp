// Running a model file's script in its safe interpreter under guard. The
// script reaches only the objects it made itself (a confinement, see
// tcl/Tclinter_Object.h), and it is stopped, however it is written,
// when it runs past its time, when the editor's memory would grow past its
// bound, or when the one who watches the run says so (the editor's Cancel).
//
// Time: the interpreter's time limit, moved on every tenth of a second by
// a handler that also measures the memory and asks the watcher; a limit
// left passed stops every command of the interpreter, whatever it catches.
// Memory: before each command the script runs (a trace on every command,
// which is why none of them is compiled inline) the memory the command may
// take is foreseen from its words: what a command makes is a small multiple
// of its words, but for the few that make a value of a size given by a
// number (lrepeat, string repeat, format, binary format) or by a product of
// two of their words (string map, regsub, join, split, regexp -inline),
// which are foreseen by their own rules. A command whose share would take
// the memory past the bound is not run. The editor's memory is measured
// (its resident size) when the foreseen shares since the last measure add
// up to much, and on every tick.
#include "model/modelScript.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

const char* const guardKey = "wm-model-load-guard";

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The editor's resident memory in bytes (0 where it cannot be read).
long long residentBytes() {
  long long pages = 0;
  long long resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

// The commands whose words do not tell what they make, found in the safe
// interpreter when the guard is set up (under the names they have then).
struct Makers {
  Tcl_ObjCmdProc* lrepeat = nullptr;
  Tcl_ObjCmdProc* repeat = nullptr;
  Tcl_ObjCmdProc* format = nullptr;
  Tcl_ObjCmdProc* binaryFormat = nullptr;
  Tcl_ObjCmdProc* map = nullptr;
  Tcl_ObjCmdProc* regsub = nullptr;
  Tcl_ObjCmdProc* join = nullptr;
  Tcl_ObjCmdProc* split = nullptr;
  Tcl_ObjCmdProc* regexp = nullptr;
};

struct Guard {
  Tcl_Interp* master = nullptr;
  Tcl_Interp* slave = nullptr;
  Confinement confinement;
  Makers makers;
  // The run in progress: its limits (milliseconds, bytes), the watcher's
  // command (null for none), when it started, and why it was stopped
  // (time, memory or cancel; "" while it is not).
  long long milliseconds = 60000;
  long long memory = 1LL << 30;
  Tcl_Obj* watch = nullptr;
  long long started = 0;
  std::string stopped;
  bool running = false;
  // While the watcher runs: the event loop it runs may check the limit
  // again (Tcl's timer of the time limit), which then only moves it on.
  bool watching = false;
  // The resident size measured last, and the shares foreseen since.
  long long measured = 0;
  long long sinceMeasure = 0;
};

void deleteGuard(ClientData data, Tcl_Interp*) {
  Guard* guard = static_cast<Guard*>(data);
  if (guard->watch) Tcl_DecrRefCount(guard->watch);
  delete guard;
}

Guard* guardOf(Tcl_Interp* slave) {
  return static_cast<Guard*>(Tcl_GetAssocData(slave, guardKey, nullptr));
}

// Stops the run: no further command of the interpreter runs, catch or not.
void stop(Guard* guard, const char* why) {
  if (guard->stopped.empty()) guard->stopped = why;
  Tcl_CancelEval(guard->slave, Tcl_NewStringObj("the load was stopped", -1), nullptr,
                 TCL_CANCEL_UNWIND);
}

// What a word holds, as far as known without making anything new: its
// text, or a list's elements.
long long sizeOf(Tcl_Obj* word) {
  static const Tcl_ObjType* listType = Tcl_GetObjType("list");
  if (word->bytes) return word->length;
  if (word->typePtr == listType) {
    int n = 0;
    Tcl_ListObjLength(nullptr, word, &n);
    return static_cast<long long>(n) * static_cast<long long>(sizeof(Tcl_Obj*));
  }
  return static_cast<long long>(sizeof(Tcl_Obj));
}

long long numberOf(Tcl_Obj* word) {
  Tcl_WideInt n = 0;
  if (Tcl_GetWideIntFromObj(nullptr, word, &n) != TCL_OK) return 0;
  return n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n);
}

// The sum of the numbers written in a format (widths, precisions, counts):
// an upper bound of what they make, times the size of one unit.
long long numbersIn(Tcl_Obj* format, long long unit) {
  int length = 0;
  const char* text = Tcl_GetStringFromObj(format, &length);
  long long sum = 0;
  for (int i = 0; i < length;) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    long long n = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (n < (1LL << 40)) n = n * 10 + (text[i] - '0');
    }
    sum += n * unit;
  }
  return sum;
}

// The largest text among the values of a list (the replacements of a map).
long long largestElement(Tcl_Obj* list, int from, int step) {
  int n = 0;
  Tcl_Obj** elements = nullptr;
  if (Tcl_ListObjGetElements(nullptr, list, &n, &elements) != TCL_OK) return sizeOf(list);
  long long largest = 0;
  for (int i = from; i < n; i += step) {
    long long s = sizeOf(elements[i]);
    if (s > largest) largest = s;
  }
  return largest;
}

// The two largest words' sizes.
void twoLargest(int objc, Tcl_Obj* const objv[], long long& first, long long& second) {
  first = second = 0;
  for (int i = 1; i < objc; ++i) {
    long long s = sizeOf(objv[i]);
    if (s > first) {
      second = first;
      first = s;
    } else if (s > second) {
      second = s;
    }
  }
}

// The memory the command may take, foreseen from its words.
long long foreseen(const Makers& m, Tcl_ObjCmdProc* proc, int objc, Tcl_Obj* const objv[]) {
  long long words = 0;
  for (int i = 1; i < objc; ++i) words += sizeOf(objv[i]);
  // A value made of the words, a copy, and room to grow.
  long long share = 3 * words;
  // Many small objects: a pointer and an object for each element.
  const long long perElement = static_cast<long long>(sizeof(Tcl_Obj*) + sizeof(Tcl_Obj)) + 16;
  if (!proc) return share;
  if (proc == m.lrepeat && objc >= 2) {
    share += numberOf(objv[1]) * (objc - 2) * static_cast<long long>(sizeof(Tcl_Obj*));
  } else if (proc == m.repeat && objc >= 3) {
    share += sizeOf(objv[objc - 2]) * numberOf(objv[objc - 1]);
  } else if (proc == m.format && objc >= 2) {
    share += numbersIn(objv[1], 1);
    if (std::strchr(Tcl_GetString(objv[1]), '*'))
      for (int i = 2; i < objc; ++i) share += numberOf(objv[i]);
  } else if (proc == m.binaryFormat && objc >= 2) {
    // Eight bytes at most a unit; "*" takes a word as long as it is.
    share += numbersIn(objv[1], 8) + 8 * words;
  } else if (proc == m.map && objc >= 3) {
    share += sizeOf(objv[objc - 1]) * (largestElement(objv[objc - 2], 1, 2) + 1);
  } else if (proc == m.join && objc >= 2) {
    int n = 0;
    Tcl_ListObjLength(nullptr, objv[1], &n);
    share += static_cast<long long>(n) * (objc > 2 ? sizeOf(objv[2]) : 1) +
             3 * static_cast<long long>(n) * largestElement(objv[1], 0, 1);
  } else if (proc == m.regsub || proc == m.split || proc == m.regexp) {
    long long first = 0;
    long long second = 0;
    twoLargest(objc, objv, first, second);
    share += proc == m.regsub ? first * (second + 1) : first * perElement;
  }
  return share;
}

// Before every command of the script: the memory it may take is within the
// bound, or it does not run and the load stops.
int beforeCommand(ClientData data, Tcl_Interp* interp, int, const char*, Tcl_Command token,
                  int objc, Tcl_Obj* const objv[]) {
  Guard* guard = static_cast<Guard*>(data);
  if (!guard->running) return TCL_OK;
  Tcl_CmdInfo info;
  Tcl_ObjCmdProc* proc = nullptr;
  if (Tcl_GetCommandInfoFromToken(token, &info) && info.isNativeObjectProc) proc = info.objProc;
  long long share = foreseen(guard->makers, proc, objc, objv);
  guard->sinceMeasure += share;
  if (guard->measured + guard->sinceMeasure > guard->memory || guard->sinceMeasure > (32LL << 20)) {
    guard->measured = residentBytes();
    guard->sinceMeasure = share;
  }
  if (guard->measured + share <= guard->memory) return TCL_OK;
  stop(guard, "memory");
  Tcl_SetObjResult(interp, Tcl_NewStringObj("the memory bound was reached", -1));
  return TCL_ERROR;
}

constexpr long long tickMs = 100;

void setNextTick(Guard* guard) {
  Tcl_Time next;
  Tcl_GetTime(&next);
  next.usec += tickMs * 1000;
  next.sec += next.usec / 1000000;
  next.usec %= 1000000;
  Tcl_LimitSetTime(guard->slave, &next);
}

// Every tenth of a second of the run: within its time and memory, and not
// cancelled by the watcher, it goes on for another tick; otherwise the
// limit stays passed and the run ends.
void tick(ClientData data, Tcl_Interp*) {
  Guard* guard = static_cast<Guard*>(data);
  if (!guard->running || !guard->stopped.empty()) return;
  if (guard->watching) {
    setNextTick(guard);
    return;
  }
  long long elapsed = nowMs() - guard->started;
  if (elapsed >= guard->milliseconds) {
    stop(guard, "time");
    return;
  }
  guard->measured = residentBytes();
  guard->sinceMeasure = 0;
  if (guard->measured > guard->memory) {
    stop(guard, "memory");
    return;
  }
  if (guard->watch) {
    // The watcher runs in the editor's interpreter, on the editor's own
    // objects: no confinement while it runs.
    InForce none(nullptr);
    guard->watching = true;
    Tcl_InterpState state = Tcl_SaveInterpState(guard->master, TCL_OK);
    Tcl_Obj* call = Tcl_DuplicateObj(guard->watch);
    Tcl_IncrRefCount(call);
    Tcl_ListObjAppendElement(nullptr, call, Tcl_NewWideIntObj(elapsed));
    int cancel = 0;
    if (Tcl_EvalObjEx(guard->master, call, TCL_EVAL_GLOBAL) == TCL_OK &&
        Tcl_GetBooleanFromObj(nullptr, Tcl_GetObjResult(guard->master), &cancel) != TCL_OK) {
      cancel = 0;
    }
    Tcl_DecrRefCount(call);
    Tcl_RestoreInterpState(guard->master, state);
    guard->watching = false;
    if (cancel) {
      stop(guard, "cancel");
      return;
    }
  }
  setNextTick(guard);
}

Tcl_ObjCmdProc* procOf(Tcl_Interp* slave, const char* name) {
  Tcl_CmdInfo info;
  if (!Tcl_GetCommandInfo(slave, name, &info) || !info.isNativeObjectProc) return nullptr;
  return info.objProc;
}

int fail(Tcl_Interp* interp, const std::string& message) {
  Tcl_SetObjResult(interp, Tcl_NewStringObj(message.c_str(), -1));
  return TCL_ERROR;
}

Tcl_Interp* slaveNamed(Tcl_Interp* interp, Tcl_Obj* name) {
  Tcl_Interp* slave = Tcl_GetSlave(interp, Tcl_GetString(name));
  if (!slave) fail(interp, std::string("no interpreter \"") + Tcl_GetString(name) + "\"");
  return slave;
}

// The guard of the interpreter a command's first word names, once the
// words are counted (objc between least and most); null, with the error as
// the result, for a wrong count, no such interpreter or none guarded.
Guard* guardNamed(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], int least, int most,
                  const char* usage) {
  if (objc < least || objc > most) {
    Tcl_WrongNumArgs(interp, 1, objv, usage);
    return nullptr;
  }
  Tcl_Interp* slave = slaveNamed(interp, objv[1]);
  if (!slave) return nullptr;
  Guard* guard = guardOf(slave);
  if (!guard) fail(interp, "the interpreter is not guarded");
  return guard;
}

// guard interp: sets the guard up in the child interpreter, before it runs
// anything.
int guardCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "interp");
    return TCL_ERROR;
  }
  Tcl_Interp* slave = slaveNamed(interp, objv[1]);
  if (!slave) return TCL_ERROR;
  if (guardOf(slave)) return fail(interp, "the interpreter is guarded already");
  Guard* guard = new Guard;
  guard->master = interp;
  guard->slave = slave;
  Makers& m = guard->makers;
  m.lrepeat = procOf(slave, "::lrepeat");
  m.repeat = procOf(slave, "::tcl::string::repeat");
  m.format = procOf(slave, "::format");
  m.binaryFormat = procOf(slave, "::tcl::binary::format");
  m.map = procOf(slave, "::tcl::string::map");
  m.regsub = procOf(slave, "::regsub");
  m.join = procOf(slave, "::join");
  m.split = procOf(slave, "::split");
  m.regexp = procOf(slave, "::regexp");
  Tcl_SetAssocData(slave, guardKey, deleteGuard, guard);
  // Flags 0: no command is compiled inline, so that each one meets the trace.
  Tcl_CreateObjTrace(slave, 0, 0, beforeCommand, guard, nullptr);
  Tcl_LimitAddHandler(slave, TCL_LIMIT_TIME, tick, guard, nullptr);
  return TCL_OK;
}

// run interp script ?milliseconds memory watch?: runs the script at global level
// of the guarded interpreter (a path as interp create answers it) and
// answers its completion code, its result, its return options and why it
// was stopped (time, memory or cancel; "" when it was not): when it ran
// longer than the milliseconds, when the editor's memory would have grown
// past the bytes, or when the watcher said so. The script is run as it is parsed,
// command by command, without compiling it first: a saved model's lines
// each run once, and compiling a script of many thousand lines costs more
// than running it. watch is a command prefix called with the milliseconds
// since the start on every tick; a true answer cancels the run.
int runCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Guard* guard = guardNamed(interp, objc, objv, 3, 6, "interp script ?milliseconds memory watch?");
  if (!guard) return TCL_ERROR;
  if (objc != 3 && objc != 6) {
    Tcl_WrongNumArgs(interp, 1, objv, "interp script ?milliseconds memory watch?");
    return TCL_ERROR;
  }
  Tcl_Interp* slave = guard->slave;
  if (guard->running) return fail(interp, "the interpreter runs a script already");
  if (objc == 6) {
    Tcl_WideInt milliseconds = 0;
    Tcl_WideInt memory = 0;
    if (Tcl_GetWideIntFromObj(interp, objv[3], &milliseconds) != TCL_OK ||
        Tcl_GetWideIntFromObj(interp, objv[4], &memory) != TCL_OK) {
      return TCL_ERROR;
    }
    guard->milliseconds = milliseconds > 0 ? milliseconds : 1;
    guard->memory = memory > 0 ? memory : 1;
    if (guard->watch) Tcl_DecrRefCount(guard->watch);
    guard->watch = nullptr;
    int words = 0;
    if (Tcl_ListObjLength(nullptr, objv[5], &words) == TCL_OK && words > 0) {
      guard->watch = objv[5];
      Tcl_IncrRefCount(guard->watch);
    }
  }
  guard->stopped.clear();
  guard->started = nowMs();
  guard->measured = residentBytes();
  guard->sinceMeasure = 0;
  guard->running = true;
  Tcl_LimitTypeSet(slave, TCL_LIMIT_TIME);
  setNextTick(guard);
  Tcl_Preserve(slave);
  int length = 0;
  const char* script = Tcl_GetStringFromObj(objv[2], &length);
  int code;
  {
    InForce confined(&guard->confinement);
    code = Tcl_EvalEx(slave, script, length, TCL_EVAL_GLOBAL);
  }
  guard->running = false;
  Tcl_LimitTypeReset(slave, TCL_LIMIT_TIME);
  Tcl_Obj* parts[4] = {Tcl_NewIntObj(code), Tcl_GetObjResult(slave),
                       Tcl_GetReturnOptions(slave, code),
                       Tcl_NewStringObj(guard->stopped.c_str(), -1)};
  Tcl_SetObjResult(interp, Tcl_NewListObj(4, parts));
  Tcl_ResetResult(slave);
  Tcl_Release(slave);
  return TCL_OK;
}

// made interp handle: whether the handle names a live object that the
// guarded interpreter's runs made.
int madeCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Guard* guard = guardNamed(interp, objc, objv, 3, 3, "interp handle");
  if (!guard) return TCL_ERROR;
  void* p = nullptr;
  bool made = getVoidPointerFromObj(nullptr, objv[2], &p) == TCL_OK && p &&
              Tclinter_Object::isRegistered(p) && guard->confinement.made(p);
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(made));
  return TCL_OK;
}

// delete interp: deletes the guarded interpreter so that nothing of its
// own runs on the way (a trace on a variable it unsets, a coroutine's
// finally clause): its limit is passed before, and its confinement in force.
int deleteCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Guard* guard = guardNamed(interp, objc, objv, 2, 2, "interp");
  if (!guard) return TCL_ERROR;
  if (guard->running) return fail(interp, "the interpreter runs a script");
  Tcl_Interp* slave = guard->slave;
  Tcl_Time past;
  Tcl_GetTime(&past);
  past.sec -= 1;
  Tcl_LimitTypeSet(slave, TCL_LIMIT_TIME);
  Tcl_LimitSetTime(slave, &past);
  Tcl_LimitCheck(slave);
  InForce confined(&guard->confinement);
  Tcl_Preserve(slave);
  Tcl_DeleteInterp(slave);
  Tcl_Release(slave);
  return TCL_OK;
}

}  // namespace

int wm::registerModelLoadCommands(Tcl_Interp* interp) {
  Tcl_CreateObjCommand(interp, "::modelFile::native::guard", guardCmd, nullptr, nullptr);
  Tcl_CreateObjCommand(interp, "::modelFile::native::run", runCmd, nullptr, nullptr);
  Tcl_CreateObjCommand(interp, "::modelFile::native::made", madeCmd, nullptr, nullptr);
  Tcl_CreateObjCommand(interp, "::modelFile::native::delete", deleteCmd, nullptr, nullptr);
  return TCL_OK;
}
