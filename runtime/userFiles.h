// userFiles.h -- the one way to the file system for the files the editor
// reads and writes for its user (model files, autosaves, images, generated
// sites, the editor's state folder): each rule said once. A read takes only
// a regular file, checked on the opened descriptor, within a byte bound; a
// write goes to a temporary file made exclusively beside the file, synced,
// and renamed over it; a file that must lie in a folder is found by a walk
// from the folder held open and used through its descriptor alone; a lock
// is one the system drops when its holder ends. Each operation is a form relative to a folder held
// open (a Folder: openFolder's, found once a part at a time under the rule for links in shared
// folders), where a name is one entry of that folder and a link of that name is never followed; the
// forms by path are those forms from the working folder (Folder::here()). No Tcl here. Every
// file of the editor reaches the user's files through it alone (the build checks it:
// cmake/checkFileCalls.cmake): the site run (runtime/siteRun.h) and the output engine's file
// (WovOutFile, runtime/templates/wovOutFile.h), which are of its library, wm_files (the editor
// links it, pathc does not), and the scripts through the commands of tcl/fileCommands.h (of
// wm_tcl, the floor above); what only the module's own files call is userFilesParts.h's.
// Written in five files: userFiles.cpp
// (reads, replaces, walks of folders), folderEntries.cpp (a folder's entries
// read and changed, locks), insideFolder.cpp (a file found inside a folder held
// open), saveInPlace.cpp (the record of a save: the mark of an
// autosave; the save in place and the mark it cuts into the file's head)
// and pathWay.cpp (the way of a path walked under the rule of links).
#ifndef WM_RUNTIME_USERFILES_H
#define WM_RUNTIME_USERFILES_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// What a file is, and its words for a message ("a file", "a link", "a
// folder", "a FIFO", "a character device" ...; "nothing" for none).
enum class Kind { none, file, link, folder, fifo, characterDevice, blockDevice, socket, other };
const char* kindWord(Kind kind);

// What the system says of a file.
struct Stat {
  bool exists = false;
  std::string type;  // file, link, directory, other
  Kind kind = Kind::none;
  bool own = false;   // its owner is the process's user
  unsigned mode = 0;  // its rights (07777)
  unsigned long long device = 0, inode = 0, links = 0, size = 0;
  bool accessList = false;  // an open folder's: an access list gives more rights than its mode
  long long mtimeNs = 0;    // its modification time, nanoseconds since 1970
};

// How a written file's rights are set: as the file of the name had them (a
// new file as the process's umask makes one), readable by the user alone
// (0600), or readable by all and written by the user alone (0644: a file a
// web server serves).
enum class Rights { kept, privateToUser, readableByAll };
// Whether a path that is a link is followed to the file it names (a model
// file: the named file gets the change) or replaced itself.
enum class Links { follow, replace };

// A folder held open: what openFolder and the forms that open a folder
// give, closed when it goes (or on close). The forms take a name in it:
// one entry of the folder (no "/", neither "." nor ".."; else outside),
// and a link of that name is never followed: a read refuses it
// (notRegular), a replace, a move or a removal takes the link itself. The
// working folder, Folder::here(), takes a path instead, resolved as the
// system resolves any path but a part at a time under the rule of links in
// shared folders, and the form then acts in the folder that walk reached,
// held open by it (a name on the way swapped afterwards leads it nowhere
// else); a read there follows a link of the last part too (a model opened
// through a link on the desk): the forms by path further down are the
// forms on it.
class Folder {
 public:
  Folder() = default;
  static Folder here();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  Folder(Folder&& other) noexcept;
  Folder& operator=(Folder&& other) noexcept;
  ~Folder() { close(); }
  // Whether it stands for a folder (one held open, or the working folder).
  bool isOpen() const { return fd_ >= 0 || here_; }
  void close();

 private:
  friend struct FolderDescriptor;  // the forms' access to the descriptor
  int fd_ = -1;
  bool here_ = false;
};

