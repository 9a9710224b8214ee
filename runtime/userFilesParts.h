// userFilesParts.h -- what the file module's own files share (userFiles.cpp,
// folderEntries.cpp, insideFolder.cpp, saveInPlace.cpp): the access to a folder's descriptor,
// the faults made of the system's errors, the one rule of names, the read
// loop and the file of our own made beside a file. Not offered to any other
// folder: the rest of the editor goes through userFiles.h.
#ifndef WM_RUNTIME_USERFILESPARTS_H
#define WM_RUNTIME_USERFILESPARTS_H

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/userFiles.h"

namespace userFiles {

// The forms' access to a folder's descriptor (AT_FDCWD for the working
// folder), and the making of a folder of a descriptor opened.
struct FolderDescriptor {
  static int of(const Folder& folder) { return folder.here_ ? AT_FDCWD : folder.fd_; }
  static bool here(const Folder& folder) { return folder.here_; }
  static void adopt(Folder& folder, int fd) {
    folder.close();
    folder.fd_ = fd;
  }
};

namespace parts {

Outcome fail(Fault fault, std::string message);
// The fault of the system's error: missing for ENOENT and ENOTDIR.
Outcome failErrno(int error);
inline int fdOf(const Folder& folder) { return FolderDescriptor::of(folder); }

// The kind of a file that is not a regular one, for the message, and the
// refusal of one.
const char* kindOf(mode_t mode);
Outcome noRegularFile(mode_t mode);

// The one rule of the names the forms take: in a folder held open, one
// entry of it; from the working folder, any path.
Outcome nameIn(const Folder& in, const std::string& name);

// Closes a descriptor when it goes.
struct Descriptor {
  int fd;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

Stat statFrom(const struct stat& st);
Stat statIn(const Folder& in, const std::string& name, bool follow);

// Syncs the entries of the folder that holds the name (a rename in it).
void syncFolderOf(const Folder& in, const std::string& name);

// The path made absolute from the working folder.
std::string absolute(const std::string& path);

// Reads what is left of a descriptor into bytes (appended), within limit,
// up to upTo bytes; with text a first byte NUL is notText.
Outcome readRest(int fd, std::uint64_t limit, std::string& bytes, bool text = false,
                 std::uint64_t upTo = UINT64_MAX);

// The bytes as the whole content of the open file, synced.
bool overwrite(int fd, std::string_view bytes);

// A new file of our own, made exclusively (never through a link) and
// locked as long as it is open, named sideName(tail, "." + word + ending)
// in the folder (prefix: "" in a folder held open, the folder's path and a
// slash from the working folder); -1 with errno set when none could be
// made.
int ownFile(const Folder& in, const std::string& prefix, const std::string& tail,
            const std::string& ending, std::string& made);

// The rights a file written of the rights asked gets: for kept, the file's
// it replaces (its lstat, when it is a plain file) or a new file's.
mode_t modeOf(Rights rights, const struct stat* existing);

// The value as 16 hex digits, the highest first.
std::string hexWord(std::uint64_t value);

// The save in place of the file target (path as the save was given it; was
// its lstat; record the model's autosave to write first; saveInPlace.cpp).
Outcome writeInPlace(const std::string& path, const std::string& target, const struct stat& was,
                     std::string_view bytes, const std::string& record);

// Whether the descriptor is a file of the system's own file systems
// (/proc, /sys), which say they are regular but have no size of their own.
bool systemFile(int fd);

// Whether a link the walk met in the folder (its path; st the folder's,
// link the link's lstat) may be followed, under the rule of finalTarget.
Outcome followableIn(const std::string& folder, const struct stat& st, const struct stat& link);

// The parts of a path between its slashes, the last first (taken with
// back() and pop_back()); and the path of parts from the root.
void pushParts(const std::string& path, std::vector<std::string>& parts);
std::string pathOf(const std::vector<std::string>& parts);

}  // namespace parts
}  // namespace userFiles

#endif
