// siteLock.cpp -- the site folder's lock (siteRun.h: SiteLock), held by a
// run from before it begins to its end, and the opening of the site folder
// it locks; through the file module's forms.
#include <string>
#include <vector>

#include "runtime/siteRunParts.h"

namespace siteRun {

std::chrono::milliseconds commandLineLockWait{60000};

using parts::failed;
using parts::folderRecordStart;
using userFiles::Fault;
using userFiles::Folder;
using userFiles::Outcome;
using userFiles::Stat;

Outcome SiteLock::take(const std::string& site) {
  release();
  std::string resolved;
  // Whether the folder is there before the take makes it.
  bool there = true;
  {
    Folder found;
    std::string ignored;
    there = userFiles::openFolder(site, false, found, ignored, userFiles::Folders::own).fault !=
            Fault::missing;
  }
  if (Outcome opened = openSite(site, folder_, resolved); !opened) return opened;
  if (!there) {
    const std::size_t slash = resolved.find_last_of('/');
    made_ = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
  }
  // Asked as a write of a file would be: the folder's rights.
  if (Outcome takes = userFiles::takesNewFiles(folder_); !takes) {
    dropMade();
    return failed("output file '" + site + "/globals.php' can't be opened: " + takes.message);
  }
  Outcome taken = lock_.takeFileAt(folder_, lockName, folderRecordStart);
  if (!taken) {
    dropMade();
    if (taken.fault == Fault::locked)
      return Outcome{Fault::locked, "the output folder \"" + site +
                                        "\" is being written by another generation of this "
                                        "folder"};
    // The lock file is the run's first file: one that can't be made is
    // said as for any output file.
    if (taken.fault != Fault::foreign && taken.fault != Fault::notRegular)
      return failed("output file '" + site + "/" + lockName +
                    "' can't be opened: " + taken.message);
    return failed("the output folder \"" + site + "\" can not be locked (its lock file " +
                  lockName + "): " + taken.message);
  }
  return {};
}

void SiteLock::release() {
  if (lock_.held()) lock_.removeFileAt(folder_, lockName);
  dropMade();
}

void SiteLock::dropMade() {
  std::vector<std::string> names;
  Folder parent;
  // (Only while it is the folder made, and empty: another program's stays.)
  if (!made_.empty() && folder_.isOpen() && userFiles::namesIn(folder_, names) && names.empty() &&
      userFiles::openParent(folder_, parent))
    userFiles::removeFolderAt(parent, made_, folder_);
  made_.clear();
  folder_.close();
}

bool SiteLock::holds(const Folder& site) const {
  if (!lock_.held()) return false;
  const Stat mine = userFiles::statOf(folder_), theirs = userFiles::statOf(site);
  return mine.exists && theirs.exists && mine.device == theirs.device && mine.inode == theirs.inode;
}

SiteLock& runLock() {
  static SiteLock held;
  return held;
}

Outcome openSite(const std::string& named, Folder& site, std::string& resolved) {
  if (Outcome opened = userFiles::openFolder(named, true, site, resolved, userFiles::Folders::own);
      !opened)
    return failed("the output folder \"" + named + "\" can not be " +
                  (opened.fault == Fault::foreign ? "used: " : "made: ") + opened.message);
  return {};
}

}  // namespace siteRun