// Opens the folder the path names (a relative one from the working folder;
// "~" is a name like any other), a part at a time from the root, never
// following a name twice: each link on the way is read and followed only
// where the kernel's guard of shared folders (fs.protected_symlinks) would
// follow it: not in a folder everyone may write (sticky or not) when its
// owner is neither the folder's nor the user (foreign else), so that every later use of
// the folder through opened is of the folder found now, whatever is renamed
// meanwhile. With make set, the missing folders are made (as the process's
// umask makes a folder). opened is the folder (close-on-exec), resolved its
// path with every link resolved. With Folders::own, a folder on the way is
// taken under the rule of links too: one in a sticky folder others may write
// whose owner is neither that folder's nor the user is foreign, refused
// before anything is made below it (a folder others made first in /tmp is
// no folder of the user's). made, when given, gets each folder it made, in
// the order made.
enum class Folders { any, own };
// A folder openFolder made: its name in the folder that held it then, and
// the folder itself, held open.
struct MadeFolder {
  std::string name;
  Folder folder;
};
Outcome openFolder(const std::string& path, bool make, Folder& opened, std::string& resolved,
                   Folders folders = Folders::any, std::vector<MadeFolder>* made = nullptr);

// --- The forms relative to a folder held open ------------------------------

// What the system says of the name in the folder (of a link itself), and
// of the open folder itself.
Stat statAt(const Folder& in, const std::string& name);
Stat statOf(const Folder& folder);

// The names the folder holds (not "." and ".."), in the system's order.
Outcome namesIn(const Folder& folder, std::vector<std::string>& names);

// Whether the name ends as the names of the files the editor makes beside a
// model file and in its state folder end: a word of 16 hex digits after a
// "." or a "-", then ".autosave" (an autosave, a record of a save; a new
// model's untitled-WORD.tcl.autosave), the same with ".lock" (its lock),
// ".tmp" (a save's or an autosave's temporary file) or ".old" (a copy an
// earlier form of the save kept).
bool ownName(std::string_view name);

// The names of the folder that ownName takes, in the system's order: the
// folder read once, entry by entry, and nothing kept of a name it drops,
// so that its cost is the folder's entries and the names are the few the
// editor looks for. Of the entries of other accounts under such names
// (which the editor only names, never reads, offers or removes) the first
// foreignOwnNames are kept, so that names another account plants in a
// folder it may write cost their reading alone. watch, when set, is called
// every 4,096 entries read, and about every tenth of a second of a slower
// reading; false from it ends the listing (a fault, system).
constexpr std::size_t foreignOwnNames = 64;
Outcome ownNamesIn(const Folder& folder, std::vector<std::string>& names,
                   const std::function<bool()>& watch = nullptr);

// The folders listed so far (namesIn, ownNamesIn) and the entries they
// held, for the growth tests' counts.
struct Listings {
  std::uint64_t folders = 0, entries = 0;
};
Listings listingsSoFar();

// Reads the regular file of the name whole into bytes: only a regular file
// (what else the name holds, a device or a FIFO included, is refused before
// it is opened, and again on the descriptor opened, never waited on),
// within limit bytes: a larger size on the descriptor is refused before a
// byte is read, and the bound is counted again while reading. With text
// set, a file that begins with a NUL byte is refused at once (no text does:
// a file of NUL bytes is one a crash or a hostile sender left). read, when
// given, gets what the descriptor says of the file. On a fault bytes is
// empty.
Outcome readAt(const Folder& in, const std::string& name, std::uint64_t limit, std::string& bytes,
               bool text = false, Stat* read = nullptr);

// The size and SHA-256 digest of the regular file of the name, opened as
// readAt opens it: a size on the descriptor past limit is refused before a
// byte is read, and the file is digested a block at a time, never held
// whole (the bound counted again as the blocks come).
Outcome digestAt(const Folder& in, const std::string& name, std::uint64_t limit,
                 std::uint64_t& size, std::string& digest);

