// A file removed by Tcl's own file system, past the module (planted in the
// Tcl layer's library; declared by hand, as tcl.h would).
extern "C" int Tcl_FSDeleteFile(void* path);

namespace planted {
int plantedDelete(void* path) { return Tcl_FSDeleteFile(path); }
}  // namespace planted
