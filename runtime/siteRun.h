// siteRun.h -- where a generation's files wait and which files of a site
// folder are a run's own. The site folder is opened once, every link on its
// path under the file module's rule for shared folders, and every later
// read, write, rename and removal of the run is made through that open
// folder, never through a link, by the file module's forms relative to an
// open folder (userFiles.h): this file calls nothing of the system's on
// files itself. A run stages its files on the site folder's device, where
// no visitor can name or read them (beside the site folder when its parent
// is on that device, else in a private folder of a random name inside it):
// a folder the run makes, holds a lock on while it lives and marks with its
// own word, so that a later run removes only a folder so marked whose run
// is gone. The whole run holds the site folder's lock (SiteLock); the
// commit checks that the staged files are those the run wrote, and moves
// them in. A run's own files are known by their bytes from two records
// (whose entries count only for files of a name and size a generation
// writes: Writes): one in the user's state
// folder under the site folder's resolved path, and one in the site folder
// itself (a PHP file that answers 404). A file of the user's that a run must
// replace, or a file only the folder's record vouches for that a run
// removes, is named and its old bytes are kept in the state folder (within
// a bound per site folder), which is read and written by its path (the
// module's forms by path). No Tcl here. Written in three files: siteRun.cpp
// (the staging and the commit), siteRecords.cpp (the records, the kept
// bytes) and siteLock.cpp (the lock). The protocol step by step: siteRun.md
// beside this file.
#ifndef WM_RUNTIME_SITERUN_H
#define WM_RUNTIME_SITERUN_H

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/userFiles.h"

namespace siteRun {

// What a run tells its user, beside its error: the files it removed (an
// earlier run's that it no longer writes), warnings (a user's file
// replaced, files that stay), and notes (a staging folder a run that ended
// early left, removed).
struct Report {
  std::vector<std::string> removed;
  std::vector<std::string> warnings;
  std::vector<std::string> notes;
};

// What a generation writes, as the generator tells each run it starts (its
// name forms and the bounds of its table of limits): an entry of a record
// counts only for a file of a name and a size a generation writes, whatever
// the record says.
struct Writes {
  bool (*textFile)(const std::string& name) = nullptr;  // a generated text file's name
  std::uint64_t textLimit = 0;                          // the most bytes of a generated text file
  std::uint64_t imageLimit = 0;                         // of an image of the model
  std::uint64_t keptLimit = 0;                          // of the replaced files one run keeps
  std::uint64_t keptSiteLimit = 0;  // of those the state folder keeps of one site folder in all
  std::uint64_t stateLimit = 0;     // of its records and kept files, past which a run warns
};

// The lock of a site folder, held by a run from before it begins to its
// end: a lock file in the site folder (lockName, a name the site keeps for
// itself) that only the accounts that may write the folder can open
// (userFiles::HeldLock::takeFileAt), so that every run into the folder, of
// every such account and whatever its state folder, waits for the one
// before, and an account that may only read it can't hold it. Released,
// the file is removed while it is still held and holds what a run leaves
// in it (what another program wrote into it meanwhile stays): nothing of
// the editor's stays in the folder between runs.
class SiteLock {
 public:
  SiteLock() = default;
  SiteLock(const SiteLock&) = delete;
  SiteLock& operator=(const SiteLock&) = delete;
  ~SiteLock() { release(); }
  // Takes the lock of the site folder (as openSite opens it) without
  // waiting: locked when another run holds it ("another generation of this
  // folder"); another fault's message is the whole text for the user. The
  // release removes the lock file, and every folder of the site folder's
  // path this take made (the site folder and the missing ones above it)
  // while it is still empty: a refused run leaves nothing.
  userFiles::Outcome take(const std::string& site);
  void release();
  // Whether it is held on the open folder (by device and inode).
  bool holds(const userFiles::Folder& site) const;
  bool held() const { return lock_.held(); }

 private:
  userFiles::Folder folder_;
  userFiles::HeldLock lock_;
  // The folders of the path the take made, in the order made: a run
  // refused before it wrote a file leaves no folder of its own behind.
  std::vector<userFiles::MadeFolder> made_;
  void dropMade();
};

// The lock the scripts take before a generation begins and drop at its end
// (::wm::file::siteLock): a run into the folder it holds uses it, any other
// takes its own.
SiteLock& runLock();

// One run's staging of a site folder's files, from open to commit; the
// staging folder goes when the object goes, committed or not.
class Staging {
 public:
  // A run of a generation that writes as told.
  explicit Staging(const Writes& writes) : writes_(writes) {}
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;
  ~Staging();

  // Opens the site folder (site, as the user named it: siteFolderPath),
  // making it when it is missing (openSite; the folders made go again,
  // while empty, when the run goes uncommitted), takes its lock unless the
  // scripts' (runLock) holds it (locked, naming "another generation of this
  // folder", when another run has it), names a folder others may write in
  // a warning, checks that it takes new files, removes
  // the staging folders of runs that ended early (only a folder a run made
  // and marked, whose run is gone; named in the report's notes), and makes
  // this run's. The message of a failure is the whole text for the user.
  userFiles::Outcome open(const std::string& site, Report& report);

