// wovOutFile.cpp -- a printed tree written as a file (wovOutFile.h).
#include "runtime/templates/wovOutFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/userFiles.h"

namespace {
// The fault of an output file, with the system's reason (errno's text).
[[noreturn]] void outputFileFault(const char* path, const char* what, int error) {
  std::string text = std::string("output file '") + path + "' " + what;
  if (error != 0) text += std::string(": ") + strerror(error);
  WovOutputFault("WovOutFile", text);
}
}  // namespace

// The text is made whole first, then written through the file module
// (a temporary file beside it, synced, renamed over the file): a run that
// fails midway leaves no part of a file. A link of the path is replaced,
// never followed; a folder of the name is refused by the module.
WovNode WovOutFile(const char* path, WovNode root) {
  const std::string text = wovText(root);
  const std::string folder = userFiles::folderOf(path);
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) outputFileFault(path, "can't be opened", errno);
  if (!S_ISDIR(st.st_mode)) outputFileFault(path, "can't be opened", ENOTDIR);
  // A device (/dev/stdout, /dev/full) is written to, never replaced.
  if (::stat(path, &st) == 0 && S_ISCHR(st.st_mode)) {
    errno = 0;
    FILE* fp = fopen(path, "w");
    if (!fp) outputFileFault(path, "can't be opened", errno);
    const bool wrote = fwrite(text.data(), 1, text.size(), fp) == text.size();
    int error = wrote ? 0 : errno;
    if (fclose(fp) != 0 && error == 0) error = errno;
    if (!wrote || error != 0) outputFileFault(path, "can't be written", error);
    return root;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) outputFileFault(path, "can't be opened", errno);
  userFiles::Outcome wrote =
      userFiles::replaceFile(path, text, userFiles::Rights::kept, userFiles::Links::replace);
  if (!wrote) {
    WovOutputFault("WovOutFile",
                   std::string("output file '") + path + "' can't be written: " + wrote.message);
  }
  return root;
}
