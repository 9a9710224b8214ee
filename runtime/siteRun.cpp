// siteRun.cpp -- a generation's staging folder and its commit into the
// site folder (siteRun.h), through the file module's forms; the records
// and the kept bytes are siteRecords.cpp's, the lock siteLock.cpp's.
#include "runtime/siteRun.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "runtime/siteRunParts.h"
#include "runtime/userFiles.h"

namespace siteRun {

void (*commitPoint)(const char* step) = nullptr;

using namespace parts;

namespace {

// The mark of a staging folder, a name no generated file has (none begins
// with "."), holding "wm-staging WORD".
const char* const markName = ".wm-staging";
// The lists of the files a run wrote that earlier editors kept in the site
// folder itself: names without digests, which prove nothing.
const char* const oldLists[] = {".wm-generated-files.php", ".wm-generated-files"};

void stop(const char* step) {
  if (commitPoint) commitPoint(step);
}

// Removes a staging folder a run that ended early left: only a folder of
// the user's alone (0700) that holds the mark with its own word, whose lock
// no run holds, its plain files and links removed through the folder opened
// (the mark last), then the folder while its name is still that folder.
bool sweepOne(const Folder& holder, const std::string& name, const std::string& word) {
  Folder folder;
  if (!userFiles::openFolderAt(holder, name, folder)) return false;
  const Stat st = userFiles::statOf(folder);
  if (!st.exists || !st.own || st.mode != 0700) return false;
  userFiles::HeldLock lock;
  if (!lock.take(folder)) return false;
  std::string mark;
  Stat markSt;
  if (!userFiles::readAt(folder, markName, 64, mark, false, &markSt) || !markSt.own ||
      mark != "wm-staging " + word + "\n")
    return false;
  std::vector<std::string> names = namesOf(folder);
  for (const std::string& one : names) {
    const Stat entry = userFiles::statAt(folder, one);
    if (entry.exists && entry.type != "file" && entry.type != "link") return false;
  }
  for (const std::string& one : names) {
    if (one == markName) continue;
    if (Outcome removed = userFiles::removeAt(folder, one);
        !removed && removed.fault != Fault::missing)
      return false;
  }
  if (!userFiles::removeAt(folder, markName)) return false;
  return static_cast<bool>(userFiles::removeFolderAt(holder, name, folder));
}

// A staged file, as the commit found it and what it does with it.
struct Staged {
  std::string name;
  Written written;
  Written was;              // what the site folder holds of the name (no digest: unread)
  bool same = false;        // the user's file of the very bytes: stays
  bool usersFile = false;   // the user's file: kept, then replaced
  bool folderOnly = false;  // a run's file only the folder's record vouches for
  bool link = false;        // a link of the user's: kept, then replaced
  std::string old;          // the link's target
};

// A file of the records that this run does not write, vouched for as the
// commit found it.
struct Removal {
  std::string name;
  Written written;
  bool byState = false;  // the user's record vouches (else the folder's alone)
};

}  // namespace

std::string siteFolderPath(const std::string& given) {
  std::string path = given;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (!path.empty() && path[0] == '/') return path;
  const std::string base = userFiles::workingFolder();
  if (base.empty()) return path;
  if (path.empty() || path == ".") return base;
  if (path.compare(0, 2, "./") == 0) path.erase(0, 2);
  return (base == "/" ? "" : base) + "/" + path;
}

Staging::~Staging() { removeStaged(); }

void Staging::removeStagedFolder() {
  if (stagedIn_.isOpen()) {
    // Through the open folder: its files (the mark last), then the folder
    // while its name is still that folder.
    for (const std::string& name : namesOf(stagedIn_))
      if (name != markName) userFiles::removeAt(stagedIn_, name);
    userFiles::removeAt(stagedIn_, markName);
    userFiles::removeFolderAt(holder(), stagedName_, stagedIn_);
  }
  stagedIn_.close();
  stagedLock_.release();
  staged_.clear();
  stagedName_.clear();
}

void Staging::removeStaged() {
  removeStagedFolder();
  ownLock_.release();
  parent_.close();
  site_.close();
  removeMade(made_);
  inside_ = false;
  wrote_.clear();
}

Outcome Staging::open(const std::string& site, Report& report) {
  removeStaged();
  named_ = siteFolderPath(site);
  if (Outcome opened = openSite(named_, site_, resolved_, &made_); !opened) {
    removeMade(made_);
    return opened;
  }
  // A folder others may write is theirs to change too: the site is the
  // user's to check.
  const Stat folderSt = userFiles::statOf(site_);
  if (folderSt.mode & 022 || folderSt.accessList)
    report.warnings.push_back(
        "the output folder \"" + named_ + "\" may be written by other accounts than yours (" +
        ((folderSt.mode & 020) ? std::string("its group's write right") : std::string()) +
        ((folderSt.mode & 020) && (folderSt.mode & 002) ? ", " : "") +
        ((folderSt.mode & 002) ? "the write right of all" : "") +
        ((folderSt.mode & 022) && folderSt.accessList ? ", " : "") +
        (folderSt.accessList ? "an access list" : "") +
        "): any of them can change or add files of the site");
  // The whole run holds the folder's lock: the scripts' taken before the
  // run began, else its own.
  if (!runLock().holds(site_)) {
    if (Outcome taken = ownLock_.take(named_); !taken) return taken;
    if (!ownLock_.holds(site_))
      return failed("the output folder \"" + named_ + "\" was replaced while it was opened");
  }
  // Asked as a write of a file would be: the folder's rights.
  if (Outcome takes = userFiles::takesNewFiles(site_); !takes)
    return failed("the output folder \"" + named_ +
                  "\" can not be written (it takes no new files): " + takes.message);
  if (resolved_ != "/") userFiles::openParent(site_, parent_);
  const std::string parent = folderOf(resolved_);
  const std::string besideHead = "." + tailOf(resolved_) + ".new-", insideHead = ".wm-run-";

  // The staging folders of runs that ended early: only those a run made and
  // marked, whose run is gone.
  std::vector<std::string> left;
  auto sweep = [&](const Folder& holder, const std::string& folder, const std::string& head) {
    if (!holder.isOpen()) return;
    for (const std::string& name : namesOf(holder)) {
      if (name.compare(0, head.size(), head) != 0) continue;
      std::string word = name.substr(head.size());
      if (!hexWord(word, 16)) continue;
      if (sweepOne(holder, name, word)) left.push_back((folder == "/" ? "" : folder) + "/" + name);
    }
  };
  sweep(parent_, parent, besideHead);
  sweep(site_, resolved_, insideHead);
  for (const std::string& path : left)
    report.notes.push_back("Removed the staging folder " + path +
                           ", which a generation that ended early left");

  // This run's, beside the site folder where its parent is on its device.
  word_ = userFiles::randomWord();
  const Stat here = userFiles::statOf(site_), above = userFiles::statOf(parent_);
  const bool sameDevice = here.exists && above.exists && here.device == above.device;
  Outcome made{Fault::system, ""};
  if (sameDevice) made = makeStaged(false, parent, besideHead + word_);
  // A parent on another device, or one that takes no folder: inside.
  if (!made) made = makeStaged(true, resolved_, insideHead + word_);
  if (inside_) parent_.close();
  if (!made) {
    const std::string why = made.message;
    removeStaged();
    // (Inside the folder was tried last: its reason is the one told.)
    return failed("the output folder \"" + named_ +
                  "\" can not be written (the run's staging folder can not be made beside it or "
                  "in it): " +
                  why);
  }
  return {};
}

// Makes the staging folder of the name in the holder (inside: the site
// folder, else its parent, whose path is folder): made, opened without
// following a link, locked, then marked. A folder it can't lock or mark
// goes again.
Outcome Staging::makeStaged(bool inside, const std::string& folder, const std::string& name) {
  inside_ = inside;
  if (Outcome made = userFiles::makeFolderAt(holder(), name, stagedIn_); !made) return made;
  stagedName_ = name;
  staged_ = (folder == "/" ? "" : folder) + "/" + name;
  Outcome marked = stagedLock_.take(stagedIn_);
  if (marked)
    marked = userFiles::writeNewAt(stagedIn_, markName, "wm-staging " + word_ + "\n",
                                   Rights::privateToUser);
  if (!marked) removeStagedFolder();
  return marked;
}

Outcome Staging::write(const std::string& name, std::string_view bytes) {
  if (!stagedIn_.isOpen()) return failed("no run is staged");
  if (!plainName(name) || name == markName || name == lockName)
    return failed("it is no name of a file of the site");
  // (A file of the name written again with the very bytes is written.)
  if (auto was = wrote_.find(name); was != wrote_.end() && was->second.size == bytes.size() &&
                                    was->second.digest == sha256(bytes))
    return {};
  if (Outcome wrote = userFiles::writeNewAt(stagedIn_, name, bytes, Rights::kept); !wrote)
    return wrote;
  wrote_[name] = Entry{bytes.size(), sha256(bytes)};
  return {};
}

Outcome Staging::stillNamed() const {
  const Stat open = userFiles::statOf(stagedIn_), named = userFiles::statOf(staged_);
  if (!open.exists || !named.exists || open.inode != named.inode || open.device != named.device)
    return failed("the staging folder " + staged_ + " was moved or replaced by another program");
  return {};
}

Outcome Staging::note(const std::string& name) {
  if (!stagedIn_.isOpen()) return failed("no run is staged");
  Entry entry;
  if (Outcome read = userFiles::digestAt(stagedIn_, name, fileLimit, entry.size, entry.digest);
      !read)
    return read;
  wrote_[name] = entry;
  return {};
}

// --- The commit --------------------------------------------------------------

// The commit's steps, in their order: the site folder's lock, the records
// read, each staged file verified against what the run wrote and classed by
// what the site folder holds of its name, what the user had kept, both
// records written, the moves, the removals of what this run no longer
// writes, the records of this run. Nothing moves before the moves: a step
// before them that fails leaves the site folder as it was.
struct Staging::Commit {
  Commit(Staging& staging, Report& told) : run(staging), report(told) {}
  Staging& run;
  Report& report;
  std::string record;         // the state folder's record ("" without a state folder)
  Files recorded, inFolder;   // the entries of the state folder's and the folder's records
  KeptFiles kept;             // what the state folder keeps of the site folder
  std::vector<Staged> files;  // the staged files, in the staging folder's order
  std::set<std::string> stagedNames;
  Files now;                      // this run's files, as the records hold them
  std::vector<Removal> removals;  // the files of the records this run removes
  std::vector<std::pair<std::string, std::string>> lists;  // earlier editors' lists, their bytes