// Copies the regular file of the name (opened as readAt opens it, within
// limit) a block at a time into a new file of the path (created
// exclusively, never through a link, readable by the user alone), synced.
// A failure leaves no file of the path.
Outcome copyOutAt(const Folder& in, const std::string& name, std::uint64_t limit,
                  const std::string& to);

// Writes bytes as the whole new content of the name: into a temporary file
// made exclusively (never through a link) in the folder, locked while it is
// written (sideName: "." + name + "." + word + ".tmp"), synced, renamed over
// the name (a link of the name is replaced), and the folder synced. A
// failure leaves the file as it was and no temporary file behind; a write
// past the system's limit of file size (ulimit -f: the editor ignores
// SIGXFSZ) fails as a full disk does.
Outcome replaceAt(const Folder& in, const std::string& name, std::string_view bytes, Rights rights);

// Makes a new file of the bytes: created exclusively, never through a link
// (anything of that name fails it), with the rights asked as the process's
// umask lets them; not synced here: syncFiles syncs a folder's files at
// once. A failure leaves no file of the name.
Outcome writeNewAt(const Folder& in, const std::string& name, std::string_view bytes,
                   Rights rights);

// Moves the plain file of the name (never a link or anything else) to the
// new name in the other folder, of the same file system, in the place of
// nothing, of a plain file or of a link (the link itself, never what it
// names); anything else (a folder, a device ...) is notRegular and stays.
// The folders are not synced (syncEntries).
Outcome renameAt(const Folder& from, const std::string& name, const Folder& to,
                 const std::string& newName);

// Removes the plain file of the name, or the link itself (never what it
// names); a folder or anything else is notRegular and stays, a name that
// holds nothing missing.
Outcome removeAt(const Folder& in, const std::string& name);

// Makes a link of the name with the target's text, in the place of what a
// move may take the place of; and reads the text of the link of the name.
Outcome makeLinkAt(const Folder& in, const std::string& name, const std::string& target);
Outcome readLinkAt(const Folder& in, const std::string& name, std::string& target);

// Makes a new folder of the name, readable by the user alone (0700), failing
// when anything holds the name already; made is the folder made, opened
// without following a link and checked to be the user's.
Outcome makeFolderAt(const Folder& in, const std::string& name, Folder& made);
// Opens the folder of the name (notRegular when the name holds no folder,
// a link included); and the folder that holds an open folder (its "..").
Outcome openFolderAt(const Folder& in, const std::string& name, Folder& opened);
Outcome openParent(const Folder& folder, Folder& parent);
// Removes the empty folder of the name while it is the folder held open
// (by device and inode) and the user's own: a folder another program put
// in its place stays, and so does another account's (foreign).
Outcome removeFolderAt(const Folder& in, const std::string& name, const Folder& folder);

// Whether the folder takes new files, asked as a write of a file in it
// would be (its rights); the message is the system's reason.
Outcome takesNewFiles(const Folder& folder);

// Syncs every file of the folder, and the folder, to the disk (one sync of
// the file system that holds it where the system has one); and the folder's
// entries alone (the names moved in or removed).
Outcome syncFiles(const Folder& folder);
Outcome syncEntries(const Folder& folder);

// --- The forms by path (the forms above, from the working folder) ----------

// Reads the file whole into bytes, as readAt reads (a link to a regular
// file is fine).
Outcome readRegular(const std::string& path, std::uint64_t limit, std::string& bytes,
                    bool text = false);

