// siteRunParts.h -- what the site run's own files share (siteRun.cpp: the
// staging folder and the commit; siteRecords.cpp: the records of the files
// the runs wrote and the bytes the runs keep; siteLock.cpp: the site
// folder's lock): the records' entries, their reading and writing, the
// kept bytes and the small rules of names. Not offered to any other folder:
// the rest of the editor goes through siteRun.h.
#ifndef WM_RUNTIME_SITERUNPARTS_H
#define WM_RUNTIME_SITERUNPARTS_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/siteRun.h"
#include "runtime/userFiles.h"

namespace siteRun {
namespace parts {

// The file module's names the site run's parts speak in.
using userFiles::Fault;
using userFiles::Folder;
using userFiles::folderOf;
using userFiles::Outcome;
using userFiles::Rights;
using userFiles::sha256;
using userFiles::Stat;
using userFiles::tailOf;

// The most bytes a file of a site is read with, and a record (some
// hundred thousand files).
constexpr std::uint64_t fileLimit = std::uint64_t(1) << 31;
constexpr std::uint64_t recordLimit = std::uint64_t(64) << 20;

// The start of the site folder's record and of its lock file: a PHP file
// that answers 404 and shows nothing.
extern const char* const folderRecordStart;

// A failure of the system's kind with the message.
userFiles::Outcome failed(std::string message);

// Whether the word is of that many lowercase hex digits.
bool hexWord(const std::string& word, std::size_t length);
// Whether the name is a plain file name of the folder itself, as a record
// holds them.
bool plainName(const std::string& name);
// The names joined by ", ".
std::string joined(const std::vector<std::string>& names);
// The names an open folder holds (none when it can't be read).
std::vector<std::string> namesOf(const userFiles::Folder& folder);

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

// Adds the entry unless the name has it already; whether the name has the
// entry; whether it has one of that size.
void add(Files& files, const std::string& name, const Written& written);
bool vouches(const Files& files, const std::string& name, const Written& written);
bool hasSize(const Files& files, const std::string& name, std::uint64_t size);

// A file the state folder keeps of a site folder: its size and digest,
// and where it lies in the site folder's folder of kept files
// ("<run>/<name>").
struct Kept {
  Written written;
  std::string at;
  bool proven = false;  // its file's bytes read and found to be those (this run)
};

// Reads the state folder's record of the site (its resolved path); answers
// whether there was one. A record another user could have written, or of
// another site, is not trusted: trusted is then false, files holds the
// names it gives and kept nothing. kept gets the record's kept files.
bool readRecord(const std::string& file, const std::string& site, bool& trusted, Files& files,
                std::vector<Kept>& kept);
// Writes it (readable by the user alone), its folder made when missing.
userFiles::Outcome writeRecord(const std::string& file, const std::string& site, const Files& files,
                               const std::vector<Kept>& kept);
// The site folder's own record: its entries, whoever wrote it (nothing but
// a file's bytes is ever trusted from it); written as the site's own files
// are, readable by all (the server reads it, and answers 404).
// A file of its name in another form than a run writes (or anything else
// of the name) is refused, naming it, and stays.
userFiles::Outcome readFolderRecord(const userFiles::Folder& site, Files& files);
userFiles::Outcome writeFolderRecord(const userFiles::Folder& site, const Files& files);

// Removes the folders openFolder made (userFiles::MadeFolder), the last
// made first, each while it is empty, still of its name in the folder that
// holds it and the user's own: one another program put anything in stays,
// and so do those above it.
void removeMade(std::vector<userFiles::MadeFolder>& made);

// Removes the temporary files of a record's replace that a writer killed
// before its rename left: only those whose writer is gone (the module's
// leftover rule) and that hold a start of the record as its writer writes
// it; a file of the user's under such a name stays. Of the site folder's
// record, and of the state folder's record of the site (the tail of its
// file in the open folder records; site, the site folder's resolved path).
void removeFolderRecordTemporaries(const userFiles::Folder& site);
void removeRecordTemporaries(const userFiles::Folder& records, const std::string& tail,
                             const std::string& site);

// What the state folder keeps of one site folder: the bytes of the files
// the runs into it replaced or moved aside, in a folder of its own under
// replaced/ (named by the digest of the site folder's resolved path), a
// folder for each run that keeps any. The state folder's record of the
// site names each kept file with its size and digest; an entry counts only
// while its file is there, the user's own, of that size (a file the user
// removed counts no more), and holds the bytes when it would stand for a
// file (read then, once), so that bytes kept already are not kept again.
// The bytes are kept only in folders of the user's alone: the state folder
// and replaced/ the user's own, the site folder's folder and each run's
// made readable by the user alone; where one is another account's nothing
// is kept (nor counted), and a run that must keep is refused.
class KeptFiles {
 public:
  // For the run of the word into the site; recorded: the kept files of the
  // state folder's record (trusted only: its own record).
  void open(const std::string& resolvedSite, const std::string& word,
            const std::vector<Kept>& recorded);
  // The site folder's folder of kept files ("" without a state folder),
  // and the bytes it holds.
  const std::string& folder() const { return folder_; }
  std::uint64_t held() const { return held_; }
  // The path of the kept file of those bytes ("" when none is kept), and
  // whether one of that size is.
  // (A kept file is read the first time it would stand for a file: one
  // whose bytes are no longer its entry's, changed since, counts no more.)
  std::string already(const Written& written);
  bool sized(std::uint64_t size) const;
  // Keeps a file of the site folder (copied a block at a time; written:
  // its size and digest as the run found them, the digest "" when it did
  // not read it), bytes, or a link itself (its target's text) under the
  // name; kept is the path of what is kept, the file kept already when its
  // bytes are.
  userFiles::Outcome keepFile(const userFiles::Folder& site, const std::string& name,
                              const Written& written, std::string& kept);
  userFiles::Outcome keepBytes(const std::string& name, const std::string& bytes,
                               std::string& kept);
  userFiles::Outcome keepLink(const std::string& name, const std::string& target,
                              std::string& kept);
  // The kept files, for the record.
  const std::vector<Kept>& entries() const { return entries_; }

 private:
  userFiles::Outcome runFolder(const std::string& name, std::string& path);
  std::string folder_;         // replaced/<digest of the site's path>
  std::string run_;            // this run's folder's name in it
  std::string foreign_;        // why the folders can't keep the user's bytes ("": they can)
  std::vector<Kept> entries_;  // the kept files still there
  std::uint64_t held_ = 0;     // the bytes the folder holds
};

// The warning of a state folder past the bound ("" within it): the bytes
// of its records and kept files, which nothing removes but the user.
std::string stateWarning(std::uint64_t bound);

}  // namespace parts
}  // namespace siteRun

#endif
