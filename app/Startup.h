// Program start-up and the Tk application initialisation of the editor.
#ifndef WM_APP_STARTUP_H
#define WM_APP_STARTUP_H

#include <tcl.h>

#include <cstddef>
#include <string>
#include <vector>

// Length of the directory part of a path, up to and including its last '/'
// or '\'; 0 when it has neither.
std::size_t dirPrefixLength(const std::string& path);

// "/cygdrive/d/rest" becomes "d:/rest" ("/cygdrive/d" becomes "d:"); any
// other path is returned unchanged.
std::string cygwinToWindowsPath(const std::string& path);

// The directory part of path followed by name, then cygwinToWindowsPath.
std::string pathBesideExecutable(const std::string& path, const std::string& name);

// The running program's path, its links resolved (/proc/self/exe), whatever
// argv[0] is; without /proc, the one Tcl found (after initTclLibrary).
std::string realProgram();

// The path of the main script beside the real program (realProgram): never
// one beside a link to it or in the working directory; empty when the
// program's folder cannot be found.
std::string mainScriptPath();

// The argument vector handed to Tk: argv[0], the main script, "--", then the
// user's arguments unchanged.
std::vector<std::string> startupArguments(int argc, char** argv, const std::string& mainScript);

// Registers markProgramExiting with the C library's atexit and as a Tcl exit
// handler; called once, early in main, after the global objects are built.
void registerExitFlag();

// Points every processor's P::modelHooks (model/modelGen.h) at its P::hooks,
// the one place that names every processor's library: the model links none
// of them and starts only the processors installed here (a start of one that
// is not fails with "Processor <P> is not installed"). Called by staticInit
// and by the test programs that run the processors.
void installProcessorHooks();

// Global state that must exist before the interpreter: every subsystem that
// needs such state adds one call here (see Startup.cpp).
void staticInit();

// One step of the application initialisation.
typedef int (*InitStep)(Tcl_Interp* interp);

// Runs the steps in order; the first that returns exactly TCL_ERROR stops the
// run with TCL_ERROR. Any other code counts as success.
int runInitSteps(Tcl_Interp* interp, const InitStep* steps, std::size_t count);

// The application initialisation that Tk's main entry calls: Tcl_Init,
// Tk_Init, initValueLayer, registerCommands, Classy_Init,
// registerCanvasItemCommands.
int appInit(Tcl_Interp* interp);

// The option of the model-building mode (app/modelBuilder.cpp):
// "editor --build-model FILE ?ARG ...?" writes the model the file's script
// (given on its standard input) builds, its builder given the arguments, in
// the saved form, to its standard output and ends; Tk is never started.
extern const char* const buildModelOption;
// Its scripts (base/access.tcl, base/modelFile.tcl) are those beside the
// real program (mainScriptPath).
int buildModelMain(const char* file, int argc, char** argv);

// The body of the editor's main: prepares the process and runs Tk's main
// entry with the main script. Returns 0 should Tk ever return.
int editorMain(int argc, char** argv);

#endif
