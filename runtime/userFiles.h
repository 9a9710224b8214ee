// userFiles.h -- the one way to the file system for the files the editor
// reads and writes for its user (model files, autosaves, images, generated
// sites): each rule said once. A read takes only a regular file, checked on
// the opened descriptor, within a byte bound counted while it reads; a write
// goes to a temporary file made exclusively beside the file, synced, and
// renamed over it; a file that must lie in a folder is found by a walk from
// the folder held open and used through its descriptor alone; a lock is one
// the system drops when its holder ends. No Tcl here, as in all of the runtime library. The code
// generator calls it for the site's files (codegen/application.cpp, the
// output templates' engine runtime/templates/wovEngine.cpp, and the site
// folder's staging and records, runtime/siteRun.cpp), and
// tcl/fileCommands.h gives it to the scripts.
#ifndef WM_RUNTIME_USERFILES_H
#define WM_RUNTIME_USERFILES_H

#include <cstdint>
#include <string>
#include <string_view>

namespace userFiles {

// Why an operation failed, for a caller that tells them apart (the scripts
// get it as their error code's last word).
enum class Fault {
  none,
  missing,     // no such file (or folder)
  notRegular,  // a device, FIFO, socket, folder, or a file of the system (/proc, /sys)
  tooLarge,    // more bytes than the bound
  notText,     // a NUL byte where text begins
  outside,     // a path that leaves its folder
  locked,      // a lock another holder has
  system,      // any other error of the system (its text is in the message)
  foreign,     // a file of another owner, or a link another user planted
};

// The word of a fault: "missing", "notRegular", ...
const char* faultWord(Fault fault);

// What an operation answers: its fault (none when it worked) and a message
// that says why in words ("it is no regular file (a character device)"),
// without the path, which the caller names as it sees fit.
struct Outcome {
  Fault fault = Fault::none;
  std::string message;
  explicit operator bool() const { return fault == Fault::none; }
};

// Reads the file whole into bytes: only a regular file (a link to one is
// fine), opened without blocking (a FIFO is refused, never waited on),
// within limit bytes counted while reading. With text set, a file that
// begins with a NUL byte is refused at once (no text does: a file of NUL
// bytes is one a crash or a hostile sender left). On a fault bytes is empty.
Outcome readRegular(const std::string& path, std::uint64_t limit, std::string& bytes,
                    bool text = false);

// How a replaced file's rights are set: as the file had them (a new file
// as the process's umask makes one), or readable by the user alone (0600).
enum class Rights { kept, privateToUser };
// Whether a path that is a link is followed to the file it names (a model
// file: the named file gets the change) or replaced itself.
enum class Links { follow, replace };

// Writes bytes as the whole new content of the file: into a temporary file
// made exclusively (never through a link) in the folder of the file
// written, locked while it is written (sideName: "." + name + "." + word +
// ".tmp"), synced, renamed over the file, and the folder synced. A failure
// leaves the file as it was and no temporary file behind; a write past the
// system's limit of file size (ulimit -f: the editor ignores SIGXFSZ) fails
// as a full disk does. written is the path changed (the file a link names
// when links are followed). A file with rights kept that a new file could
// not stand in for (its folder is not the user's to write, it has another
// owner the user can't give a file, or more than one name) is written in
// place instead: a copy of the old made first (".old", beside it, else in
// the system's temporary folder), the new bytes written and synced, then
// the copy removed; a write that fails puts the old bytes back. The copy
// begins with a record of the file it belongs to (path, as given) and of
// the size and digest of the new bytes (readKeptCopy reads it); with
// copies given (a folder and the start of a name: the autosave's place of
// the file) it is copies + "." + word + ".old" (where that folder takes no
// file, the place above). Two saves in place of one file never write at
// once: the second is locked.
Outcome replaceFile(const std::string& path, std::string_view bytes, Rights rights, Links links,
                    std::string* written = nullptr, const std::string& copies = std::string());

// What a copy of the old bytes a save in place kept tells of its file:
// the save ended (the file holds exactly the new bytes it wrote), it was
// cut short (old: the bytes before it), or the copy is another file's (a
// copy made through another name of the very file is the file's); a
// file that holds exactly the old bytes was never touched (unchanged), nor
// was one whose copy was cut short while it was written (unfinished: its
// head whole, its old bytes fewer than it says).
enum class CopyState { ended, cut, otherFile, unchanged, unfinished };
struct KeptCopy {
  CopyState state = CopyState::otherFile;
  std::string file;  // the file it belongs to, as its save was given it
  std::string old;   // when cut: the file's bytes before that save
};
// Reads the copy (a regular file, its old bytes within limit) and the file
// (within the new bytes' size) and tells. A copy without a whole record
// (not a copy a save made, or one changed since) is a system fault; one
// whose save still runs is locked.
Outcome readKeptCopy(const std::string& copy, const std::string& file, std::uint64_t limit,
                     KeptCopy& kept);

// The test point of saves in place: from now on, a save in place ends the
// process at once (SIGKILL, as a kill -9 would) at the step: its copy of
// the old bytes written (copied), bytes of the new written (writing, after
// that many), all of them written but the file not yet cut to them
// (written), the file cut and synced but the copy not yet removed
// (truncated); none stops nothing. For tests only (::wm::file::stopSaveAt).
enum class SaveStep { none, copied, writing, written, truncated };
void stopSavesInPlaceAt(SaveStep step, std::uint64_t bytes = 0);

// The file a path names at the end of its links (the path itself when it
// is no link; a dangling link's target; links are followed up to 40 deep,
// relative targets from the link's folder). A link is followed only where
// the kernel's guard of shared folders (fs.protected_symlinks) would follow
// it: not in a sticky folder others may write when its owner is neither the
// folder's nor the user (foreign).
Outcome finalTarget(const std::string& path, std::string& target);

// Opens the folder the path names (a relative one from the working folder;
// "~" is a name like any other), a part at a time from the root, never
// following a name twice: each link on the way is read and followed only
// where finalTarget follows one (foreign else), so that every later use of
// the folder through opened is of the folder found now, whatever is renamed
// meanwhile. With make set, the missing folders are made (as makeFolder
// makes them). opened is the folder's descriptor (close-on-exec, the
// caller's to close), resolved its path with every link resolved.
Outcome openFolder(const std::string& path, bool make, int& opened, std::string& resolved);

// The folder part of a path ("." for a bare name, "/" for one in the root)
// and its last part.
std::string folderOf(const std::string& path);
std::string tailOf(const std::string& path);

// The name of a file beside a file named tail (its last part): "." + tail +
// suffix, within the system's 255 bytes of a name. A tail too long for it
// is cut at a character and ends in "~" and 16 hex digits of its whole
// bytes, so that two names cut alike still differ.
std::string sideName(const std::string& tail, const std::string& suffix);

// What the system says of a path, its links not followed (with follow set,
// of the file at the end of them).
struct Stat {
  bool exists = false;
  std::string type;   // file, link, directory, other
  bool own = false;   // its owner is the process's user
  unsigned mode = 0;  // its rights (07777)
  unsigned long long device = 0, inode = 0, links = 0, size = 0;
  long long mtimeNs = 0;  // its modification time, nanoseconds since 1970
};
Stat statOf(const std::string& path, bool follow = false);

// Removes a file an editor that ended left (a temporary file of a save, a
// lock): only a regular file of the user's own (foreign else), never a link
// (notRegular), and only when no process holds a lock on it (locked: its
// writer still runs).
Outcome removeLeftover(const std::string& path);

// Whether a plain file may take the place of what the path names: of
// nothing, of a plain file or of a link (the link itself, never what it
// names); anything else (a folder, a device ...) is notRegular and stays.
Outcome takesFile(const std::string& path);

// Moves a plain file (never a link or anything else) to another name in
// its file system, where takesFile allows it. The folder is not synced: a
// move is no save.
Outcome moveFile(const std::string& from, const std::string& to);

// Removes a plain file, or a link itself (never what it names); a folder or
// anything else is notRegular and stays, a name that holds nothing missing.
Outcome removeFile(const std::string& path);

// Makes the folder (and the ones above it that are missing); the last one
// is made, or set, readable by the user alone (0700).
Outcome makePrivateFolder(const std::string& path);

// Makes the folder and the ones above it that are missing (as the
// process's umask makes a folder); a folder already there, or a link to
// one, is fine; anything else of that name is notRegular.
Outcome makeFolder(const std::string& path);

// Whether the folder takes a new file of the name, asked as a write of
// that file would be (a link of that name is never followed: the folder's
// rights are asked then), and leaving the folder as it was. The message is
// the system's reason.
Outcome takesNewFile(const std::string& folder, const std::string& name);

// Makes a new folder of the name, readable by the user alone (0700),
// failing when anything holds the name already.
Outcome makeNewPrivateFolder(const std::string& path);

// Removes a run's own folder of plain files (a staging folder): only a
// folder (never a link to one) of the process's user, its plain files and
// links removed (never what a link names), then the folder; one that holds
// a folder (or anything else) stays whole and is notRegular.
Outcome removeRunFolder(const std::string& path);

// Makes a new file of the bytes in a folder of the run's own (a staging
// folder): created exclusively, never through a link (an entry of that
// name fails it), rights as the process's umask makes them; not synced
// here: syncFolderFiles syncs the folder's files at once.
Outcome writeNewFile(const std::string& path, std::string_view bytes);

// Syncs every file of the folder, and the folder, to the disk (one sync of
// the file system that holds it where the system has one).
Outcome syncFolderFiles(const std::string& folder);

// Syncs a folder's entries (the names moved into it) to the disk.
Outcome syncFolderEntries(const std::string& folder);

// The editor's state folder: wm-editor under $XDG_STATE_HOME (an absolute
// path), else under ~/.local/state; "" when neither is known.
std::string stateFolder();

// A lock on a file held as long as the object lives (or until release):
// an advisory lock on a descriptor kept open, which the system drops when
// the process ends however it ends, so no process id is ever compared.
class HeldLock {
 public:
  HeldLock() = default;
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  HeldLock(HeldLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  HeldLock& operator=(HeldLock&& other) noexcept;
  ~HeldLock() { release(); }
  // Takes the lock on the file (made 0600 when missing, never through a
  // link) without waiting: locked when another process (or another holder
  // in this one) has it.
  Outcome take(const std::string& path);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A word of 16 hex digits from the system's random source, for names that
// must differ between processes (an editor's autosaves) where a process id
// may come again.
std::string randomWord();

// Writes all the bytes to the descriptor, again after an interruption;
// false (errno set) when a write fails.
bool writeAll(int fd, std::string_view bytes);

// ---- A file inside a folder held open (the model's images) ----------------
// A name of a folder others may write (a received model's image folder) is
// used once: the file is found and opened by a walk from the folder's
// descriptor, and every later use is of that descriptor.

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
Outcome openInside(int folder, const std::string& folderPath, const std::string& path, int& opened);

// Reads the whole of an open file from its start, within limit bytes
// counted while reading: only a regular file, not one of the system's
// (/proc, /sys), refused by its size before a byte is read when it says
// more than limit. stat (when given) is what the system says of it.
Outcome readOpen(int fd, std::uint64_t limit, std::string& bytes, Stat* stat = nullptr);

// What the system says of an open file (exists false when it can't say).
Stat statOfOpen(int fd);

// The file the path names inside the folder (a path, opened as openFolder
// opens it, nothing made), opened by openInside: read whole as readOpen
// reads, or only looked at (stat), through its one descriptor.
Outcome readInside(const std::string& folder, const std::string& path, std::uint64_t limit,
                   std::string& bytes, Stat& stat);
Outcome statInside(const std::string& folder, const std::string& path, Stat& stat);

// The test point of openInside: when set, called with "checked" once the
// file's last part is found a regular file inside the folder, before it is
// opened, and with "opened" once it is open, before it is read. For tests
// only (::wm::file::insidePoint).
extern void (*insidePoint)(const char* step);

}  // namespace userFiles

#endif
