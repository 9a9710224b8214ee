// siteRun.h -- where a generation's files wait and which files of a site
// folder are a run's own. A run stages its files on the site folder's
// device, where no visitor can name or read them (beside the site folder
// when its parent is on that device, else in a private folder of a random
// name inside it), and moves them in when it has written them all. Its own
// files are those its commit moved in: recorded by name, with their size
// and digest, in the user's state folder under the site folder's resolved
// path, and removed by a later run that no longer writes them only while
// they are still what the run wrote. A file of the user's that a run must
// replace is named first and its old bytes are kept in the state folder.
// Every file goes through the file module (userFiles.h); no Tcl here.
#ifndef WM_RUNTIME_SITERUN_H
#define WM_RUNTIME_SITERUN_H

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

// One run's staging of a site folder's files, from open to commit; the
// staging folder goes when the object goes, committed or not.
class Staging {
 public:
  Staging() = default;
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;
  ~Staging();

  // Makes the site folder (site, as the user named it) when it is missing,
  // checks that it takes new files, removes the staging folders of runs
  // that ended early (the user's own, whose editor is gone; named in the
  // report's notes), and makes this run's. The message of a failure is the
  // whole text for the user.
  userFiles::Outcome open(const std::string& site, Report& report);

  // The folder the run writes its files into, and the site folder's
  // resolved path.
  const std::string& folder() const { return staged_; }
  const std::string& site() const { return resolved_; }

  // Moves the staged files into the site folder. Before any file moves:
  // a name held by a folder (or anything but a plain file or a link) fails
  // it; a file of the user's that a staged one replaces (one no record of
  // this user names as the run's, or one changed since) is named in a
  // warning and its bytes are kept in the state folder; one that already
  // holds the very bytes staged stays the user's and is not recorded; a
  // list of an earlier editor in the site folder is trusted with nothing:
  // its files stay and are named. Then the record's files that this run
  // does not write go, while they are what the run wrote, and the files
  // moved in are recorded.
  userFiles::Outcome commit(Report& report);

 private:
  void removeStaged();

  std::string site_;      // as the user named it, for messages
  std::string resolved_;  // its resolved path
  std::string staged_;
  std::string word_;  // the random word of this run's folder and lock
  std::string lockFile_;
  userFiles::HeldLock lock_;
};

// The record of the site folder's run files in the state folder ("" when
// there is no state folder): a file under the digest of the resolved path.
std::string recordFile(const std::string& resolvedSite);

// The SHA-256 digest of the bytes (OpenSSL's libcrypto), as 64 lowercase
// hex digits.
std::string sha256(std::string_view bytes);

}  // namespace siteRun

#endif
