// userFiles.cpp -- the editor's one way to the file system (userFiles.h):
// the forms relative to a folder held open, and the forms by path written
// over them from the working folder; regular-file reads within a bound,
// replacing writes through an exclusive temporary file, saves in place with
// a copy of the old, paths kept inside a folder, locks the system drops.
#include "runtime/userFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <openssl/evp.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/vfs.h>
#endif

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

namespace {

Outcome fail(Fault fault, std::string message) { return Outcome{fault, std::move(message)}; }

Outcome failErrno(int error) {
  return fail(error == ENOENT || error == ENOTDIR ? Fault::missing : Fault::system,
              std::strerror(error));
}

int fdOf(const Folder& folder) { return FolderDescriptor::of(folder); }

// The kind of a file that is not a regular one, for the message.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "no plain file";
}

Outcome noRegularFile(mode_t mode) {
  return fail(Fault::notRegular, std::string("it is no regular file (") + kindOf(mode) + ")");
}

// The one rule of the names the forms take: in a folder held open, one
// entry of it; from the working folder, any path.
Outcome nameIn(const Folder& in, const std::string& name) {
  if (!in.isOpen()) return fail(Fault::system, std::strerror(EBADF));
  if (FolderDescriptor::here(in)) return {};
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return fail(Fault::outside, "\"" + name + "\" is no name of a file in the folder");
  return {};
}

// Whether the descriptor is a file of the system's own file systems
// (/proc, /sys), which say they are regular but have no size of their own.
bool systemFile(int fd) {
#ifdef __linux__
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return false;
  constexpr long procMagic = 0x9fa0, sysfsMagic = 0x62656572, debugfsMagic = 0x64626720;
  long type = static_cast<long>(fs.f_type);
  return type == procMagic || type == sysfsMagic || type == debugfsMagic;
#else
  (void)fd;
  return false;
#endif
}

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

Stat statFrom(const struct stat& st) {
  Stat out;
  out.exists = true;
  out.type = S_ISREG(st.st_mode)   ? "file"
             : S_ISLNK(st.st_mode) ? "link"
             : S_ISDIR(st.st_mode) ? "directory"
                                   : "other";
  out.own = st.st_uid == ::geteuid();
  out.mode = st.st_mode & 07777;
  out.device = st.st_dev;
  out.inode = st.st_ino;
  out.links = st.st_nlink;
  out.size = static_cast<unsigned long long>(st.st_size);
  out.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return out;
}

// Syncs the entries of the folder that holds the name (a rename in it) to
// the disk; a file system that can't sync a folder (EINVAL) has nothing
// more to do.
void syncFolderOf(const Folder& in, const std::string& name) {
  if (!FolderDescriptor::here(in)) {
    ::fsync(fdOf(in));
    return;
  }
  int fd = ::open(folderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The path made absolute from the working folder.
std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  const std::string here = workingFolder();
  return here.empty() ? path : here + "/" + path;
}

// Whether the link at path (its lstat) may be followed as the kernel's
// guard of shared folders follows one: in a sticky folder others may write,
// only a link of the folder's owner or of the user.
Outcome followableIn(const std::string& folder, const struct stat& st, const struct stat& link);
Outcome followable(const std::string& path, const struct stat& link) {
  std::string folder = folderOf(path);
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) return {};
  return followableIn(folder, st, link);
}

// The one read loop: reads the descriptor from where it stands, handing
// each block to take, up to its end or until upTo bytes are read; more than
// limit bytes are tooLarge, and with text a first byte NUL is notText.
template <typename Take>
Outcome readLoop(int fd, std::uint64_t limit, bool text, Take take,
                 std::uint64_t upTo = UINT64_MAX) {
  char buffer[1 << 16];
  std::uint64_t got = 0;
  while (got < upTo) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, upTo - got));
    ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failErrno(errno);
    }
    if (n == 0) break;
    if (got + static_cast<std::uint64_t>(n) > limit)
      return fail(Fault::tooLarge, "it is larger than " + std::to_string(limit) + " bytes");
    if (got == 0 && text && buffer[0] == '\0')
      return fail(Fault::notText, "it is no text (it begins with a NUL byte)");
    take(buffer, static_cast<std::size_t>(n));
    got += static_cast<std::uint64_t>(n);
  }
  return {};
}

// Reads what is left of a descriptor into bytes (appended), within limit.
Outcome readRest(int fd, std::uint64_t limit, std::string& bytes, bool text = false,
                 std::uint64_t upTo = UINT64_MAX) {
  return readLoop(
      fd, limit, text, [&bytes](const char* block, std::size_t n) { bytes.append(block, n); },
      upTo);
}

// The bytes as the whole content of the open file, synced.
bool overwrite(int fd, std::string_view bytes) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes) &&
         ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// A new file of our own, made exclusively (never through a link) and
// locked as long as it is open, named sideName(tail, "." + word + ending)
// in the folder (prefix: "" in a folder held open, the folder's path and a
// slash from the working folder); -1 with errno set when none could be
// made.
int ownFile(const Folder& in, const std::string& prefix, const std::string& tail,
            const std::string& ending, std::string& made) {
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    made = prefix + sideName(tail, "." + randomWord() + ending);
    fd = ::openat(fdOf(in), made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0600);
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd < 0) {
    errno = EEXIST;
    return -1;
  }
  ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

