// Program start-up and the Tk application initialisation.
#include "app/Startup.h"

#include "tcl/BasicTypes.h"
#include "canvas/install.h"
#include "canvas/keep.h"
#include "tcl/Classy.h"
#include "app/commands.h"
#include "app/elementNames.h"
#include "app/modelLoad.h"
#include "app/nameRefusals.h"
#include "app/runFiles.h"
#include "app/endProcess.h"
#include "app/runWatch.h"
#include "app/windowsGone.h"
#include "app/treePaths.h"
#include "tcl/fileCommands.h"
#include "tcl/propertyStore.h"

#include "model/modelGen.h"
#include "model/modelScript.h"
#include "runtime/treestore.h"
#include "patterns/catalogue/Catalogue.h"

#include <tk.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <string>

std::size_t dirPrefixLength(const std::string& path) {
  std::size_t i = path.find_last_of("/\\");
  return i == std::string::npos ? 0 : i + 1;
}

std::string cygwinToWindowsPath(const std::string& path) {
  static const std::string prefix = "/cygdrive/";
  // A path that ends right after the prefix names no drive: unchanged.
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return path;
  return path.substr(prefix.size(), 1) + ":" + path.substr(prefix.size() + 1);
}

std::string pathBesideExecutable(const std::string& path, const std::string& name) {
  return cygwinToWindowsPath(path.substr(0, dirPrefixLength(path)) + name);
}

// The running program's own path, its links resolved (/proc/self/exe),
// whatever argv[0] says; without /proc, the one Tcl found.
std::string realProgram() {
  std::string buf(256, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", &buf[0], buf.size());
    if (n < 0) break;
    if (static_cast<std::size_t>(n) < buf.size()) return buf.substr(0, static_cast<std::size_t>(n));
    buf.resize(buf.size() * 2);
  }
  const char* tclName = Tcl_GetNameOfExecutable();
  return tclName ? std::string(tclName) : std::string();
}

std::string mainScriptPath() {
  // Only the scripts beside the real program ever run: never those beside
  // a link to it, nor those of the working directory.
  std::string path = realProgram();
  if (dirPrefixLength(path) == 0) return std::string();
  return pathBesideExecutable(path, "main.tcl");
}

std::vector<std::string> startupArguments(int argc, char** argv, const std::string& mainScript) {
  std::vector<std::string> args;
  args.push_back(argc > 0 && argv[0] ? argv[0] : "");
  args.push_back(mainScript);
  args.push_back("--");
  for (int i = 1; i < argc; ++i) args.push_back(argv[i] ? argv[i] : "");
  return args;
}

void staticInit() {
  // Global state built before any interpreter exists. Each subsystem that
  // needs some adds its one call here (the diagram-symbol pattern objects,
  // the processors' hooks, the metamodel table). Calling an initialiser
  // from here also keeps its object file in the editor: the core is a
  // static library, and a unit that nothing calls would be left out
  // together with its global objects.

  // The diagram-symbol patterns are global objects of the catalogue, built
  // before main in catalogue order; asking for one keeps them in the editor.
  (void)visCatalogueEntry(0);

  // Every processor's hooks, before any start.
  installProcessorHooks();

  // The metamodel table: the type descriptors of the element types.
  initLanguageElementTypes();
}

int runInitSteps(Tcl_Interp* interp, const InitStep* steps, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (steps[i](interp) == TCL_ERROR) return TCL_ERROR;
  }
  return TCL_OK;
}

static int tclInitStep(Tcl_Interp* interp) { return Tcl_Init(interp); }
// Without a display Tk can't start, and the main script would then fail on
// its first Tk or object-system command with a message that says nothing
// of the cause: the editor says so in one line and ends with status 1.
static int tkInitStep(Tcl_Interp* interp) {
  if (Tk_Init(interp) == TCL_OK) return TCL_OK;
  std::string message = Tcl_GetStringResult(interp);
  if (message.find("display") != std::string::npos) {
    std::fputs("no display: set DISPLAY or run under xvfb-run\n", stderr);
  } else {
    std::fprintf(stderr, "cannot start Tk: %s\n", message.c_str());
  }
  Tcl_Exit(1);
  return TCL_ERROR;
}

