// wovOutFile.cpp -- a printed tree written as a file (wovOutFile.h).
#include "runtime/templates/wovOutFile.h"

#include <string>

#include "runtime/userFiles.h"

namespace {
// The fault of an output file, with the module's reason.
[[noreturn]] void outputFileFault(const char* path, const char* what,
                                  const userFiles::Outcome& why) {
  WovOutputFault("WovOutFile",
                 std::string("output file '") + path + "' " + what + ": " + why.message);
}
}  // namespace

// The text is made whole first, then written through the file module
// (a temporary file beside it, synced, renamed over the file): a run that
// fails midway leaves no part of a file. A link of the path is replaced,
// never followed; a folder of the name is refused by the module.
WovNode WovOutFile(const char* path, WovNode root) {
  const std::string text = wovText(root);
  // The folder first: one that is missing or is none fails before
  // anything is written; one that takes no file, unless the path is a
  // device (/dev/stdout, /dev/full), which is written to, never replaced.
  const userFiles::Outcome takes = userFiles::takesNewFiles(userFiles::folderOf(path));
  if (takes.fault == userFiles::Fault::missing || takes.fault == userFiles::Fault::notRegular)
    outputFileFault(path, "can't be opened", takes);
  if (userFiles::statOf(path, true).kind == userFiles::Kind::characterDevice) {
    bool opened = false;
    if (userFiles::Outcome wrote = userFiles::writeDevice(path, text, opened); !wrote)
      outputFileFault(path, opened ? "can't be written" : "can't be opened", wrote);
    return root;
  }
  if (!takes) outputFileFault(path, "can't be opened", takes);
  if (userFiles::Outcome wrote =
          userFiles::replaceFile(path, text, userFiles::Rights::kept, userFiles::Links::replace);
      !wrote)
    outputFileFault(path, "can't be written", wrote);
  return root;
}
