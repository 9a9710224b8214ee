// siteRun.cpp -- a generation's staging folder, its commit and the record
// of the files it wrote (siteRun.h).
#include "runtime/siteRun.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <map>
#include <new>
#include <openssl/evp.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace siteRun {
namespace {

using userFiles::Fault;
using userFiles::folderOf;
using userFiles::Outcome;
using userFiles::tailOf;

// The most bytes a file of a site, or the record, is read with.
constexpr std::uint64_t fileLimit = std::uint64_t(1) << 31;
// The first line of a record.
const char* const recordHead = "wm-site-record 1";
// The lists of the files a run wrote that earlier editors kept in the site
// folder itself, where anyone who writes there could forge them.
const char* const oldLists[] = {".wm-generated-files.php", ".wm-generated-files"};

Outcome failed(std::string message) { return Outcome{Fault::system, std::move(message)}; }

bool hexWord(const std::string& word, std::size_t length) {
  if (word.size() != length) return false;
  for (char c : word)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
// The six letters and digits of mkdtemp's names, which earlier editors
// gave their staging folders.
bool oldWord(const std::string& word) {
  if (word.size() != 6) return false;
  for (char c : word)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// The names a folder holds (not "." and "..").
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return names;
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

// A file of the record: its size and digest.
struct Written {
  std::uint64_t size = 0;
  std::string digest;
  bool operator==(const Written& other) const {
    return size == other.size && digest == other.digest;
  }
};

Written writtenOf(const std::string& bytes) { return Written{bytes.size(), sha256(bytes)}; }

// Whether the file is one of the process's user that only the user writes.
bool usersOwn(const struct stat& st) {
  return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Reads the record of the site; answers whether there was one. A record
// another user could have written, or of another site, is not trusted:
// trusted is then false and files holds the names it gives.
bool readRecord(const std::string& file, const std::string& site, bool& trusted,
                std::map<std::string, Written>& files) {
  trusted = false;
  struct stat st;
  if (file.empty() || ::lstat(file.c_str(), &st) != 0) return false;
  std::string bytes;
  if (!S_ISREG(st.st_mode) || !userFiles::readRegular(file, fileLimit, bytes, true)) return true;
  std::size_t at = 0;
  std::vector<std::string> lines;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  trusted = usersOwn(st) && lines.size() >= 2 && lines[0] == recordHead && lines[1] == site;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    // "<digest> <size> <name>"
    const std::string& line = lines[i];
    std::size_t first = line.find(' ');
    std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos) continue;
    std::string name = line.substr(second + 1);
    if (!plainName(name)) continue;
    char* end = nullptr;
    std::string size = line.substr(first + 1, second - first - 1);
    unsigned long long value = std::strtoull(size.c_str(), &end, 10);
    if (size.empty() || *end != '\0') continue;
    files[name] = Written{value, line.substr(0, first)};
  }
  return true;
}

Outcome writeRecord(const std::string& file, const std::string& site,
                    const std::map<std::string, Written>& files) {
  if (Outcome made = userFiles::makePrivateFolder(folderOf(file)); !made) return made;
  std::string text = std::string(recordHead) + "\n" + site + "\n";
  for (const auto& [name, written] : files)
    text += written.digest + " " + std::to_string(written.size) + " " + name + "\n";
  return userFiles::replaceFile(file, text, userFiles::Rights::privateToUser,
                                userFiles::Links::replace);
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

// Keeps the bytes of a file of the user's in the folder of kept files.
Outcome keep(const std::string& folder, const std::string& name, const std::string& bytes,
             std::string& kept) {
  if (folder.empty()) return failed("there is no state folder to keep its bytes in");
  if (Outcome made = userFiles::makePrivateFolder(folder); !made) return made;
  kept = folder + "/" + name;
  return userFiles::replaceFile(kept, bytes, userFiles::Rights::privateToUser,
                                userFiles::Links::replace);
}

}  // namespace

std::string recordFile(const std::string& resolvedSite) {
  std::string state = userFiles::stateFolder();
  if (state.empty()) return "";
  return state + "/sites/" + sha256(resolvedSite);
}

Staging::~Staging() { removeStaged(); }

void Staging::removeStaged() {
  if (!staged_.empty()) userFiles::removeRunFolder(staged_);
  staged_.clear();
  lock_.release();
  if (!lockFile_.empty()) userFiles::removeFile(lockFile_);
  lockFile_.clear();
}

Outcome Staging::open(const std::string& site, Report& report) {
  site_ = site;
  while (site_.size() > 1 && site_.back() == '/') site_.pop_back();
  if (Outcome made = userFiles::makeFolder(site_); !made)
    return failed("the output folder \"" + site_ + "\" can not be made: " + made.message);
  if (Outcome takes = userFiles::takesNewFile(site_, "globals.php"); !takes)
    return failed("output file '" + site_ + "/globals.php' can't be opened: " + takes.message);
  char* real = ::realpath(site_.c_str(), nullptr);
  if (!real) return failed("the output folder \"" + site_ + "\": " + std::strerror(errno));
  resolved_ = real;
  std::free(real);
  const std::string parent = folderOf(resolved_);
  const std::string besideHead = "." + tailOf(resolved_) + ".new-", insideHead = ".wm-run-";
  const std::string state = userFiles::stateFolder();
  const std::string locks = state.empty() ? "" : state + "/runs";

  // The staging folders of runs that ended early: the user's own, whose
  // lock no editor holds. Without a state folder no run's lock can be told.
  if (!locks.empty()) {
    std::vector<std::string> left;
    auto sweep = [&](const std::string& folder, const std::string& head, bool old) {
      for (const std::string& name : namesIn(folder)) {
        if (name.compare(0, head.size(), head) != 0) continue;
        std::string word = name.substr(head.size());
        if (!hexWord(word, 16) && !(old && oldWord(word))) continue;
        std::string path = folder + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
          continue;
        userFiles::HeldLock gone;
        if (!userFiles::makePrivateFolder(locks) || !gone.take(locks + "/" + word + ".lock"))
          continue;
        if (userFiles::removeRunFolder(path)) left.push_back(path);
        gone.release();
        userFiles::removeFile(locks + "/" + word + ".lock");
      }
    };
    if (resolved_ != "/") sweep(parent, besideHead, true);
    sweep(resolved_, insideHead, false);
    for (const std::string& path : left)
      report.notes.push_back("Removed the staging folder " + path +
                             ", which a generation that ended early left");
  }

  // This run's lock before its folder, so that no other run takes the
  // folder for one that ended early.
  word_ = userFiles::randomWord();
  if (!locks.empty() && userFiles::makePrivateFolder(locks)) {
    lockFile_ = locks + "/" + word_ + ".lock";
    if (!lock_.take(lockFile_)) lockFile_.clear();
  }
  struct stat here, above;
  const bool sameDevice = resolved_ != "/" && ::stat(resolved_.c_str(), &here) == 0 &&
                          ::stat(parent.c_str(), &above) == 0 && here.st_dev == above.st_dev;
  Outcome made{Fault::system, ""};
  if (sameDevice) {
    staged_ = (parent == "/" ? "" : parent) + "/" + besideHead + word_;
    made = userFiles::makeNewPrivateFolder(staged_);
  }
  // A parent on another device, or one that takes no folder: inside.
  if (!made) {
    staged_ = resolved_ + "/" + insideHead + word_;
    made = userFiles::makeNewPrivateFolder(staged_);
  }
  if (!made) {
    staged_.clear();
    return failed("the site can not be written into \"" + site_ + "\": " + made.message);
  }
  return {};
}

Outcome Staging::commit(Report& report) {
  const std::string record = recordFile(resolved_);
  bool trusted = false;
  std::map<std::string, Written> recorded;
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
  const std::string keptIn = keptFolder(word_);

  // What each staged file does: moves in, or stays out because the site
  // folder holds its very bytes already (a file of the user's).
  struct Staged {
    std::string name;
    Written written;
    bool same = false;
    bool usersFile = false;
    std::string oldBytes;
  };
  // Every staged file on the disk before any moves in.
  if (Outcome synced = userFiles::syncFolderFiles(staged_); !synced)
    return failed("the files of the run can not be written: " + synced.message);
  std::vector<Staged> files;
  for (const std::string& name : namesIn(staged_)) {
    const std::string to = resolved_ + "/" + name;
    if (!userFiles::takesFile(to))
      return failed("the file \"" + site_ + "/" + name +
                    "\" can not be written: the output folder holds something of that name that "
                    "is no plain file (a folder?), which a generation never replaces");
    Staged file;
    file.name = name;
    std::string bytes;
    if (Outcome read = userFiles::readRegular(staged_ + "/" + name, fileLimit, bytes); !read)
      return failed("the file \"" + site_ + "/" + name + "\" can not be written: " + read.message);
    file.written = writtenOf(bytes);
    struct stat st;
    std::string old;
    if (::lstat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        userFiles::readRegular(to, fileLimit, old)) {
      auto was = recorded.find(name);
      const bool equal = old == bytes;
      const bool runs =
          was != recorded.end() && was->second == (equal ? file.written : writtenOf(old));
      if (equal)
        file.same = !runs;
      else if (!runs) {
        file.usersFile = true;
        file.oldBytes.swap(old);
      }
    }
    files.push_back(std::move(file));
  }

  std::set<std::string> stagedNames;
  for (const Staged& file : files) stagedNames.insert(file.name);

  // The lists of earlier editors: their names prove nothing.
  std::vector<std::pair<std::string, std::string>> lists;
  for (const char* list : oldLists) {
    const std::string path = resolved_ + "/" + list;
    struct stat st;
    std::string bytes;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        !userFiles::readRegular(path, fileLimit, bytes))
      continue;
    lists.emplace_back(list, bytes);
  }

  // Before any file moves: the user's files named, their bytes kept.
  for (Staged& file : files) {
    if (!file.usersFile) continue;
    std::string kept;
    if (Outcome saved = keep(keptIn, file.name, file.oldBytes, kept); !saved)
      return failed(
          "the file \"" + site_ + "/" + file.name +
          "\" is no file this editor generated there, and it is not replaced: " + saved.message);
    report.warnings.push_back("the file " + file.name +
                              " of the output folder is none a generation wrote: it is "
                              "replaced, and its bytes before are kept in " +
                              kept);
  }
  for (const auto& [list, bytes] : lists) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < bytes.size()) {
      std::size_t end = bytes.find('\n', at);
      if (end == std::string::npos) end = bytes.size();
      std::string name = bytes.substr(at, end - at);
      // Its head, and the files this run writes (named above when they
      // are the user's), are not among those that stay.
      if ((at > 0 || name.rfind("<?php", 0) != 0) && plainName(name) && !stagedNames.count(name))
        names.push_back(name);
      at = end + 1;
    }
    std::string kept;
    if (Outcome saved = keep(keptIn, list, bytes, kept); !saved) continue;
    if (!userFiles::removeFile(resolved_ + "/" + list)) continue;
    report.warnings.push_back("the list " + list +
                              " of an earlier editor in the output folder proves nothing: " +
                              (names.empty() ? std::string("it names no file")
                                             : "the files it names stay (" + joined(names) + ")") +
                              "; it is removed, its bytes are kept in " + kept);
  }

  // The files moved in, and the folder's entries synced.
  std::map<std::string, Written> now;
  std::set<std::string> same;
  for (const Staged& file : files) {
    if (file.same) {
      same.insert(file.name);
      continue;
    }
    if (Outcome moved = userFiles::moveFile(staged_ + "/" + file.name, resolved_ + "/" + file.name);
        !moved)
      return failed("the file \"" + site_ + "/" + file.name +
                    "\" can not be written: " + moved.message);
    if (plainName(file.name)) now[file.name] = file.written;
  }
  userFiles::syncFolderEntries(resolved_);

  // The run files of the last run this one does not write, while they are
  // what it wrote; one that can't be removed stays in the record.
  std::map<std::string, Written> next = now;
  for (const auto& [name, written] : recorded) {
    if (now.count(name) || same.count(name)) continue;
    const std::string path = resolved_ + "/" + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    std::string bytes;
    if (!S_ISREG(st.st_mode) || !userFiles::readRegular(path, fileLimit, bytes) ||
        !(writtenOf(bytes) == written)) {
      report.warnings.push_back("the file " + name +
                                " of an earlier generation stays: it changed since");
      continue;
    }
    if (userFiles::removeFile(path))
      report.removed.push_back(name);
    else
      next[name] = written;
  }
  if (record.empty()) {
    report.warnings.push_back(
        "there is no state folder (no $XDG_STATE_HOME or $HOME): the files of this generation "
        "are not recorded, and a later one removes none of them");
  } else if (Outcome wrote = writeRecord(record, resolved_, next); !wrote) {
    report.warnings.push_back("the files of this generation are not recorded (" + record + ": " +
                              wrote.message + "): a later one removes none of them");
  }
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