// Writes bytes as the whole new content of the file, as replaceAt writes,
// in the folder of the file written. written is the path changed (the file
// a link names when links are followed). A save of a model file (rights
// kept, links followed) with record given, the path of the model's
// autosave (autosavePlace's folder), first writes that record: the new
// bytes after a mark of the save (markText: the path saved through, the
// size and digest of the new bytes and of the file as the save found it,
// when it began, whether the file is mounted onto its path), readable by
// the user alone and synced; it goes once the file holds the new bytes.
// Where the record can't be written an ordinary save goes on without it.
// The save's temporary file stays locked until it is renamed over the
// file. A file with rights kept that a new file could not stand in for
// (its folder is not the user's to write, it has another owner the user
// can't give a file, it has more than one name, or it is mounted onto its
// path, where a rename over it is refused) is written in place instead
// (saveInPlace.cpp), and there the record is a must: where none can be
// written (none named, its folder can't take it, it is another account's,
// or its folder's path does not fit in the cut mark and it is not the
// state folder's "elsewhere") the save is refused with the reason, nothing
// written. In place, after the record, the cut mark (cutMarkText) is
// written over the file's first cutMarkSize bytes, one write, synced; then
// the new bytes from there on, the file's length set to the larger of the
// new size and the mark's, synced; then the new bytes' head in place of
// the mark (a file shorter than the mark is cut to its size first),
// synced; then the record goes. A cut between any two of those calls
// leaves the old file whole, the new file whole, or a file that begins
// with the mark. A write that fails puts the old bytes back and keeps the
// record. No copy of the old bytes is made. Two saves in place of one file
// never write at once: the second is locked.
Outcome replaceFile(const std::string& path, std::string_view bytes, Rights rights, Links links,
                    std::string* written = nullptr, const std::string& record = "");

// The test point of the saves of model files: from now on, such a save
// stops at the step: its record written (recorded), the cut mark written
// over the file's head (marked), the new bytes written up to byte bytes of
// them (writing), all of them written but the file's length not yet set
// (written; in an ordinary save, its temporary file synced and not yet
// renamed), the length set and synced (sized), the file holding the new
// bytes whole, its head in place, with the record not yet removed
// (truncated); none stops nothing. It stops as how says: the process
// ended at once (kill: SIGKILL, as a kill -9 would), stopped until it is
// sent SIGCONT (pause: SIGSTOP, as a slow disk holds it), or the save
// abandoned where it stands, failing with nothing undone (abandon: what a
// kill leaves, in the process that goes on). The marked and sized steps
// are a save in place's alone. For tests only (::wm::file::stopSaveAt).
enum class SaveStep { none, recorded, marked, writing, written, sized, truncated };
enum class SaveStop { kill, pause, abandon };
void stopSavesAt(SaveStep step, std::uint64_t bytes = 0, SaveStop how = SaveStop::kill);

// --- The cut mark ------------------------------------------------------------

// What a save in place writes over the first cutMarkSize bytes of the file
// before it writes the new bytes, so that a file cut in that save says so
// itself, whatever name, folder or disk it is opened from: one Tcl command
// that fails (error {wm-editor: MAGIC ...}, padded, the magic at its end
// too), naming the size and digest of the bytes the save writes
// (writing), the editor's word of the record's name (editor, "" for a
// record named without one) and the record's folder (folder), or the state
// folder's "elsewhere" where that path does not fit (elsewhere).
constexpr std::size_t cutMarkSize = 512;
struct CutMark {
  bool marked = false;  // the bytes begin with the mark's start
  bool named = false;   // and its lines name the save: writing and the record's folder
  bool whole = false;   // and its end is there: all of its bytes
  std::uint64_t writingSize = 0;
  std::string writingDigest;
  std::string editor;
  std::string folder;
  bool elsewhere = false;
};
// The mark's cutMarkSize bytes, "" when the folder's path does not fit
// (a path in it with every byte outside printable ASCII, and "%", "\",
// "{" and "}", as %XX, so that it stays inside the braces of its command).
std::string cutMarkText(const CutMark& mark);
// Whether a mark can name the folder (its path fits whatever the size).
bool cutMarkHolds(const std::string& folder);
// The mark at the bytes' start (marked false for none); a mark cut short
// (a file of fewer bytes) is marked, named while its lines are there.
void readCutMark(std::string_view bytes, CutMark& mark);
// The mark at the start of the file the path names at the end of its links
// (read as readStart reads, its first cutMarkSize bytes).
Outcome readCutMarkOf(const std::string& path, CutMark& mark);
// Whether the file the path names at the end of its links (read within
// limit bytes) holds what the save in place whose record is the autosave
// record (read as readAutosave reads, within limit) could have left there
// once its cut mark was written: that save's mark whole at its head (the
// record's model the bytes its mark names), then either as many bytes in
// all as the file as the save found it had (at least the mark's), or the
// record's model from byte cutMarkSize on, whole or as far as the file
// goes past that length. A file that another's cut mark was written into
// keeps its own length and bytes after it: left false.
Outcome cutLeftBy(const std::string& path, const std::string& record, std::uint64_t limit,
                  bool& left);

