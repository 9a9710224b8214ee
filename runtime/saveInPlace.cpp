// saveInPlace.cpp -- the record of a save of a model file and the save in
// place of the file module (userFiles.h): before the file is written, the
// model's autosave holding the new bytes, headed by the mark of the save
// (its record); a file a new one could not stand in for is then written
// over, its head first cut to a mark that names that record (the cut
// mark); the marks, read and written; where a file's autosaves go; and the
// test point that cuts a save at each of its steps.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "runtime/userFiles.h"
#include "runtime/userFilesParts.h"

namespace userFiles {

using namespace parts;

namespace {

// The test point of saves (stopSavesAt): the step at which a save stops,
// for "writing" after how many bytes of the new, and how.
SaveStep stopStep = SaveStep::none;
std::uint64_t stopBytes = 0;
SaveStop stopHow = SaveStop::kill;

// --- The mark --------------------------------------------------------------
// Each line "# wm-editor: <word> <value>\n", a comment to the model's
// reader; a path in it with every byte outside printable ASCII, and "%"
// and "\" (which would carry a comment onto the next line), as %XX.

const char markStart[] = "# wm-editor: ";

// The longest head a mark has: six lines, two of them paths of up to three
// bytes for each of their own.
constexpr std::uint64_t markBound = 6 * PATH_MAX + 1024;

// (With braces, "{" and "}" too: a path inside a braced word.)
std::string encodedPath(const std::string& path, bool braces = false) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (c >= 0x20 && c < 0x7f && c != '%' && c != '\\' && !(braces && (c == '{' || c == '}'))) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of an encoded one; false for a text no encoding gives.
bool decodedPath(std::string_view text, std::string& path, bool braces = false) {
  path.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '%') {
      if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f ||
          (braces && (c == '{' || c == '}')))
        return false;
      path += c;
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return !path.empty();
}

// A decimal of at most 19 digits that is the whole text.
bool countOf(std::string_view text, std::uint64_t& count) {
  count = 0;
  if (text.empty() || text.size() > 19) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    count = count * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

// "<size> <64 lowercase hex digits>".
bool sizedOf(std::string_view text, std::uint64_t& size, std::string& digest) {
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos || !countOf(text.substr(0, space), size)) return false;
  std::string_view hex = text.substr(space + 1);
  if (hex.size() != 64 || hex.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return false;
  digest = std::string(hex);
  return true;
}

// The process of another that holds a lock on the file (its stat), where
// the system tells it (the kernel's table of locks, /proc/locks: a process
// of each lock, the file by its device and inode); -1 for none.
long lockHolderPid(const struct stat& file) {
  std::FILE* locks = std::fopen("/proc/locks", "re");
  if (!locks) return -1;
  char line[512];
  long holder = -1;
  while (holder < 0 && std::fgets(line, sizeof line, locks)) {
    long pid = 0;
    unsigned devMajor = 0, devMinor = 0;
    unsigned long long inode = 0;
    char kind[16], mode[16], access[16];
    if (std::sscanf(line, "%*d: %15s %15s %15s %ld %x:%x:%llu", kind, mode, access, &pid, &devMajor,
                    &devMinor, &inode) != 7)
      continue;
    if (devMajor == major(file.st_dev) && devMinor == minor(file.st_dev) && inode == file.st_ino &&
        pid != ::getpid())
      holder = pid;
  }
  std::fclose(locks);
  return holder;
}

// Who holds a lock on the file (its stat), as lockHolderPid finds it: " (a
// program of ACCOUNT's, process PID)", else "".
std::string lockHolder(const struct stat& file) {
  const long holder = lockHolderPid(file);
  if (holder < 0) return "";
  struct stat process;
  if (::stat(("/proc/" + std::to_string(holder)).c_str(), &process) != 0) return "";
  std::string account = "uid " + std::to_string(process.st_uid);
  std::vector<char> buffer(16384);
  struct passwd entry, *found = nullptr;
  if (::getpwuid_r(process.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    account = found->pw_name;
  return " (a program of " + account + "'s, process " + std::to_string(holder) + ")";
}

// Whether the file (statx's at, path and flags; links followed) is the
// root of a mount: a file mounted onto its path. A system that can't tell
// says no.
bool mountRoot(int at, const char* path, int flags) {
  struct statx st;
  if (::statx(at, path, flags | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &st) != 0) return false;
  return (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
         (st.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

// Opens an autosave for reading: only a regular file of the user's own
// that no one else may read or write, as the descriptor opened says (what
// the name was looked at as may have been swapped since).
Outcome openAutosave(const std::string& path, Descriptor& file, struct stat& st) {
  Place place;
  if (Outcome placed = placeOf(Folder::here(), path, place); !placed) return placed;
  file.fd =
      ::openat(place.at, place.entry(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file.fd < 0) {
    if (errno == ELOOP) return fail(Fault::notRegular, "it is no regular file (a link)");
    return failErrno(errno);
  }
  if (::fstat(file.fd, &st) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) return noRegularFile(st.st_mode);
  if (st.st_uid != ::geteuid())
    return fail(Fault::foreign, "it is another user's (uid " + std::to_string(st.st_uid) + ")");
  if ((st.st_mode & 07777) != 0600) return fail(Fault::foreign, "others than you may read it");
  return {};
}

// --- The cut mark ------------------------------------------------------------
// A Tcl command that fails, braced: its start line with the magic, a line
// each of the save ("writing <size> <digest>", "editor <word>", "record
// <folder>|elsewhere"), blanks, and the magic again before the closing
// brace at its end, cutMarkSize bytes in all.

const char cutMagic[] = "cut-save-7d41b0e95c2a36f8";
const std::string cutStart = std::string("error {wm-editor: ") + cutMagic;
const std::string cutStartLine = cutStart + ": a save of this file did not end\n";
const std::string cutEnd = std::string("\n") + cutMagic + "}\n";

// The lines of the mark before its blanks.
std::string cutMarkLines(const CutMark& mark) {
  std::string text = cutStartLine + "writing " + std::to_string(mark.writingSize) + " " +
                     mark.writingDigest + "\n";
  if (!mark.editor.empty()) text += "editor " + mark.editor + "\n";
  text += "record " + (mark.elsewhere ? std::string("elsewhere") : encodedPath(mark.folder, true)) +
          "\n";
  return text;
}

// The editor's word of a record's name (".<name>.<word>.autosave"), "" for
// a name without one.
std::string wordOf(const std::string& record) {
  const std::string tail = tailOf(record), ending = ".autosave";
  if (tail.size() < ending.size() + 17 ||
      tail.compare(tail.size() - ending.size(), ending.size(), ending) != 0)
    return "";
  const std::string word = tail.substr(tail.size() - ending.size() - 16, 16);
  if (tail[tail.size() - ending.size() - 17] != '.' ||
      word.find_first_not_of("0123456789abcdef") != std::string::npos)
    return "";
  return word;
}

// The bytes written at the offset of the open file, again after an
// interruption or a short write.
bool writeAllAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

}  // namespace

// --- The mark of an autosave -------------------------------------------------

std::string markText(const AutosaveMark& mark) {
  const std::string start = markStart;
  std::string text;
  if (mark.began)
    text += start + "began " + std::to_string(mark.beganSize) + " " + mark.beganDigest + "\n";
  if (!mark.file.empty()) text += start + "file " + encodedPath(mark.file) + "\n";
  if (mark.saving) {
    text += start + "saving " + encodedPath(mark.through) + "\n";
    text += start + "writing " + std::to_string(mark.writingSize) + " " + mark.writingDigest + "\n";
    text += start + "at " + std::to_string(mark.at) + "\n";
    if (mark.mounted) text += start + "mounted yes\n";
  }
  return text;
}

std::size_t readMark(std::string_view text, AutosaveMark& mark) {
  mark = AutosaveMark{};
  const std::string_view start = markStart;
  bool saving = false, writing = false, at = false, mounted = false, file = false;
  std::size_t length = 0;
  for (;;) {
    std::string_view rest = text.substr(length);
    if (rest.substr(0, start.size()) != start) break;
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) break;
    std::string_view line = rest.substr(start.size(), end - start.size());
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) break;
    const std::string_view word = line.substr(0, space), value = line.substr(space + 1);
    std::uint64_t seconds = 0;
    if (word == "began" && !mark.began && sizedOf(value, mark.beganSize, mark.beganDigest)) {
      mark.began = true;
    } else if (word == "file" && !file && decodedPath(value, mark.file)) {
      file = true;
    } else if (word == "saving" && !saving && decodedPath(value, mark.through)) {
      saving = true;
    } else if (word == "writing" && !writing &&
               sizedOf(value, mark.writingSize, mark.writingDigest)) {
      writing = true;
    } else if (word == "at" && !at && countOf(value, seconds) && seconds <= LLONG_MAX) {
      mark.at = static_cast<long long>(seconds);
      at = true;
    } else if (word == "mounted" && !mounted && value == "yes") {
      mounted = true;
    } else {
      break;
    }
    length += end + 1;
  }
  // A record is whole, or it is none.
  mark.saving = mark.began && saving && writing && at;
  mark.mounted = mark.saving && mounted;
  if (!mark.saving) {
    mark.through.clear();
    mark.writingSize = 0;
    mark.writingDigest.clear();
    mark.at = 0;
  }
  return length;
}

Outcome readAutosaveMark(const std::string& path, AutosaveMark& mark, std::size_t& length) {
  mark = AutosaveMark{};
  length = 0;
  Descriptor file(-1);
  struct stat st;
  if (Outcome opened = openAutosave(path, file, st); !opened) return opened;
  std::string head;
  if (Outcome read = readRest(file.fd, UINT64_MAX, head, false, markBound); !read) return read;
  length = readMark(head, mark);
  return {};
}

Outcome readAutosave(const std::string& path, std::uint64_t limit, std::string& bytes,
                     AutosaveMark& mark, std::size_t& length) {
  bytes.clear();
  mark = AutosaveMark{};
  length = 0;
  Descriptor file(-1);
  struct stat st;
  if (Outcome opened = openAutosave(path, file, st); !opened) return opened;
  if (static_cast<std::uint64_t>(st.st_size) > limit)
    return fail(Fault::tooLarge, "it is larger than " + std::to_string(limit) + " bytes");
  if (Outcome read = readRest(file.fd, limit, bytes); !read) {
    bytes.clear();
    return read;
  }
  length = readMark(bytes, mark);
  return {};
}

Outcome unmarkRecord(const std::string& path, std::uint64_t limit, bool written) {
  Descriptor file(-1);
  struct stat st;
  if (Outcome opened = openAutosave(path, file, st); !opened) return opened;
  if (static_cast<std::uint64_t>(st.st_size) > limit)
    return fail(Fault::tooLarge, "it is larger than " + std::to_string(limit) + " bytes");
  std::string bytes;
  if (Outcome read = readRest(file.fd, limit, bytes); !read) return read;
  AutosaveMark mark;
  const std::size_t length = readMark(bytes, mark);
  if (!mark.saving) return {};
  AutosaveMark plain;
  plain.began = true;
  plain.beganSize = written ? mark.writingSize : mark.beganSize;
  plain.beganDigest = written ? mark.writingDigest : mark.beganDigest;
  plain.file = mark.file.empty() ? mark.through : mark.file;
  return replaceAt(Folder::here(), path, markText(plain) + bytes.substr(length),
                   Rights::privateToUser);
}

Outcome autosavePlace(const std::string& path, const std::string& state, AutosavePlace& place) {
  place = AutosavePlace{};
  if (Outcome found = finalTarget(absolute(path), place.target); !found) return found;
  const std::string folder = folderOf(place.target);
  if (!state.empty()) place.elsewhere = state + "/elsewhere";
  struct stat st;
  // (A folder whose path a cut mark can't name keeps none: the record a
  // save in place writes there would be named by no mark.)
  const bool named = cutMarkHolds(folder);
  if (named && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
      st.st_uid == ::geteuid() && ::access(folder.c_str(), W_OK | X_OK) == 0) {
    place.folder = folder;
    return {};
  }
  const std::string why = "its folder \"" + folder + "\" is " +
                          (named ? "not yours to write" : "too deep for a save's mark to name");
  if (place.elsewhere.empty()) {
    return fail(Fault::system,
                why + ", and there is no state folder (neither XDG_STATE_HOME nor HOME is set)");
  }
  // Another account's folder there could take the autosaves away, or hand
  // others in: it is not looked in, nor written.
  for (const std::string& own : {state, place.elsewhere}) {
    const Stat there = statOf(own, true);
    if (there.exists && (there.type != "directory" || !there.own)) {
      return fail(Fault::foreign, why + ", and \"" + own + "\" is no folder of yours");
    }
  }
  place.folder = place.elsewhere;
  return {};
}

bool mountedOnItsPath(const std::string& path) { return mountRoot(AT_FDCWD, path.c_str(), 0); }

bool lockedByAnother(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && lockHolderPid(st) >= 0;
}

Outcome digestFile(const std::string& path, std::uint64_t limit, std::uint64_t& size,
                   std::string& digest) {
  size = 0;
  digest.clear();
  std::string target;
  if (Outcome found = finalTarget(path, target); !found) return found;
  return digestAt(Folder::here(), target, limit, size, digest);
}

// --- The cut mark ------------------------------------------------------------

std::string cutMarkText(const CutMark& mark) {
  std::string text = cutMarkLines(mark);
  if (text.size() + cutEnd.size() > cutMarkSize) return "";
  text.append(cutMarkSize - cutEnd.size() - text.size(), ' ');
  return text + cutEnd;
}

bool cutMarkHolds(const std::string& folder) {
  CutMark longest;
  longest.writingSize = UINT64_MAX;
  longest.writingDigest.assign(64, '0');
  longest.editor.assign(16, '0');
  longest.folder = folder;
  return !folder.empty() && folder[0] == '/' && !cutMarkText(longest).empty();
}

void readCutMark(std::string_view bytes, CutMark& mark) {
  mark = CutMark{};
  if (bytes.substr(0, cutStart.size()) != cutStart) return;
  mark.marked = true;
  const std::string_view head = bytes.substr(0, cutMarkSize);
  mark.whole = head.size() == cutMarkSize && head.substr(cutMarkSize - cutEnd.size()) == cutEnd;
  bool writing = false, record = false, editor = false;
  std::size_t at = head.find('\n');
  while (at != std::string_view::npos) {
    const std::size_t end = head.find('\n', at + 1);
    if (end == std::string_view::npos) break;
    const std::string_view line = head.substr(at + 1, end - at - 1);
    at = end;
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) break;
    const std::string_view word = line.substr(0, space), value = line.substr(space + 1);
    if (word == "writing" && !writing && sizedOf(value, mark.writingSize, mark.writingDigest)) {
      writing = true;
    } else if (word == "editor" && !editor && value.size() == 16 &&
               value.find_first_not_of("0123456789abcdef") == std::string_view::npos) {
      mark.editor = std::string(value);
      editor = true;
    } else if (word == "record" && !record && value == "elsewhere") {
      mark.elsewhere = record = true;
    } else if (word == "record" && !record && decodedPath(value, mark.folder, true) &&
               mark.folder[0] == '/') {
      record = true;
    } else {
      break;
    }
  }
  mark.named = writing && record;
  if (!mark.named) {
    mark.writingSize = 0;
    mark.writingDigest.clear();
    mark.editor.clear();
    mark.folder.clear();
    mark.elsewhere = false;
  }
}

Outcome readCutMarkOf(const std::string& path, CutMark& mark) {
  mark = CutMark{};
  std::string target, head;
  if (Outcome found = finalTarget(absolute(path), target); !found) return found;
  if (Outcome read = readStart(target, cutMarkSize, head); !read) return read;
  readCutMark(head, mark);
  return {};
}

Outcome cutLeftBy(const std::string& path, const std::string& record, std::uint64_t limit,
                  bool& left) {
  left = false;
  std::string bytes, file, target;
  AutosaveMark mark;
  std::size_t length = 0;
  if (Outcome read = readAutosave(record, limit, bytes, mark, length); !read) return read;
  if (Outcome found = finalTarget(absolute(path), target); !found) return found;
  if (Outcome read = readRegular(target, limit, file, false); !read) return read;
  // (A record's model is trusted only for the bytes its mark says it holds.)
  const std::string_view model = std::string_view(bytes).substr(length);
  CutMark cut;
  readCutMark(file, cut);
  if (!mark.saving || !cut.whole || !cut.named || model.size() != mark.writingSize ||
      cut.writingSize != mark.writingSize || cut.writingDigest != mark.writingDigest ||
      sha256(model) != mark.writingDigest)
    return {};
  // The save wrote the new bytes' rest from the mark's end on, then set the
  // length: until then the file keeps the old length but where the new
  // bytes reach past it.
  const std::uint64_t size = file.size(),
                      old = std::max<std::uint64_t>(mark.beganSize, cutMarkSize);
  const std::string_view rest = model.substr(std::min(model.size(), cutMarkSize));
  const std::uint64_t after = size - cutMarkSize;
  left = size == old || (after <= rest.size() && (after == rest.size() || size > old) &&
                         std::string_view(file).substr(cutMarkSize) == rest.substr(0, after));
  return {};
}

namespace parts {

Outcome writeRecord(const std::string& path, const std::string& record, std::string_view bytes,
                    std::uint64_t beganSize, const std::string& beganDigest, bool mounted) {
  // The record's folder: the state folder's "elsewhere" is made for the
  // first; one of another account's takes none.
  const std::string folder = folderOf(record);
  Outcome made;
  if (!statOf(folder, true).exists) made = makePrivateFolder(folder);
  if (made && !statOf(folder, true).own) made = fail(Fault::foreign, "it is another user's");
  if (!made)
    return fail(made.fault, "the folder \"" + folder + "\" can't be made (" + made.message + ")");
  AutosaveMark mark;
  mark.began = true;
  mark.beganSize = beganSize;
  mark.beganDigest = beganDigest;
  mark.saving = true;
  mark.through = absolute(path);
  mark.writingSize = bytes.size();
  mark.writingDigest = sha256(bytes);
  mark.at = static_cast<long long>(std::time(nullptr));
  mark.mounted = mounted;
  std::string text = markText(mark);
  text.append(bytes.data(), bytes.size());
  if (Outcome written = replaceAt(Folder::here(), record, text, Rights::privateToUser); !written)
    return fail(written.fault, "\"" + record + "\" could not be written (" + written.message + ")");
  return {};
}

// Passes the test point at the step: ends or stops the process there, as
// it was told; true where the save is to be abandoned as it stands.
bool stoppedAt(SaveStep step) {
  if (stopStep != step) return false;
  switch (stopHow) {
    case SaveStop::kill:
      ::raise(SIGKILL);
      break;
    case SaveStop::pause:
      ::raise(SIGSTOP);
      return false;
    case SaveStop::abandon:
      return true;
  }
  return false;
}

Outcome abandonedSave() { return fail(Fault::system, "the save was abandoned at the test point"); }

// Writes the file in place (it keeps its rights, owner, links and folder
// rights): first the record, the model's autosave (of the path given)
// holding the new bytes after a mark that names the save, synced; then the
// cut mark over the file's head, one write, synced; then the new bytes
// after the mark's, the file's length set, synced; then the new head in
// place of the mark, synced; then the record removed. A save killed between
// those steps leaves the record, which an open of the file finds by the
// mark in its head, or by the path it records where the file is whole.
// Where no record can be written the save is refused before anything is
// written. A write that fails puts the old bytes back from memory, and the
// record stays: the model's autosave. Two saves in place of one file never
// write at once: the second fails (locked).
Outcome writeInPlace(const std::string& path, const std::string& target, const Place& place,
                     const struct stat& was, std::string_view bytes, const std::string& record) {
  Descriptor file(::openat(place.at, place.entry(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  // A read-only file of the user's (saved over as the user asked, as a file
  // of one name is replaced): written with the user's write right lent for
  // the save, its rights given back once it ends.
  struct Lent {
    int fd = -1;
    mode_t mode = 0;
    ~Lent() {
      if (fd >= 0) {
        ::fchmod(fd, mode);
        ::close(fd);
      }
    }
  } lent;
  if (file.fd < 0 && errno == EACCES && was.st_uid == ::geteuid() && !(was.st_mode & S_IWUSR)) {
    lent.fd = ::openat(place.at, place.entry(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat ro;
    if (lent.fd < 0 || ::fstat(lent.fd, &ro) != 0 || ro.st_dev != was.st_dev ||
        ro.st_ino != was.st_ino || !S_ISREG(ro.st_mode)) {
      if (lent.fd >= 0) ::close(lent.fd);
      lent.fd = -1;
      return fail(Fault::system, "it changed while it was saved");
    }
    lent.mode = ro.st_mode & 07777;
    if (::fchmod(lent.fd, lent.mode | S_IWUSR) != 0) return failErrno(errno);
    file.fd = ::openat(place.at, place.entry(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  }
  if (file.fd < 0) return failErrno(errno);
  struct stat st;
  if (::fstat(file.fd, &st) != 0) return failErrno(errno);
  if (st.st_dev != was.st_dev || st.st_ino != was.st_ino || !S_ISREG(st.st_mode)) {
    return fail(Fault::system, "it changed while it was saved");
  }
  if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      return fail(Fault::locked, "another program holds a lock on it" + lockHolder(st));
    return failErrno(errno);
  }
  const std::string refused = "no autosave of the model can be kept while it is written in place: ";
  if (record.empty()) {
    AutosavePlace place;
    Outcome placed = autosavePlace(target, stateFolder(), place);
    return fail(Fault::system, refused + (placed ? "none was named" : placed.message));
  }
  // The mark names the record's folder; where its path does not fit, the
  // record must lie in the state folder's "elsewhere", which the mark names
  // by that word.
  CutMark cut;
  cut.writingSize = bytes.size();
  cut.writingDigest = sha256(bytes);
  cut.editor = wordOf(record);
  cut.folder = folderOf(record);
  if (!cutMarkHolds(cut.folder)) {
    if (cut.folder != stateFolder() + "/elsewhere")
      return fail(Fault::system, refused + "the path of its folder \"" + cut.folder +
                                     "\" is too long for the mark of the save");
    cut.folder.clear();
    cut.elsewhere = true;
  }
  const std::string head = cutMarkText(cut);
  std::string old;
  if (Outcome read = readRest(file.fd, UINT64_MAX, old); !read) return read;
  if (Outcome written = writeRecord(path, record, bytes, old.size(), sha256(old),
                                    mountRoot(file.fd, "", AT_EMPTY_PATH));
      !written)
    return fail(written.fault, refused + written.message);
  if (stoppedAt(SaveStep::recorded)) return abandonedSave();
  const int fd = file.fd;
  const std::size_t size = bytes.size();
  std::string_view tail = size > cutMarkSize ? bytes.substr(cutMarkSize) : std::string_view();
  // The test point's "writing": the new bytes up to its count, then on.
  std::size_t first = tail.size();
  if (stopStep == SaveStep::writing)
    first = static_cast<std::size_t>(
        std::min<std::uint64_t>(stopBytes > cutMarkSize ? stopBytes - cutMarkSize : 0, first));
  bool ok = writeAllAt(fd, head, 0) && ::fsync(fd) == 0;
  if (ok && stoppedAt(SaveStep::marked)) return abandonedSave();
  ok = ok && writeAllAt(fd, tail.substr(0, first), cutMarkSize);
  if (ok && stoppedAt(SaveStep::writing)) return abandonedSave();
  ok = ok && writeAllAt(fd, tail.substr(first), static_cast<off_t>(cutMarkSize + first));
  if (ok && stoppedAt(SaveStep::written)) return abandonedSave();
  ok = ok && ::ftruncate(fd, static_cast<off_t>(std::max(size, cutMarkSize))) == 0 &&
       ::fsync(fd) == 0;
  if (ok && stoppedAt(SaveStep::sized)) return abandonedSave();
  // (A model shorter than the mark: cut to its size first, then written.)
  ok = ok && (size >= cutMarkSize || ::ftruncate(fd, static_cast<off_t>(size)) == 0) &&
       writeAllAt(fd, bytes.substr(0, std::min(size, cutMarkSize)), 0) && ::fsync(fd) == 0;
  if (!ok) {
    const std::string why = std::strerror(errno);
    if (!overwrite(fd, old)) {
      return fail(Fault::system,
                  why + "; the file may be cut short, and the model is kept in \"" + record + "\"");
    }
    return fail(Fault::system, why);
  }
  if (stoppedAt(SaveStep::truncated)) return abandonedSave();
  // (The record's name is taken where the walk of its way finds it.)
  Place recorded;
  if (placeOf(Folder::here(), record, recorded)) ::unlinkat(recorded.at, recorded.entry(), 0);
  return {};
}

}  // namespace parts

void stopSavesAt(SaveStep step, std::uint64_t bytes, SaveStop how) {
  stopStep = step;
  stopBytes = bytes;
  stopHow = how;
}

}  // namespace userFiles
