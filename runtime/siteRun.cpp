// siteRun.cpp -- a generation's staging folder, its commit and the records
// of the files it wrote (siteRun.h).
#include "runtime/siteRun.h"

#include "runtime/userFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <new>
#include <openssl/evp.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace siteRun {

using userFiles::writeAll;

const char* const folderRecordName = ".wm-site-files.php";
void (*commitPoint)(const char* step) = nullptr;
std::chrono::milliseconds commitWait{60000};

namespace {

using userFiles::Fault;
using userFiles::folderOf;
using userFiles::Outcome;
using userFiles::tailOf;

// The most bytes a file of a site is read with, and a record (some
// hundred thousand files).
constexpr std::uint64_t fileLimit = std::uint64_t(1) << 31;
constexpr std::uint64_t recordLimit = std::uint64_t(64) << 20;
// The first line of the state folder's record.
const char* const recordHead = "wm-site-record 1";
// The site folder's record: a PHP file that answers 404 and shows nothing,
// then its head line.
const char* const folderRecordStart = "<?php http_response_code(404); __halt_compiler();\n";
const char* const folderRecordHead = "wm-site-files 1";
// The mark of a staging folder, a name no generated file has (none begins
// with "."), holding "wm-staging WORD".
const char* const markName = ".wm-staging";
// The lists of the files a run wrote that earlier editors kept in the site
// folder itself: names without digests, which prove nothing.
const char* const oldLists[] = {".wm-generated-files.php", ".wm-generated-files"};
// The kept bytes of the state folder (records and replaced files) past
// which a run warns.
constexpr std::uint64_t stateBound = std::uint64_t(64) << 20;

Outcome failed(std::string message) { return Outcome{Fault::system, std::move(message)}; }
Outcome failedErrno(int error) { return Outcome{Fault::system, std::strerror(error)}; }

void stop(const char* step) {
  if (commitPoint) commitPoint(step);
}

bool hexWord(const std::string& word, std::size_t length) {
  if (word.size() != length) return false;
  for (char c : word)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The names an open folder holds (not "." and "..").
std::vector<std::string> namesIn(int folder) {
  std::vector<std::string> names;
  int listing = ::dup(folder);
  if (listing < 0) return names;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return names;
  }
  ::rewinddir(entries);
  while (struct dirent* entry = ::readdir(entries)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(entries);
  return names;
}

// Whether the name is a plain file name of the folder itself, as a record
// holds them.
bool plainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// A file of a record: its size and digest.
struct Written {
  std::uint64_t size = 0;
  std::string digest;
  bool operator==(const Written& other) const {
    return size == other.size && digest == other.digest;
  }
};
// A record's entries: a name may have more than one (a record written
// before the files move holds the old bytes' and the new).
using Files = std::map<std::string, std::vector<Written>>;

void add(Files& files, const std::string& name, const Written& written) {
  std::vector<Written>& all = files[name];
  for (const Written& one : all)
    if (one == written) return;
  all.push_back(written);
}

Written writtenOf(const std::string& bytes) { return Written{bytes.size(), sha256(bytes)}; }

bool vouches(const Files& files, const std::string& name, const Written& written) {
  auto found = files.find(name);
  if (found == files.end()) return false;
  for (const Written& one : found->second)
    if (one == written) return true;
  return false;
}

// Whether the file is one of the process's user that only the user writes.
bool usersOwn(const struct stat& st) {
  return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Reads the plain file of the name in the open folder (never through a
// link, never waiting on a FIFO) within limit bytes; st is its stat.
Outcome readAt(int folder, const std::string& name, std::uint64_t limit, std::string& bytes,
               struct stat& st) {
  bytes.clear();
  // Nothing but a plain file is opened (a device never is).
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return Outcome{errno == ENOENT ? Fault::missing : Fault::system, std::strerror(errno)};
  if (!S_ISREG(st.st_mode)) return Outcome{Fault::notRegular, "it is no plain file"};
  int fd =
      ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return Outcome{errno == ENOENT ? Fault::missing : Fault::system, std::strerror(errno)};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Outcome{Fault::notRegular, "it is no plain file"};
  }
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      return failedErrno(error);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > limit) {
      ::close(fd);
      bytes.clear();
      return Outcome{Fault::tooLarge, "it is larger than the bound"};
    }
  }
  ::close(fd);
  return {};
}

// Writes the file of the name in the open folder whole: a new file of a
// name of its own, synced and renamed over the name (a link of the name is
// replaced, never followed), readable by all (the site's own files are) or
// by the user alone.
Outcome replaceAt(int folder, const std::string& name, std::string_view bytes, mode_t mode) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = userFiles::sideName(name, "." + userFiles::randomWord() + ".tmp");
    fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return failedErrno(errno);
  }
  if (fd < 0) return failed("no temporary file could be made beside it");
  bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlinkat(folder, temp.c_str(), 0);
    return failedErrno(error);
  }
  ::fsync(folder);
  return {};
}

