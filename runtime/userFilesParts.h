// userFilesParts.h -- what the file module's own files share (userFiles.cpp,
// folderEntries.cpp, insideFolder.cpp, saveInPlace.cpp, pathWay.cpp): the
// access to a folder's descriptor, the faults made of the system's errors,
// the one rule of names and of a path's way, the read loop and the file of
// our own made beside a file. Not offered to any other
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

// The module's own forms, which no caller outside it uses (userFiles.h says
// the forms offered).

// Whether a plain file may take the place of what the name holds: of
// nothing, of a plain file or of a link (the link itself, never what it
// names); anything else (a folder, a device ...) is notRegular and stays.
Outcome takesFileAt(const Folder& in, const std::string& name);

// The file a path names at the end of its links (the path itself when it
// is no link; a dangling link's target; links are followed up to 40 deep,
// relative targets from the link's folder). A link is followed only where
// the kernel's guard of shared folders (fs.protected_symlinks) would follow
// it: not in a folder everyone may write (sticky or not) when its owner is
// neither the folder's nor the user (foreign).
Outcome finalTarget(const std::string& path, std::string& target);

// ---- The walk inside a folder held open (insideFolder.cpp) ----------------

// Opens the file the path names inside the folder held open (folder, its
// descriptor; folderPath its path, for messages), a part at a time, each
// part opened relative to the last without following a link: a link is
// read and its target walked the same way (a relative one from the link's
// folder, an absolute one from the root), and followed only where
// finalTarget would follow one (foreign else); ".." goes back the way the
// walk came (above the folder, to its parent). A relative path counts from
// the folder, an absolute one from the root. The file must be a regular
// file (notRegular else, never opened: no FIFO or device is touched) whose
// folder is the held folder or one below it, as the walk found them by
// what they are (device and inode): a walk may pass outside and come back
// (an absolute path of the folder, "../folder/x"), but a file outside is
// outside and never opened. A name changed between its look and its open
// is looked at again. opened is the file's descriptor (read-only,
// close-on-exec, the caller's to close): whatever is renamed afterwards,
// what is read from it is the file checked.
Outcome openInside(const Folder& in, const std::string& folderPath, const std::string& path,
                   int& opened);

// Reads the whole of an open file from its start, within limit bytes
// counted while reading: only a regular file, not one of the system's
// (/proc, /sys), refused by its size before a byte is read when it says
// more than limit. stat (when given) is what the system says of it.
Outcome readOpen(int fd, std::uint64_t limit, std::string& bytes, Stat* stat = nullptr);

// What the system says of an open file (exists false when it can't say).
Stat statOfOpen(int fd);

namespace parts {

Outcome fail(Fault fault, std::string message);
// The fault of the system's error: missing for ENOENT and ENOTDIR.
Outcome failErrno(int error);
inline int fdOf(const Folder& folder) { return FolderDescriptor::of(folder); }

// The kind of a file of the mode; its words, for the message; and the
// refusal of a file that is not a regular one.
Kind kindFrom(mode_t mode);
const char* kindOf(mode_t mode);
Outcome noRegularFile(mode_t mode);

// The one rule of the names the forms take, without the way of a path:
// in a folder held open, one entry of it; from the working folder, any
// path (placeOf walks its way; statIn asks by it only what it holds).
Outcome entryRule(const Folder& in, const std::string& name);

// The refusal of a path from the working folder whose way, walked from the
// root a part at a time, meets a link that the guard of shared folders
// would not follow at a path's end (followableIn: foreign, in its words),
// in its folders or in the targets of the links they hold, and with last
// set in the link of its last part too (pathWay.cpp); none for any other
// path, whatever else the system would say of it (the form that uses it
// says that, by the path: a device's, whose links the system's own files
// may name).
Outcome wayRefusal(const std::string& path, bool last);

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

// Where a form acts on the name it was given (placeOf): the folder, by a
// descriptor (at), and the entry's name in it. In a folder held open that
// folder and the name; from the working folder the folder that the walk
// of the path's way reached under the guard's rule (wayRefusal), held
// open here by the walk itself, and the path's last part there ("." for a
// path that ends in a folder). What the walk checked is what the form
// uses: a name on the way swapped for a link afterwards, by an account
// that may write its folder, leads the form nowhere else. With follow, a
// link of the last part is followed too, under the same rule, and the
// place is the entry at the end of its links. A way the system can't go
// through fails with the system's error, as a use by the path would.
struct Place {
  Descriptor held{-1};
  int at = -1;
  std::string name;
  int error = 0;  // the system's error where the way stopped
  const char* entry() const { return name.c_str(); }
};
Outcome placeOf(const Folder& in, const std::string& name, Place& place, bool follow = false);

// Syncs the entries of the folder of the place (a rename in it).
void syncFolderOf(const Place& place);

Stat statFrom(const struct stat& st);
Stat statIn(const Folder& in, const std::string& name, bool follow);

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
// in the folder of the descriptor at (made, its name there); -1 with errno
// set when none could be made.
int ownFile(int at, const std::string& tail, const std::string& ending, std::string& made);

// The rights a file written of the rights asked gets: for kept, the file's
// it replaces (its lstat, when it is a plain file) or a new file's.
mode_t modeOf(Rights rights, const struct stat* existing);

// The value as 16 hex digits, the highest first.
std::string hexWord(std::uint64_t value);

// The save in place of the file target (path as the save was given it;
// place where the walk of its way found it, was what the place held;
// record the model's autosave to write first; saveInPlace.cpp).
Outcome writeInPlace(const std::string& path, const std::string& target, const Place& place,
                     const struct stat& was, std::string_view bytes, const std::string& record);

// The record of a save of the path (the model's autosave, record) holding
// the new bytes after the mark of the save, began the file as the save
// found it, synced; its folder made for the first, never another
// account's. The reason, without the path saved, where it can't be.
Outcome writeRecord(const std::string& path, const std::string& record, std::string_view bytes,
                    std::uint64_t beganSize, const std::string& beganDigest, bool mounted);

// The test point of saves (stopSavesAt) passed at the step: the process
// ended or stopped there as it was told; true where the save is to be
// abandoned as it stands (abandonedSave then its failure).
bool stoppedAt(SaveStep step);
Outcome abandonedSave();

// Whether the descriptor is a file of the system's own file systems
// (/proc, /sys), which say they are regular but have no size of their own.
bool systemFile(int fd);

// Whether a link the walk met in the folder (its path; st the folder's,
// link the link's lstat) may be followed, under the rule of finalTarget.
Outcome followableIn(const std::string& folder, const struct stat& st, const struct stat& link);

// The text of the link name of the folder at (folder its path, st its
// stat), read from the link held open once the guard of followableIn has
// judged that very link; error set where it can't be read (EAGAIN: it is
// no link any more).
Outcome guardedLink(int at, const std::string& name, const std::string& folder,
                    const struct stat& st, std::string& text, int& error);

// A walk's step through the link name of the folder at (folder its path,
// st its stat), judged as guardedLink judges it: the link's text goes onto
// parts (rooted: it starts at the root, from which the walk goes on), or
// the name again where it is no link any more; fails where the guard
// refuses the link or it can't be read, or leads nowhere.
Outcome stepThroughLink(int at, const std::string& name, const std::string& folder,
                        const struct stat& st, std::vector<std::string>& parts, bool& rooted);

// The parts of a path between its slashes, the last first (taken with
// back() and pop_back()); and the path of parts from the root.
void pushParts(const std::string& path, std::vector<std::string>& parts);
std::string pathOf(const std::vector<std::string>& parts);

}  // namespace parts
}  // namespace userFiles

#endif