  // "<site folder>/<name>", quoted, for messages.
  std::string inSite(const std::string& name) const {
    return "\"" + run.named_ + "/" + name + "\"";
  }

  // One commit into the folder at a time: the lock is the site folder's
  // own, whatever state folder each run has, taken when the run began (by
  // the scripts, or by open); a run that no longer holds it fails at once,
  // moving nothing.
  Outcome lock() {
    if (run.ownLock_.holds(run.site_) || runLock().holds(run.site_)) return {};
    return failed("the output folder \"" + run.named_ +
                  "\" is no longer locked for this generation: nothing of it is moved in");
  }

  // The records of the files earlier runs wrote: the state folder's, when
  // it is this user's own record of this folder, and the folder's own (a
  // file of its name that is no record a run wrote ends the commit).
  Outcome readRecords() {
    record = recordFile(run.resolved_);
    bool trusted = false;
    std::vector<Kept> keptRecorded;
    const bool hadRecord = readRecord(record, run.resolved_, trusted, recorded, keptRecorded);
    if (hadRecord && !trusted) {
      std::vector<std::string> names;
      for (const auto& entry : recorded) names.push_back(entry.first);
      report.warnings.push_back("the record " + record +
                                " of the generated files is not this user's own: the files it "
                                "names stay" +
                                (names.empty() ? std::string() : " (" + joined(names) + ")"));
      recorded.clear();
    }
    if (Outcome read = readFolderRecord(run.site_, inFolder); !read)
      return failed("the output folder \"" + run.named_ + "\" " + read.message);
    keepCounted(recorded);
    keepCounted(inFolder);
    kept.open(run.resolved_, run.word_, keptRecorded);
    // What a run killed while it wrote a record left of it (every write of
    // the records is made holding the lock held now).
    removeFolderRecordTemporaries(run.site_);
    Folder records;
    std::string recordsPath;
    if (!record.empty() && userFiles::openFolder(folderOf(record), false, records, recordsPath))
      removeRecordTemporaries(records, tailOf(record), run.resolved_);
    return {};
  }