// --- The autosave of a model file --------------------------------------------

// What the head of an autosave tells of its work, in comment lines the
// model's reader passes over ("# wm-editor: WORD VALUE"): the file as the
// work began from (began: its size and digest when the editor opened or
// last saved it), the path of the model's file it is of (file), and, in
// the record of a save, the save under way (saving: the path saved
// through; writing: the size and digest of the bytes it writes, the
// autosave's model; at: when it began, seconds since 1970; mounted: the
// file was mounted onto the path saved through, as a container's single
// file is), whose began is the file as that save found it.
struct AutosaveMark {
  bool began = false;
  std::uint64_t beganSize = 0;
  std::string beganDigest;
  std::string file;
  bool saving = false;
  std::string through;
  std::uint64_t writingSize = 0;
  std::string writingDigest;
  long long at = 0;
  bool mounted = false;
};
// The mark's lines (a path in them with every byte outside printable
// ASCII, and "%" and "\", as %XX, so that it stays one comment line).
std::string markText(const AutosaveMark& mark);
// The mark of the lines at the text's start, and their length in bytes: a
// line not of the form ends them, and a record without all of its lines
// is none (saving false).
std::size_t readMark(std::string_view text, AutosaveMark& mark);
// The mark of the autosave's head (length: its bytes): only a regular file
// of the user's own that no one else may read or write (0600) is read, as
// the descriptor opened says (foreign, notRegular else).
Outcome readAutosaveMark(const std::string& path, AutosaveMark& mark, std::size_t& length);
// The whole autosave (within limit bytes), from the one descriptor that
// readAutosaveMark's rules let read, and the mark of its head: what is
// used of an autosave is what its check opened, whatever its name holds
// since.
Outcome readAutosave(const std::string& path, std::uint64_t limit, std::string& bytes,
                     AutosaveMark& mark, std::size_t& length);
// Makes the record of a save (read as readAutosaveMark reads, within
// limit) a plain autosave of unsaved changes: its mark replaced by one
// whose began is the file as that save found it (as that save wrote it,
// written: the work it holds was made after the save, whose bytes the file
// holds), of the file it names (the path saved through where it names
// none). An autosave without a record stays as it is.
Outcome unmarkRecord(const std::string& path, std::uint64_t limit, bool written = false);

// Where the autosaves of a model file go: beside the file at the end of
// its links (target) where that folder is the user's own to write and a
// cut mark can name it (cutMarkHolds: its path is not too long), else in
// the folder "elsewhere" of the state folder state (elsewhere, "" for no
// state folder), where neither it nor the state folder is another
// account's (foreign); folder is the one of the two, and where neither
// takes them the outcome says why.
struct AutosavePlace {
  std::string target, folder, elsewhere;
};
Outcome autosavePlace(const std::string& path, const std::string& state, AutosavePlace& place);

// Whether the file the path names at the end of its links is mounted onto
// its path (the root of a mount: a container's single file); a system that
// can't tell says no.
bool mountedOnItsPath(const std::string& path);

// Whether another process holds a lock on the file the path names at the
// end of its links, where the system's table of locks tells it (a save in
// place under way holds one on the file it writes).
bool lockedByAnother(const std::string& path);

