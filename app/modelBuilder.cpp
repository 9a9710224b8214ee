// The editor's model-building mode, "editor --build-model FILE ?ARG ...?":
// without a display and without Tk, it runs the model file's script, which
// the editor read and gives it on its standard input (the file is never
// read again here), in the safe interpreter of scripts/base/modelFile.tcl,
// its builder given the arguments, and writes the model it built, in
// the form the editor saves, to its standard output; an error goes to its
// standard error, and memory it could not have (the limit the editor set
// on its address space) ends it too, each with its status (wm::BuildEnd).
// The editor starts it for every model file that is not in the saved form
// (app/modelChild.cpp) and reads what it writes.
#include "app/Startup.h"

#include "app/commands.h"
#include "app/elementNames.h"
#include "app/modelLoad.h"
#include "app/treePaths.h"
#include "model/modelScript.h"
#include "tcl/BasicTypes.h"
#include "tcl/Classy.h"
#include "tcl/fileCommands.h"
#include "tcl/propertyStore.h"
#include "tcl/tclProc.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <unistd.h>

namespace {

[[noreturn]] void endAs(wm::BuildEnd end) { _exit(static_cast<int>(end)); }

// Whether all of the text was written (a write cut short by a signal is
// taken up again).
bool writeAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, text, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

// Tcl panics when an allocation fails: under the address-space limit that
// is memory it needed, which the allocator's ENOMEM tells. Any other panic
// ends the process as one, its text on the error output.
void panicked(const char* format, ...) {
  bool memory = errno == ENOMEM;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  writeAll(2, text, std::strlen(text));
  writeAll(2, "\n", 1);
  endAs(memory ? wm::BuildEnd::memory : wm::BuildEnd::panic);
}

void outOfMemory() { endAs(wm::BuildEnd::memory); }

int tclInit(Tcl_Interp* interp) { return Tcl_Init(interp); }

// The command list called at global level; its result or error is the
// interpreter's.
int call(Tcl_Interp* interp, const VLList& command) {
  return Tcl_EvalObjEx(interp, command.getTclObj(), TCL_EVAL_GLOBAL);
}

}  // namespace

const char* const buildModelOption = "--build-model";

int buildModelMain(const char* file, int argc, char** argv) {
  // A stack overflow (a script nested deep) ends the process by its signal,
  // as the editor reports it; no handler of a sanitizer turns it into
  // another end.
  std::signal(SIGSEGV, SIG_DFL);
  std::signal(SIGBUS, SIG_DFL);
  Tcl_SetPanicProc(panicked);
  std::set_new_handler(outOfMemory);
  Tcl_Interp* interp = Tcl_CreateInterp();
  static const InitStep steps[] = {
      tclInit,
      initValueLayer,
      registerCommands,
      Classy_Init,
      registerElementNameCommands,
      wm::registerModelScriptCommands,
      registerPropertyCommands,
      registerFileCommands,
      registerTreePathCommands,
  };
  // The scripts beside the real program, whatever name it was started by.
  std::string scripts = mainScriptPath();
  scripts.resize(dirPrefixLength(scripts));
  int code = runInitSteps(interp, steps, sizeof steps / sizeof steps[0]);
  for (const char* name : {"base/access.tcl", "base/modelFile.tcl"}) {
    if (code == TCL_OK)
      code = call(interp, tclProc::command::sourceScript((scripts + name).c_str()));
  }
  if (code == TCL_OK) {
    // The script's bytes, all of what the editor gave (it bounded them).
    std::string text;
    char buffer[65536];
    for (;;) {
      ssize_t n = read(0, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    VLList command = tclProc::command::buildModel(
        file, VLValue(Tcl_NewByteArrayObj(reinterpret_cast<const unsigned char*>(text.data()),
                                          static_cast<int>(text.size()))));
    for (int i = 0; i < argc; ++i) command.append(argv[i]);
    code = call(interp, command);
  }
  int length = 0;
  const char* result = Tcl_GetStringFromObj(Tcl_GetObjResult(interp), &length);
  // A model not written whole is a failure, never a model cut short.
  if (code == TCL_OK) {
    if (writeAll(1, result, static_cast<std::size_t>(length))) endAs(wm::BuildEnd::built);
    endAs(wm::BuildEnd::failed);
  }
  writeAll(2, result, static_cast<std::size_t>(length));
  endAs(wm::BuildEnd::failed);
}
