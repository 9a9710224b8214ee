// wovOutFile.h -- the output engine's one road to the user's files: a
// printed tree written as a file through the file module (runtime/
// userFiles.h). It is of the file module's library (wm_files), which the
// editor links and pathc does not: pathc prints to standard output.
#ifndef WM_RUNTIME_TEMPLATES_WOVOUTFILE_H
#define WM_RUNTIME_TEMPLATES_WOVOUTFILE_H

#include "runtime/templates/wov.h"

// Into the file at the path, made anew through the file module
// (userFiles::replaceFile: written whole, synced, renamed over the file; a
// link of the path is replaced, never followed); a character device
// (/dev/stdout) is written to. A folder that takes no file, or a write
// that fails, is a fault naming the path (WovOutputFault: in the editor
// WovError "output file '<path>' can't be opened" / "... can't be written").
WovNode WovOutFile(const char* path, WovNode root);

#endif
