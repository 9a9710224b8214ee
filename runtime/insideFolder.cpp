// insideFolder.cpp -- the file module's way to a file that must lie in a
// folder (userFiles.h: openInside, readInside, statInside): a walk from the
// folder held open, a part at a time, each part opened without following a
// link, a link followed only where its target stays inside, and the file
// read through the one descriptor the walk opened (the model's images).
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/userFiles.h"
#include "runtime/userFilesParts.h"

namespace userFiles {

using namespace parts;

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
      bool rooted = false;
      if (Outcome stepped = stepThroughLink(walk.fd(), part, walk.path(), walk.st(), parts, rooted);
          !stepped)
        return stepped;
      if (rooted) {
        if (Outcome fromRoot = walk.fromRoot(); !fromRoot) return fromRoot;
      }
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

}  // namespace userFiles