// The entries "<digest> <size> <name>" of the lines from the first.
void entriesOf(const std::vector<std::string>& lines, std::size_t first, Files& files) {
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::size_t one = line.find(' ');
    std::size_t two = one == std::string::npos ? one : line.find(' ', one + 1);
    if (two == std::string::npos) continue;
    std::string name = line.substr(two + 1);
    std::string digest = line.substr(0, one);
    if (!plainName(name) || !hexWord(digest, 64)) continue;
    char* end = nullptr;
    std::string size = line.substr(one + 1, two - one - 1);
    unsigned long long value = std::strtoull(size.c_str(), &end, 10);
    if (size.empty() || *end != '\0') continue;
    add(files, name, Written{value, digest});
  }
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::string entriesText(const Files& files) {
  std::string text;
  for (const auto& [name, all] : files)
    for (const Written& written : all)
      text += written.digest + " " + std::to_string(written.size) + " " + name + "\n";
  return text;
}

// Reads the state folder's record of the site; answers whether there was
// one. A record another user could have written, or of another site, is not
// trusted: trusted is then false and files holds the names it gives.
bool readRecord(const std::string& file, const std::string& site, bool& trusted, Files& files) {
  trusted = false;
  struct stat st;
  if (file.empty() || ::lstat(file.c_str(), &st) != 0) return false;
  std::string bytes;
  if (!S_ISREG(st.st_mode) || !userFiles::readRegular(file, recordLimit, bytes, true)) return true;
  std::vector<std::string> lines = linesOf(bytes);
  trusted = usersOwn(st) && lines.size() >= 2 && lines[0] == recordHead && lines[1] == site;
  entriesOf(lines, 2, files);
  return true;
}

Outcome writeRecord(const std::string& file, const std::string& site, const Files& files) {
  if (Outcome made = userFiles::makePrivateFolder(folderOf(file)); !made) return made;
  return userFiles::replaceFile(file,
                                std::string(recordHead) + "\n" + site + "\n" + entriesText(files),
                                userFiles::Rights::privateToUser, userFiles::Links::replace);
}

// The site folder's own record: its entries, whoever wrote it (nothing
// but a file's bytes is ever trusted from it).
void readFolderRecord(int site, Files& files) {
  std::string bytes;
  struct stat st;
  if (!readAt(site, folderRecordName, recordLimit, bytes, st)) return;
  std::vector<std::string> lines = linesOf(bytes);
  if (lines.size() < 2 || lines[0] + "\n" != folderRecordStart || lines[1] != folderRecordHead)
    return;
  entriesOf(lines, 2, files);
}

Outcome writeFolderRecord(int site, const Files& files) {
  return replaceAt(site, folderRecordName,
                   std::string(folderRecordStart) + folderRecordHead + "\n" + entriesText(files),
                   0644);
}

// A folder in the state folder for the files of the user that this run
// replaces, made when the first one is kept.
std::string keptFolder(const std::string& word) {
  std::string state = userFiles::stateFolder();
  if (state.empty()) return "";
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  return state + "/replaced/" + stamp + "-" + word;
}