  // Whether an entry may vouch for a file: one of a name and a size a
  // generation writes (a generated text file, an image the model names).
  bool counts(const std::string& name, std::uint64_t size) const {
    if (name == lockName || name == folderRecordName) return false;
    if (run.writes_.textFile && run.writes_.textFile(name) && size <= run.writes_.textLimit)
      return true;
    return run.images_.count(name) && size <= run.writes_.imageLimit;
  }
  void keepCounted(Files& files) const {
    for (auto entry = files.begin(); entry != files.end();) {
      std::vector<Written>& all = entry->second;
      all.erase(std::remove_if(all.begin(), all.end(),
                               [&](const Written& one) { return !counts(entry->first, one.size); }),
                all.end());
      entry = all.empty() ? files.erase(entry) : std::next(entry);
    }
  }

  // Every staged file on the disk, each the one the run wrote (by name,
  // size and digest) and classed; the names that are not are strange.
  Outcome findStaged(std::vector<std::string>& strange) {
    if (Outcome synced = userFiles::syncFiles(run.stagedIn_); !synced)
      return failed("the files of the run can not be written: " + synced.message);
    std::set<std::string> seen;
    for (const std::string& name : namesOf(run.stagedIn_)) {
      if (name == markName) continue;
      seen.insert(name);
      Staged file;
      file.name = name;
      if (!verified(file)) {
        strange.push_back(name);
        continue;
      }
      if (Outcome classed = classify(file); !classed) return classed;
      files.push_back(std::move(file));
    }
    for (const auto& entry : run.wrote_)
      if (!seen.count(entry.first)) strange.push_back(entry.first);
    std::sort(strange.begin(), strange.end());
    for (const Staged& file : files) stagedNames.insert(file.name);
    return {};
  }

