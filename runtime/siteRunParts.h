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

// Reads the state folder's record of the site (its resolved path); answers
// whether there was one. A record another user could have written, or of
// another site, is not trusted: trusted is then false and files holds the
// names it gives.
bool readRecord(const std::string& file, const std::string& site, bool& trusted, Files& files);
// Writes it (readable by the user alone), its folder made when missing.
userFiles::Outcome writeRecord(const std::string& file, const std::string& site,
                               const Files& files);
// The site folder's own record: its entries, whoever wrote it (nothing but
// a file's bytes is ever trusted from it); written as the site's own files
// are, readable by all (the server reads it, and answers 404).
void readFolderRecord(const userFiles::Folder& site, Files& files);
userFiles::Outcome writeFolderRecord(const userFiles::Folder& site, const Files& files);

// Removes the temporary files of the replace of the file of the tail in
// the folder that a writer killed before its rename left: only those whose
// writer is gone (the module's leftover rule).
void removeTemporaries(const userFiles::Folder& folder, const std::string& tail);

// A folder in the state folder for the files this run (of the word)
// replaces, made when the first one is kept ("" without a state folder).
std::string keptFolder(const std::string& word);
// Keeps bytes, a file of the site folder (copied a block at a time) and a
// link itself (its target's text) under the name in the folder of kept
// files; kept is the path of what was kept.
userFiles::Outcome keep(const std::string& folder, const std::string& name,
                        const std::string& bytes, std::string& kept);
userFiles::Outcome keepFile(const std::string& folder, const userFiles::Folder& site,
                            const std::string& name, std::string& kept);
userFiles::Outcome keepLink(const std::string& folder, const std::string& name,
                            const std::string& target, std::string& kept);

// The warning of a state folder past its bound ("" within it): the bytes
// of its records and kept files, which nothing removes but the user.
std::string stateWarning();

}  // namespace parts
}  // namespace siteRun

#endif