// The size and SHA-256 digest of the file the path names at the end of its
// links, as digestAt gives them.
Outcome digestFile(const std::string& path, std::uint64_t limit, std::uint64_t& size,
                   std::string& digest);

// The path absolute and normalised as the system resolves it (the
// editor's name of a model file, whose autosaves' names depend on it: what
// Tcl's [file normalize] makes of it): from the root, a relative path from
// the working folder, a part at a time, each link on the way followed,
// "." passed over and ".." the folder above the one reached; its last part
// kept as it stands (but for "." and ".."), and the parts after one that
// names no folder the system can go through taken as they stand. A link
// on the way that the guard of shared folders would not follow at a path's
// end (as replaceFile follows a link of the last part) is refused in its
// words (foreign), and so it is by every form by path, which walks the way
// of each path it reads or writes through and acts in the folder the walk
// reached, by its descriptor (pathWay.cpp).
Outcome normalizePath(const std::string& path, std::string& normalized);

// The folder part of a path ("." for a bare name, "/" for one in the root)
// and its last part.
std::string folderOf(const std::string& path);
std::string tailOf(const std::string& path);

// The working folder's path ("" when the system can't tell it).
std::string workingFolder();

// The name of a file beside a file named tail (its last part): "." + tail +
// suffix, within the system's 255 bytes of a name. A tail too long for it
// is cut at a character and ends in "~" and 16 hex digits of its whole
// bytes, so that two names cut alike still differ.
std::string sideName(const std::string& tail, const std::string& suffix);
// Whether the name is one replaceAt gives its temporary file beside the
// file of the tail (sideName with a random word and ".tmp").
bool isTemporaryOf(const std::string& name, const std::string& tail);

// What the system says of a path, its links not followed (with follow set,
// of the file at the end of them).
Stat statOf(const std::string& path, bool follow = false);

// Removes a file an editor that ended left (a temporary file of a save, a
// lock): only a regular file of the user's own (foreign else), never a link
// (notRegular), and only when no process holds a lock on it (locked: its
// writer still runs). A lock file (Leftover::lock) goes only while it holds
// a lock file's bytes, none (foreign else: a file of the user's under the
// name).
enum class Leftover { any, lock };
Outcome removeLeftover(const std::string& path, Leftover kind = Leftover::any);
// The same of the name in a folder held open. Given the start of what its
// writer writes (a record's head), the file goes only while its bytes, read
// on the descriptor that is removed, are a start of it or begin with it
// (foreign else: a file of the user's under the writer's temporary name).
Outcome removeLeftoverAt(const Folder& in, const std::string& name, Leftover kind = Leftover::any,
                         std::string_view start = {});

// Whether a plain file may take the place of what the path names (as a
// move may), renameAt and removeAt by path. The folders are not synced: a
// move is no save.
Outcome takesFile(const std::string& path);
Outcome moveFile(const std::string& from, const std::string& to);
Outcome removeFile(const std::string& path);

// Makes the folder (and the ones above it that are missing); the last one
// is made, or set, readable by the user alone (0700), on the descriptor
// that found it (a link followed as openFolder follows one): a folder of
// another account's is refused (foreign) and left as it is.
Outcome makePrivateFolder(const std::string& path);

// The editor's state folder: wm-editor under $XDG_STATE_HOME (an absolute
// path), else under ~/.local/state ($HOME an absolute path too); "" when
// neither is known.
std::string stateFolder();
// The state folder the editor would take were $XDG_STATE_HOME the text
// given (null for unset): a program that runs the editor with a state of
// its own asks it for the user's.
std::string stateFolderUnder(const char* xdgStateHome);
// The editor's config folder: wm-editor under $XDG_CONFIG_HOME (an
// absolute path), else under ~/.config; "" when neither is known.
std::string configFolder();

