// siteLock.cpp -- the site folder's lock (siteRun.h: SiteLock), held by a
// run from before it begins to its end, and the opening of the site folder
// it locks; through the file module's forms.
#include <string>
#include <vector>

#include "runtime/siteRunParts.h"

namespace siteRun {

std::chrono::milliseconds commandLineLockWait{60000};

using namespace parts;

namespace {
// The refusal of a site folder the run can't make its lock file in.
std::string unwritable(const std::string& site, const std::string& why) {
  return "the output folder \"" + site + "\" can not be written (its lock file " +
         std::string(lockName) +
         ", the first file a generation makes there, can not be made): " + why;
}
}  // namespace

Outcome SiteLock::take(const std::string& site) {
  release();
  std::string resolved;
  if (Outcome opened = openSite(site, folder_, resolved, &made_); !opened) {
    dropMade();
    return opened;
  }
  // The lock file is the run's first file in the folder: a folder that
  // takes none is named as the folder, with what the run could not do.
  // (Asked as a write of a file would be: the folder's rights.)
  if (Outcome takes = userFiles::takesNewFiles(folder_); !takes) {
    dropMade();
    return failed(unwritable(site, takes.message));
  }
  Outcome taken = lock_.takeFileAt(folder_, lockName, folderRecordStart);
  if (!taken) {
    dropMade();
    if (taken.fault == Fault::locked)
      return Outcome{Fault::locked, "the output folder \"" + site +
                                        "\" is being written by another generation of this "
                                        "folder"};
    // Anything else of the lock's name is the user's (or another's), and
    // stays: the user is told how the run goes on.
    if (taken.fault == Fault::foreign || taken.fault == Fault::notRegular)
      return failed("the output folder \"" + site + "\" can not be locked (its lock file " +
                    lockName + "): " + taken.message +
                    "; rename it: the generation keeps its lock there");
    // A file of the name that can't be opened is said as that; else the
    // run's first file could not be made.
    if (userFiles::statAt(folder_, lockName).exists)
      return failed("the output folder \"" + site + "\" can not be locked (its lock file " +
                    lockName + " can not be opened): " + taken.message);
    return failed(unwritable(site, taken.message));
  }
  return {};
}

void SiteLock::release() {
  if (lock_.held()) lock_.removeFileAt(folder_, lockName, folderRecordStart);
  dropMade();
}

void SiteLock::dropMade() {
  folder_.close();
  removeMade(made_);
}

bool SiteLock::holds(const Folder& site) const {
  if (!lock_.held()) return false;
  const Stat mine = userFiles::statOf(folder_), theirs = userFiles::statOf(site);
  return mine.exists && theirs.exists && mine.device == theirs.device && mine.inode == theirs.inode;
}

namespace parts {
void removeMade(std::vector<userFiles::MadeFolder>& made) {
  for (auto one = made.rbegin(); one != made.rend(); ++one) {
    std::vector<std::string> names;
    Folder parent;
    if (!userFiles::namesIn(one->folder, names) || !names.empty() ||
        !userFiles::openParent(one->folder, parent) ||
        !userFiles::removeFolderAt(parent, one->name, one->folder))
      break;
  }
  made.clear();
}
}  // namespace parts

SiteLock& runLock() {
  static SiteLock held;
  return held;
}

Outcome openSite(const std::string& named, Folder& site, std::string& resolved,
                 std::vector<userFiles::MadeFolder>* made) {
  if (Outcome opened =
          userFiles::openFolder(named, true, site, resolved, userFiles::Folders::own, made);
      !opened)
    return failed("the output folder \"" + named + "\" can not be " +
                  (opened.fault == Fault::foreign ? "used: " : "made: ") + opened.message);
  return {};
}

}  // namespace siteRun
