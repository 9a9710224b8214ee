// pathWay.cpp -- the way of a path from the working folder (userFiles.h):
// its folders walked a part at a time from the root, each link met on the
// way read and followed only where the guard of shared folders follows
// one, as at a path's end. The editor's normalised names of model files,
// and the place where every form by path acts: the folder the walk
// reached, held open by it, and the path's last part there.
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

// What a walk found: the path so walked, and the folder that holds the
// path's last part (held open: O_PATH) with that part's name there, or the
// system's error where the walk could go no further before it.
struct Walked {
  std::string resolved;
  Descriptor folder{-1};
  std::string last;
  int stopped = 0;
};

// The walk of the path: as the system resolves it, but that a link in a
// folder everyone may write whose owner is neither the folder's nor the
// user is refused (foreign, in the guard's words) wherever it stands.
// Each folder reached is held by a descriptor that opens nothing for
// reading (O_PATH: a folder the user may search but not list is passed
// as the system passes it), and the next part is looked up in it, never
// by a name from the root again. "." is passed over, ".." is the folder
// above the one reached. From the first part that names nothing the
// system can go through (missing, no folder, a link that leads nowhere,
// one the user may not search, a loop of links) the parts after it are
// taken as they stand, ".." taking the part before away, and the walk
// notes the system's error there. With last unset the path's own last
// part is kept as it stands (a link there is its form's to follow or
// replace), unless it is "." or ".."; with last set a link there is
// followed too, to the entry at the end of its links. A relative path
// counts from the working folder (from its descriptor, when its name is
// not known: it was removed).
Outcome walk(const std::string& path, bool last, Walked& walked) {
  const std::string whole = absolute(path);
  bool rooted = !whole.empty() && whole[0] == '/';
  std::vector<std::string> parts;
  pushParts(whole, parts);
  std::string tail;
  if (!last && !parts.empty() && parts.front() != "." && parts.front() != "..") {
    tail = parts.front();
    parts.erase(parts.begin());
  }
  std::vector<std::string> at;
  Descriptor folder(::open(rooted ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  bool walking = folder.fd >= 0;
  const auto stop = [&](int error) {
    if (walking && walked.stopped == 0) walked.stopped = error;
    walking = false;
  };
  if (!walking) walked.stopped = errno;
  int links = 0;
  while (!parts.empty()) {
    const std::string part = parts.back();
    parts.pop_back();
    const bool final = last && parts.empty();
    if (part == ".") continue;
    if (part == "..") {
      if (walking) {
        Descriptor up(::openat(folder.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (up.fd >= 0)
          std::swap(folder.fd, up.fd);
        else
          stop(errno);
      }
      if (!at.empty()) at.pop_back();
      continue;
    }
    struct stat st;
    if (walking && ::fstatat(folder.fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode)) {
      struct stat holder, target;
      if (::fstat(folder.fd, &holder) != 0) return failErrno(errno);
      std::string text;
      int error = 0;
      if (Outcome guarded = guardedLink(folder.fd, part, pathOf(at), holder, text, error); !guarded)
        return guarded;
      // A link that leads to nothing is a name as it stands (as Tcl's file
      // normalize keeps one); one that is no link any more is taken again
      // as it is now.
      if (++links > 40) {
        stop(ELOOP);
      } else if (error == EAGAIN) {
        parts.push_back(part);
        continue;
      } else if (!text.empty() && ::fstatat(folder.fd, part.c_str(), &target, 0) == 0) {
        if (text[0] == '/') {
          Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
          if (root.fd < 0) return failErrno(errno);
          std::swap(folder.fd, root.fd);
          at.clear();
          rooted = true;
        }
        pushParts(text, parts);
        continue;
      } else {
        stop(error != 0 ? error : ENOENT);
      }
    } else if (walking && final) {
      // The entry at the end of the way: its folder is the place.
      std::swap(walked.folder.fd, folder.fd);
      walked.last = part;
      walking = false;
    } else if (walking) {
      Descriptor next(
          ::openat(folder.fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (next.fd >= 0)
        std::swap(folder.fd, next.fd);
      else
        stop(errno);
    }
    at.push_back(part);
  }
  if (walking) {
    std::swap(walked.folder.fd, folder.fd);
    walked.last = tail.empty() ? "." : tail;
  }
  if (!rooted) {
    // (No working folder known by name, and no link led to the root.)
    walked.resolved = path;
    return {};
  }
  walked.resolved = pathOf(at);
  if (!tail.empty()) walked.resolved += (at.empty() ? "" : "/") + tail;
  return {};
}

}  // namespace

void (*wayPoint)() = nullptr;
void (*linkPoint)() = nullptr;

namespace parts {

Outcome wayRefusal(const std::string& path, bool last) {
  Walked walked;
  Outcome way = walk(path, last, walked);
  if (wayPoint) wayPoint();
  return way;
}

Outcome placeOf(const Folder& in, const std::string& name, Place& place, bool follow) {
  if (place.held.fd >= 0) ::close(place.held.fd);
  place.held.fd = -1;
  place.at = -1;
  place.name.clear();
  place.error = 0;
  if (Outcome entry = entryRule(in, name); !entry) return entry;
  if (!FolderDescriptor::here(in)) {
    place.at = fdOf(in);
    place.name = name;
    return {};
  }
  // (An empty path names nothing, as the system says; one that ends in a
  // slash names a folder, as the system takes it.)
  if (name.empty()) return failErrno(place.error = ENOENT);
  Walked walked;
  if (Outcome way = walk(name.back() == '/' ? name + "." : name, follow, walked); !way) return way;
  if (walked.folder.fd < 0) {
    place.error = walked.stopped != 0 ? walked.stopped : ENOENT;
    return failErrno(place.error);
  }
  std::swap(place.held.fd, walked.folder.fd);
  place.at = place.held.fd;
  place.name = walked.last;
  if (wayPoint) wayPoint();
  return {};
}

}  // namespace parts

Outcome normalizePath(const std::string& path, std::string& normalized) {
  normalized.clear();
  Walked walked;
  if (Outcome way = walk(path, false, walked); !way) return way;
  normalized.swap(walked.resolved);
  return {};
}

}  // namespace userFiles
