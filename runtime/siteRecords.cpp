// siteRecords.cpp -- the records of the files the runs wrote into a site
// folder (siteRun.h: the state folder's and the folder's own), their
// entries, and the bytes of the files the runs replaced or moved aside,
// kept in the state folder; through the file module's forms.
#include <cstdlib>
#include <ctime>

#include "runtime/siteRunParts.h"

namespace siteRun {

const char* const folderRecordName = ".wm-site-files.php";

namespace parts {

const char* const folderRecordStart = "<?php http_response_code(404); __halt_compiler();\n";

namespace {
// The first line of the state folder's record.
const char* const recordHead = "wm-site-record 1";
// The head line of the site folder's record, after its start.
const char* const folderRecordHead = "wm-site-files 1";

// How each record begins as its writer writes it.
std::string folderRecordBegins() {
  return std::string(folderRecordStart) + folderRecordHead + "\n";
}
std::string recordBegins(const std::string& site) {
  return std::string(recordHead) + "\n" + site + "\n";
}

// The temporary files of the replace of the file of the tail in the folder
// that hold a start of what begins so.
void removeTemporaries(const Folder& folder, const std::string& tail, const std::string& begins) {
  std::vector<std::string> names;
  if (!userFiles::namesIn(folder, names)) return;
  for (const std::string& name : names)
    if (userFiles::isTemporaryOf(name, tail))
      userFiles::removeLeftoverAt(folder, name, userFiles::Leftover::any, begins);
}

// Whether the file is one of the process's user that only the user writes.
bool usersOwn(const Stat& st) { return st.own && (st.mode & 022) == 0; }

// The entries "<digest> <size> <name>" of the lines from the first (with
// inRun, "<run>/<name>" in the place of the name, both plain names).
void entriesOf(const std::vector<std::string>& lines, std::size_t first, Files& files,
               bool inRun = false) {
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::size_t one = line.find(' ');
    std::size_t two = one == std::string::npos ? one : line.find(' ', one + 1);
    if (two == std::string::npos) continue;
    std::string name = line.substr(two + 1);
    std::string digest = line.substr(0, one);
    const std::size_t slash = inRun ? name.find('/') : std::string::npos;
    if (inRun && (slash == std::string::npos || !plainName(name.substr(0, slash)) ||
                  !plainName(name.substr(slash + 1))))
      continue;
    if ((!inRun && !plainName(name)) || !hexWord(digest, 64)) continue;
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

// The word a kept file's line of the state folder's record begins with:
// "kept <digest> <size> <run>/<name>" (no entry's line begins so).
const char* const keptWord = "kept ";

// The kept files of the lines from the first: each of a run's folder and a
// plain name in it.
void keptOf(const std::vector<std::string>& lines, std::size_t first, std::vector<Kept>& kept) {
  const std::string word = keptWord;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (lines[i].compare(0, word.size(), word) != 0) continue;
    Files one;
    entriesOf({lines[i].substr(word.size())}, 0, one, true);
    for (const auto& [at, all] : one) kept.push_back(Kept{all.front(), at});
  }
}

// Why the folder of the path can't hold what the state folder keeps of
// the user's ("" when it can): anything but a folder of the user's own
// (the folder a link of the user's names, too). (One that is not there
// yet is made as the user's.)
std::string notUsersOwn(const std::string& folder) {
  const Stat st = userFiles::statOf(folder, true);
  if (!st.exists) return "";
  if (st.kind != userFiles::Kind::folder)
    return "the state folder's " + folder + " is " + userFiles::kindWord(st.kind) + ", no folder";
  if (!st.own)
    return "the state folder's " + folder +
           " is another account's, which could move or remove what is kept in it";
  return "";
}

// The bytes of the state folder's records and kept files in the folder of
// the name (the state folder's by its path from Folder::here()), and in its
// folders down to the depth.
std::uint64_t keptBytes(const Folder& in, const std::string& name, int depth) {
  Folder folder;
  if (!userFiles::openFolderAt(in, name, folder)) return 0;
  std::uint64_t total = 0;
  for (const std::string& one : namesOf(folder)) {
    const Stat st = userFiles::statAt(folder, one);
    if (st.type == "file")
      total += st.size;
    else if (st.type == "directory" && depth > 0)
      total += keptBytes(folder, one, depth - 1);
  }
  return total;
}
}  // namespace

Outcome failed(std::string message) { return Outcome{Fault::system, std::move(message)}; }

bool hexWord(const std::string& word, std::size_t length) {
  if (word.size() != length) return false;
  for (char c : word)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

void removeFolderRecordTemporaries(const Folder& site) {
  removeTemporaries(site, folderRecordName, folderRecordBegins());
}

void removeRecordTemporaries(const Folder& records, const std::string& tail,
                             const std::string& site) {
  removeTemporaries(records, tail, recordBegins(site));
}

// The names an open folder holds (none when it can't be read).
std::vector<std::string> namesOf(const Folder& folder) {
  std::vector<std::string> names;
  userFiles::namesIn(folder, names);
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

void add(Files& files, const std::string& name, const Written& written) {
  std::vector<Written>& all = files[name];
  for (const Written& one : all)
    if (one == written) return;
  all.push_back(written);
}

bool vouches(const Files& files, const std::string& name, const Written& written) {
  auto found = files.find(name);
  if (found == files.end()) return false;
  for (const Written& one : found->second)
    if (one == written) return true;
  return false;
}

// Whether the record holds an entry of the name of that size.
bool hasSize(const Files& files, const std::string& name, std::uint64_t size) {
  auto found = files.find(name);
  if (found == files.end()) return false;
  for (const Written& one : found->second)
    if (one.size == size) return true;
  return false;
}

bool readRecord(const std::string& file, const std::string& site, bool& trusted, Files& files,
                std::vector<Kept>& kept) {
  trusted = false;
  kept.clear();
  if (file.empty()) return false;
  const Stat st = userFiles::statOf(file);
  if (!st.exists) return false;
  std::string bytes;
  if (st.type != "file" || !userFiles::readRegular(file, recordLimit, bytes, true)) return true;
  std::vector<std::string> lines = linesOf(bytes);
  trusted = usersOwn(st) && lines.size() >= 2 && lines[0] == recordHead && lines[1] == site;
  entriesOf(lines, 2, files);
  if (trusted) keptOf(lines, 2, kept);
  return true;
}

Outcome writeRecord(const std::string& file, const std::string& site, const Files& files,
                    const std::vector<Kept>& kept) {
  if (Outcome made = userFiles::makePrivateFolder(folderOf(file)); !made) return made;
  std::string text = recordBegins(site) + entriesText(files);
  for (const Kept& one : kept)
    text += std::string(keptWord) + one.written.digest + " " + std::to_string(one.written.size) +
            " " + one.at + "\n";
  return userFiles::replaceFile(file, text, Rights::privateToUser, userFiles::Links::replace);
}

// The site folder's own record: its entries, whoever wrote it (nothing
// but a file's bytes is ever trusted from it). A file of its name is the
// record only in the form a run writes it: its start, its head, then
// lines of entries alone, each ended; anything else of the name is
// someone's own, and stays.
Outcome readFolderRecord(const Folder& site, Files& files) {
  const Stat st = userFiles::statAt(site, folderRecordName);
  if (!st.exists) return {};
  const std::string refused =
      std::string("holds a file ") + folderRecordName + " that is no record a generation wrote (";
  const std::string rename =
      "): rename it: the generation keeps its record of the files it "
      "wrote there";
  if (st.kind != userFiles::Kind::file)
    return failed(refused + "it is " + userFiles::kindWord(st.kind) + rename);
  std::string bytes;
  if (Outcome read = userFiles::readAt(site, folderRecordName, recordLimit, bytes); !read)
    return failed(refused + read.message + rename);
  std::vector<std::string> lines = linesOf(bytes);
  bool whole = lines.size() >= 2 && lines[0] + "\n" == folderRecordStart &&
               lines[1] == folderRecordHead && bytes.back() == '\n';
  for (std::size_t i = 2; whole && i < lines.size(); ++i) {
    Files one;
    entriesOf({lines[i]}, 0, one);
    whole = !one.empty() && entriesText(one) == lines[i] + "\n";
  }
  if (!whole) return failed(refused + "it holds other lines than a record's" + rename);
  entriesOf(lines, 2, files);
  return {};
}

// Written as the site's own files are: readable by all (the server reads
// it, and answers 404).
Outcome writeFolderRecord(const Folder& site, const Files& files) {
  return userFiles::replaceAt(site, folderRecordName, folderRecordBegins() + entriesText(files),
                              Rights::readableByAll);
}

void KeptFiles::open(const std::string& resolvedSite, const std::string& word,
                     const std::vector<Kept>& recorded) {
  folder_.clear();
  foreign_.clear();
  entries_.clear();
  held_ = 0;
  const std::string state = userFiles::stateFolder();
  if (state.empty()) return;
  folder_ = state + "/replaced/" + sha256(resolvedSite);
  for (const std::string& folder : {state, state + "/replaced", folder_})
    if (foreign_.empty()) foreign_ = notUsersOwn(folder);
  if (!foreign_.empty()) return;
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  run_ = std::string(stamp) + "-" + word;
  held_ = keptBytes(Folder::here(), folder_, 1);
  // An entry counts while its file is the one a run kept there: a file of
  // the user's own of its size.
  for (const Kept& one : recorded) {
    const Stat st = userFiles::statOf(folder_ + "/" + one.at);
    if (st.type == "file" && st.own && st.size == one.written.size) entries_.push_back(one);
  }
}

std::string KeptFiles::already(const Written& written) {
  if (written.digest.empty()) return "";
  for (auto one = entries_.begin(); one != entries_.end();) {
    if (!(one->written == written)) {
      ++one;
      continue;
    }
    const std::string path = folder_ + "/" + one->at;
    // The record says what the file held when a run kept it: its bytes,
    // read once, say what it holds now (an entry of a file changed since
    // goes; the file's bytes still count in what the folder holds).
    Written now;
    if (!one->proven &&
        (!userFiles::digestAt(Folder::here(), path, one->written.size, now.size, now.digest) ||
         !(now == one->written))) {
      one = entries_.erase(one);
      continue;
    }
    one->proven = true;
    return path;
  }
  return "";
}

bool KeptFiles::sized(std::uint64_t size) const {
  for (const Kept& one : entries_)
    if (one.written.size == size) return true;
  return false;
}

// The path of the name in this run's folder of kept files, the folder made.
Outcome KeptFiles::runFolder(const std::string& name, std::string& path) {
  if (folder_.empty()) return failed("there is no state folder to keep its bytes in");
  if (!foreign_.empty()) return Outcome{Fault::foreign, foreign_};
  const std::string run = folder_ + "/" + run_;
  // Made, or set, readable by the user alone, and checked to be the
  // user's own (a folder another account made first is theirs).
  for (const std::string& folder : {folder_, run}) {
    if (Outcome made = userFiles::makePrivateFolder(folder); !made) return made;
    if (std::string why = notUsersOwn(folder); !why.empty()) return Outcome{Fault::foreign, why};
  }
  path = run + "/" + name;
  return {};
}

Outcome KeptFiles::keepFile(const Folder& site, const std::string& name, const Written& written,
                            std::string& kept) {
  kept = already(written);
  if (!kept.empty()) return {};
  if (Outcome made = runFolder(name, kept); !made) return made;
  if (Outcome copied = userFiles::copyOutAt(site, name, fileLimit, kept); !copied) return copied;
  // What was kept, by the copy's own bytes.
  Kept one{written, run_ + "/" + name, true};
  if (Outcome read = userFiles::digestAt(Folder::here(), kept, fileLimit, one.written.size,
                                         one.written.digest);
      !read)
    return read;
  entries_.push_back(one);
  held_ += one.written.size;
  return {};
}

Outcome KeptFiles::keepBytes(const std::string& name, const std::string& bytes, std::string& kept) {
  const Written written{bytes.size(), sha256(bytes)};
  kept = already(written);
  if (!kept.empty()) return {};
  if (Outcome made = runFolder(name, kept); !made) return made;
  if (Outcome wrote =
          userFiles::replaceFile(kept, bytes, Rights::privateToUser, userFiles::Links::replace);
      !wrote)
    return wrote;
  entries_.push_back(Kept{written, run_ + "/" + name, true});
  held_ += written.size;
  return {};
}

Outcome KeptFiles::keepLink(const std::string& name, const std::string& target, std::string& kept) {
  if (Outcome made = runFolder(name, kept); !made) return made;
  return userFiles::makeLinkAt(Folder::here(), kept, target);
}

std::string stateWarning(std::uint64_t bound) {
  const std::string state = userFiles::stateFolder();
  if (state.empty()) return "";
  const std::uint64_t bytes = keptBytes(Folder::here(), state + "/sites", 0) +
                              keptBytes(Folder::here(), state + "/replaced", 2);
  if (bytes <= bound) return "";
  return "the editor's state folder " + state + " keeps " + std::to_string(bytes >> 20) +
         " MB of records and replaced files (in sites/ and replaced/): nothing of it is removed "
         "unless you remove it";
}

}  // namespace parts

std::string recordFile(const std::string& resolvedSite) {
  std::string state = userFiles::stateFolder();
  if (state.empty()) return "";
  return state + "/sites/" + parts::sha256(resolvedSite);
}

}  // namespace siteRun
