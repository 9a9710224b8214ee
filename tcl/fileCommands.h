// The scripts' way to the file system, their only one (the scripts' check,
// cmake/checkScriptFloors.tcl, holds them to it): the commands
// ::wm::file::* (read, write, stat, readInside, statInside, move, remove,
// privateFolder, makeFolder, removeFolder, names, writable, lock, unlock,
// stateFolder, configFolder, randomWord ...) over the file module
// (runtime/userFiles.h); tcl/fileCommands.cpp says each.
#ifndef WM_TCL_FILECOMMANDS_H
#define WM_TCL_FILECOMMANDS_H

#include <tcl.h>

// Registers the commands in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerFileCommands(Tcl_Interp* interp);

// Where the locale's encoding is UTF-8, makes the system's encoding one
// that gives back every name of a file as its bytes, a name in another
// encoding (Latin-1) too (tcl/fileNames.cpp). Called once Tcl knows the
// locale, before any name is read.
void useFileNamesOfAnyBytes();

#endif
