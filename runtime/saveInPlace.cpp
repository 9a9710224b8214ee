// saveInPlace.cpp -- the save in place of the file module (userFiles.h):
// a file a new one could not stand in for is written over, after a copy of
// its old bytes headed by a record of the file and of the new bytes; the
// reader of such a copy a save cut short kept, and the test point that
// cuts a save at each of its steps.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <cstdio>
#include <pwd.h>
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
// The head of a copy of the old bytes a save in place keeps: what it is,
// the file it belongs to (its path as the save was given it, its device
// and inode), the size and digest of the new bytes the save writes and of
// the old ones that follow.
const char copyMark[] = "wm-editor: a file as it was before a save in place\n";

std::string copyHead(const CopyRecord& record, std::string_view bytes, std::string_view old) {
  std::string head = copyMark;
  head += "file " + std::to_string(record.file.size()) + " " + record.file + "\n";
  head += "device " + std::to_string(record.device) + "\n";
  head += "inode " + std::to_string(record.inode) + "\n";
  head += "new " + std::to_string(bytes.size()) + " " + sha256(bytes) + "\n";
  head += "old " + std::to_string(old.size()) + " " + sha256(old) + "\n\n";
  return head;
}

// Reads "<word> <decimal><end>" (without a word, "<decimal><end>") at the
// text's start, taking it away; false when it is not there.
bool takeCount(std::string_view& text, std::string_view word, std::uint64_t& count,
               char end = ' ') {
  if (!word.empty()) {
    if (text.substr(0, word.size() + 1) != std::string(word) + " ") return false;
    text.remove_prefix(word.size() + 1);
  }
  std::size_t digits = 0;
  count = 0;
  while (digits < text.size() && digits < 19 && text[digits] >= '0' && text[digits] <= '9') {
    count = count * 10 + static_cast<std::uint64_t>(text[digits] - '0');
    ++digits;
  }
  if (digits == 0 || digits >= text.size() || text[digits] != end) return false;
  text.remove_prefix(digits + 1);
  return true;
}