// The user's arguments as the command line gave them, bytes.
static std::vector<std::string>* userArguments = nullptr;

// Names of files in any bytes (tcl/fileCommands.h): set once Tcl and Tk
// have read the locale, the user's arguments read again through it.
static int fileNamesStep(Tcl_Interp* interp) {
  useFileNamesOfAnyBytes();
  if (!userArguments || std::strcmp(Tcl_GetEncodingName(nullptr), "wm-utf-8") != 0) return TCL_OK;
  Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
  for (const std::string& a : *userArguments) {
    Tcl_DString text;
    Tcl_ExternalToUtfDString(nullptr, a.data(), static_cast<int>(a.size()), &text);
    Tcl_ListObjAppendElement(nullptr, list,
                             Tcl_NewStringObj(Tcl_DStringValue(&text), Tcl_DStringLength(&text)));
    Tcl_DStringFree(&text);
  }
  Tcl_SetVar2Ex(interp, "argv", nullptr, list, TCL_GLOBAL_ONLY);
  return TCL_OK;
}

int appInit(Tcl_Interp* interp) {
  static const InitStep steps[] = {
      tclInitStep,
      tkInitStep,
      fileNamesStep,
      initValueLayer,
      registerCommands,
      Classy_Init,
      registerCanvasItemCommands,
      canvasKeep::registerCommands,
      registerElementNameCommands,
      wm::registerModelScriptCommands,
      wm::registerModelReadCommands,
      wm::registerModelChildCommands,
      registerPropertyCommands,
      registerFileCommands,
      registerTreePathCommands,
      registerNameRefusalCommands,
      registerRunFileCommands,
      registerRunWatchCommands,
      registerWindowsGone,
      registerEndProcessCommand,
  };
  return runInitSteps(interp, steps, sizeof steps / sizeof steps[0]);
}

static void markProgramExitingAtExit() { markProgramExiting(); }
static void markProgramExitingInTcl(ClientData) { markProgramExiting(); }
static void releaseTreesInTcl(ClientData) { rt::TreeStore::releaseAll(); }

void registerExitFlag() {
  // Through atexit the flag is set before the destructors of the global
  // objects built so far; as a Tcl exit handler it is set when Tcl
  // finalises (Tcl_Exit, the end of Tk's main loop), before every static
  // destructor, so that values built later (function-local statics among
  // them) leave their objects alone too.
  std::atexit(markProgramExitingAtExit);
  Tcl_CreateExitHandler(markProgramExitingInTcl, nullptr);
  // Tcl runs its exit handlers newest first: before the flag is set, the
  // last run's tree of every processor gives its Tcl values back, which
  // would otherwise stay taken in Tcl's object blocks to the end.
  Tcl_CreateExitHandler(releaseTreesInTcl, nullptr);
}

int editorMain(int argc, char** argv) {
  // Tcl first learns where it runs: the system encoding and
  // [info nameofexecutable] come from here.
  // [info nameofexecutable] (the program the model-building process is
  // started as) is the real program, never a link someone may change.
  std::string program = realProgram();
  initTclLibrary(!program.empty() ? program.c_str() : argc > 0 ? argv[0] : nullptr);
  // A write past the system's limit of file size (ulimit -f) fails with
  // EFBIG, which a save reports as it reports a full disk, instead of
  // ending the editor with its edits.
  std::signal(SIGXFSZ, SIG_IGN);
  // (A write to a pipe whose reader ended, the model-building process's
  // input among them, fails with EPIPE, as Tcl has it too.)
  std::signal(SIGPIPE, SIG_IGN);
  registerExitFlag();
  staticInit();
  if (argc >= 3 && std::strcmp(argv[1], buildModelOption) == 0)
    return buildModelMain(argv[2], argc - 3, argv + 3);

  // The vector lives for the rest of the process.
  auto* args = new std::vector<std::string>(startupArguments(argc, argv, mainScriptPath()));
  userArguments = new std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto* cargv = new std::vector<char*>;
  for (std::string& a : *args) cargv->push_back(&a[0]);
  cargv->push_back(nullptr);

  Tk_MainEx(static_cast<int>(args->size()), cargv->data(), appInit, Tcl_CreateInterp());
  return 0;
}
