// codegen/runFiles.h -- the files a generation's run copies beside the
// ones it generates (an image), written where the run writes its own.
#ifndef WM_CODEGEN_RUNFILES_H
#define WM_CODEGEN_RUNFILES_H

#include <string>
#include <string_view>

#include "runtime/userFiles.h"

namespace codeGen {

// Writes a file the run copies (an image) into the directory it was handed:
// into the run's staging folder through the folder the run holds open
// (siteRun::Staging::write, never by its path) when the directory is that
// folder, else by path as any file of the user's is replaced. The names
// are the system's bytes.
userFiles::Outcome writeRunFile(const std::string& directory, const std::string& name,
                                std::string_view bytes);

}  // namespace codeGen

#endif