// Reads "<word> <size> <64 hex digits>\n", taking it away.
bool takeSized(std::string_view& text, std::string_view word, std::uint64_t& size,
               std::string& digest) {
  if (!takeCount(text, word, size) || text.size() < 65 || text[64] != '\n') return false;
  digest = std::string(text.substr(0, 64));
  if (digest.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  text.remove_prefix(65);
  return true;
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

// Where the copy of the old bytes of the file goes: beside it where its
// folder is the user's (their own, and theirs to write), else in the
// folder "copies" of the state folder, made readable by the user alone;
// never anywhere an open of the file would not look. A file for which
// neither takes a copy is refused, with the reason, before anything is
// written.
Outcome copyPlace(const std::string& target, std::string& place, bool& beside) {
  const std::string folder = folderOf(target);
  struct stat st;
  beside = ::stat(folder.c_str(), &st) == 0 && st.st_uid == ::geteuid() &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
  if (beside) {
    place = folder;
    return {};
  }
  const std::string refused = "no copy of the old file can be kept: its folder \"" + folder +
                              "\" is not yours to write, and ";
  const std::string state = stateFolder();
  if (state.empty())
    return fail(Fault::system,
                refused + "there is no state folder (neither XDG_STATE_HOME nor HOME is set)");
  place = state + "/copies";
  Outcome made = makePrivateFolder(place);
  if (made && !statOf(place).own) made = fail(Fault::foreign, "it is another user's");
  if (!made)
    return fail(made.fault,
                refused + "the state folder \"" + state + "\" takes none (" + made.message + ")");
  return {};
}

// A new file of our own for the copy of the old bytes in the place, made
// exclusively and locked while it is open: "." + the file's name + "." +
// word + ".old".
int copyFile(const std::string& target, const std::string& place, std::string& made) {
  return ownFile(Folder::here(), place == "/" ? "/" : place + "/", tailOf(target), ".old", made);
}

// --- The index of the copies, in the state folder ----------------------------
// One record a copy: "copy <device> <inode> <size> <copy's path> <size>
// <file's path>\n", the paths absolute. Changed under a lock of its own,
// replaced whole; a record whose copy is gone is dropped whenever the index
// is read, so it holds no more than the copies there are.

std::string indexOf(const std::string& state) { return state + "/save-copies"; }

// The records of the index's text; what follows a record not whole is
// nothing this module wrote, and is dropped.
std::vector<CopyRecord> parseIndex(std::string_view text) {
  std::vector<CopyRecord> records;
  while (!text.empty()) {
    CopyRecord r;
    std::uint64_t size = 0;
    if (!takeCount(text, "copy", r.device) || !takeCount(text, "", r.inode)) break;
    if (!takeCount(text, "", size) || size >= text.size() || text[size] != ' ') break;
    r.copy = std::string(text.substr(0, size));
    text.remove_prefix(size + 1);
    if (!takeCount(text, "", size) || size >= text.size() || text[size] != '\n') break;
    r.file = std::string(text.substr(0, size));
    text.remove_prefix(size + 1);
    records.push_back(std::move(r));
  }
  return records;
}

std::string indexText(const std::vector<CopyRecord>& records) {
  std::string text;
  for (const CopyRecord& r : records) {
    text += "copy " + std::to_string(r.device) + " " + std::to_string(r.inode) + " " +
            std::to_string(r.copy.size()) + " " + r.copy + " " + std::to_string(r.file.size()) +
            " " + r.file + "\n";
  }
  return text;
}

// Reads the index of the state folder under its lock, drops the records of
// copies gone, lets change add or take records, and writes it back when it
// changed.
template <typename Change>
Outcome changeIndex(const std::string& state, std::vector<CopyRecord>& records, Change change) {
  records.clear();
  if (state.empty()) return fail(Fault::missing, "there is no state folder");
  if (Outcome made = makePrivateFolder(state); !made) return made;
  HeldLock lock;
  Outcome held;
  // Held by another editor only while it changes a line: a short wait.
  for (int attempt = 0; attempt < 200; ++attempt) {
    held = lock.take(indexOf(state) + ".lock");
    if (held.fault != Fault::locked) break;
    ::usleep(10000);
  }
  if (!held) return held;
  std::string text;
  Outcome read = readAt(Folder::here(), indexOf(state), 64 << 20, text);
  if (!read && read.fault != Fault::missing) return read;
  records = parseIndex(text);
  std::vector<CopyRecord> kept;
  for (CopyRecord& r : records)
    if (statOf(r.copy).exists) kept.push_back(std::move(r));
  records.swap(kept);
  change(records);
  const std::string now = indexText(records);
  if (now == text) return {};
  return replaceAt(Folder::here(), indexOf(state), now, Rights::privateToUser);
}

}  // namespace

Outcome copyRecords(const std::string& state, std::vector<CopyRecord>& records) {
  return changeIndex(state, records, [](std::vector<CopyRecord>&) {});
}

namespace parts {

// Writes the file in place (it keeps its rights, owner, links and folder
// rights): the old bytes copied first into a file of our own (copyFile),
// after a head that names the file and the size and digest of the new
// bytes (copyHead), and synced; the new bytes written, the file cut to
// them and synced; the copy removed. A save killed between those steps
// leaves the copy, which tells by the file's content whether the save
// ended (readKeptCopy). The copy goes where copyPlace says, and is recorded
// in the index of the state folder before its head is written (one beside
// the file, found there by its name, is kept without the record where the
// state folder takes none). A write that fails puts the old bytes back (the
// copy stays, named, when even that fails). Two saves in place of one file
// never write at once: the second fails (locked).
Outcome writeInPlace(const std::string& path, const std::string& target, const struct stat& was,
                     std::string_view bytes) {
  Descriptor file(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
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
    lent.fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat ro;
    if (lent.fd < 0 || ::fstat(lent.fd, &ro) != 0 || ro.st_dev != was.st_dev ||
        ro.st_ino != was.st_ino || !S_ISREG(ro.st_mode)) {
      if (lent.fd >= 0) ::close(lent.fd);
      lent.fd = -1;
      return fail(Fault::system, "it changed while it was saved");
    }
    lent.mode = ro.st_mode & 07777;
    if (::fchmod(lent.fd, lent.mode | S_IWUSR) != 0) return failErrno(errno);
    file.fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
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
  std::string place;
  bool beside = false;
  if (Outcome found = copyPlace(target, place, beside); !found) return found;
  std::string old;
  if (Outcome read = readRest(file.fd, UINT64_MAX, old); !read) return read;
  std::string copy;
  Descriptor kept(copyFile(target, place, copy));
  if (kept.fd < 0) {
    return fail(Fault::system,
                std::string("no copy of the old file could be made: ") + std::strerror(errno));
  }
  const CopyRecord record{absolute(copy), absolute(path), static_cast<std::uint64_t>(st.st_dev),
                          static_cast<std::uint64_t>(st.st_ino)};
  std::vector<CopyRecord> records;
  Outcome recorded = changeIndex(
      stateFolder(), records, [&record](std::vector<CopyRecord>& all) { all.push_back(record); });
  if (!recorded && !beside) {
    ::unlink(copy.c_str());
    return fail(recorded.fault, "no copy of the old file could be recorded in the state folder: " +
                                    recorded.message);
  }
  if (!writeAll(kept.fd, copyHead(record, bytes, old)) || !writeAll(kept.fd, old) ||
      ::fsync(kept.fd) != 0) {
    int error = errno;
    ::unlink(copy.c_str());
    return fail(Fault::system,
                std::string("no copy of the old file could be made: ") + std::strerror(error));
  }
  syncFolderOf(Folder::here(), copy);
  stopPoint(SaveStep::copied);
  if (!overwriteStepping(file.fd, bytes)) {
    int error = errno;
    if (!overwrite(file.fd, old)) {
      return fail(Fault::system,
                  std::string(std::strerror(error)) + "; the old file is kept in \"" + copy + "\"");
    }
    ::unlink(copy.c_str());
    return fail(Fault::system, std::strerror(error));
  }
  ::unlink(copy.c_str());
  return {};
}

}  // namespace parts

void stopSavesInPlaceAt(SaveStep step, std::uint64_t bytes) {
  stopStep = step;
  stopBytes = bytes;
}

Outcome readKeptCopy(const std::string& copy, const std::string& file, std::uint64_t limit,
                     KeptCopy& kept) {
  kept = KeptCopy{};
  // A copy whose save still runs is locked by it: it is not looked at.
  Descriptor held(::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (held.fd < 0) return failErrno(errno);
  if (::flock(held.fd, LOCK_SH | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return fail(Fault::locked, "the save that made it still runs");
    return failErrno(errno);
  }
  struct stat st;
  if (::fstat(held.fd, &st) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) {
    return fail(Fault::notRegular,
                std::string("it is no regular file (") + kindOf(st.st_mode) + ")");
  }
  // What the name was checked to be may have been swapped since: the file
  // opened is taken only as the user's own, which no one else may write.
  if (st.st_uid != ::geteuid())
    return fail(Fault::foreign, "it is another user's (uid " + std::to_string(st.st_uid) + ")");
  if (st.st_mode & 022) return fail(Fault::foreign, "others than you may write it");
  // The old bytes within the bound, and a head that names a file.
  const std::uint64_t headRoom = 4096 + PATH_MAX;
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  if (size > headRoom && size - headRoom > limit) {
    return fail(Fault::tooLarge, "it is larger than " + std::to_string(limit) + " bytes");
  }
  // The head first: a copy of another file is read no further.
  std::string bytes;
  if (Outcome head = readRest(held.fd, UINT64_MAX, bytes, false, std::min(size, headRoom)); !head)
    return head;
  auto noRecord = [] { return fail(Fault::system, "it holds no whole record of a save in place"); };
  std::string_view text = bytes;
  // A head that ends before it is whole (a copy cut short before its head
  // was written): its save never touched the file.
  const std::string_view mark = copyMark;
  const bool headEnds =
      text.size() > mark.size() && text.find("\n\n", mark.size()) != std::string_view::npos;
  if (size < headRoom && !headEnds &&
      (mark.substr(0, text.size()) == text || text.substr(0, mark.size()) == mark)) {
    kept.state = CopyState::headless;
    return {};
  }
  if (text.substr(0, mark.size()) != mark) return noRecord();
  text.remove_prefix(mark.size());
  std::uint64_t nameSize = 0, newSize = 0, oldSize = 0, device = 0, inode = 0;
  std::string newDigest, oldDigest;
  if (!takeCount(text, "file", nameSize) || nameSize >= text.size() || text[nameSize] != '\n')
    return noRecord();
  kept.file = std::string(text.substr(0, nameSize));
  text.remove_prefix(nameSize + 1);
  if (!takeCount(text, "device", device, '\n') || !takeCount(text, "inode", inode, '\n') ||
      !takeSized(text, "new", newSize, newDigest) || !takeSized(text, "old", oldSize, oldDigest) ||
      text.substr(0, 1) != "\n")
    return noRecord();
  text.remove_prefix(1);
  kept.madeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  // The file it was made of, known by what it is (its device and inode),
  // whichever of its names the save or the ask went through. By the path
  // saved through alone only where the device is another now (a disk
  // mounted again); a path that names another file of the same device is
  // of an earlier file of that name.
  struct stat asked, named;
  if (::stat(file.c_str(), &asked) != 0 || !S_ISREG(asked.st_mode)) {
    kept.state = CopyState::otherFile;
    return {};
  }
  if (asked.st_dev != device || asked.st_ino != inode) {
    const bool namesIt = ::stat(kept.file.c_str(), &named) == 0 && named.st_dev == asked.st_dev &&
                         named.st_ino == asked.st_ino;
    kept.state = !namesIt                 ? CopyState::otherFile
                 : asked.st_dev == device ? CopyState::earlierFile
                                          : CopyState::cut;
    if (kept.state != CopyState::cut) return {};
    kept.byPath = true;
  }
  // Then the old bytes after it.
  const std::size_t headLength = bytes.size() - text.size();
  if (Outcome rest = readRest(held.fd, UINT64_MAX, bytes); !rest) return rest;
  text = std::string_view(bytes).substr(headLength);
  // Cut short while it was written: its save never touched the file (the
  // copy is whole and synced before the file is written).
  if (text.size() < oldSize) {
    kept.state = CopyState::unfinished;
    return {};
  }
  if (text.size() != oldSize || sha256(text) != oldDigest) return noRecord();
  // The save ended when the file holds exactly the new bytes; it never
  // began when it holds exactly the old ones.
  std::string now;
  bool read = static_cast<bool>(readRegular(file, std::max(newSize, oldSize), now));
  if (read && now.size() == newSize && sha256(now) == newDigest) {
    kept.state = CopyState::ended;
  } else if (read && now == text) {
    kept.state = CopyState::unchanged;
  } else {
    kept.state = CopyState::cut;
    kept.old = std::string(text);
  }
  return {};
}

}  // namespace userFiles