  // Whether the staged file is one the run wrote, as it wrote it.
  bool verified(Staged& file) const {
    auto wrote = run.wrote_.find(file.name);
    if (wrote == run.wrote_.end() ||
        !userFiles::digestAt(run.stagedIn_, file.name, wrote->second.size, file.written.size,
                             file.written.digest))
      return false;
    return file.written.size == wrote->second.size && file.written.digest == wrote->second.digest;
  }

  // What the site folder holds of the staged file's name: nothing, a link
  // of the user's, a file of the very bytes, a run's file by either
  // record, a file of the user's; anything else ends the commit.
  Outcome classify(Staged& file) const {
    const Stat at = userFiles::statAt(run.site_, file.name);
    if (!at.exists) return {};
    if (at.type == "link") {
      if (!userFiles::readLinkAt(run.site_, file.name, file.old))
        return failed("the link " + inSite(file.name) + " can not be read");
      file.link = true;
      return {};
    }
    if (at.type != "file")
      return failed("the file " + inSite(file.name) +
                    " can not be written: the output folder holds " + userFiles::kindWord(at.kind) +
                    " of that name, which a generation never replaces");
    // Its size first: only a file of a size the staged one or an entry has
    // is digested (a block at a time).
    Written& was = file.was;
    was = Written{at.size, ""};
    if (at.size == file.written.size || hasSize(recorded, file.name, at.size) ||
        hasSize(inFolder, file.name, at.size)) {
      if (Outcome read = userFiles::digestAt(run.site_, file.name, fileLimit, was.size, was.digest);
          !read)
        return failed("the file " + inSite(file.name) + " can not be read: " + read.message);
    }
    const bool sameBytes = was == file.written;
    const bool byState = vouches(recorded, file.name, was),
               byFolder = vouches(inFolder, file.name, was);
    if (sameBytes)
      file.same = !byState && !byFolder;
    else if (!byState && !byFolder)
      file.usersFile = true;
    else
      file.folderOnly = !byState;
    return {};
  }

