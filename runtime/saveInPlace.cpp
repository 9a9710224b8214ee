// saveInPlace.cpp -- the save in place of the file module (userFiles.h): a
// file a new one could not stand in for is written over, after the model's
// autosave holding the new bytes, headed by the record of the save (its
// mark); the mark's lines, read and written; where a file's autosaves go;
// and the test point that cuts a save at each of its steps.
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

// The test point of saves in place (stopSavesInPlaceAt): the step at which
// the process ends, and for "writing" after how many bytes of the new.
SaveStep stopStep = SaveStep::none;
std::uint64_t stopBytes = 0;

// Ends the process at once, as a kill -9 would, when the test point is at
// the step.
void stopPoint(SaveStep step) {
  if (stopStep == step) ::raise(SIGKILL);
}

// --- The mark --------------------------------------------------------------
// Each line "# wm-editor: <word> <value>\n", a comment to the model's
// reader; a path in it with every byte outside printable ASCII, and "%"
// and "\" (which would carry a comment onto the next line), as %XX.

const char markStart[] = "# wm-editor: ";

// The longest head a mark has: four lines, the path's up to three bytes
// for each of its own.
constexpr std::uint64_t markBound = 3 * PATH_MAX + 1024;

std::string encodedPath(const std::string& path) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (c >= 0x20 && c < 0x7f && c != '%' && c != '\\') {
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
bool decodedPath(std::string_view text, std::string& path) {
  path.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '%') {
      if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) return false;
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

// Who holds a lock on the file (its stat), where the system tells it (the
// kernel's table of locks, /proc/locks: a process of each lock, the file by
// its device and inode): " (a program of ACCOUNT's, process PID)", else "".
std::string lockHolder(const struct stat& file) {
  std::FILE* locks = std::fopen("/proc/locks", "re");
  if (!locks) return "";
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

// The new bytes as the whole content of the open file, synced, the test
// point passed at each step.
bool overwriteStepping(int fd, std::string_view bytes) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  if (stopStep == SaveStep::writing) {
    std::string_view head = bytes.substr(0, std::min<std::uint64_t>(stopBytes, bytes.size()));
    if (writeAll(fd, head)) stopPoint(SaveStep::writing);
    return false;
  }
  if (!writeAll(fd, bytes)) return false;
  stopPoint(SaveStep::written);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) return false;
  stopPoint(SaveStep::truncated);
  return true;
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

}  // namespace

// --- The mark of an autosave -------------------------------------------------

std::string markText(const AutosaveMark& mark) {
  const std::string start = markStart;
  std::string text;
  if (mark.began)
    text += start + "began " + std::to_string(mark.beganSize) + " " + mark.beganDigest + "\n";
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
  bool saving = false, writing = false, at = false, mounted = false;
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

Outcome unmarkRecord(const std::string& path, std::uint64_t limit) {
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
  plain.beganSize = mark.beganSize;
  plain.beganDigest = mark.beganDigest;
  return replaceAt(Folder::here(), path, markText(plain) + bytes.substr(length),
                   Rights::privateToUser);
}

Outcome autosavePlace(const std::string& path, const std::string& state, AutosavePlace& place) {
  place = AutosavePlace{};
  if (Outcome found = finalTarget(absolute(path), place.target); !found) return found;
  const std::string folder = folderOf(place.target);
  if (!state.empty()) place.elsewhere = state + "/elsewhere";
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
      ::access(folder.c_str(), W_OK | X_OK) == 0) {
    place.folder = folder;
    return {};
  }
  if (place.elsewhere.empty()) {
    return fail(Fault::system, "its folder \"" + folder +
                                   "\" is not yours to write, and there is no state folder "
                                   "(neither XDG_STATE_HOME nor HOME is set)");
  }
  // Another account's folder there could take the autosaves away, or hand
  // others in: it is not looked in, nor written.
  for (const std::string& own : {state, place.elsewhere}) {
    const Stat there = statOf(own, true);
    if (there.exists && (there.type != "directory" || !there.own)) {
      return fail(Fault::foreign, "its folder \"" + folder + "\" is not yours to write, and \"" +
                                      own + "\" is no folder of yours");
    }
  }
  place.folder = place.elsewhere;
  return {};
}

bool mountedOnItsPath(const std::string& path) { return mountRoot(AT_FDCWD, path.c_str(), 0); }

Outcome digestFile(const std::string& path, std::uint64_t limit, std::uint64_t& size,
                   std::string& digest) {
  size = 0;
  digest.clear();
  std::string target;
  if (Outcome found = finalTarget(path, target); !found) return found;
  return digestAt(Folder::here(), target, limit, size, digest);
}

namespace parts {

// Writes the file in place (it keeps its rights, owner, links and folder
// rights): first the record, the model's autosave (of the path given)
// holding the new bytes after a mark that names the save (the path saved
// through, the size and digest of the bytes written and of the file as
// the save found it, and when), synced; then the new bytes written, the
// file cut to them and synced; then the record removed. A save killed
// between those steps leaves the record, which an open of the file finds
// and compares with the file. Where no record can be written the save is
// refused before anything is written. A write that fails puts the old
// bytes back from memory, and the record stays: the model's autosave. Two
// saves in place of one file never write at once: the second fails
// (locked).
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
  // The record's folder: the state folder's "elsewhere" is made for the
  // first; one of another account's takes none.
  const std::string folder = folderOf(record);
  Outcome made;
  if (!statOf(folder, true).exists) made = makePrivateFolder(folder);
  if (made && !statOf(folder, true).own) made = fail(Fault::foreign, "it is another user's");
  if (!made)
    return fail(made.fault,
                refused + "the folder \"" + folder + "\" can't be made (" + made.message + ")");
  std::string old;
  if (Outcome read = readRest(file.fd, UINT64_MAX, old); !read) return read;
  AutosaveMark mark;
  mark.began = true;
  mark.beganSize = old.size();
  mark.beganDigest = sha256(old);
  mark.saving = true;
  mark.through = absolute(path);
  mark.writingSize = bytes.size();
  mark.writingDigest = sha256(bytes);
  mark.at = static_cast<long long>(std::time(nullptr));
  mark.mounted = mountRoot(file.fd, "", AT_EMPTY_PATH);
  std::string text = markText(mark);
  text.append(bytes.data(), bytes.size());
  if (Outcome written = replaceAt(Folder::here(), record, text, Rights::privateToUser); !written) {
    return fail(written.fault,
                refused + "\"" + record + "\" could not be written (" + written.message + ")");
  }
  stopPoint(SaveStep::recorded);
  if (!overwriteStepping(file.fd, bytes)) {
    const std::string why = std::strerror(errno);
    if (!overwrite(file.fd, old)) {
      return fail(Fault::system,
                  why + "; the file may be cut short, and the model is kept in \"" + record + "\"");
    }
    return fail(Fault::system, why);
  }
  // (The record's name is taken where the walk of its way finds it.)
  Place recorded;
  if (placeOf(Folder::here(), record, recorded)) ::unlinkat(recorded.at, recorded.entry(), 0);
  return {};
}

}  // namespace parts

void stopSavesInPlaceAt(SaveStep step, std::uint64_t bytes) {
  stopStep = step;
  stopBytes = bytes;
}

}  // namespace userFiles