// The rights a file written of the rights asked gets: for kept, the file's
// it replaces (its lstat, when it is a plain file) or a new file's.
mode_t modeOf(Rights rights, const struct stat* existing) {
  switch (rights) {
    case Rights::privateToUser:
      return 0600;
    case Rights::readableByAll:
      return 0644;
    case Rights::kept:
      break;
  }
  if (existing && S_ISREG(existing->st_mode)) return existing->st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// How replaceIn treats the owner of the file it replaces: a new file keeps
// the process's user (none), or takes the old file's owner and group,
// failing (refused set) where the user can't give them.
struct OwnerOf {
  const struct stat* file = nullptr;
  bool refused = false;
};

// replaceAt's work, the rights given as a mode: a temporary file beside the
// name, written, synced and renamed over it.
Outcome replaceIn(const Folder& in, const std::string& name, std::string_view bytes, mode_t mode,
                  OwnerOf* owner = nullptr) {
  if (Outcome named = nameIn(in, name); !named) return named;
  const bool here = FolderDescriptor::here(in);
  // A name of our own, made exclusively: an entry someone planted there (a
  // link to another file) makes the creation fail and is tried no further.
  std::string temp;
  const std::string folder = folderOf(name);
  int fd =
      ownFile(in, here ? (folder == "/" ? "/" : folder + "/") : "", tailOf(name), ".tmp", temp);
  if (fd < 0) {
    if (errno == EEXIST) return fail(Fault::system, "no temporary file could be made beside it");
    return failErrno(errno);
  }
  const int at = fdOf(in);
  // The old file's owner and group, which the user may not be able to give.
  struct stat made;
  if (owner && owner->file && ::fstat(fd, &made) == 0 &&
      (made.st_uid != owner->file->st_uid || made.st_gid != owner->file->st_gid) &&
      ::fchown(fd, owner->file->st_uid, owner->file->st_gid) != 0) {
    ::close(fd);
    ::unlinkat(at, temp.c_str(), 0);
    owner->refused = true;
    return fail(Fault::system, std::strerror(EPERM));
  }
  bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::renameat(at, temp.c_str(), at, name.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlinkat(at, temp.c_str(), 0);
    return fail(Fault::system, std::strerror(error));
  }
  syncFolderOf(in, name);
  return {};
}

// readAt's work: from the working folder the link of a path's last part
// is followed (follow), in a folder held open never.
Outcome readIn(const Folder& in, const std::string& name, std::uint64_t limit, std::string& bytes,
               bool text, Stat* read, bool follow) {
  bytes.clear();
  if (Outcome named = nameIn(in, name); !named) return named;
  const int at = fdOf(in);
  // Nothing but a regular file is opened (a device never is), and what is
  // opened is checked again on its descriptor.
  struct stat st;
  if (::fstatat(at, name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
    return failErrno(errno);
  if (!S_ISREG(st.st_mode)) return noRegularFile(st.st_mode);
  // Without blocking: opening a FIFO for reading would wait for a writer.
  Descriptor file(::openat(
      at, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow ? 0 : O_NOFOLLOW)));
  if (file.fd < 0) return failErrno(errno);
  if (::fstat(file.fd, &st) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) return noRegularFile(st.st_mode);
  if (systemFile(file.fd)) {
    return fail(Fault::notRegular, "it is no regular file (a file of the system, as in /proc)");
  }
  if (read) *read = statFrom(st);
  // The size said comes first; the bound is counted again as the bytes come.
  if (static_cast<std::uint64_t>(st.st_size) > limit)
    return fail(Fault::tooLarge, "it is larger than " + std::to_string(limit) + " bytes");
  std::string whole;
  whole.reserve(static_cast<std::size_t>(st.st_size));
  if (Outcome done = readRest(file.fd, limit, whole, text); !done) return done;
  bytes.swap(whole);
  return {};
}

Stat statIn(const Folder& in, const std::string& name, bool follow) {
  struct stat st;
  if (!nameIn(in, name) ||
      ::fstatat(fdOf(in), name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
    return Stat{};
  return statFrom(st);
}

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
// the file it belongs to (as the save was given it), the size and digest
// of the new bytes the save writes and of the old ones that follow.
const char copyMark[] = "wm-editor: a file as it was before a save in place\n";

std::string copyHead(const std::string& file, std::string_view bytes, std::string_view old) {
  std::string head = copyMark;
  head += "file " + std::to_string(file.size()) + " " + file + "\n";
  head += "new " + std::to_string(bytes.size()) + " " + sha256(bytes) + "\n";
  head += "old " + std::to_string(old.size()) + " " + sha256(old) + "\n\n";
  return head;
}

// Reads "<word> <decimal> " at the text's start, taking it away; false when
// it is not there.
bool takeCount(std::string_view& text, std::string_view word, std::uint64_t& count) {
  if (text.substr(0, word.size() + 1) != std::string(word) + " ") return false;
  text.remove_prefix(word.size() + 1);
  std::size_t digits = 0;
  count = 0;
  while (digits < text.size() && digits < 19 && text[digits] >= '0' && text[digits] <= '9') {
    count = count * 10 + static_cast<std::uint64_t>(text[digits] - '0');
    ++digits;
  }
  if (digits == 0 || digits >= text.size() || text[digits] != ' ') return false;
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

// A new file of our own for the copy of the old bytes, made exclusively
// and locked while it is open: prefix + "." + word + ".old" (the prefix the
// caller gave: a folder and the start of a name); without one, or where it
// takes no file, beside the file where its folder is the user's to write,
// else in the system's temporary folder.
int copyFile(const std::string& target, const std::string& prefix, std::string& made) {
  int fd = -1;
  for (int attempt = 0; !prefix.empty() && attempt < 8 && fd < 0; ++attempt) {
    made = prefix + "." + randomWord() + ".old";
    fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A place that takes no file (no state folder) costs only the place.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd >= 0) {
    ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
  }
  std::string folder = folderOf(target);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    const char* temporary = std::getenv("TMPDIR");
    folder = temporary && temporary[0] == '/' ? temporary : "/tmp";
  }
  return ownFile(Folder::here(), folder + "/", tailOf(target), ".old", made);
}

// Writes the file in place (it keeps its rights, owner, links and folder
// rights): the old bytes copied first into a file of our own (copyFile),
// after a head that names the file and the size and digest of the new
// bytes (copyHead), and synced; the new bytes written, the file cut to
// them and synced; the copy removed. A save killed between those steps
// leaves the copy, which tells by the file's content whether the save
// ended (readKeptCopy). A write that fails puts the old bytes back (the
// copy stays, named, when even that fails). Two saves in place of one file
// never write at once: the second fails (locked).
Outcome writeInPlace(const std::string& path, const std::string& target, const struct stat& was,
                     std::string_view bytes, const std::string& copies) {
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
    if (errno == EWOULDBLOCK) return fail(Fault::locked, "another editor is saving it");
    return failErrno(errno);
  }
  std::string old;
  if (Outcome read = readRest(file.fd, UINT64_MAX, old); !read) return read;
  std::string copy;
  Descriptor kept(copyFile(target, copies, copy));
  if (kept.fd < 0) {
    return fail(Fault::system,
                std::string("no copy of the old file could be made: ") + std::strerror(errno));
  }
  if (!writeAll(kept.fd, copyHead(path, bytes, old)) || !writeAll(kept.fd, old) ||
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

// The value as 16 hex digits, the highest first.
std::string hexWord(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string word(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) word[static_cast<std::size_t>(i)] = digits[value & 15];
  return word;
}

}  // namespace

// --- Folders -----------------------------------------------------------------

Folder Folder::here() {
  Folder folder;
  folder.here_ = true;
  return folder;
}

Folder::Folder(Folder&& other) noexcept : fd_(other.fd_), here_(other.here_) {
  other.fd_ = -1;
  other.here_ = false;
}

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    here_ = other.here_;
    other.fd_ = -1;
    other.here_ = false;
  }
  return *this;
}

void Folder::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  here_ = false;
}

// --- The forms relative to a folder held open ------------------------------

Stat statAt(const Folder& in, const std::string& name) { return statIn(in, name, false); }

Stat statOf(const Folder& folder) {
  struct stat st;
  if (FolderDescriptor::here(folder)) return statIn(folder, ".", true);
  if (!folder.isOpen() || ::fstat(fdOf(folder), &st) != 0) return Stat{};
  return statFrom(st);
}

Outcome namesIn(const Folder& folder, std::vector<std::string>& names) {
  names.clear();
  // A descriptor of its own, read from the start whatever read it before.
  int listing = ::openat(fdOf(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return failErrno(errno);
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    int error = errno;
    ::close(listing);
    return failErrno(error);
  }
  while (struct dirent* entry = ::readdir(entries)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(entries);
  return {};
}

Outcome readAt(const Folder& in, const std::string& name, std::uint64_t limit, std::string& bytes,
               bool text, Stat* read) {
  return readIn(in, name, limit, bytes, text, read, FolderDescriptor::here(in));
}

Outcome replaceAt(const Folder& in, const std::string& name, std::string_view bytes,
                  Rights rights) {
  struct stat st;
  const bool existing =
      nameIn(in, name) && ::fstatat(fdOf(in), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (existing && S_ISDIR(st.st_mode)) return fail(Fault::notRegular, "it is a folder");
  return replaceIn(in, name, bytes, modeOf(rights, existing ? &st : nullptr));
}

Outcome writeNewAt(const Folder& in, const std::string& name, std::string_view bytes,
                   Rights rights) {
  if (Outcome named = nameIn(in, name); !named) return named;
  const mode_t mode = rights == Rights::kept ? 0666 : modeOf(rights, nullptr);
  const int at = fdOf(in);
  Descriptor fd(
      ::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (fd.fd < 0) return failErrno(errno);
  bool ok = writeAll(fd.fd, bytes);
  int error = errno;
  if (::close(fd.fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  fd.fd = -1;
  if (!ok) {
    ::unlinkat(at, name.c_str(), 0);
    return fail(Fault::system, std::strerror(error));
  }
  return {};
}

Outcome takesFileAt(const Folder& in, const std::string& name) {
  if (Outcome named = nameIn(in, name); !named) return named;
  struct stat st;
  if (::fstatat(fdOf(in), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Outcome{} : failErrno(errno);
  }
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return {};
  return fail(Fault::notRegular, std::string("its name holds ") + kindOf(st.st_mode) +
                                     ", which a file never replaces");
}

Outcome renameAt(const Folder& from, const std::string& name, const Folder& to,
                 const std::string& newName) {
  if (Outcome named = nameIn(from, name); !named) return named;
  struct stat st;
  if (::fstatat(fdOf(from), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) {
    return fail(Fault::notRegular, std::string("it is ") + kindOf(st.st_mode));
  }
  if (Outcome free = takesFileAt(to, newName); !free) return free;
  if (::renameat(fdOf(from), name.c_str(), fdOf(to), newName.c_str()) != 0) return failErrno(errno);
  return {};
}

Outcome removeAt(const Folder& in, const std::string& name) {
  if (Outcome named = nameIn(in, name); !named) return named;
  struct stat st;
  if (::fstatat(fdOf(in), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    return fail(Fault::notRegular, std::string("it is ") + kindOf(st.st_mode));
  }
  if (::unlinkat(fdOf(in), name.c_str(), 0) != 0) return failErrno(errno);
  return {};
}

Outcome makeLinkAt(const Folder& in, const std::string& name, const std::string& target) {
  if (Outcome free = takesFileAt(in, name); !free) return free;
  if (::unlinkat(fdOf(in), name.c_str(), 0) != 0 && errno != ENOENT) return failErrno(errno);
  if (::symlinkat(target.c_str(), fdOf(in), name.c_str()) != 0) return failErrno(errno);
  return {};
}

Outcome readLinkAt(const Folder& in, const std::string& name, std::string& target) {
  target.clear();
  if (Outcome named = nameIn(in, name); !named) return named;
  std::string text(PATH_MAX, '\0');
  ssize_t n = ::readlinkat(fdOf(in), name.c_str(), text.data(), text.size());
  if (n < 0) return failErrno(errno);
  text.resize(static_cast<std::size_t>(n));
  target.swap(text);
  return {};
}

Outcome makeFolderAt(const Folder& in, const std::string& name, Folder& made) {
  made.close();
  if (Outcome named = nameIn(in, name); !named) return named;
  const int at = fdOf(in);
  if (::mkdirat(at, name.c_str(), 0700) != 0) return failErrno(errno);
  Descriptor fd(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.fd < 0) return failErrno(errno);
  struct stat st;
  if (::fstat(fd.fd, &st) != 0) return failErrno(errno);
  if (st.st_uid != ::geteuid())
    return fail(Fault::foreign, "it is another user's (uid " + std::to_string(st.st_uid) + ")");
  // The umask may have taken rights away, never added any.
  if (::fchmod(fd.fd, 0700) != 0) return failErrno(errno);
  FolderDescriptor::adopt(made, fd.fd);
  fd.fd = -1;
  return {};
}

Outcome openFolderAt(const Folder& in, const std::string& name, Folder& opened) {
  opened.close();
  if (Outcome named = nameIn(in, name); !named) return named;
  const bool here = FolderDescriptor::here(in);
  struct stat st;
  if (::fstatat(fdOf(in), name.c_str(), &st, here ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
    return failErrno(errno);
  if (!S_ISDIR(st.st_mode))
    return fail(Fault::notRegular, std::string("it is no folder (") + kindOf(st.st_mode) + ")");
  int fd = ::openat(fdOf(in), name.c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | (here ? 0 : O_NOFOLLOW));
  if (fd < 0) return failErrno(errno);
  FolderDescriptor::adopt(opened, fd);
  return {};
}

Outcome openParent(const Folder& folder, Folder& parent) {
  parent.close();
  if (!folder.isOpen()) return fail(Fault::system, std::strerror(EBADF));
  int fd = ::openat(fdOf(folder), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failErrno(errno);
  FolderDescriptor::adopt(parent, fd);
  return {};
}

Outcome removeFolderAt(const Folder& in, const std::string& name, const Folder& folder) {
  if (Outcome named = nameIn(in, name); !named) return named;
  const Stat open = statOf(folder), named = statAt(in, name);
  if (!open.exists || !named.exists || open.device != named.device || open.inode != named.inode)
    return fail(Fault::system, "its name no longer holds the folder it held");
  if (::unlinkat(fdOf(in), name.c_str(), AT_REMOVEDIR) != 0) return failErrno(errno);
  return {};
}

Outcome takesNewFiles(const Folder& folder) {
  if (!folder.isOpen()) return fail(Fault::system, std::strerror(EBADF));
  if (::faccessat(fdOf(folder), ".", W_OK | X_OK, AT_EACCESS) != 0) return failErrno(errno);
  return {};
}

Outcome syncFiles(const Folder& folder) {
  if (!folder.isOpen()) return fail(Fault::system, std::strerror(EBADF));
  const int fd = fdOf(folder);
#ifdef __linux__
  // One call for all the files: far cheaper than a sync of each.
  if (::syncfs(fd) != 0) return failErrno(errno);
  return {};
#else
  std::vector<std::string> names;
  if (Outcome listed = namesIn(folder, names); !listed) return listed;
  Outcome result;
  for (const std::string& name : names) {
    int file = ::openat(fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) continue;
    if (::fsync(file) != 0 && result) result = failErrno(errno);
    ::close(file);
  }
  if (Outcome synced = syncEntries(folder); !synced && result) result = synced;
  return result;
#endif
}

Outcome syncEntries(const Folder& folder) {
  if (!folder.isOpen()) return fail(Fault::system, std::strerror(EBADF));
  // A file system that can't sync a folder (EINVAL) has nothing more to do.
  if (::fsync(fdOf(folder)) != 0 && errno != EINVAL) return failErrno(errno);
  return {};
}

// --- The forms by path -------------------------------------------------------

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string tailOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string workingFolder() {
  char here[PATH_MAX];
  if (!::getcwd(here, sizeof here)) return "";
  return here;
}

const char* faultWord(Fault fault) {
  switch (fault) {
    case Fault::none:
      return "none";
    case Fault::missing:
      return "missing";
    case Fault::notRegular:
      return "notRegular";
    case Fault::tooLarge:
      return "tooLarge";
    case Fault::notText:
      return "notText";
    case Fault::outside:
      return "outside";
    case Fault::locked:
      return "locked";
    case Fault::system:
      return "system";
    case Fault::foreign:
      return "foreign";
  }
  return "system";
}

Outcome readRegular(const std::string& path, std::uint64_t limit, std::string& bytes, bool text) {
  return readAt(Folder::here(), path, limit, bytes, text);
}
Outcome finalTarget(const std::string& path, std::string& target) {
  std::string at = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno == ENOENT) {
        target = at;
        return {};
      }
      return failErrno(errno);
    }
    if (!S_ISLNK(st.st_mode)) {
      target = at;
      return {};
    }
    if (Outcome guarded = followable(at, st); !guarded) return guarded;
    std::string link(PATH_MAX, '\0');
    ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0) return failErrno(errno);
    link.resize(static_cast<std::size_t>(n));
    at = !link.empty() && link[0] == '/' ? link : folderOf(at) + "/" + link;
  }
  return fail(Fault::system, std::strerror(ELOOP));
}

Outcome replaceFile(const std::string& path, std::string_view bytes, Rights rights, Links links,
                    std::string* written, const std::string& copies) {
  std::string target = path;
  if (links == Links::follow) {
    if (Outcome found = finalTarget(path, target); !found) return found;
  }
  std::string folder = folderOf(target);
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return fail(Fault::missing, "the folder \"" + folder + "\" does not exist");
  }
  bool existing = ::lstat(target.c_str(), &st) == 0;
  if (existing && S_ISDIR(st.st_mode)) return fail(Fault::notRegular, "it is a folder");
  // A model file a new one could not stand in for is written in place.
  bool keeps = rights == Rights::kept && links == Links::follow && existing && S_ISREG(st.st_mode);
  auto inPlace = [&]() -> Outcome {
    if (Outcome done = writeInPlace(path, target, st, bytes, copies); !done) return done;
    if (written) *written = target;
    return {};
  };
  if (keeps && (st.st_nlink > 1 || ::access(folder.c_str(), W_OK | X_OK) != 0)) return inPlace();
  OwnerOf owner{keeps ? &st : nullptr};
  Outcome done =
      replaceIn(Folder::here(), target, bytes, modeOf(rights, existing ? &st : nullptr), &owner);
  if (owner.refused) return inPlace();
  if (!done) return done;
  if (written) *written = target;
  return {};
}

Outcome takesFile(const std::string& path) { return takesFileAt(Folder::here(), path); }

Outcome moveFile(const std::string& from, const std::string& to) {
  return renameAt(Folder::here(), from, Folder::here(), to);
}

Outcome removeFile(const std::string& path) { return removeAt(Folder::here(), path); }

Outcome makePrivateFolder(const std::string& path) {
  std::string whole = absolute(path);
  // Each missing folder from the top, the last one private.
  std::size_t at = 1;
  while (at <= whole.size()) {
    std::size_t slash = whole.find('/', at);
    if (slash == std::string::npos) slash = whole.size();
    std::string part = whole.substr(0, slash);
    bool last = slash >= whole.size() || whole.find_first_not_of('/', slash) == std::string::npos;
    if (!part.empty() && ::mkdir(part.c_str(), last ? 0700 : 0777) != 0 && errno != EEXIST) {
      return failErrno(errno);
    }
    if (last) break;
    at = slash + 1;
  }
  struct stat st;
  if (::lstat(whole.c_str(), &st) != 0) return failErrno(errno);
  if (!S_ISDIR(st.st_mode)) return fail(Fault::notRegular, "it is no folder");
  if ((st.st_mode & 07777) != 0700 && ::chmod(whole.c_str(), 0700) != 0) return failErrno(errno);
  return {};
}

std::string stateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/wm-editor";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/state/wm-editor";
  return "";
}

HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Outcome HeldLock::take(const std::string& path) {
  release();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return failErrno(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(Fault::notRegular, "it is no regular file");
  }
  return lock(fd);
}

Outcome HeldLock::take(const Folder& folder) {
  release();
  if (!folder.isOpen()) return fail(Fault::system, std::strerror(EBADF));
  // A descriptor of its own: the lock goes with it, whatever else holds
  // the folder open.
  int fd = ::openat(fdOf(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failErrno(errno);
  return lock(fd);
}

Outcome HeldLock::lock(int fd) {
  // A lock on the open file itself: another descriptor, in this process or
  // another, can't have it at the same time.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return fail(Fault::locked, "another editor holds it");
    return failErrno(error);
  }
  fd_ = fd;
  return {};
}

void HeldLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string sideName(const std::string& tail, const std::string& suffix) {
  constexpr std::size_t nameMax = 255;
  std::size_t room = nameMax > suffix.size() + 1 ? nameMax - suffix.size() - 1 : 0;
  if (tail.size() <= room) return "." + tail + suffix;
  // FNV-1a over the whole name.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : tail) hash = (hash ^ c) * 1099511628211ull;
  const std::string mark = "~" + hexWord(hash);
  std::size_t keep = room > mark.size() ? room - mark.size() : 0;
  // Cut before a character, never inside one (a UTF-8 continuation byte).
  while (keep > 0 && (static_cast<unsigned char>(tail[keep]) & 0xC0) == 0x80) --keep;
  return "." + tail.substr(0, keep) + mark + suffix;
}

Stat statOf(const std::string& path, bool follow) { return statIn(Folder::here(), path, follow); }

Outcome removeLeftover(const std::string& path) { return removeLeftoverAt(Folder::here(), path); }

Outcome removeLeftoverAt(const Folder& in, const std::string& name) {
  if (Outcome named = nameIn(in, name); !named) return named;
  const int at = fdOf(in);
  struct stat st;
  if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) {
    return fail(Fault::notRegular, std::string("it is ") + kindOf(st.st_mode));
  }
  if (st.st_uid != ::geteuid()) {
    return fail(Fault::foreign, "it is another user's (uid " + std::to_string(st.st_uid) + ")");
  }
  Descriptor file(
      ::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.fd < 0) return failErrno(errno);
  struct stat opened;
  if (::fstat(file.fd, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
    return fail(Fault::system, "it changed while it was looked at");
  }
  if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
    return fail(Fault::locked, "the editor that made it still runs");
  }
  if (::unlinkat(at, name.c_str(), 0) != 0) return failErrno(errno);
  return {};
}

std::string randomWord() {
  std::random_device source;
  return hexWord((static_cast<std::uint64_t>(source()) << 32) ^ source());
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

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
  if (text.substr(0, sizeof copyMark - 1) != copyMark) return noRecord();
  text.remove_prefix(sizeof copyMark - 1);
  std::uint64_t nameSize = 0, newSize = 0, oldSize = 0;
  std::string newDigest, oldDigest;
  if (!takeCount(text, "file", nameSize) || nameSize >= text.size() || text[nameSize] != '\n')
    return noRecord();
  kept.file = std::string(text.substr(0, nameSize));
  text.remove_prefix(nameSize + 1);
  if (!takeSized(text, "new", newSize, newDigest) || !takeSized(text, "old", oldSize, oldDigest) ||
      text.substr(0, 1) != "\n")
    return noRecord();
  text.remove_prefix(1);
  // The file it names, by that name or by another of the same file (a
  // save in place is the save of a file with a second name).
  struct stat named, asked;
  if (kept.file != file &&
      (::stat(kept.file.c_str(), &named) != 0 || ::stat(file.c_str(), &asked) != 0 ||
       !S_ISREG(asked.st_mode) || named.st_dev != asked.st_dev || named.st_ino != asked.st_ino)) {
    kept.state = CopyState::otherFile;
    return {};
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

namespace {
// The rule of followable for a link of the folder (its path, for the
// message, and its stat).
Outcome followableIn(const std::string& folder, const struct stat& st, const struct stat& link) {
  bool shared = (st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH);
  if (!shared || link.st_uid == st.st_uid || link.st_uid == ::geteuid()) return {};
  return fail(Fault::foreign, "it is a link another user (uid " + std::to_string(link.st_uid) +
                                  ") made in the shared folder \"" + folder +
                                  "\", which is not followed");
}

// The parts of a path between its slashes, the last first.
void pushParts(const std::string& path, std::vector<std::string>& parts) {
  std::vector<std::string> found;
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    if (slash > at) found.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  for (auto part = found.rbegin(); part != found.rend(); ++part) parts.push_back(*part);
}

std::string pathOf(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += "/" + part;
  return path.empty() ? "/" : path;
}
}  // namespace

Outcome openFolder(const std::string& path, bool make, Folder& opened, std::string& resolved) {
  opened.close();
  std::vector<std::string> parts;
  pushParts(absolute(path), parts);
  Descriptor folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd < 0) return failErrno(errno);
  std::vector<std::string> at;
  int links = 0;
  while (!parts.empty()) {
    const std::string part = parts.back();
    parts.pop_back();
    if (part == ".") continue;
    const std::string here = pathOf(at);
    if (part != "..") {
      struct stat st;
      if (::fstatat(folder.fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || !make) return failErrno(errno);
        if (::mkdirat(folder.fd, part.c_str(), 0777) != 0 && errno != EEXIST)
          return failErrno(errno);
        parts.push_back(part);
        continue;
      }
      if (S_ISLNK(st.st_mode)) {
        struct stat holder;
        if (++links > 40) return fail(Fault::system, std::strerror(ELOOP));
        if (::fstat(folder.fd, &holder) != 0) return failErrno(errno);
        if (Outcome guarded = followableIn(here, holder, st); !guarded) return guarded;
        std::string target(PATH_MAX, '\0');
        ssize_t n = ::readlinkat(folder.fd, part.c_str(), target.data(), target.size());
        if (n < 0) return failErrno(errno);
        target.resize(static_cast<std::size_t>(n));
        if (target.empty()) return failErrno(ENOENT);
        if (target[0] == '/') {
          Descriptor root(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
          if (root.fd < 0) return failErrno(errno);
          std::swap(folder.fd, root.fd);
          at.clear();
        }
        pushParts(target, parts);
        continue;
      }
      if (!S_ISDIR(st.st_mode))
        return fail(Fault::notRegular, "\"" + (at.empty() ? "" : here) + "/" + part + "\" is " +
                                           (S_ISREG(st.st_mode) ? "a file" : kindOf(st.st_mode)) +
                                           ", no folder");
    }
    Descriptor next(
        ::openat(folder.fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.fd < 0) return failErrno(errno);
    std::swap(folder.fd, next.fd);
    if (part != "..")
      at.push_back(part);
    else if (!at.empty())
      at.pop_back();
  }
  resolved = pathOf(at);
  FolderDescriptor::adopt(opened, folder.fd);
  folder.fd = -1;
  return {};
}

// ---- A file inside a folder held open (the model's images) ----------------

void (*insidePoint)(const char* step) = nullptr;

namespace {
// The folders a walk from a held folder has entered, from where it began:
// each open, known by what it is, with its path for messages; inside is the
// place of the held folder among them (-1: the walk stands outside it).
class InsideWalk {
 public:
  InsideWalk(const struct stat& held, std::string heldPath)
      : heldDev_(held.st_dev), heldIno_(held.st_ino), heldPath_(std::move(heldPath)) {}
  InsideWalk(const InsideWalk&) = delete;
  InsideWalk& operator=(const InsideWalk&) = delete;
  ~InsideWalk() { clear(); }

  // Begins at the held folder (a copy of its descriptor).
  Outcome fromHeld(int held) {
    clear();
    int fd = ::fcntl(held, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return failErrno(errno);
    return enter(fd, heldPath_);
  }
  // Begins at the root.
  Outcome fromRoot() {
    clear();
    int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failErrno(errno);
    return enter(fd, "/");
  }
  // Enters the folder just opened (the walk's to close).
  Outcome enter(int fd, const std::string& path) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      int error = errno;
      ::close(fd);
      return failErrno(error);
    }
    folders_.push_back(Folder{fd, st, path});
    if (inside_ < 0 && st.st_dev == heldDev_ && st.st_ino == heldIno_)
      inside_ = static_cast<int>(folders_.size()) - 1;
    return {};
  }
  // Goes back to the folder the walk came from; from where it began, to
  // that folder's parent (the root's is the root).
  Outcome up() {
    if (folders_.size() == 1) {
      int parent = ::openat(folders_[0].fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (parent < 0) return failErrno(errno);
      struct stat st;
      if (::fstat(parent, &st) != 0) {
        int error = errno;
        ::close(parent);
        return failErrno(error);
      }
      if (st.st_dev == folders_[0].st.st_dev && st.st_ino == folders_[0].st.st_ino) {
        ::close(parent);
        return {};
      }
      folders_.insert(folders_.begin(), Folder{parent, st, folderOf(folders_[0].path)});
      if (inside_ >= 0) ++inside_;
    }
    ::close(folders_.back().fd);
    folders_.pop_back();
    if (inside_ >= static_cast<int>(folders_.size())) inside_ = -1;
    return {};
  }
  int fd() const { return folders_.back().fd; }
  const struct stat& st() const { return folders_.back().st; }
  const std::string& path() const { return folders_.back().path; }
  std::string pathOf(const std::string& name) const {
    return path() == "/" ? "/" + name : path() + "/" + name;
  }
  bool inside() const { return inside_ >= 0; }
  const std::string& heldPath() const { return heldPath_; }

 private:
  struct Folder {
    int fd;
    struct stat st;
    std::string path;
  };
  void clear() {
    for (const Folder& f : folders_) ::close(f.fd);
    folders_.clear();
    inside_ = -1;
  }
  dev_t heldDev_;
  ino_t heldIno_;
  std::string heldPath_;
  std::vector<Folder> folders_;
  int inside_ = -1;
};

void passPoint(const char* step) {
  if (insidePoint) insidePoint(step);
}
}  // namespace

Outcome openInside(const Folder& in, const std::string& folderPath, const std::string& path,
                   int& opened) {
  opened = -1;
  const int folder = FolderDescriptor::of(in);
  struct stat held;
  if (::fstat(folder, &held) != 0) return failErrno(errno);
  if (!S_ISDIR(held.st_mode)) return fail(Fault::notRegular, "its folder is no folder");
  InsideWalk walk(held, folderPath);
  Outcome begun = !path.empty() && path[0] == '/' ? walk.fromRoot() : walk.fromHeld(folder);
  if (!begun) return begun;
  std::vector<std::string> parts;
  pushParts(path, parts);
  // Links followed and names looked at again, in all: a name changed for
  // good costs no more than a loop of links.
  int turns = 0;
  auto tooMany = [&turns] { return ++turns > 40; };
  while (!parts.empty()) {
    const std::string part = parts.back();
    parts.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      if (Outcome went = walk.up(); !went) return went;
      continue;
    }
    struct stat st;
    if (::fstatat(walk.fd(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
    if (S_ISLNK(st.st_mode)) {
      if (tooMany()) return fail(Fault::system, std::strerror(ELOOP));
      if (Outcome guarded = followableIn(walk.path(), walk.st(), st); !guarded) return guarded;
      std::string target(PATH_MAX, '\0');
      ssize_t n = ::readlinkat(walk.fd(), part.c_str(), target.data(), target.size());
      if (n < 0) return failErrno(errno);
      target.resize(static_cast<std::size_t>(n));
      if (target.empty()) return failErrno(ENOENT);
      if (target[0] == '/') {
        if (Outcome rooted = walk.fromRoot(); !rooted) return rooted;
      }
      pushParts(target, parts);
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      if (parts.empty()) return fail(Fault::notRegular, "it is no regular file (a folder)");
      int next = ::openat(walk.fd(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (next < 0 && (errno == ELOOP || errno == ENOTDIR) && !tooMany()) {
        // Changed since it was looked at: looked at again.
        parts.push_back(part);
        continue;
      }
      if (next < 0) return failErrno(errno);
      if (Outcome entered = walk.enter(next, walk.pathOf(part)); !entered) return entered;
      continue;
    }
    // A file: the last part of the path (a file with more after it is no
    // folder, as the system says of it).
    if (!parts.empty()) return failErrno(ENOTDIR);
    if (!S_ISREG(st.st_mode))
      return fail(Fault::notRegular,
                  std::string("it is no regular file (") + kindOf(st.st_mode) + ")");
    if (!walk.inside())
      return fail(Fault::outside, "it lies outside the folder \"" + walk.heldPath() + "\"");
    passPoint("checked");
    // Without blocking, and never through a link: a name made a FIFO or a
    // link since it was looked at is refused or looked at again.
    int fd = ::openat(walk.fd(), part.c_str(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ELOOP && !tooMany()) {
      parts.push_back(part);
      continue;
    }
    if (fd < 0) return failErrno(errno);
    struct stat now;
    if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) {
      ::close(fd);
      return fail(Fault::notRegular, "it is no regular file (it changed while it was opened)");
    }
    passPoint("opened");
    opened = fd;
    return {};
  }
  return fail(Fault::notRegular, "it is no regular file (a folder)");
}

Outcome readOpen(int fd, std::uint64_t limit, std::string& bytes, Stat* stat) {
  bytes.clear();
  struct stat st;
  if (::fstat(fd, &st) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) {
    return fail(Fault::notRegular,
                std::string("it is no regular file (") + kindOf(st.st_mode) + ")");
  }
  if (systemFile(fd)) {
    return fail(Fault::notRegular, "it is no regular file (a file of the system, as in /proc)");
  }
  auto tooLarge = [limit] {
    return fail(Fault::tooLarge, "it is larger than " + std::to_string(limit) + " bytes");
  };
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  if (size > limit) return tooLarge();
  if (stat) *stat = statFrom(st);
  // The size said is only a hint: the bound is counted as the bytes come.
  std::string read;
  read.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(read.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failErrno(errno);
    }
    if (n == 0) break;
    if (read.size() + static_cast<std::uint64_t>(n) > limit) return tooLarge();
    read.append(buffer, static_cast<std::size_t>(n));
  }
  bytes.swap(read);
  return {};
}

Stat statOfOpen(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return Stat{};
  return statFrom(st);
}

namespace {
// The file the path names inside the folder, opened.
Outcome openFileInside(const std::string& folder, const std::string& path, Descriptor& file) {
  Folder held;
  std::string resolved;
  if (Outcome found = openFolder(folder, false, held, resolved); !found) return found;
  int fd = -1;
  Outcome opened = openInside(held, resolved, path, fd);
  file.fd = fd;
  return opened;
}
}  // namespace

Outcome readInside(const std::string& folder, const std::string& path, std::uint64_t limit,
                   std::string& bytes, Stat& stat) {
  bytes.clear();
  Descriptor file(-1);
  if (Outcome opened = openFileInside(folder, path, file); !opened) return opened;
  return readOpen(file.fd, limit, bytes, &stat);
}

Outcome statInside(const std::string& folder, const std::string& path, Stat& stat) {
  Descriptor file(-1);
  if (Outcome opened = openFileInside(folder, path, file); !opened) return opened;
  stat = statOfOpen(file.fd);
  return {};
}

// --- SHA-256 -----------------------------------------------------------------

namespace {
// SHA-256 of OpenSSL's libcrypto, fetched once from a library context of
// our own: the default context reads the configuration that OPENSSL_CONF
// names, which can leave it without the provider of any digest, while a
// context of its own loads no configuration and falls back to libcrypto's
// built-in default provider.
const EVP_MD* sha256Method() {
  static const EVP_MD* const method = [] {
    OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
    return context ? EVP_MD_fetch(context, "SHA256", nullptr) : nullptr;
  }();
  return method;
}
}  // namespace

std::string sha256(std::string_view bytes) {
  const EVP_MD* method = sha256Method();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Only a failed allocation leaves the built-in provider without a digest.
  if (!method || EVP_Digest(bytes.data(), bytes.size(), digest, &length, method, nullptr) != 1 ||
      length != 32)
    throw std::bad_alloc();
  static const char digits[] = "0123456789abcdef";
  std::string hex(64, '0');
  for (unsigned int i = 0; i < 32; ++i) {
    hex[2 * i] = digits[digest[i] >> 4];
    hex[2 * i + 1] = digits[digest[i] & 15];
  }
  return hex;
}

}  // namespace userFiles