// Keeps the bytes of a file in the folder of kept files.
Outcome keep(const std::string& folder, const std::string& name, const std::string& bytes,
             std::string& kept) {
  if (folder.empty()) return failed("there is no state folder to keep its bytes in");
  if (Outcome made = userFiles::makePrivateFolder(folder); !made) return made;
  kept = folder + "/" + name;
  return userFiles::replaceFile(kept, bytes, userFiles::Rights::privateToUser,
                                userFiles::Links::replace);
}

// Keeps a link itself (its target's text) in the folder of kept files.
Outcome keepLink(const std::string& folder, const std::string& name, const std::string& target,
                 std::string& kept) {
  if (folder.empty()) return failed("there is no state folder to keep it in");
  if (Outcome made = userFiles::makePrivateFolder(folder); !made) return made;
  kept = folder + "/" + name;
  ::unlink(kept.c_str());
  if (::symlink(target.c_str(), kept.c_str()) != 0) return failedErrno(errno);
  return {};
}

// The bytes of the state folder's records and kept files.
std::uint64_t keptBytes(const std::string& folder, int depth) {
  std::uint64_t total = 0;
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return 0;
  while (struct dirent* entry = ::readdir(entries)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    std::string path = folder + "/" + name;
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode))
      total += static_cast<std::uint64_t>(st.st_size);
    else if (S_ISDIR(st.st_mode) && depth > 0)
      total += keptBytes(path, depth - 1);
  }
  ::closedir(entries);
  return total;
}