  Outcome refuseStrange(const std::vector<std::string>& strange) const {
    return failed("the staged files of the run are not the ones it wrote (" + joined(strange) +
                  "): the staging folder " + run.staged_ +
                  " was changed by another program, and nothing is moved into \"" + run.named_ +
                  "\"");
  }

  // Before any file moves: the user's files and links named and kept, and
  // the bytes of the files only the folder's record vouches for.
  Outcome keepReplaced() {
    std::vector<std::string> vouchedOnly;
    std::string vouchedKept;
    for (Staged& file : files) {
      std::string keptAt;
      if (file.link) {
        if (Outcome saved = kept.keepLink(file.name, file.old, keptAt); !saved)
          return failed(
              "the link " + inSite(file.name) +
              " is no file this editor generated there, and it is not replaced: " + saved.message);
        report.warnings.push_back("the file " + file.name + " of the output folder is a link (to " +
                                  file.old +
                                  "), none a generation made: it is replaced, and the link is "
                                  "kept in " +
                                  keptAt);
      } else if (file.usersFile) {
        if (Outcome saved = kept.keepFile(run.site_, file.name, file.was, keptAt); !saved)
          return failed(
              "the file " + inSite(file.name) +
              " is no file this editor generated there, and it is not replaced: " + saved.message);
        report.warnings.push_back("the file " + file.name +
                                  " of the output folder is none a generation wrote: it is "
                                  "replaced, and its bytes before are kept in " +
                                  keptAt);
      } else if (file.folderOnly) {
        if (Outcome saved = kept.keepFile(run.site_, file.name, file.was, keptAt); !saved)
          return failed("the file " + inSite(file.name) +
                        " is named only by the output folder's record, and it is not "
                        "replaced: " +
                        saved.message);
        vouchedOnly.push_back(file.name);
        vouchedKept = folderOf(keptAt);
      }
      file.old.clear();
    }
    if (!vouchedOnly.empty())
      report.notes.push_back("Replaced " + joined(vouchedOnly) +
                             ", which only the output folder's record names as generated: their "
                             "bytes before are kept in " +
                             vouchedKept);
    return {};
  }

  // The lists of earlier editors the site folder holds, read.
  void readOldLists() {
    for (const char* list : oldLists) {
      std::string bytes;
      if (userFiles::readAt(run.site_, list, run.writes_.textLimit, bytes))
        lists.emplace_back(list, std::move(bytes));
    }
  }

  // The lists of earlier editors, whose names prove nothing: their bytes
  // kept, then removed from the site folder, the files they name left.
  void dropOldLists() {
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
      std::string keptAt;
      if (!kept.keepBytes(list, bytes, keptAt) || !userFiles::removeAt(run.site_, list)) continue;
      report.warnings.push_back(
          "the list " + list + " of an earlier editor in the output folder proves nothing: " +
          (names.empty() ? std::string("it names no file")
                         : "the files it names stay (" + joined(names) + ")") +
          "; it is removed, its bytes are kept in " + keptAt);
    }
  }

