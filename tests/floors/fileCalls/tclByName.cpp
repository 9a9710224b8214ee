// Tcl's calls on a file by its name that are none of Tcl_FS*: a file
// asked of, stat'ed, run as a script, the working folder changed and a
// program started on a file (planted in the Tcl layer's library; declared
// by hand, as tcl.h would).
extern "C" {
int Tcl_Access(const char* path, int mode);
int Tcl_Stat(const char* path, void* buffer);
int Tcl_EvalFile(void* interp, const char* path);
int Tcl_Chdir(const char* path);
void* Tcl_OpenCommandChannel(void* interp, int argc, const char** argv, int flags);
}

namespace planted {
int plantedByName(void* interp, const char* path) {
  const char* argv[] = {"rm", path};
  return Tcl_Access(path, 0) + Tcl_Stat(path, nullptr) + Tcl_EvalFile(interp, path) +
         Tcl_Chdir(path) + (Tcl_OpenCommandChannel(interp, 2, argv, 0) != nullptr);
}
}  // namespace planted