// Removes a staging folder a run that ended early left: only a folder of
// the user's alone (0700) that holds the mark with its own word, whose lock
// no run holds, its plain files and links removed through the folder opened
// (the mark last), then the folder while its name is still that folder.
bool sweepOne(int holder, const std::string& name, const std::string& word) {
  int fd = ::openat(holder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0700)
    return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  std::string mark;
  struct stat markSt;
  if (!readAt(fd, markName, 64, mark, markSt) || markSt.st_uid != ::geteuid() ||
      mark != "wm-staging " + word + "\n")
    return false;
  std::vector<std::string> names = namesIn(fd);
  for (const std::string& one : names) {
    struct stat entry;
    if (::fstatat(fd, one.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(entry.st_mode) && !S_ISLNK(entry.st_mode)) return false;
  }
  for (const std::string& one : names)
    if (one != markName && ::unlinkat(fd, one.c_str(), 0) != 0 && errno != ENOENT) return false;
  if (::unlinkat(fd, markName, 0) != 0) return false;
  struct stat now;
  if (::fstatat(holder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_ino != st.st_ino ||
      now.st_dev != st.st_dev)
    return false;
  return ::unlinkat(holder, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

std::string recordFile(const std::string& resolvedSite) {
  std::string state = userFiles::stateFolder();
  if (state.empty()) return "";
  return state + "/sites/" + sha256(resolvedSite);
}

std::string siteFolderPath(const std::string& given) {
  std::string path = given;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (!path.empty() && path[0] == '/') return path;
  char here[PATH_MAX];
  if (!::getcwd(here, sizeof here)) return path;
  std::string base = here;
  if (path.empty() || path == ".") return base;
  if (path.compare(0, 2, "./") == 0) path.erase(0, 2);
  return (base == "/" ? "" : base) + "/" + path;
}

Staging::~Staging() { removeStaged(); }

void Staging::removeStaged() {
  if (stagedFd_ >= 0) {
    // Through the open folder: its files (the mark last), then the folder
    // while its name is still that folder.
    for (const std::string& name : namesIn(stagedFd_))
      if (name != markName) ::unlinkat(stagedFd_, name.c_str(), 0);
    ::unlinkat(stagedFd_, markName, 0);
    struct stat st, now;
    if (::fstat(stagedFd_, &st) == 0 &&
        ::fstatat(holderFd_, stagedName_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        st.st_ino == now.st_ino && st.st_dev == now.st_dev)
      ::unlinkat(holderFd_, stagedName_.c_str(), AT_REMOVEDIR);
    ::close(stagedFd_);
  }
  stagedFd_ = -1;
  staged_.clear();
  for (int* fd : {&holderFd_, &siteFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  wrote_.clear();
}

Outcome Staging::open(const std::string& site, Report& report) {
  removeStaged();
  site_ = siteFolderPath(site);
  if (Outcome opened = userFiles::openFolder(site_, true, siteFd_, resolved_); !opened) {
    siteFd_ = -1;
    return failed("the output folder \"" + site_ + "\" can not be " +
                  (opened.fault == Fault::foreign ? "used: " : "made: ") + opened.message);
  }
  // Asked as a write of a file would be: the folder's rights.
  if (::faccessat(siteFd_, ".", W_OK | X_OK, AT_EACCESS) != 0)
    return failed("output file '" + site_ +
                  "/globals.php' can't be opened: " + std::strerror(errno));
  int parentFd = -1;
  if (resolved_ != "/") parentFd = ::openat(siteFd_, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string parent = folderOf(resolved_);
  const std::string besideHead = "." + tailOf(resolved_) + ".new-", insideHead = ".wm-run-";

  // The staging folders of runs that ended early: only those a run made and
  // marked, whose run is gone.
  std::vector<std::string> left;
  auto sweep = [&](int holder, const std::string& folder, const std::string& head) {
    if (holder < 0) return;
    for (const std::string& name : namesIn(holder)) {
      if (name.compare(0, head.size(), head) != 0) continue;
      std::string word = name.substr(head.size());
      if (!hexWord(word, 16)) continue;
      if (sweepOne(holder, name, word)) left.push_back((folder == "/" ? "" : folder) + "/" + name);
    }
  };
  sweep(parentFd, parent, besideHead);
  sweep(siteFd_, resolved_, insideHead);
  for (const std::string& path : left)
    report.notes.push_back("Removed the staging folder " + path +
                           ", which a generation that ended early left");

  // This run's: made, opened without following a link, locked, then marked.
  word_ = userFiles::randomWord();
  struct stat here, above;
  const bool sameDevice = parentFd >= 0 && ::fstat(siteFd_, &here) == 0 &&
                          ::fstat(parentFd, &above) == 0 && here.st_dev == above.st_dev;
  auto make = [&](int holder, const std::string& folder, const std::string& name) -> Outcome {
    if (::mkdirat(holder, name.c_str(), 0700) != 0) return failedErrno(errno);
    int fd = ::openat(holder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd < 0) return failedErrno(errno);
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || ::fchmod(fd, 0700) != 0 ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      ::close(fd);
      return failedErrno(error ? error : EPERM);
    }
    stagedFd_ = fd;
    holderFd_ = ::dup(holder);
    stagedName_ = name;
    staged_ = (folder == "/" ? "" : folder) + "/" + name;
    int mark = ::openat(fd, markName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = mark >= 0 && writeAll(mark, "wm-staging " + word_ + "\n");
    int error = errno;
    if (mark >= 0) ::close(mark);
    if (!ok) {
      removeStaged();
      return failedErrno(error);
    }
    return {};
  };
  Outcome made{Fault::system, ""};
  if (sameDevice) made = make(parentFd, parent, besideHead + word_);
  // A parent on another device, or one that takes no folder: inside.
  if (!made) made = make(siteFd_, resolved_, insideHead + word_);
  if (parentFd >= 0) ::close(parentFd);
  if (!made) {
    const std::string why = made.message;
    removeStaged();
    // The run's first file can't be written: said as for any output file.
    return failed("output file '" + site_ + "/globals.php' can't be opened: " + why);
  }
  return {};
}

Outcome Staging::write(const std::string& name, std::string_view bytes) {
  if (stagedFd_ < 0) return failed("no run is staged");
  if (!plainName(name) || name == markName) return failed("it is no name of a file of the site");
  int fd =
      ::openat(stagedFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return failedErrno(errno);
  bool ok = writeAll(fd, bytes);
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlinkat(stagedFd_, name.c_str(), 0);
    return failedErrno(error);
  }
  wrote_[name] = Entry{bytes.size(), sha256(bytes)};
  return {};
}

Outcome Staging::stillNamed() const {
  struct stat open, named;
  if (stagedFd_ < 0 || ::fstat(stagedFd_, &open) != 0 || ::lstat(staged_.c_str(), &named) != 0 ||
      open.st_ino != named.st_ino || open.st_dev != named.st_dev)
    return failed("the staging folder " + staged_ + " was moved or replaced by another program");
  return {};
}

Outcome Staging::note(const std::string& name) {
  if (stagedFd_ < 0) return failed("no run is staged");
  std::string bytes;
  struct stat st;
  if (Outcome read = readAt(stagedFd_, name, fileLimit, bytes, st); !read) return read;
  wrote_[name] = Entry{bytes.size(), sha256(bytes)};
  return {};
}

Outcome Staging::commit(Report& report) {
  if (stagedFd_ < 0) return failed("no run is staged");
  // One commit into the folder at a time: the lock is the site folder's
  // own, whatever state folder each run has.
  const auto until = std::chrono::steady_clock::now() + commitWait;
  while (::flock(siteFd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > until)
      return failed("the output folder \"" + site_ +
                    "\" is being written by another generation, which still holds it: nothing "
                    "of this one is moved in");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  struct Unlock {
    int fd;
    ~Unlock() { ::flock(fd, LOCK_UN); }
  } unlock{siteFd_};
  stop("locked");

  const std::string record = recordFile(resolved_);
  bool trusted = false;
  Files recorded;
  const bool hadRecord = readRecord(record, resolved_, trusted, recorded);
  if (hadRecord && !trusted) {
    std::vector<std::string> names;
    for (const auto& entry : recorded) names.push_back(entry.first);
    report.warnings.push_back("the record " + record +
                              " of the generated files is not this user's own: the files it "
                              "names stay" +
                              (names.empty() ? std::string() : " (" + joined(names) + ")"));
    recorded.clear();
  }
  Files inFolder;
  readFolderRecord(siteFd_, inFolder);
  const std::string keptIn = keptFolder(word_);

  // Every staged file on the disk, and each the one the run wrote.
  if (::syncfs(stagedFd_) != 0)
    return failed("the files of the run can not be written: " + std::string(std::strerror(errno)));
  struct Staged {
    std::string name;
    Written written;
    bool same = false;        // the user's file of the very bytes: stays
    bool usersFile = false;   // the user's file: kept, then replaced
    bool folderOnly = false;  // a run's file only the folder's record vouches for
    bool link = false;        // a link of the user's: kept, then replaced
    std::string old;          // its bytes, or the link's target
  };
  std::vector<Staged> files;
  std::vector<std::string> strange;
  std::set<std::string> seen;
  for (const std::string& name : namesIn(stagedFd_)) {
    if (name == markName) continue;
    seen.insert(name);
    auto wrote = wrote_.find(name);
    std::string bytes;
    struct stat st;
    if (wrote == wrote_.end() || !readAt(stagedFd_, name, fileLimit, bytes, st) ||
        bytes.size() != wrote->second.size || sha256(bytes) != wrote->second.digest) {
      strange.push_back(name);
      continue;
    }
    Staged file;
    file.name = name;
    file.written = writtenOf(bytes);
    struct stat at;
    if (::fstatat(siteFd_, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISLNK(at.st_mode)) {
        std::string target(PATH_MAX, '\0');
        ssize_t n = ::readlinkat(siteFd_, name.c_str(), target.data(), target.size());
        if (n < 0) return failed("the link \"" + site_ + "/" + name + "\" can not be read");
        target.resize(static_cast<std::size_t>(n));
        file.link = true;
        file.old = target;
      } else if (!S_ISREG(at.st_mode)) {
        return failed("the file \"" + site_ + "/" + name +
                      "\" can not be written: the output folder holds something of that name "
                      "that is no plain file (a folder?), which a generation never replaces");
      } else {
        std::string old;
        struct stat oldSt;
        if (Outcome read = readAt(siteFd_, name, fileLimit, old, oldSt); !read)
          return failed("the file \"" + site_ + "/" + name + "\" can not be read: " + read.message);
        const Written was = old == bytes ? file.written : writtenOf(old);
        const bool byState = vouches(recorded, name, was), byFolder = vouches(inFolder, name, was);
        if (old == bytes)
          file.same = !byState && !byFolder;
        else if (!byState && !byFolder)
          file.usersFile = true;
        else
          file.folderOnly = !byState;
        if (file.usersFile || file.folderOnly) file.old.swap(old);
      }
    }
    files.push_back(std::move(file));
  }
  for (const auto& entry : wrote_)
    if (!seen.count(entry.first)) strange.push_back(entry.first);
  std::sort(strange.begin(), strange.end());
  if (!strange.empty())
    return failed("the staged files of the run are not the ones it wrote (" + joined(strange) +
                  "): the staging folder " + staged_ +
                  " was changed by another program, and nothing is moved into \"" + site_ + "\"");

  std::set<std::string> stagedNames;
  for (const Staged& file : files) stagedNames.insert(file.name);

  // The lists of earlier editors: their names prove nothing.
  std::vector<std::pair<std::string, std::string>> lists;
  for (const char* list : oldLists) {
    std::string bytes;
    struct stat st;
    if (readAt(siteFd_, list, fileLimit, bytes, st)) lists.emplace_back(list, bytes);
  }

  // Before any file moves: the user's files and links named and kept, and
  // the bytes of the files only the folder's record vouches for.
  std::vector<std::string> vouchedOnly;
  std::string vouchedKept;
  for (Staged& file : files) {
    std::string kept;
    if (file.link) {
      if (Outcome saved = keepLink(keptIn, file.name, file.old, kept); !saved)
        return failed(
            "the link \"" + site_ + "/" + file.name +
            "\" is no file this editor generated there, and it is not replaced: " + saved.message);
      report.warnings.push_back("the file " + file.name + " of the output folder is a link (to " +
                                file.old +
                                "), none a generation made: it is replaced, and the link is kept "
                                "in " +
                                kept);
    } else if (file.usersFile) {
      if (Outcome saved = keep(keptIn, file.name, file.old, kept); !saved)
        return failed(
            "the file \"" + site_ + "/" + file.name +
            "\" is no file this editor generated there, and it is not replaced: " + saved.message);
      report.warnings.push_back("the file " + file.name +
                                " of the output folder is none a generation wrote: it is "
                                "replaced, and its bytes before are kept in " +
                                kept);
    } else if (file.folderOnly) {
      if (Outcome saved = keep(keptIn, file.name, file.old, kept); !saved)
        return failed("the file \"" + site_ + "/" + file.name +
                      "\" is named only by the output folder's record, and it is not replaced: " +
                      saved.message);
      vouchedOnly.push_back(file.name);
      vouchedKept = folderOf(kept);
    }
    file.old.clear();
  }
  if (!vouchedOnly.empty())
    report.notes.push_back("Replaced " + joined(vouchedOnly) +
                           ", which only the output folder's record names as generated: their "
                           "bytes before are kept in " +
                           vouchedKept);
  for (const auto& [list, bytes] : lists) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < bytes.size()) {
      std::size_t end = bytes.find('\n', at);
      if (end == std::string::npos) end = bytes.size();
      std::string name = bytes.substr(at, end - at);
      if ((at > 0 || name.rfind("<?php", 0) != 0) && plainName(name) && !stagedNames.count(name))
        names.push_back(name);
      at = end + 1;
    }
    std::string kept;
    if (Outcome saved = keep(keptIn, list, bytes, kept); !saved) continue;
    if (::unlinkat(siteFd_, list.c_str(), 0) != 0) continue;
    report.warnings.push_back("the list " + std::string(list) +
                              " of an earlier editor in the output folder proves nothing: " +
                              (names.empty() ? std::string("it names no file")
                                             : "the files it names stay (" + joined(names) + ")") +
                              "; it is removed, its bytes are kept in " + kept);
  }

  // Both records as the old entries and the new, before any file moves: a
  // run cut short leaves every file it moved in vouched for.
  Files now;
  for (const Staged& file : files)
    if (!file.same) add(now, file.name, file.written);
  Files stateUnion = recorded, folderUnion = inFolder;
  for (const auto& [name, all] : recorded)
    for (const Written& written : all) add(folderUnion, name, written);
  for (const auto& [name, all] : now)
    for (const Written& written : all) {
      add(stateUnion, name, written);
      add(folderUnion, name, written);
    }
  if (record.empty()) {
    report.warnings.push_back(
        "there is no state folder (no $XDG_STATE_HOME or $HOME): the files of this generation "
        "are recorded in the output folder alone");
  } else if (Outcome wrote = writeRecord(record, resolved_, stateUnion); !wrote) {
    return failed("the files of this generation can not be recorded (" + record + ": " +
                  wrote.message + "): nothing is moved into \"" + site_ + "\"");
  }
  if (Outcome wrote = writeFolderRecord(siteFd_, folderUnion); !wrote)
    return failed("the record " + site_ + "/" + folderRecordName + " can not be written (" +
                  wrote.message + "): nothing is moved in");
  stop("recorded");

  for (const Staged& file : files) {
    if (file.same) continue;
    if (::renameat(stagedFd_, file.name.c_str(), siteFd_, file.name.c_str()) != 0)
      return failed("the file \"" + site_ + "/" + file.name +
                    "\" can not be written: " + std::strerror(errno));
    stop("moved");
  }
  ::fsync(siteFd_);

  // The files of the records this run does not write, while they are what
  // a run wrote: removed when the user's record names them, moved aside
  // (their bytes kept) when only the folder's does; one that can't be
  // removed stays in the records.
  Files next = now;
  std::set<std::string> candidates;
  for (const auto& entry : recorded) candidates.insert(entry.first);
  for (const auto& entry : inFolder) candidates.insert(entry.first);
  std::vector<std::string> aside;
  std::string asideIn;
  for (const std::string& name : candidates) {
    if (stagedNames.count(name) || name == folderRecordName) continue;
    struct stat st;
    if (::fstatat(siteFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    std::string bytes;
    struct stat read;
    Written written;
    if (S_ISREG(st.st_mode) && readAt(siteFd_, name, fileLimit, bytes, read))
      written = writtenOf(bytes);
    const bool byState = S_ISREG(st.st_mode) && vouches(recorded, name, written);
    const bool byFolder = S_ISREG(st.st_mode) && vouches(inFolder, name, written);
    if (!byState && !byFolder) {
      report.warnings.push_back("the file " + name +
                                " of an earlier generation stays: it changed since");
      continue;
    }
    std::string kept;
    if (!byState) {
      if (Outcome saved = keep(keptIn, name, bytes, kept); !saved) {
        report.warnings.push_back("the file " + name +
                                  " of an earlier generation stays: its bytes can not be kept (" +
                                  saved.message + ")");
        continue;
      }
    }
    if (::unlinkat(siteFd_, name.c_str(), 0) != 0) {
      add(next, name, written);
      continue;
    }
    if (byState) {
      report.removed.push_back(name);
    } else {
      aside.push_back(name);
      asideIn = folderOf(kept);
    }
  }
  if (!aside.empty())
    report.warnings.push_back("the files " + joined(aside) +
                              " of an earlier generation, which only the output folder's record "
                              "names, are removed from it: their bytes are kept in " +
                              asideIn);
  ::fsync(siteFd_);
  stop("removed");

  if (Outcome wrote = writeFolderRecord(siteFd_, next); !wrote)
    report.warnings.push_back("the record " + site_ + "/" + folderRecordName +
                              " can not be written (" + wrote.message + ")");
  if (!record.empty()) {
    if (Outcome wrote = writeRecord(record, resolved_, next); !wrote)
      report.warnings.push_back("the files of this generation are not recorded (" + record + ": " +
                                wrote.message + ")");
    const std::string state = userFiles::stateFolder();
    const std::uint64_t bytes = keptBytes(state + "/sites", 0) + keptBytes(state + "/replaced", 2);
    if (bytes > stateBound)
      report.warnings.push_back(
          "the editor's state folder " + state + " keeps " + std::to_string(bytes >> 20) +
          " MB of records and replaced files (in sites/ and replaced/): nothing of it is removed "
          "unless you remove it");
  }
  stop("done");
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

}  // namespace siteRun