// Whether the folder of the path (its links followed) takes new files,
// asked as a write of a file in it would be (its rights): missing, no
// folder (notRegular), or the system's reason.
Outcome takesNewFiles(const std::string& folder);
// Whether the user may write the file of the path (its links followed),
// asked as a write would be (its rights, as the system grants them).
Outcome writable(const std::string& path);

// Writes the bytes to the character device of the path, its links followed
// (/dev/stdout, /dev/full), never to anything else (notRegular, nothing
// opened); opened tells whether it was opened (a fault after is the
// write's).
Outcome writeDevice(const std::string& path, std::string_view bytes, bool& opened);

// Reads the first count bytes (fewer when it has fewer) of the regular
// file of the path, whatever its size, never through a link of its last
// part (a device or FIFO is refused before it is opened, as readAt does).
Outcome readStart(const std::string& path, std::uint64_t count, std::string& bytes);

// A lock held as long as the object lives (or until release): an advisory
// lock on a descriptor of its own kept open, which the system drops when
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
  // in this one) has it. A lock taken on a file removed meanwhile (the name
  // no longer that file) is taken again on what the name holds now.
  Outcome take(const std::string& path);
  // Takes the lock on the open folder itself, likewise.
  Outcome take(const Folder& folder);
  // Takes the lock of the lock file of the name in the folder, likewise: a
  // file only the accounts that may write the folder can open. Made when
  // missing (exclusively, never through a link, locked at once, bytes its
  // content), its rights the user's reading and writing and the reading of
  // those the folder's write rights let in (its group's, all's). A file the
  // name holds already is taken only as a run leaves its lock: checked on
  // its descriptor to be a regular file of one link, the user's own or,
  // where others may write the folder, another account's, that holds the
  // bytes or a start of them (none included), whose rights give no one else
  // more; else it is refused (foreign, with the reason) and stays. The
  // user's own of those bytes whose rights give more (the folder's since
  // closed) is removed and made anew. A lock taken on a file its holder
  // removed meanwhile (the name no longer that file, by device and inode)
  // is taken again on what the name holds now.
  Outcome takeFileAt(const Folder& in, const std::string& name, std::string_view bytes);
  // Removes the lock file of the name while it is the file held (nothing
  // else of that name) and still holds the bytes or a start of them, as
  // the take takes it (a file another program wrote into meanwhile stays,
  // with what it wrote), then releases the lock.
  void removeFileAt(const Folder& in, const std::string& name, std::string_view bytes);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  Outcome lock(int fd);
  int fd_ = -1;
};

// The SHA-256 digest of the bytes (OpenSSL's libcrypto), as 64 lowercase
// hex digits.
std::string sha256(std::string_view bytes);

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

// The file the path names inside the folder (a path, opened as openFolder
// opens it, nothing made), found and opened by a walk from the folder's
// descriptor, a part at a time, never following a link but where the rule
// of links in shared folders would, and taken only as a regular file of the
// folder or one below it (outside else; the walk: openInside,
// userFilesParts.h): read whole from that one descriptor within limit, or
// only looked at (stat).
Outcome readInside(const std::string& folder, const std::string& path, std::uint64_t limit,
                   std::string& bytes, Stat& stat);
Outcome statInside(const std::string& folder, const std::string& path, Stat& stat);

// The test point of those walks: when set, called with "checked" once the
// file's last part is found a regular file inside the folder, before it is
// opened, and with "opened" once it is open, before it is read. For tests
// only (::wm::file::insidePoint).
extern void (*insidePoint)(const char* step);
// The test point of HeldLock::take of a path: when set, called once the
// lock file is open, before it is locked. For tests only.
extern void (*lockPoint)();
// The test point of the walks of a path: when set, called once an entry of
// the way is found a link, before it is opened to be judged and read. For
// tests only.
extern void (*linkPoint)();
// The test point of the forms by path: when set, called once the way of a
// path is walked and checked, before the form acts where the walk arrived
// (pathWay.cpp). For tests only.
extern void (*wayPoint)();

}  // namespace userFiles

#endif