  // The folder the run writes its files into (its path, for messages and
  // for copies made by name), and the site folder's resolved path.
  const std::string& folder() const { return staged_; }
  const std::string& site() const { return resolved_; }

  // Writes a new file of the run into the staging folder, through the open
  // folder (never through a link); the commit moves only what was written
  // so, or noted. A name the run wrote already fails, unless with the very
  // bytes it holds.
  userFiles::Outcome write(const std::string& name, std::string_view bytes);
  // Notes a file another writer put into the staging folder for the run
  // (an image copied there), as its bytes are now.
  userFiles::Outcome note(const std::string& name);
  // Notes a name of an image the model names (copied or not): a record's
  // entry of an image counts only for such a name.
  void namesImage(const std::string& name) { images_.insert(name); }
  // Whether the staging folder's path still names the folder the run
  // made, for a writer that goes by its path.
  userFiles::Outcome stillNamed() const;

  // Moves the staged files into the site folder, under the run's lock of
  // it. Before any file moves: staged files that are not those the run
  // wrote (by name and digest) fail it; a name held by a folder (or anything
  // but a plain file or a link) fails it; a file of the user's that a staged
  // one replaces (one neither record vouches for by its bytes) and a link of
  // the user's of a staged name are named in a warning and kept (its bytes,
  // the link itself) in the state folder; one that already holds the very
  // bytes staged stays the user's and is not recorded; the bytes kept of
  // the files replaced or moved aside past Writes::keptLimit, or past
  // Writes::keptSiteLimit with what the state folder keeps of the site
  // folder already, fail it, naming them (files are digested and kept a
  // block at a time, bytes kept already not again); both records are
  // written as the union of the old entries and the new. Then the files move
  // in, the files of the records that this run does not write go while they
  // are what a run wrote (only the folder's record vouching: their bytes
  // kept and named), and the records are written with the run's files. The
  // temporary files of the records that a run killed while it wrote one
  // left, whose writer is gone, are removed under the lock.
  userFiles::Outcome commit(Report& report);

 private:
  struct Commit;  // the commit's steps (siteRun.cpp)

  // The staging folder's folder: the site folder's parent, or the site
  // folder itself when the staging folder is inside it.
  const userFiles::Folder& holder() const { return inside_ ? site_ : parent_; }
  userFiles::Outcome makeStaged(bool inside, const std::string& folder, const std::string& name);
  void removeStagedFolder();
  void removeStaged();

  const Writes writes_;             // what the generation writes, for the records
  std::string named_;               // the site folder as the user named it, for messages
  std::string resolved_;            // its resolved path
  std::string staged_;              // the staging folder's path
  std::string stagedName_;          // its name in its folder
  std::string word_;                // the random word of this run's folder
  userFiles::Folder site_;          // the site folder, open
  userFiles::Folder parent_;        // its parent, open while the staging folder is beside it
  bool inside_ = false;             // whether the staging folder is inside the site folder
  userFiles::Folder stagedIn_;      // the staging folder, open
  userFiles::HeldLock stagedLock_;  // held on it while the run lives
  SiteLock ownLock_;                // the site folder's, when the run took it itself
  // The folders of the site folder's path the run made itself (without the
  // scripts' lock), removed while empty when it goes uncommitted.
  std::vector<userFiles::MadeFolder> made_;
  struct Entry {
    std::uint64_t size = 0;
    std::string digest;
  };
  std::map<std::string, Entry> wrote_;  // the files the run staged
  std::set<std::string> images_;        // the images the model names
};

// The path of the site folder from what the user gave: the bytes given (a
// name in any bytes, "~" an ordinary name), made absolute from the working
// folder, links left for Staging::open to resolve under its rule.
std::string siteFolderPath(const std::string& given);

// Opens the site folder of the path (siteFolderPath's) as a run does: made
// when it is missing, a link on its path under the rule for shared folders,
// a folder another user made in a shared folder refused before anything is
// made in it. The message of a failure is the whole text for the user; made,
// when given, gets the folders it made (userFiles::openFolder).
userFiles::Outcome openSite(const std::string& named, userFiles::Folder& site,
                            std::string& resolved,
                            std::vector<userFiles::MadeFolder>* made = nullptr);

// The name of the site folder's own record of its generated files.
extern const char* const folderRecordName;

// The name of the site folder's lock file: a SiteFile name the generator
// keeps for the site (model/nameForms.def), so that no page is named so.
inline constexpr char lockName[] = "siteLock.php";

// A point of the commit where a test may stop the process (step names
// "locked", "recorded", "moved", "removed", "done"); nothing when unset.
extern void (*commitPoint)(const char* step);

// How long a generation from the command line waits for the site folder's
// lock while another run into the folder holds it, before it fails (a
// minute; File > Generate waits under the progress window until Cancel).
extern std::chrono::milliseconds commandLineLockWait;

// The record of the site folder's run files in the state folder ("" when
// there is no state folder): a file under the digest of the resolved path.
std::string recordFile(const std::string& resolvedSite);

}  // namespace siteRun

#endif
