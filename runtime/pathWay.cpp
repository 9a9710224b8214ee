// pathWay.cpp -- the way of a path from the working folder (userFiles.h):
// its folders walked a part at a time from the root, each link met on the
// way read and followed only where the guard of shared folders follows
// one, as at a path's end. The editor's normalised names of model files,
// and the refusal that every form by path makes of a way through a link
// another account planted.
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

namespace {

// The walk of the path: as the system resolves it, but that a link in a
// sticky folder others may write whose owner is neither the folder's nor
// the user is refused (foreign, in the guard's words) wherever it stands.
// Each folder reached is held by a descriptor that opens nothing for
// reading (O_PATH: a folder the user may search but not list is passed
// as the system passes it). "." is passed over, ".." is the folder above
// the one reached. From the first part that names nothing the system can
// go through (missing, no folder, a link that leads nowhere, one the
// user may not search, a loop of links) the parts after it are taken as
// they stand, ".." taking the part before away. With last unset the
// path's own last part is kept as it stands (a link there is its form's to
// follow or replace), unless it is "." or "..". resolved is the path so
// walked; a relative path counts from the working folder.
Outcome walk(const std::string& path, bool last, std::string& resolved) {
  const std::string whole = absolute(path);
  // (No working folder known: nothing to walk from.)
  if (whole.empty() || whole[0] != '/') {
    resolved = path;
    return {};
  }
  std::vector<std::string> parts;
  pushParts(whole, parts);
  std::string tail;
  if (!last && !parts.empty() && parts.front() != "." && parts.front() != "..") {
    tail = parts.front();
    parts.erase(parts.begin());
  }
  std::vector<std::string> at;
  Descriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  bool walking = folder.fd >= 0;
  int links = 0;
  while (!parts.empty()) {
    const std::string part = parts.back();
    parts.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      if (walking) {
        Descriptor up(::openat(folder.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (up.fd >= 0)
          std::swap(folder.fd, up.fd);
        else
          walking = false;
      }
      if (!at.empty()) at.pop_back();
      continue;
    }
    struct stat st;
    if (walking && ::fstatat(folder.fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode)) {
      struct stat holder, target;
      if (::fstat(folder.fd, &holder) == 0) {
        if (Outcome guarded = followableIn(pathOf(at), holder, st); !guarded) return guarded;
      }
      std::string text(PATH_MAX, '\0');
      const ssize_t n = ::readlinkat(folder.fd, part.c_str(), text.data(), text.size());
      // A link that leads to nothing is a name as it stands (as Tcl's file
      // normalize keeps one).
      if (++links <= 40 && n > 0 && ::fstatat(folder.fd, part.c_str(), &target, 0) == 0) {
        text.resize(static_cast<std::size_t>(n));
        if (text[0] == '/') {
          Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
          if (root.fd < 0) return failErrno(errno);
          std::swap(folder.fd, root.fd);
          at.clear();
        }
        pushParts(text, parts);
        continue;
      }
      walking = false;
    } else if (walking) {
      Descriptor next(
          ::openat(folder.fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (next.fd >= 0)
        std::swap(folder.fd, next.fd);
      else
        walking = false;
    }
    at.push_back(part);
  }
  resolved = pathOf(at);
  if (!tail.empty()) resolved += (at.empty() ? "" : "/") + tail;
  return {};
}

}  // namespace

namespace parts {
Outcome wayRefusal(const std::string& path, bool last) {
  std::string resolved;
  return walk(path, last, resolved);
}
}  // namespace parts

Outcome normalizePath(const std::string& path, std::string& normalized) {
  normalized.clear();
  std::string resolved;
  if (Outcome walked = walk(path, false, resolved); !walked) return walked;
  normalized.swap(resolved);
  return {};
}

}  // namespace userFiles
