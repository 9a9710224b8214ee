// folderEntries.cpp -- the file module's forms (userFiles.h) that read
// and change a folder's entries: its names (all of them, or the editor's
// own alone), a new file, a move, a removal, a link, a folder made
// or removed, the syncs of a folder's files and entries, and those forms
// by path; the locks the system drops, and the removal of what an editor
// that ended left.
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/userFiles.h"
#include "runtime/userFilesParts.h"

namespace userFiles {

using namespace parts;

namespace {
// Whether the open file holds the bytes or a start of them (none
// included), and nothing more: a lock file as a run leaves it.
bool holdsStartOf(int fd, std::string_view bytes) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) > bytes.size()) return false;
  std::string held(bytes.size() + 1, '\0');
  const ssize_t got = ::pread(fd, held.data(), held.size(), 0);
  return got >= 0 && static_cast<std::size_t>(got) <= bytes.size() &&
         std::string_view(held.data(), static_cast<std::size_t>(got)) ==
             bytes.substr(0, static_cast<std::size_t>(got));
}
}  // namespace

namespace {
Listings listings;

// The endings of ownName, each after its word of 16 hex digits.
constexpr std::string_view ownEndings[] = {".autosave",          ".autosave.lock", ".tcl.autosave",
                                           ".tcl.autosave.lock", ".tmp",           ".old"};

// The one reading of a folder's entries: the names that keep takes, in the
// system's order, of them those of other accounts' entries up to foreign
// (none dropped at SIZE_MAX; a name gone since it was read is none);
// watch as ownNamesIn calls it.
Outcome listNames(const Folder& folder, std::vector<std::string>& names,
                  bool (*keep)(std::string_view), const std::function<bool()>& watch,
                  std::size_t foreign = SIZE_MAX) {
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
  ++listings.folders;
  using Clock = std::chrono::steady_clock;
  Clock::time_point looked = Clock::now();
  int error = 0;
  for (std::uint64_t read = 1;; ++read) {
    errno = 0;
    struct dirent* entry = ::readdir(entries);
    if (!entry) {
      error = errno;
      break;
    }
    ++listings.entries;
    const std::string_view name = entry->d_name;
    bool take = name != "." && name != ".." && keep(name);
    if (take && foreign != SIZE_MAX) {
      struct stat st;
      take = ::fstatat(::dirfd(entries), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
      if (take && st.st_uid != ::geteuid()) {
        take = foreign > 0;
        if (take) --foreign;
      }
    }
    if (take) names.emplace_back(name);
    // (The clock asked every 256 entries: a slow disk's reading is watched
    // as often as a fast one's.)
    if (watch && read % 256 == 0 &&
        (read % 4096 == 0 || Clock::now() - looked >= std::chrono::milliseconds(100))) {
      if (!watch()) {
        ::closedir(entries);
        names.clear();
        return fail(Fault::system, "its listing was stopped");
      }
      looked = Clock::now();
    }
  }
  ::closedir(entries);
  if (error != 0) {
    names.clear();
    return failErrno(error);
  }
  return {};
}

bool anyName(std::string_view) { return true; }
}  // namespace

Outcome namesIn(const Folder& folder, std::vector<std::string>& names) {
  return listNames(folder, names, anyName, nullptr);
}

bool ownName(std::string_view name) {
  for (std::string_view ending : ownEndings) {
    if (name.size() < ending.size() + 17 || name.substr(name.size() - ending.size()) != ending)
      continue;
    const std::string_view word = name.substr(name.size() - ending.size() - 16, 16);
    const char before = name[name.size() - ending.size() - 17];
    if ((before == '.' || before == '-') &&
        word.find_first_not_of("0123456789abcdef") == std::string_view::npos)
      return true;
  }
  return false;
}

Outcome ownNamesIn(const Folder& folder, std::vector<std::string>& names,
                   const std::function<bool()>& watch) {
  return listNames(folder, names, ownName, watch, foreignOwnNames);
}

Listings listingsSoFar() { return listings; }

Outcome writeNewAt(const Folder& in, const std::string& name, std::string_view bytes,
                   Rights rights) {
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  const mode_t mode = rights == Rights::kept ? 0666 : modeOf(rights, nullptr);
  const int at = place.at;
  Descriptor fd(
      ::openat(at, place.entry(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (fd.fd < 0) return failErrno(errno);
  bool ok = writeAll(fd.fd, bytes);
  int error = errno;
  if (::close(fd.fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  fd.fd = -1;
  if (!ok) {
    ::unlinkat(at, place.entry(), 0);
    return fail(Fault::system, std::strerror(error));
  }
  return {};
}

namespace {
// takesFileAt's rule for the entry of the place.
Outcome takesFileIn(const Place& place) {
  struct stat st;
  if (::fstatat(place.at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Outcome{} : failErrno(errno);
  }
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return {};
  return fail(Fault::notRegular, std::string("its name holds ") + kindOf(st.st_mode) +
                                     ", which a file never replaces");
}
}  // namespace

Outcome takesFileAt(const Folder& in, const std::string& name) {
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  return takesFileIn(place);
}

Outcome renameAt(const Folder& from, const std::string& name, const Folder& to,
                 const std::string& newName) {
  Place was, will;
  if (Outcome placed = placeOf(from, name, was); !placed) return placed;
  struct stat st;
  if (::fstatat(was.at, was.entry(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) {
    return fail(Fault::notRegular, std::string("it is ") + kindOf(st.st_mode));
  }
  if (Outcome placed = placeOf(to, newName, will); !placed) return placed;
  if (Outcome free = takesFileIn(will); !free) return free;
  if (::renameat(was.at, was.entry(), will.at, will.entry()) != 0) return failErrno(errno);
  return {};
}

Outcome removeAt(const Folder& in, const std::string& name) {
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  struct stat st;
  if (::fstatat(place.at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    return fail(Fault::notRegular, std::string("it is ") + kindOf(st.st_mode));
  }
  if (::unlinkat(place.at, place.entry(), 0) != 0) return failErrno(errno);
  return {};
}

Outcome makeLinkAt(const Folder& in, const std::string& name, const std::string& target) {
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  if (Outcome free = takesFileIn(place); !free) return free;
  if (::unlinkat(place.at, place.entry(), 0) != 0 && errno != ENOENT) return failErrno(errno);
  if (::symlinkat(target.c_str(), place.at, place.entry()) != 0) return failErrno(errno);
  return {};
}

Outcome readLinkAt(const Folder& in, const std::string& name, std::string& target) {
  target.clear();
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  std::string text(PATH_MAX, '\0');
  ssize_t n = ::readlinkat(place.at, place.entry(), text.data(), text.size());
  if (n < 0) return failErrno(errno);
  text.resize(static_cast<std::size_t>(n));
  target.swap(text);
  return {};
}

Outcome makeFolderAt(const Folder& in, const std::string& name, Folder& made) {
  made.close();
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  const int at = place.at;
  if (::mkdirat(at, place.entry(), 0700) != 0) return failErrno(errno);
  Descriptor fd(::openat(at, place.entry(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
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
  // (From the working folder a link of the last part is followed, under
  // the guard's rule: the place is the folder at its end.)
  Place place;
  if (Outcome placed = placeOf(in, name, place, FolderDescriptor::here(in)); !placed) return placed;
  struct stat st;
  if (::fstatat(place.at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
  if (!S_ISDIR(st.st_mode))
    return fail(Fault::notRegular, std::string("it is no folder (") + kindOf(st.st_mode) + ")");
  int fd = ::openat(place.at, place.entry(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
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
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  struct stat st;
  const Stat open = statOf(folder),
             named = ::fstatat(place.at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) == 0
                         ? statFrom(st)
                         : Stat{};
  if (!open.exists || !named.exists || open.device != named.device || open.inode != named.inode)
    return fail(Fault::system, "its name no longer holds the folder it held");
  // (A folder may go where its parent may be written: the editor removes
  // only one of its user's own.)
  if (!open.own) return fail(Fault::foreign, "it is another user's folder");
  if (::unlinkat(place.at, place.entry(), AT_REMOVEDIR) != 0) return failErrno(errno);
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

Outcome takesNewFiles(const std::string& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) return failErrno(errno);
  if (!S_ISDIR(st.st_mode)) return fail(Fault::notRegular, std::strerror(ENOTDIR));
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return failErrno(errno);
  return {};
}

Outcome takesFile(const std::string& path) { return takesFileAt(Folder::here(), path); }

Outcome moveFile(const std::string& from, const std::string& to) {
  return renameAt(Folder::here(), from, Folder::here(), to);
}

Outcome removeFile(const std::string& path) { return removeAt(Folder::here(), path); }

Outcome makePrivateFolder(const std::string& path) {
  std::string whole = absolute(path);
  while (whole.size() > 1 && whole.back() == '/') whole.pop_back();
  // The folders above made as the process's umask makes one, the last one
  // made private; then the folder found as every folder is (a link
  // followed under the rule of links) and its rights set on the descriptor
  // that found it: a name swapped for another meanwhile gets no change.
  Folder parent, folder;
  std::string resolved;
  if (Outcome opened = openFolder(folderOf(whole), true, parent, resolved); !opened) return opened;
  const std::string name = tailOf(whole);
  if (Outcome named = entryRule(parent, name); !named) return named;
  if (::mkdirat(fdOf(parent), name.c_str(), 0700) != 0 && errno != EEXIST) return failErrno(errno);
  if (Outcome opened = openFolder(whole, false, folder, resolved); !opened) {
    if (opened.fault == Fault::notRegular) return fail(Fault::notRegular, "it is no folder");
    return opened;
  }
  struct stat st;
  if (::fstat(fdOf(folder), &st) != 0) return failErrno(errno);
  // Another account's folder keeps what it holds for that account: no
  // folder of the user's (root's chmod would take it all the same).
  if (st.st_uid != ::geteuid())
    return fail(Fault::foreign,
                "it is another user's folder (uid " + std::to_string(st.st_uid) + ")");
  if ((st.st_mode & 07777) != 0700 && ::fchmod(fdOf(folder), 0700) != 0) return failErrno(errno);
  return {};
}
HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void (*lockPoint)() = nullptr;

Outcome HeldLock::take(const std::string& path) {
  release();
  Place place;
  if (Outcome placed = placeOf(Folder::here(), path, place); !placed) return placed;
  for (int tries = 0; tries < 100; ++tries) {
    int fd = ::openat(place.at, place.entry(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return failErrno(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return fail(Fault::notRegular, "it is no regular file");
    }
    if (lockPoint) lockPoint();
    if (Outcome locked = lock(fd); !locked) return locked;
    // The lock is of the file the name holds: one its holder (or an
    // editor that took it for a leftover) removed between the open and the
    // lock is no one's lock, and the name's is taken instead.
    struct stat named;
    if (::fstatat(place.at, place.entry(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == st.st_dev && named.st_ino == st.st_ino)
      return {};
    release();
  }
  return fail(Fault::system, "its lock file changed at every look");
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

Outcome HeldLock::takeFileAt(const Folder& in, const std::string& name, std::string_view bytes) {
  release();
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  const int at = place.at;
  const char* const entry = place.entry();
  struct stat folder;
  if (::fstat(at, &folder) != 0) return failErrno(errno);
  // Those who may write the folder may remove and make the file anyway:
  // they, and no one else, may open it.
  const mode_t others =
      ((folder.st_mode & S_IWGRP) ? 060 : 0) | ((folder.st_mode & S_IWOTH) ? 006 : 0);
  mode_t made = 0600 | (others & 044);
  for (int tries = 0; tries < 100; ++tries) {
    Descriptor file(
        ::openat(at, entry, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, made));
    // Made here: locked at once, so that a run that finds it before its
    // bytes are whole finds it held.
    const bool ours = file.fd >= 0;
    if (ours) {
      if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return fail(Fault::locked, "another program holds it");
        return failErrno(errno);
      }
      // The group that reads it is the folder's (a group the user is of).
      if ((made & 040) && ::fchown(file.fd, static_cast<uid_t>(-1), folder.st_gid) != 0)
        made &= ~static_cast<mode_t>(040);
      if (::fchmod(file.fd, made) != 0 || !writeAll(file.fd, bytes)) {
        int error = errno;
        ::unlinkat(at, entry, 0);
        return failErrno(error);
      }
    } else if (errno == EEXIST) {
      file.fd = ::openat(at, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      if (file.fd < 0 && errno == ENOENT) continue;
      if (file.fd < 0 && errno == ELOOP)
        return fail(Fault::foreign, "it is a link, which a lock file never is");
      if (file.fd < 0) return failErrno(errno);
    } else {
      return failErrno(errno);
    }
    struct stat st;
    if (::fstat(file.fd, &st) != 0) return failErrno(errno);
    if (!ours) {
      // A file found is the lock only as a run leaves it: a regular file of
      // one name, of the user or of an account that may write the folder
      // (a killed run's, whoever ran it), that holds the lock's bytes or a
      // start of them (none: a run killed between making and writing it).
      // Any other file of the name is someone's own, and stays.
      if (!S_ISREG(st.st_mode)) return noRegularFile(st.st_mode);
      const bool own = st.st_uid == ::geteuid();
      const std::string whose =
          own ? std::string("yours") : "another user's (uid " + std::to_string(st.st_uid) + ")";
      if (!own && others == 0)
        return fail(Fault::foreign, "it is " + whose + ", in a folder only you may write");
      if (st.st_nlink != 1)
        return fail(Fault::foreign, "it has " + std::to_string(st.st_nlink) +
                                        " names, which a lock file never has");
      if (!holdsStartOf(file.fd, bytes))
        return fail(Fault::foreign, "it is a file of " + whose +
                                        " that holds other bytes than a lock file's, none a "
                                        "generation made");
      if ((st.st_mode & 07777 & ~(0600 | others)) != 0 ||
          ((st.st_mode & 060) && st.st_gid != folder.st_gid)) {
        // The user's own, that no one holds: a file a killed run left while
        // the folder's rights were others' (a folder since closed to its
        // group). It goes, and the lock is made anew with today's rights.
        // (One a live run holds is waited for.)
        if (own) {
          struct stat named;
          if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return fail(Fault::locked, "another program holds it");
          } else if (::fstatat(at, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                     named.st_dev == st.st_dev && named.st_ino == st.st_ino &&
                     ::unlinkat(at, entry, 0) == 0) {
            continue;
          }
        }
        char rights[8];
        std::snprintf(rights, sizeof rights, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return fail(Fault::foreign, std::string("its rights (") + rights +
                                        ") let others open it than those who may write its "
                                        "folder");
      }
      if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return fail(Fault::locked, "another program holds it");
        return failErrno(errno);
      }
    }
    struct stat now;
    if (::fstatat(at, entry, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino) {
      fd_ = file.fd;
      file.fd = -1;
      return {};
    }
    // Its holder removed it before it let it go: the name's file now.
  }
  return fail(Fault::locked, "it is made and removed again all the time");
}

void HeldLock::removeFileAt(const Folder& in, const std::string& name, std::string_view bytes) {
  struct stat held, named;
  // (What another program wrote into it meanwhile is not the run's to
  // remove: the file stays, and the next take names it.)
  Place place;
  if (fd_ >= 0 && placeOf(in, name, place) && ::fstat(fd_, &held) == 0 &&
      ::fstatat(place.at, place.entry(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      held.st_dev == named.st_dev && held.st_ino == named.st_ino && holdsStartOf(fd_, bytes))
    ::unlinkat(place.at, place.entry(), 0);
  release();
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

Outcome removeLeftover(const std::string& path, Leftover kind) {
  return removeLeftoverAt(Folder::here(), path, kind);
}

Outcome removeLeftoverAt(const Folder& in, const std::string& name, Leftover kind,
                         std::string_view start) {
  Place place;
  if (Outcome placed = placeOf(in, name, place); !placed) return placed;
  const int at = place.at;
  struct stat st;
  if (::fstatat(at, place.entry(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failErrno(errno);
  if (!S_ISREG(st.st_mode)) {
    return fail(Fault::notRegular, std::string("it is ") + kindOf(st.st_mode));
  }
  if (st.st_uid != ::geteuid()) {
    return fail(Fault::foreign, "it is another user's (uid " + std::to_string(st.st_uid) + ")");
  }
  Descriptor file(
      ::openat(at, place.entry(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.fd < 0) return failErrno(errno);
  struct stat opened;
  if (::fstat(file.fd, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
    return fail(Fault::system, "it changed while it was looked at");
  }
  if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
    return fail(Fault::locked, "the editor that made it still runs");
  }
  if (kind == Leftover::lock && opened.st_size != 0)
    return fail(Fault::foreign, "it holds bytes, which no lock file of the editor's does");
  if (!start.empty()) {
    std::string head(start.size(), '\0');
    std::size_t got = 0;
    while (got < head.size()) {
      const ssize_t n =
          ::pread(file.fd, head.data() + got, head.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return failErrno(errno);
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (start.compare(0, got, head, 0, got) != 0)
      return fail(Fault::foreign, "it holds other bytes than its writer's");
  }
  if (::unlinkat(at, place.entry(), 0) != 0) return failErrno(errno);
  return {};
}

}  // namespace userFiles