  // Both records as the old entries and the new, before any file moves: a
  // run cut short leaves every file it moved in vouched for.
  Outcome recordBoth() {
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
    } else if (Outcome wrote = writeRecord(record, run.resolved_, stateUnion, kept.entries());
               !wrote) {
      return failed("the files of this generation can not be recorded (" + record + ": " +
                    wrote.message + "): nothing is moved into \"" + run.named_ + "\"");
    }
    if (Outcome wrote = writeFolderRecord(run.site_, folderUnion); !wrote)
      return failed("the record " + run.named_ + "/" + folderRecordName + " can not be written (" +
                    wrote.message + "): nothing is moved in");
    return {};
  }

  // The staged files moved in, but those of the user's that hold their
  // very bytes.
  Outcome moveIn() {
    for (const Staged& file : files) {
      if (file.same) continue;
      if (Outcome moved = userFiles::renameAt(run.stagedIn_, file.name, run.site_, file.name);
          !moved)
        return failed("the file " + inSite(file.name) + " can not be written: " + moved.message);
      stop("moved");
    }
    userFiles::syncEntries(run.site_);
    return {};
  }

  // Before any file moves: the files of the records this run does not
  // write that are still what a run wrote (by size, then digest), to be
  // removed after the moves; the others stay, named.
  void planRemovals() {
    std::set<std::string> candidates;
    for (const auto& entry : recorded) candidates.insert(entry.first);
    for (const auto& entry : inFolder) candidates.insert(entry.first);
    for (const std::string& name : candidates) {
      if (stagedNames.count(name)) continue;
      const Stat st = userFiles::statAt(run.site_, name);
      if (!st.exists) continue;
      Removal removal{name, Written{st.size, ""}, false};
      const bool sized = hasSize(recorded, name, st.size) || hasSize(inFolder, name, st.size);
      if (st.type == "file" && sized)
        userFiles::digestAt(run.site_, name, fileLimit, removal.written.size,
                            removal.written.digest);
      removal.byState = vouches(recorded, name, removal.written);
      if (!removal.byState && !vouches(inFolder, name, removal.written)) {
        report.warnings.push_back("the file " + name +
                                  " of an earlier generation stays: it changed since");
        continue;
      }
      removals.push_back(std::move(removal));
    }
  }

  // The bytes this run keeps of the files it replaces or moves aside,
  // and the lists it drops, within their bounds: those of one run, and
  // those the state folder keeps of this site folder in all (bytes kept
  // already are not kept again). Past either nothing moves, and the files
  // are named, with where the kept ones lie.
  Outcome keptWithinBound() {
    std::uint64_t total = 0;
    std::vector<std::string> names;
    std::set<std::pair<std::uint64_t, std::string>> counted;
    auto count = [&](const std::string& name, const Written& written) {
      if (!kept.already(written).empty()) return;
      if (!written.digest.empty() && !counted.insert({written.size, written.digest}).second) return;
      total += written.size;
      names.push_back(name);
    };
    for (Staged& file : files) {
      if (!file.usersFile && !file.folderOnly) continue;
      // Digested only where a kept file of its size may hold its bytes.
      if (file.was.digest.empty() && kept.sized(file.was.size))
        userFiles::digestAt(run.site_, file.name, fileLimit, file.was.size, file.was.digest);
      count(file.name, file.was);
    }
    for (const Removal& removal : removals)
      if (!removal.byState) count(removal.name, removal.written);
    for (const auto& [list, bytes] : lists) count(list, Written{bytes.size(), sha256(bytes)});
    const std::string them = "the files " + joined(names) + " of the output folder \"" +
                             run.named_ +
                             "\", which this generation would replace or move aside, hold " +
                             std::to_string(total) + " bytes";
    if (total > run.writes_.keptLimit)
      return failed(them + ", more than the " + std::to_string(run.writes_.keptLimit) +
                    " a run keeps of them: nothing is moved in (move them away, or generate into "
                    "another folder)");
    if (total > 0 && kept.held() + total > run.writes_.keptSiteLimit)
      return failed(them + ", and the editor's state folder keeps " + std::to_string(kept.held()) +
                    " bytes of the files earlier runs replaced in that folder already (in " +
                    kept.folder() + "), more than the " +
                    std::to_string(run.writes_.keptSiteLimit) +
                    " it keeps of one output folder: nothing is moved in (remove the kept files "
                    "you no longer need from " +
                    kept.folder() + ", move the files away, or generate into another folder)");
    return {};
  }

  // The planned removals, each while its file is still what a run wrote:
  // removed when the user's record names it, moved aside (its bytes kept)
  // when only the folder's does; one that can't be removed stays in the
  // records (next: this run's entries and those).
  Files removeOld() {
    Files next = now;
    std::vector<std::string> aside;
    std::string asideIn;
    for (const Removal& removal : removals) {
      const std::string& name = removal.name;
      Written written;
      if (!userFiles::digestAt(run.site_, name, removal.written.size, written.size,
                               written.digest) ||
          !(written == removal.written)) {
        report.warnings.push_back("the file " + name +
                                  " of an earlier generation stays: it changed since");
        continue;
      }
      std::string keptAt;
      if (!removal.byState) {
        if (Outcome saved = kept.keepFile(run.site_, name, written, keptAt); !saved) {
          report.warnings.push_back("the file " + name +
                                    " of an earlier generation stays: its bytes can not be kept (" +
                                    saved.message + ")");
          continue;
        }
      }
      if (!userFiles::removeAt(run.site_, name)) {
        add(next, name, written);
        continue;
      }
      if (removal.byState) {
        report.removed.push_back(name);
      } else {
        aside.push_back(name);
        asideIn = folderOf(keptAt);
      }
    }
    if (!aside.empty())
      report.warnings.push_back("the files " + joined(aside) +
                                " of an earlier generation, which only the output folder's "
                                "record names, are removed from it: their bytes are kept in " +
                                asideIn);
    userFiles::syncEntries(run.site_);
    return next;
  }

  // The records of what the site folder now holds of the runs, and the
  // state folder's size named when it is past its bound.
  void recordRun(const Files& next) {
    if (Outcome wrote = writeFolderRecord(run.site_, next); !wrote)
      report.warnings.push_back("the record " + run.named_ + "/" + folderRecordName +
                                " can not be written (" + wrote.message + ")");
    if (record.empty()) return;
    if (Outcome wrote = writeRecord(record, run.resolved_, next, kept.entries()); !wrote)
      report.warnings.push_back("the files of this generation are not recorded (" + record + ": " +
                                wrote.message + ")");
    if (std::string warning = stateWarning(run.writes_.stateLimit); !warning.empty())
      report.warnings.push_back(warning);
  }
};

Outcome Staging::commit(Report& report) {
  if (!stagedIn_.isOpen()) return failed("no run is staged");
  Commit step{*this, report};
  if (Outcome locked = step.lock(); !locked) return locked;
  stop("locked");
  if (Outcome read = step.readRecords(); !read) return read;
  std::vector<std::string> strange;
  if (Outcome found = step.findStaged(strange); !found) return found;
  if (!strange.empty()) return step.refuseStrange(strange);
  step.planRemovals();
  step.readOldLists();
  if (Outcome bound = step.keptWithinBound(); !bound) return bound;
  if (Outcome kept = step.keepReplaced(); !kept) return kept;
  step.dropOldLists();
  if (Outcome recorded = step.recordBoth(); !recorded) return recorded;
  stop("recorded");
  if (Outcome moved = step.moveIn(); !moved) return moved;
  const Files next = step.removeOld();
  stop("removed");
  step.recordRun(next);
  stop("done");
  return {};
}

}  // namespace siteRun
