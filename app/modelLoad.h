// Loading a model file: the reader of the saved form (app/modelRead.cpp),
// which makes the model in the editor without running the file, and the
// model-building process (app/modelChild.cpp, app/modelBuilder.cpp), which
// runs any other model file apart from the editor under the system's
// limits. scripts/modelFile.tcl drives both.
#ifndef WM_APP_MODELLOAD_H
#define WM_APP_MODELLOAD_H

#include <tcl.h>

namespace wm {

// ::modelFile::native::read text file ?watch?: the model of a text in the
// form modelScript writes, read without running it; "" for a text in
// another form. ::modelFile::native::reader text file: the same read as a
// command of its own, stepped from the event loop a slice at a time.
// Returns TCL_OK.
int registerModelReadCommands(Tcl_Interp* interp);

// ::modelFile::native::start program arguments megabytes seconds,
// ::modelFile::native::wait token milliseconds and
// ::modelFile::native::stop token: a model file's script run in a process
// of its own under the system's limits; and ::modelFile::native::resident,
// the editor's resident size in bytes, by which a load's memory in the
// editor is measured. Returns TCL_OK.
int registerModelChildCommands(Tcl_Interp* interp);

}  // namespace wm

#endif
