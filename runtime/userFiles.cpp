// userFiles.cpp -- the editor's one way to the file system (userFiles.h):
// the forms relative to a folder held open that read and replace a file,
// and the forms by path written over them from the working folder;
// regular-file reads within a bound, replacing writes through an exclusive
// temporary file, folders opened a part at a time. A folder's entries
// changed, and locks: folderEntries.cpp; a file found inside a folder held
// open: insideFolder.cpp; the save in place of a file a new one can't stand
// in for, and the autosave's record of it: saveInPlace.cpp.
#include "runtime/userFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <openssl/evp.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/vfs.h>
#endif

#include "runtime/userFilesParts.h"

namespace userFiles {

namespace parts {

Outcome fail(Fault fault, std::string message) { return Outcome{fault, std::move(message)}; }

Outcome failErrno(int error) {
  return fail(error == ENOENT || error == ENOTDIR ? Fault::missing : Fault::system,
              std::strerror(error));
}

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

// The 32 bytes of a digest as 64 lowercase hex digits.
std::string hexOf(const unsigned char* digest) {
  static const char digits[] = "0123456789abcdef";
  std::string hex(64, '0');
  for (unsigned int i = 0; i < 32; ++i) {
    hex[2 * i] = digits[digest[i] >> 4];
    hex[2 * i + 1] = digits[digest[i] & 15];
  }
  return hex;
}

Kind kindFrom(mode_t mode) {
  if (S_ISREG(mode)) return Kind::file;
  if (S_ISDIR(mode)) return Kind::folder;
  if (S_ISCHR(mode)) return Kind::characterDevice;
  if (S_ISBLK(mode)) return Kind::blockDevice;
  if (S_ISFIFO(mode)) return Kind::fifo;
  if (S_ISSOCK(mode)) return Kind::socket;
  if (S_ISLNK(mode)) return Kind::link;
  return Kind::other;
}

// The kind of a file, for the message.
const char* kindOf(mode_t mode) { return kindWord(kindFrom(mode)); }

Outcome noRegularFile(mode_t mode) {
  return fail(Fault::notRegular, std::string("it is no regular file (") + kindOf(mode) + ")");
}

// The one rule of the names the forms take: in a folder held open, one
// entry of it; from the working folder, any path (its way is placeOf's).
Outcome entryRule(const Folder& in, const std::string& name) {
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

Stat statFrom(const struct stat& st) {
  Stat out;
  out.exists = true;
  out.kind = kindFrom(st.st_mode);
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
  // A time past what nanoseconds since 1970 hold (before 1678, after 2262:
  // anyone may set a file's) stays at the bound, in its order.
  const long long seconds = static_cast<long long>(st.st_mtim.tv_sec);
  if (__builtin_mul_overflow(seconds, 1000000000LL, &out.mtimeNs) ||
      __builtin_add_overflow(out.mtimeNs, static_cast<long long>(st.st_mtim.tv_nsec), &out.mtimeNs))
    out.mtimeNs = seconds < 0 ? LLONG_MIN : LLONG_MAX;
  return out;
}

// Syncs the entries of the folder that holds the name (a rename in it) to
// the disk; a file system that can't sync a folder (EINVAL) has nothing
// more to do.
void syncFolderOf(const Place& place) {
  // (The place's descriptor may open nothing for reading: a descriptor of
  // its own syncs.)
  int fd = ::openat(place.at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
Outcome readRest(int fd, std::uint64_t limit, std::string& bytes, bool text, std::uint64_t upTo) {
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
int ownFile(int at, const std::string& tail, const std::string& ending, std::string& made) {
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    made = sideName(tail, "." + randomWord() + ending);
    fd = ::openat(at, made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
// A rename over the file refused as over a mount point (busy: a file
// mounted onto its path, as a container's or a sandbox's single file is)
// is told too, for the file to be written in place. A save of a model file
// that wrote its record passes the test point of saves before the rename
// (stepping; abandoned where it was abandoned there).
struct OwnerOf {
  const struct stat* file = nullptr;
  bool refused = false;
  bool busy = false;
  bool stepping = false;
  bool abandoned = false;
};

// The end of the name of replaceAt's temporary file, after its word.
const char* const temporaryEnding = ".tmp";

// replaceAt's work, the rights given as a mode: a temporary file beside the
// name (in the folder of its place), written, synced and renamed over it.
Outcome replaceIn(const Place& place, std::string_view bytes, mode_t mode,
                  OwnerOf* owner = nullptr) {
  // A name of our own, made exclusively: an entry someone planted there (a
  // link to another file) makes the creation fail and is tried no further.
  std::string temp;
  int fd = ownFile(place.at, place.name, temporaryEnding, temp);
  if (fd < 0) {
    if (errno == EEXIST) return fail(Fault::system, "no temporary file could be made beside it");
    return failErrno(errno);
  }
  const int at = place.at;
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
  // The file stays locked until it is renamed (a second descriptor of it
  // holds the lock past the close, which tells a write that failed on a
  // network disk): an open's sweep never takes a running save's file for
  // one a killed editor left.
  const int held = ok ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && owner && owner->stepping && stoppedAt(SaveStep::written)) {
    owner->abandoned = true;
    if (held >= 0) ::close(held);
    return abandonedSave();
  }
  if (ok && ::renameat(at, temp.c_str(), at, place.entry()) != 0) {
    ok = false;
    error = errno;
    if (owner && error == EBUSY) owner->busy = true;
  }
  if (held >= 0) ::close(held);
  if (!ok) {
    ::unlinkat(at, temp.c_str(), 0);
    return fail(Fault::system, std::strerror(error));
  }
  syncFolderOf(place);
  return {};
}

// readAt's work: from the working folder the link of a path's last part
// is followed (follow), in a folder held open never.
// Opens the regular file of the name for reading as readIn does (never a
// device or FIFO, a file of the system refused), its size on the
// descriptor within limit; st is what the descriptor says.
Outcome openRegularIn(const Folder& in, const std::string& name, std::uint64_t limit,
                      Descriptor& file, struct stat& st) {
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  if (::fstatat(place.at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) return noRegularFile(st.st_mode);
  file.fd =
      ::openat(place.at, place.entry(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (file.fd < 0) return failErrno(errno);
  if (::fstat(file.fd, &st) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) return noRegularFile(st.st_mode);
  if (systemFile(file.fd))
    return fail(Fault::notRegular, "it is no regular file (a file of the system, as in /proc)");
  if (static_cast<std::uint64_t>(st.st_size) > limit)
    return fail(Fault::tooLarge, "it is larger than " + std::to_string(limit) + " bytes");
  return {};
}

Outcome readIn(const Folder& in, const std::string& name, std::uint64_t limit, std::string& bytes,
               bool text, Stat* read, bool follow) {
  bytes.clear();
  // (A link of the last part followed is on the way too: the place is the
  // file at its end.)
  Place place;
  if (Outcome placed = placeOf(in, name, place, follow); !placed) return placed;
  // Nothing but a regular file is opened (a device never is), and what is
  // opened is checked again on its descriptor.
  struct stat st;
  if (::fstatat(place.at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) return noRegularFile(st.st_mode);
  // Without blocking: opening a FIFO for reading would wait for a writer.
  Descriptor file(
      ::openat(place.at, place.entry(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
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
  if (!entryRule(in, name) ||
      ::fstatat(fdOf(in), name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
    return Stat{};
  return statFrom(st);
}
// The value as 16 hex digits, the highest first.
std::string hexWord(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string word(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) word[static_cast<std::size_t>(i)] = digits[value & 15];
  return word;
}

}  // namespace parts

using namespace parts;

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
  Stat out = statFrom(st);
  // An access list beyond the mode's three entries is kept as this
  // attribute; a file system without them has none.
  out.accessList = ::fgetxattr(fdOf(folder), "system.posix_acl_access", nullptr, 0) > 0;
  return out;
}

Outcome readAt(const Folder& in, const std::string& name, std::uint64_t limit, std::string& bytes,
               bool text, Stat* read) {
  return readIn(in, name, limit, bytes, text, read, FolderDescriptor::here(in));
}

Outcome digestAt(const Folder& in, const std::string& name, std::uint64_t limit,
                 std::uint64_t& size, std::string& digest) {
  size = 0;
  digest.clear();
  Descriptor file(-1);
  struct stat st;
  if (Outcome opened = openRegularIn(in, name, limit, file, st); !opened) return opened;
  const EVP_MD* method = sha256Method();
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  if (!method || !context || EVP_DigestInit_ex(context, method, nullptr) != 1) {
    EVP_MD_CTX_free(context);
    throw std::bad_alloc();
  }
  std::uint64_t got = 0;
  Outcome done = readLoop(file.fd, limit, false, [&](const char* block, std::size_t n) {
    EVP_DigestUpdate(context, block, n);
    got += n;
  });
  unsigned char bytes[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool ended = EVP_DigestFinal_ex(context, bytes, &length) == 1 && length == 32;
  EVP_MD_CTX_free(context);
  if (!done) return done;
  if (!ended) throw std::bad_alloc();
  size = got;
  digest = hexOf(bytes);
  return {};
}

Outcome copyOutAt(const Folder& in, const std::string& name, std::uint64_t limit,
                  const std::string& to) {
  Descriptor file(-1);
  struct stat st;
  if (Outcome opened = openRegularIn(in, name, limit, file, st); !opened) return opened;
  Place copied;
  if (Outcome placed = placeOf(Folder::here(), to, copied); !placed) return placed;
  Descriptor copy(::openat(copied.at, copied.entry(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (copy.fd < 0) return failErrno(errno);
  bool wrote = true;
  Outcome done = readLoop(file.fd, limit, false, [&](const char* block, std::size_t n) {
    wrote = wrote && writeAll(copy.fd, std::string_view(block, n));
  });
  if (done && !wrote) done = failErrno(errno);
  if (done && ::fsync(copy.fd) != 0) done = failErrno(errno);
  if (!done) ::unlinkat(copied.at, copied.entry(), 0);
  return done;
}

Outcome replaceAt(const Folder& in, const std::string& name, std::string_view bytes,
                  Rights rights) {
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  struct stat st;
  const bool existing = ::fstatat(place.at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (existing && S_ISDIR(st.st_mode)) return fail(Fault::notRegular, "it is a folder");
  return replaceIn(place, bytes, modeOf(rights, existing ? &st : nullptr));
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

const char* kindWord(Kind kind) {
  switch (kind) {
    case Kind::none:
      return "nothing";
    case Kind::file:
      return "a file";
    case Kind::link:
      return "a link";
    case Kind::folder:
      return "a folder";
    case Kind::fifo:
      return "a FIFO";
    case Kind::characterDevice:
      return "a character device";
    case Kind::blockDevice:
      return "a block device";
    case Kind::socket:
      return "a socket";
    case Kind::other:
      break;
  }
  return "no plain file";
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
    // (Each step's folders are on the way as much as its last part: the
    // link is read where the walk of its way found it.)
    Place place;
    if (Outcome placed = placeOf(Folder::here(), at, place); !placed) {
      if (place.error != ENOENT) return placed;
      target = at;
      return {};
    }
    struct stat st;
    if (::fstatat(place.at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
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
    struct stat holder;
    if (::fstat(place.at, &holder) != 0) return failErrno(errno);
    std::string link;
    int error = 0;
    if (Outcome guarded = guardedLink(place.at, place.entry(), folderOf(at), holder, link, error);
        !guarded)
      return guarded;
    // (No link any more: taken again as it is now.)
    if (error == EAGAIN) continue;
    if (error != 0) return failErrno(error);
    at = !link.empty() && link[0] == '/' ? link : folderOf(at) + "/" + link;
  }
  return fail(Fault::system, std::strerror(ELOOP));
}

Outcome replaceFile(const std::string& path, std::string_view bytes, Rights rights, Links links,
                    std::string* written, const std::string& record) {
  std::string target = path;
  if (links == Links::follow) {
    if (Outcome found = finalTarget(path, target); !found) return found;
  }
  std::string folder = folderOf(target);
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return fail(Fault::missing, "the folder \"" + folder + "\" does not exist");
  }
  // What the target's place holds, where the walk of its way found it.
  Place place;
  if (Outcome placed = placeOf(Folder::here(), target, place); !placed) return placed;
  bool existing = ::fstatat(place.at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (existing && S_ISDIR(st.st_mode)) return fail(Fault::notRegular, "it is a folder");
  // A model file a new one could not stand in for is written in place.
  bool keeps = rights == Rights::kept && links == Links::follow && existing && S_ISREG(st.st_mode);
  auto inPlace = [&]() -> Outcome {
    if (Outcome done = writeInPlace(path, target, place, st, bytes, record); !done) return done;
    if (written) *written = target;
    return {};
  };
  if (keeps && (st.st_nlink > 1 || ::faccessat(place.at, ".", W_OK | X_OK, 0) != 0 ||
                mountedOnItsPath(target)))
    return inPlace();
  OwnerOf owner{keeps ? &st : nullptr};
  // A save of a model file writes its record first, as a save in place
  // does, where it can: the file as it finds it (none: no bytes) and the
  // new bytes; where it can't, the save goes on without it.
  if (!record.empty() && rights == Rights::kept && links == Links::follow) {
    std::uint64_t size = 0;
    std::string digest = sha256("");
    owner.stepping = (!existing || digestAt(Folder::here(), target, UINT64_MAX, size, digest)) &&
                     writeRecord(path, record, bytes, size, digest, false);
    if (owner.stepping && stoppedAt(SaveStep::recorded)) return abandonedSave();
  }
  Outcome done = replaceIn(place, bytes, modeOf(rights, existing ? &st : nullptr), &owner);
  if (owner.abandoned) return done;
  if (owner.refused || (keeps && owner.busy)) return inPlace();
  if (!done) return done;
  if (written) *written = target;
  if (owner.stepping) {
    if (stoppedAt(SaveStep::truncated)) return abandonedSave();
    // (The record's name is taken where the walk of its way finds it.)
    Place recorded;
    if (placeOf(Folder::here(), record, recorded)) ::unlinkat(recorded.at, recorded.entry(), 0);
  }
  return {};
}

namespace {
// The editor's folder of a kind: wm-editor under the folder the variable
// names (an absolute path), else under the folder of the home of that name
// (an absolute path too: a relative one would name another folder from
// each working folder, site/try's generation's among them).
std::string editorFolderUnder(const char* set, const char* inHome) {
  if (set && set[0] == '/') return std::string(set) + "/wm-editor";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/" + inHome + "/wm-editor";
  return "";
}
}  // namespace

std::string stateFolder() { return stateFolderUnder(std::getenv("XDG_STATE_HOME")); }
std::string stateFolderUnder(const char* xdgStateHome) {
  return editorFolderUnder(xdgStateHome, ".local/state");
}
std::string configFolder() { return editorFolderUnder(std::getenv("XDG_CONFIG_HOME"), ".config"); }

Outcome writable(const std::string& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return failErrno(errno);
  return {};
}

Outcome writeDevice(const std::string& path, std::string_view bytes, bool& opened) {
  opened = false;
  if (Outcome way = wayRefusal(path, false); !way) return way;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return failErrno(errno);
  if (!S_ISCHR(st.st_mode))
    return fail(Fault::notRegular, std::string("it is no device (") + kindOf(st.st_mode) + ")");
  Descriptor device(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (device.fd < 0) return failErrno(errno);
  if (::fstat(device.fd, &st) != 0) return failErrno(errno);
  if (!S_ISCHR(st.st_mode))
    return fail(Fault::notRegular, std::string("it is no device (") + kindOf(st.st_mode) + ")");
  opened = true;
  if (!writeAll(device.fd, bytes)) return failErrno(errno);
  const int fd = device.fd;
  device.fd = -1;
  if (::close(fd) != 0) return failErrno(errno);
  return {};
}

Outcome readStart(const std::string& path, std::uint64_t count, std::string& bytes) {
  bytes.clear();
  Descriptor file(-1);
  struct stat st;
  if (Outcome opened = openRegularIn(Folder::here(), path, UINT64_MAX, file, st); !opened)
    return opened;
  return readRest(file.fd, UINT64_MAX, bytes, false, count);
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

bool isTemporaryOf(const std::string& name, const std::string& tail) {
  const std::string end = temporaryEnding;
  const std::size_t word = hexWord(0).size();  // randomWord's
  if (name.size() < word + end.size() + 2 ||
      name.compare(name.size() - end.size(), end.size(), end) != 0)
    return false;
  const std::string digits = name.substr(name.size() - end.size() - word, word);
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return name == sideName(tail, "." + digits + end);
}

Stat statOf(const std::string& path, bool follow) { return statIn(Folder::here(), path, follow); }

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

namespace parts {
// Whether a link of the folder (its path, for the message, and its stat)
// may be followed, as the kernel's guard of shared folders follows one: in
// a folder everyone may write, only a link of the folder's owner or of the
// user. The guard holds in such a folder without its sticky bit too, where
// the kernel guards nothing: anyone may plant a link there all the same.
Outcome followableIn(const std::string& folder, const struct stat& st, const struct stat& link) {
  bool shared = st.st_mode & S_IWOTH;
  if (!shared || link.st_uid == st.st_uid || link.st_uid == ::geteuid()) return {};
  return fail(Fault::foreign, "it is a link another user (uid " + std::to_string(link.st_uid) +
                                  ") made in the shared folder \"" + folder +
                                  "\", which is not followed");
}

// The text of a link of the folder (at; folder its path and st its stat,
// for the guard), read from the link itself held open, so that the guard
// judges the very link whose text is followed: a name swapped for another
// account's link since it was looked at is that link, refused. Sets error
// (and no text) where it can't be read: the system's, or EAGAIN for an
// entry that is no link any more (its walk takes it again as it is now).
Outcome guardedLink(int at, const std::string& name, const std::string& folder,
                    const struct stat& st, std::string& text, int& error) {
  text.clear();
  error = 0;
  if (linkPoint) linkPoint();
  Descriptor link(::openat(at, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat found;
  if (link.fd < 0 || ::fstat(link.fd, &found) != 0) {
    error = errno;
    return {};
  }
  if (!S_ISLNK(found.st_mode)) {
    error = EAGAIN;
    return {};
  }
  if (Outcome guarded = followableIn(folder, st, found); !guarded) return guarded;
  std::string read(PATH_MAX, '\0');
  const ssize_t n = ::readlinkat(link.fd, "", read.data(), read.size());
  if (n < 0) {
    error = errno;
    return {};
  }
  read.resize(static_cast<std::size_t>(n));
  text.swap(read);
  return {};
}

Outcome stepThroughLink(int at, const std::string& name, const std::string& folder,
                        const struct stat& st, std::vector<std::string>& parts, bool& rooted) {
  rooted = false;
  std::string target;
  int error = 0;
  if (Outcome guarded = guardedLink(at, name, folder, st, target, error); !guarded) return guarded;
  if (error == EAGAIN) {
    parts.push_back(name);
    return {};
  }
  if (error != 0) return failErrno(error);
  if (target.empty()) return failErrno(ENOENT);
  rooted = target[0] == '/';
  pushParts(target, parts);
  return {};
}

// The rule of a sticky folder everyone may write for a folder of it (its
// path, for the message): one another user made there is no folder of the
// user's.
Outcome ownableIn(const std::string& folder, const std::string& name, const struct stat& st,
                  const struct stat& found) {
  bool shared = (st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH);
  if (!shared || found.st_uid == st.st_uid || found.st_uid == ::geteuid()) return {};
  return fail(Fault::foreign, "\"" + (folder == "/" ? "" : folder) + "/" + name +
                                  "\" is a folder another user (uid " +
                                  std::to_string(found.st_uid) + ") made in the shared folder \"" +
                                  folder + "\", which is not taken for yours");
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
}  // namespace parts

Outcome openFolder(const std::string& path, bool make, Folder& opened, std::string& resolved,
                   Folders folders, std::vector<MadeFolder>* made) {
  opened.close();
  std::vector<std::string> parts;
  pushParts(absolute(path), parts);
  Descriptor folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd < 0) return failErrno(errno);
  std::vector<std::string> at;
  int links = 0;
  // Whether the next part is the folder just made.
  bool madeNow = false;
  while (!parts.empty()) {
    const std::string part = parts.back();
    parts.pop_back();
    if (part == ".") continue;
    const std::string here = pathOf(at);
    const bool ours = madeNow;
    madeNow = false;
    if (part != "..") {
      struct stat st;
      if (::fstatat(folder.fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || !make) return failErrno(errno);
        if (::mkdirat(folder.fd, part.c_str(), 0777) == 0)
          madeNow = true;
        else if (errno != EEXIST)
          return failErrno(errno);
        parts.push_back(part);
        continue;
      }
      if (S_ISLNK(st.st_mode)) {
        struct stat holder;
        if (++links > 40) return fail(Fault::system, std::strerror(ELOOP));
        if (::fstat(folder.fd, &holder) != 0) return failErrno(errno);
        bool rooted = false;
        if (Outcome stepped = stepThroughLink(folder.fd, part, here, holder, parts, rooted);
            !stepped)
          return stepped;
        if (rooted) {
          Descriptor root(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
          if (root.fd < 0) return failErrno(errno);
          std::swap(folder.fd, root.fd);
          at.clear();
        }
        continue;
      }
      if (!S_ISDIR(st.st_mode))
        return fail(Fault::notRegular, "\"" + (at.empty() ? "" : here) + "/" + part + "\" is " +
                                           (S_ISREG(st.st_mode) ? "a file" : kindOf(st.st_mode)) +
                                           ", no folder");
      if (folders == Folders::own) {
        struct stat holder;
        if (::fstat(folder.fd, &holder) != 0) return failErrno(errno);
        if (Outcome guarded = ownableIn(here, part, holder, st); !guarded) return guarded;
      }
    }
    Descriptor next(
        ::openat(folder.fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.fd < 0) return failErrno(errno);
    if (ours && made) {
      MadeFolder one{part, Folder()};
      FolderDescriptor::adopt(one.folder, ::fcntl(next.fd, F_DUPFD_CLOEXEC, 0));
      if (one.folder.isOpen()) made->push_back(std::move(one));
    }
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

// --- SHA-256 -----------------------------------------------------------------

std::string sha256(std::string_view bytes) {
  const EVP_MD* method = sha256Method();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Only a failed allocation leaves the built-in provider without a digest.
  if (!method || EVP_Digest(bytes.data(), bytes.size(), digest, &length, method, nullptr) != 1 ||
      length != 32)
    throw std::bad_alloc();
  return hexOf(digest);
}

}  // namespace userFiles
