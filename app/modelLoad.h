// Loading a model file: the reader of the saved form (app/modelRead.cpp),
// which makes the model in the editor without running the file, and the
// model-building process (app/modelChild.cpp, app/modelBuilder.cpp), which
// runs any other model file apart from the editor under the system's
// limits. scripts/base/modelFile.tcl drives both.
#ifndef WM_APP_MODELLOAD_H
#define WM_APP_MODELLOAD_H

#include <tcl.h>

namespace wm {

// ::modelFile::native::read text file: the model of a text in the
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

// How the model-building process ends, as its exit status: the model
// written to its output, the file's error written to its error output,
// memory it could not have (an allocation refused under the limit of its
// address space), or Tcl's panic for another cause, its text written to
// its error output. The editor turns the status back into these words
// (::modelFile::native::wait), and a status of no other meaning or a
// signal into its own.
enum class BuildEnd : int { built = 0, failed = 1, memory = 3, panic = 4 };

}  // namespace wm

#endif
