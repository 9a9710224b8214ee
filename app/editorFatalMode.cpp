// Compiled into every program that links the editor's core: there a fatal
// report fails the current command (rt::FatalError, which the command frame
// returns as the command's error result) instead of ending the process.
#include "runtime/err.h"

namespace {
struct EditorFatalMode {
  EditorFatalMode() { rt::setFatalMode(rt::FatalMode::Throw); }
} editorFatalMode;
}  // namespace
