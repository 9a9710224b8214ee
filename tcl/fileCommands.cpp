// fileCommands.cpp -- the scripts' way to the file system, the commands
// ::wm::file::* over runtime/userFiles.h:
//   read path limit ?text|start?  the file's bytes (a regular file only, at most
//                                 limit bytes; with "text", not beginning with NUL;
//                                 with "start", its first limit bytes whatever its
//                                 size, never through a link); a limit of the
//                                 commands that answer bytes (read, readInside,
//                                 readAutosave) is at most 2147483647, the most a
//                                 Tcl value holds: a larger one is refused
//   write path bytes ?option ...? writes the bytes (a byte array) in place of the
//                                 file; options: private (0600), follow (a link
//                                 is followed to the file it names), record
//                                 PATH (the model's autosave a save of a model
//                                 file writes first, userFiles.h); answers the
//                                 path written
//   stopSaveAt step ?bytes? ?how? the test point of saves of model files: the
//                                 next ones stop at the step (recorded, marked,
//                                 writing after bytes of the new, written,
//                                 sized, truncated; none: never) as how says
//                                 (kill: SIGKILL, the default; pause: SIGSTOP
//                                 until SIGCONT; abandon: the save fails there,
//                                 nothing undone); in the tests' build alone
//                                 (WM_TEST_POINTS)
//   cutMark path                  the cut mark at the head of the file its links
//                                 name ({} for none): a dict of whole (0 or 1)
//                                 and, where its lines name the save, writing
//                                 {size digest}, editor (the word, "" for none)
//                                 and record (the folder, or "elsewhere")
//   cutMarkOf bytes               the same dict of the bytes' head
//   cutMarkHolds folder           1 when the cut mark can name the folder
//   cutLeftBy path record limit   1 when the file its links name holds what the
//                                 save in place of the record (an autosave read
//                                 as readAutosave reads) could have left there
//                                 once its cut mark was written, else 0
//   autosavePlace path ?state?    where the model file's autosaves go: a dict
//                                 of target (the file at the end of its links),
//                                 folder ("" for none, reason then says why) and
//                                 elsewhere (of the state folder, by default the
//                                 user's; "" for none)
//   autosaveMark path             the mark of an autosave's head (the user's own,
//                                 0600): a dict of length (its bytes), began
//                                 {size digest} and file (the model file's
//                                 path) when there, and for the record
//                                 of a save in place saving (the path), writing
//                                 {size digest}, at (seconds) and mounted (1,
//                                 when the file was mounted onto its path)
//   readAutosave path limit       that dict with the autosave's bytes (bytes, at
//                                 most limit), all of the descriptor checked
//   markHead dict                 the head lines of such a dict (the bytes)
//   unmark path limit ?written?   makes the record of a save a plain autosave,
//                                 began the file as that save found it (as it
//                                 wrote it, written true)
//   digest path limit             {size digest} of the file its links name (any
//                                 64-bit limit: nothing is held whole)
//   mounted path                  1 when the file its links name is mounted onto
//                                 its path (a container's single file), else 0
//   lockedByAnother path          1 when another process holds a lock on the file
//                                 its links name (a save in place under way),
//                                 else 0
//   statInside folder path        what the system says of the file the path names
//                                 in the folder or below (a dict as stat's), opened
//                                 by a walk from the folder held open that follows
//                                 a link only where the file stays inside
//   readInside folder path limit  the same dict, with the file's bytes (bytes, at
//                                 most limit) read from the descriptor checked
//   insidePoint script            the test point of those walks: the script runs
//                                 with the step appended (checked: the file found
//                                 inside, not yet opened; opened: not yet read);
//                                 "" ends it; in the tests' build alone
//   move from to                  renames a plain file over a plain file or a link
//                                 of the new name (never over anything else)
//   remove path                   removes a plain file, or a link itself
//   privateFolder path            makes the folder (0700)
//   makeFolder path               makes the folder and those above it that are
//                                 missing, as the process's umask makes one (a
//                                 folder there already is fine)
//   removeFolder path             removes the empty folder of the user's own (never
//                                 a link, another account's folder, nor a folder
//                                 that holds anything)
//   names folder                  the names the folder holds (not . and ..), in
//                                 the system's order
//   ownNames folders ?watch?      the names of the editor's own files in each
//                                 folder (userFiles::ownName's endings; of other
//                                 accounts' files, the first foreignOwnNames), a dict
//                                 of folder -> names ({} for one that can't be
//                                 listed), each folder read once; watch is
//                                 called every 4096 entries (and about every
//                                 tenth of a second of a slow reading) with the
//                                 milliseconds since the start appended, and its
//                                 error ends the listing with that error
//   listings                      {folders entries}: the folders listed so far
//                                 and the entries read, for the growth tests
//   writable path                 1 when the user may write the file (its links
//                                 followed), else 0
//   lock path                     takes the lock of the file: answers its token
//   unlock token                  drops the lock
//   randomWord                    16 hex digits from the system's random source
//   stateFolder                   the editor's state folder ("" when none is known)
//   configFolder                  the editor's config folder ("" when none is known)
//   siteFolder given              the site folder's path from what the user gave
//                                 ("~" a name like any other, links left as they are)
//   siteLock take folder          takes the lock of the site folder a generation
//                                 into it holds (runtime/siteRun.h): 1, or 0 while
//                                 another generation of the folder holds it; an
//                                 error with the whole text for the user when it
//                                 can't be taken at all
//   siteLock release              drops it (its lock file removed)
//   siteLock wait                 the milliseconds the command line waits for it
//   normalize path                the path absolute and normalised as Tcl's file
//                                 normalize makes it (its links on the way
//                                 resolved, the last part kept), but that a link
//                                 on the way the guard of shared folders would not
//                                 follow is refused (foreign)
//   sideName tail suffix          the name of a file beside one named tail
//                                 ("." tail suffix, within 255 bytes)
//   stat path ?follow?            what the system says of the path, its links not
//                                 followed (with follow, of what they name): a
//                                 dict of exists, type (file, link, directory,
//                                 other), own (the user's), mode, device, inode,
//                                 links, size, mtimeNs (whether a file exists,
//                                 is a folder or when it changed: the scripts ask
//                                 this)
//   removeLeftover path ?lock?    removes a file an editor that ended left: a
//                                 regular file of the user's that no one locks
//                                 (with lock, only while it holds no byte)
// A failure is an error "cannot <do> "path": <why>" whose error code is
// {WM FILE <fault>} (userFiles::faultWord: missing, notRegular, tooLarge,
// notText, outside, locked, system, foreign).
#include "tcl/fileCommands.h"

#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <string>

#include "runtime/siteRun.h"
#include "runtime/userFiles.h"
#include "tcl/BasicTypes.h"
#include "tcl/objCommands.h"

namespace {

// A name of a file as the system has it: its bytes in the system's
// encoding (tcl/fileNames.cpp gives back every byte string), and back.
std::string native(Tcl_Obj* name) {
  Tcl_DString bytes;
  Tcl_UtfToExternalDString(nullptr, Tcl_GetString(name), -1, &bytes);
  std::string out(Tcl_DStringValue(&bytes), static_cast<std::size_t>(Tcl_DStringLength(&bytes)));
  Tcl_DStringFree(&bytes);
  return out;
}
Tcl_Obj* named(const std::string& bytes) {
  Tcl_DString text;
  Tcl_ExternalToUtfDString(nullptr, bytes.data(), static_cast<int>(bytes.size()), &text);
  Tcl_Obj* out = Tcl_NewStringObj(Tcl_DStringValue(&text), Tcl_DStringLength(&text));
  Tcl_DStringFree(&text);
  return out;
}

int failed(Tcl_Interp* interp, const char* doing, const char* path, const userFiles::Outcome& why) {
  Tcl_SetObjResult(interp, Tcl_ObjPrintf("cannot %s \"%s\": %s", doing, path, why.message.c_str()));
  Tcl_SetErrorCode(interp, "WM", "FILE", userFiles::faultWord(why.fault), nullptr);
  return TCL_ERROR;
}

// A limit of bytes: a count, not negative. Of a command that answers the
// bytes it reads (answered), at most INT_MAX, the most a Tcl value holds: a
// larger one is refused, never cut to that (a read of a file's start would
// answer fewer bytes than asked, without a word); the others (a digest, a
// count) take any 64-bit count.
enum class Answered { bytes, none };
bool limitOf(Tcl_Interp* interp, Tcl_Obj* word, std::uint64_t& limit,
             Answered answered = Answered::bytes) {
  Tcl_WideInt value = 0;
  if (Tcl_GetWideIntFromObj(interp, word, &value) != TCL_OK) return false;
  if (value < 0) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj("a limit is a count of bytes, not negative", -1));
    return false;
  }
  if (answered == Answered::bytes && value > INT_MAX) {
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("a limit of the bytes a read answers is at most %d, the "
                                           "most a Tcl value holds",
                                           INT_MAX));
    Tcl_SetErrorCode(interp, "WM", "FILE", "tooLarge", nullptr);
    return false;
  }
  limit = static_cast<std::uint64_t>(value);
  return true;
}

int readCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3 && objc != 4) {
    Tcl_WrongNumArgs(interp, 1, objv, "path limit ?text|start?");
    return TCL_ERROR;
  }
  std::uint64_t limit = 0;
  if (!limitOf(interp, objv[2], limit)) return TCL_ERROR;
  const std::string option = objc == 4 ? Tcl_GetString(objv[3]) : "";
  if (!option.empty() && option != "text" && option != "start") {
    Tcl_SetObjResult(interp,
                     Tcl_ObjPrintf("bad option \"%s\": must be text or start", option.c_str()));
    return TCL_ERROR;
  }
  std::string bytes;
  const char* path = Tcl_GetString(objv[1]);
  if (auto read = option == "start"
                      ? userFiles::readStart(native(objv[1]), limit, bytes)
                      : userFiles::readRegular(native(objv[1]), limit, bytes, option == "text");
      !read) {
    return failed(interp, "read", path, read);
  }
  Tcl_SetObjResult(interp, Tcl_NewByteArrayObj(reinterpret_cast<const unsigned char*>(bytes.data()),
                                               static_cast<int>(bytes.size())));
  return TCL_OK;
}

int writeCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc < 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "path bytes ?private? ?follow? ?record path?");
    return TCL_ERROR;
  }
  auto rights = userFiles::Rights::kept;
  auto links = userFiles::Links::replace;
  std::string record;
  for (int i = 3; i < objc; ++i) {
    std::string option = Tcl_GetString(objv[i]);
    if (option == "private") {
      rights = userFiles::Rights::privateToUser;
    } else if (option == "follow") {
      links = userFiles::Links::follow;
    } else if (option == "record" && i + 1 < objc) {
      record = native(objv[++i]);
    } else {
      Tcl_SetObjResult(interp, Tcl_ObjPrintf("bad option \"%s\": must be private, follow or record",
                                             option.c_str()));
      return TCL_ERROR;
    }
  }
  int length = 0;
  const unsigned char* bytes = Tcl_GetByteArrayFromObj(objv[2], &length);
  const char* path = Tcl_GetString(objv[1]);
  std::string written;
  if (auto wrote = userFiles::replaceFile(
          native(objv[1]),
          std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)),
          rights, links, &written, record);
      !wrote) {
    return failed(interp, "write", path, wrote);
  }
  Tcl_SetObjResult(interp, named(written));
  return TCL_OK;
}

Tcl_Obj* bytesObj(const std::string& bytes) {
  return Tcl_NewByteArrayObj(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<int>(bytes.size()));
}

Tcl_Obj* sizedObj(std::uint64_t size, const std::string& digest) {
  Tcl_Obj* pair[2] = {Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(size)),
                      Tcl_NewStringObj(digest.c_str(), -1)};
  return Tcl_NewListObj(2, pair);
}

// A stat as the scripts have it: a dict of exists, type, own, mode,
// device, inode, links, size, mtimeNs.
Tcl_Obj* statDict(const userFiles::Stat& st) {
  Tcl_Obj* d = Tcl_NewDictObj();
  auto put = [&](const char* key, Tcl_Obj* value) {
    Tcl_DictObjPut(nullptr, d, Tcl_NewStringObj(key, -1), value);
  };
  auto wide = [](unsigned long long v) { return Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(v)); };
  put("exists", Tcl_NewBooleanObj(st.exists));
  put("type", Tcl_NewStringObj(st.type.c_str(), -1));
  put("own", Tcl_NewBooleanObj(st.own));
  put("mode", Tcl_ObjPrintf("%04o", st.mode));
  put("device", wide(st.device));
  put("inode", wide(st.inode));
  put("links", wide(st.links));
  put("size", wide(st.size));
  put("mtimeNs", Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(st.mtimeNs)));
  return d;
}

// ::wm::file::statInside folder path: what the system says of the file
// the path names inside the folder, opened by the module's walk.
int statInsideCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "folder path");
    return TCL_ERROR;
  }
  userFiles::Stat st;
  const char* path = Tcl_GetString(objv[2]);
  if (auto found = userFiles::statInside(native(objv[1]), native(objv[2]), st); !found) {
    return failed(interp, "use", path, found);
  }
  Tcl_SetObjResult(interp, statDict(st));
  return TCL_OK;
}

// ::wm::file::readInside folder path limit: the stat dict of the file the
// path names inside the folder, with its bytes (key bytes), both of the
// one descriptor the module's walk opened.
int readInsideCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 4) {
    Tcl_WrongNumArgs(interp, 1, objv, "folder path limit");
    return TCL_ERROR;
  }
  std::uint64_t limit = 0;
  if (!limitOf(interp, objv[3], limit)) return TCL_ERROR;
  userFiles::Stat st;
  std::string bytes;
  const char* path = Tcl_GetString(objv[2]);
  if (auto read = userFiles::readInside(native(objv[1]), native(objv[2]), limit, bytes, st);
      !read) {
    return failed(interp, "read", path, read);
  }
  Tcl_Obj* d = statDict(st);
  Tcl_DictObjPut(nullptr, d, Tcl_NewStringObj("bytes", -1),
                 Tcl_NewByteArrayObj(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size())));
  Tcl_SetObjResult(interp, d);
  return TCL_OK;
}

#ifdef WM_TEST_POINTS
// The test point of the walks inside a folder (::wm::file::insidePoint):
// the script the scripts handed over, run with the step appended; its
// failure is a background error, the walk goes on.
VLValue& insideScript() {
  static VLValue script;
  return script;
}
void runInsidePoint(const char* step) {
  VLValue command(Tcl_DuplicateObj(insideScript().getTclObj()));
  if (Tcl_ListObjAppendElement(nullptr, command.getTclObj(), Tcl_NewStringObj(step, -1)) != TCL_OK)
    return;
  try {
    evalScriptGlobal(command);
  } catch (const VLString&) {
    Tcl_BackgroundException(theInterpreter, TCL_ERROR);
  }
}

int insidePointCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "script");
    return TCL_ERROR;
  }
  int length = 0;
  Tcl_GetStringFromObj(objv[1], &length);
  insideScript() = VLValue(objv[1]);
  userFiles::insidePoint = length > 0 ? runInsidePoint : nullptr;
  return TCL_OK;
}
#endif

// ::wm::file::move from to: a plain file renamed over a plain file or a
// link of the new name, never over a folder or anything else.
int moveCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "from to");
    return TCL_ERROR;
  }
  const char* from = Tcl_GetString(objv[1]);
  if (auto moved = userFiles::moveFile(native(objv[1]), native(objv[2])); !moved) {
    return failed(interp, "move", from, moved);
  }
  return TCL_OK;
}

// ::wm::file::remove path: a plain file, or a link itself, removed.
int removeCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  const char* path = Tcl_GetString(objv[1]);
  if (auto removed = userFiles::removeFile(native(objv[1])); !removed) {
    return failed(interp, "remove", path, removed);
  }
  return TCL_OK;
}

int privateFolderCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  const char* path = Tcl_GetString(objv[1]);
  if (auto made = userFiles::makePrivateFolder(native(objv[1])); !made)
    return failed(interp, "make", path, made);
  return TCL_OK;
}

int makeFolderCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  userFiles::Folder made;
  std::string resolved;
  if (auto opened = userFiles::openFolder(native(objv[1]), true, made, resolved); !opened)
    return failed(interp, "make", Tcl_GetString(objv[1]), opened);
  return TCL_OK;
}

// ::wm::file::removeFolder path: the empty folder the last part names in
// the folder of the rest, never a link, removed while it is that folder.
int removeFolderCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  const std::string path = native(objv[1]);
  userFiles::Folder parent, folder;
  std::string resolved;
  userFiles::Outcome removed =
      userFiles::openFolder(userFiles::folderOf(path), false, parent, resolved);
  if (removed) removed = userFiles::openFolderAt(parent, userFiles::tailOf(path), folder);
  if (removed) removed = userFiles::removeFolderAt(parent, userFiles::tailOf(path), folder);
  if (!removed) return failed(interp, "remove", Tcl_GetString(objv[1]), removed);
  return TCL_OK;
}

int namesCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "folder");
    return TCL_ERROR;
  }
  userFiles::Folder folder;
  std::string resolved;
  std::vector<std::string> names;
  userFiles::Outcome listed = userFiles::openFolder(native(objv[1]), false, folder, resolved);
  if (listed) listed = userFiles::namesIn(folder, names);
  if (!listed) return failed(interp, "list", Tcl_GetString(objv[1]), listed);
  Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
  for (const std::string& name : names) Tcl_ListObjAppendElement(nullptr, list, named(name));
  Tcl_SetObjResult(interp, list);
  return TCL_OK;
}

// ::wm::file::ownNames folders ?watch?: the editor's own names in each
// folder (userFiles::ownNamesIn), as a dict of folder -> names, {} for one
// that can't be listed; each folder read once, one named twice (or by two
// paths) too. The watch, a command the scripts hand over, is called as
// userFiles::ownNamesIn calls its watch, with the milliseconds since the
// command began appended; its error ends the command with that error.
int ownNamesCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2 && objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "folders ?watch?");
    return TCL_ERROR;
  }
  Tcl_Obj** folders = nullptr;
  int count = 0, watchLength = 0;
  if (Tcl_ListObjGetElements(interp, objv[1], &count, &folders) != TCL_OK) return TCL_ERROR;
  if (objc == 3 && Tcl_ListObjLength(interp, objv[2], &watchLength) != TCL_OK) return TCL_ERROR;
  const auto began = std::chrono::steady_clock::now();
  bool stopped = false;
  const VLValue watch(objc == 3 ? objv[2] : nullptr);
  std::function<bool()> watching;
  if (watchLength > 0) {
    watching = [&]() {
      VLValue command(Tcl_DuplicateObj(watch.getTclObj()));
      const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - began);
      if (Tcl_ListObjAppendElement(nullptr, command.getTclObj(),
                                   Tcl_NewWideIntObj(elapsed.count())) != TCL_OK)
        return true;
      try {
        evalScriptGlobal(command);
      } catch (const VLString&) {
        // (The interpreter holds the watch's error: the command's.)
        stopped = true;
        return false;
      }
      return true;
    };
  }
  VLValue listed(Tcl_NewDictObj());
  std::vector<std::pair<userFiles::Stat, Tcl_Obj*>> read;
  for (int i = 0; i < count; ++i) {
    Tcl_Obj* known = nullptr;
    if (Tcl_DictObjGet(nullptr, listed.getTclObj(), folders[i], &known) == TCL_OK && known)
      continue;
    userFiles::Folder folder;
    std::string resolved;
    std::vector<std::string> names;
    Tcl_Obj* list = nullptr;
    if (userFiles::openFolder(native(folders[i]), false, folder, resolved)) {
      const userFiles::Stat st = userFiles::statOf(folder);
      for (const auto& [was, wasNames] : read) {
        if (was.device == st.device && was.inode == st.inode) list = wasNames;
      }
      if (!list && userFiles::ownNamesIn(folder, names, watching)) {
        list = Tcl_NewListObj(0, nullptr);
        for (const std::string& name : names) Tcl_ListObjAppendElement(nullptr, list, named(name));
        read.emplace_back(st, list);
      }
      if (stopped) return TCL_ERROR;
    }
    Tcl_DictObjPut(nullptr, listed.getTclObj(), folders[i],
                   list ? list : Tcl_NewListObj(0, nullptr));
  }
  Tcl_SetObjResult(interp, listed.getTclObj());
  return TCL_OK;
}

// ::wm::file::listings: {folders entries}, the folders listed so far and
// the entries they held (userFiles::listingsSoFar), for the growth tests.
int listingsCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  const userFiles::Listings so = userFiles::listingsSoFar();
  Tcl_Obj* both[2] = {Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(so.folders)),
                      Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(so.entries))};
  Tcl_SetObjResult(interp, Tcl_NewListObj(2, both));
  return TCL_OK;
}

int writableCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp,
                   Tcl_NewBooleanObj(static_cast<bool>(userFiles::writable(native(objv[1])))));
  return TCL_OK;
}

// The locks held, by token; dropped at the process's end with the rest.
std::map<std::string, userFiles::HeldLock>& locks() {
  static std::map<std::string, userFiles::HeldLock> held;
  return held;
}

int lockCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  const char* path = Tcl_GetString(objv[1]);
  userFiles::HeldLock lock;
  if (auto taken = lock.take(native(objv[1])); !taken) return failed(interp, "lock", path, taken);
  static unsigned long next = 0;
  std::string token = "lock" + std::to_string(++next);
  locks().emplace(token, std::move(lock));
  Tcl_SetObjResult(interp, Tcl_NewStringObj(token.c_str(), -1));
  return TCL_OK;
}

int unlockCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "token");
    return TCL_ERROR;
  }
  locks().erase(Tcl_GetString(objv[1]));
  return TCL_OK;
}

int randomWordCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, Tcl_NewStringObj(userFiles::randomWord().c_str(), -1));
  return TCL_OK;
}

// ::wm::file::stateFolder ?xdgStateHome?: the editor's state folder, or
// the one it would take under that value of XDG_STATE_HOME.
int stateFolderCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc > 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "?xdgStateHome?");
    return TCL_ERROR;
  }
  const std::string under = objc == 2 ? native(objv[1]) : std::string();
  const std::string folder =
      objc == 2 ? userFiles::stateFolderUnder(under.c_str()) : userFiles::stateFolder();
  Tcl_SetObjResult(interp, named(folder));
  return TCL_OK;
}

int configFolderCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, named(userFiles::configFolder()));
  return TCL_OK;
}

int siteFolderCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "given");
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, named(siteRun::siteFolderPath(native(objv[1]))));
  return TCL_OK;
}

int siteLockCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string what = objc >= 2 ? Tcl_GetString(objv[1]) : "";
  if (!((what == "take" && objc == 3) || ((what == "release" || what == "wait") && objc == 2))) {
    Tcl_WrongNumArgs(interp, 1, objv, "take folder | release | wait");
    return TCL_ERROR;
  }
  if (what == "wait") {
    Tcl_SetObjResult(interp, Tcl_NewWideIntObj(siteRun::commandLineLockWait.count()));
  } else if (what == "release") {
    siteRun::runLock().release();
  } else {
    userFiles::Outcome taken = siteRun::runLock().take(native(objv[2]));
    if (!taken && taken.fault != userFiles::Fault::locked) {
      Tcl_SetObjResult(interp, named(taken.message));
      Tcl_SetErrorCode(interp, "WM", "FILE", userFiles::faultWord(taken.fault), nullptr);
      return TCL_ERROR;
    }
    Tcl_SetObjResult(interp, Tcl_NewBooleanObj(static_cast<bool>(taken)));
  }
  return TCL_OK;
}

int normalizeCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  std::string normalized;
  if (auto walked = userFiles::normalizePath(native(objv[1]), normalized); !walked)
    return failed(interp, "use", Tcl_GetString(objv[1]), walked);
  Tcl_SetObjResult(interp, named(normalized));
  return TCL_OK;
}

int sideNameCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "tail suffix");
    return TCL_ERROR;
  }
  std::string name = userFiles::sideName(native(objv[1]), native(objv[2]));
  Tcl_SetObjResult(interp, named(name));
  return TCL_OK;
}

int statCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2 && objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "path ?follow?");
    return TCL_ERROR;
  }
  bool follow = objc == 3 && std::string(Tcl_GetString(objv[2])) == "follow";
  Tcl_SetObjResult(interp, statDict(userFiles::statOf(native(objv[1]), follow)));
  return TCL_OK;
}

int autosavePlaceCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2 && objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "path ?state?");
    return TCL_ERROR;
  }
  const std::string state = objc == 3 ? native(objv[2]) : userFiles::stateFolder();
  userFiles::AutosavePlace place;
  userFiles::Outcome placed = userFiles::autosavePlace(native(objv[1]), state, place);
  Tcl_Obj* d = Tcl_NewDictObj();
  Tcl_DictObjPut(nullptr, d, Tcl_NewStringObj("target", -1),
                 named(place.target.empty() ? native(objv[1]) : place.target));
  Tcl_DictObjPut(nullptr, d, Tcl_NewStringObj("folder", -1), named(placed ? place.folder : ""));
  Tcl_DictObjPut(nullptr, d, Tcl_NewStringObj("elsewhere", -1), named(place.elsewhere));
  Tcl_DictObjPut(nullptr, d, Tcl_NewStringObj("reason", -1), named(placed.message));
  Tcl_SetObjResult(interp, d);
  return TCL_OK;
}

// The dict of an autosave's mark (::wm::file::autosaveMark's).
Tcl_Obj* markDict(const userFiles::AutosaveMark& mark, std::size_t length) {
  Tcl_Obj* d = Tcl_NewDictObj();
  auto put = [&](const char* key, Tcl_Obj* value) {
    Tcl_DictObjPut(nullptr, d, Tcl_NewStringObj(key, -1), value);
  };
  put("length", Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(length)));
  if (mark.began) put("began", sizedObj(mark.beganSize, mark.beganDigest));
  if (!mark.file.empty()) put("file", named(mark.file));
  if (mark.saving) {
    put("saving", named(mark.through));
    put("writing", sizedObj(mark.writingSize, mark.writingDigest));
    put("at", Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(mark.at)));
    if (mark.mounted) put("mounted", Tcl_NewIntObj(1));
  }
  return d;
}

int autosaveMarkCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  userFiles::AutosaveMark mark;
  std::size_t length = 0;
  if (auto read = userFiles::readAutosaveMark(native(objv[1]), mark, length); !read)
    return failed(interp, "read", Tcl_GetString(objv[1]), read);
  Tcl_SetObjResult(interp, markDict(mark, length));
  return TCL_OK;
}

int readAutosaveCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "path limit");
    return TCL_ERROR;
  }
  std::uint64_t limit = 0;
  if (!limitOf(interp, objv[2], limit)) return TCL_ERROR;
  userFiles::AutosaveMark mark;
  std::size_t length = 0;
  std::string bytes;
  if (auto read = userFiles::readAutosave(native(objv[1]), limit, bytes, mark, length); !read)
    return failed(interp, "read", Tcl_GetString(objv[1]), read);
  Tcl_Obj* d = markDict(mark, length);
  Tcl_DictObjPut(nullptr, d, Tcl_NewStringObj("bytes", -1), bytesObj(bytes));
  Tcl_SetObjResult(interp, d);
  return TCL_OK;
}

int mountedCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(userFiles::mountedOnItsPath(native(objv[1]))));
  return TCL_OK;
}

int lockedByAnotherCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(userFiles::lockedByAnother(native(objv[1]))));
  return TCL_OK;
}

// The value of the dict's key (null when it has none).
bool dictGet(Tcl_Interp* interp, Tcl_Obj* dict, const char* key, Tcl_Obj*& value) {
  Tcl_Obj* name = Tcl_NewStringObj(key, -1);
  Tcl_IncrRefCount(name);
  const int code = Tcl_DictObjGet(interp, dict, name, &value);
  Tcl_DecrRefCount(name);
  return code == TCL_OK;
}

// A {size digest} pair of the dict's key, when it has one.
bool sizedIn(Tcl_Interp* interp, Tcl_Obj* dict, const char* key, bool& there, std::uint64_t& size,
             std::string& digest) {
  Tcl_Obj* value = nullptr;
  there = false;
  if (!dictGet(interp, dict, key, value)) return false;
  if (!value) return true;
  Tcl_Obj** parts = nullptr;
  int count = 0;
  Tcl_WideInt wide = 0;
  if (Tcl_ListObjGetElements(interp, value, &count, &parts) != TCL_OK) return false;
  if (count != 2 || Tcl_GetWideIntFromObj(interp, parts[0], &wide) != TCL_OK || wide < 0) {
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("bad %s: must be a size and a digest", key));
    return false;
  }
  size = static_cast<std::uint64_t>(wide);
  digest = Tcl_GetString(parts[1]);
  there = true;
  return true;
}

int markHeadCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "mark");
    return TCL_ERROR;
  }
  userFiles::AutosaveMark mark;
  bool writing = false;
  if (!sizedIn(interp, objv[1], "began", mark.began, mark.beganSize, mark.beganDigest) ||
      !sizedIn(interp, objv[1], "writing", writing, mark.writingSize, mark.writingDigest))
    return TCL_ERROR;
  Tcl_Obj* saving = nullptr;
  Tcl_Obj* at = nullptr;
  Tcl_Obj* mounted = nullptr;
  Tcl_Obj* file = nullptr;
  if (!dictGet(interp, objv[1], "saving", saving) || !dictGet(interp, objv[1], "at", at) ||
      !dictGet(interp, objv[1], "mounted", mounted) || !dictGet(interp, objv[1], "file", file))
    return TCL_ERROR;
  if (file) mark.file = native(file);
  Tcl_WideInt seconds = 0;
  if (saving && at && writing && mark.began) {
    if (Tcl_GetWideIntFromObj(interp, at, &seconds) != TCL_OK) return TCL_ERROR;
    int onto = 0;
    if (mounted && Tcl_GetBooleanFromObj(interp, mounted, &onto) != TCL_OK) return TCL_ERROR;
    mark.saving = true;
    mark.through = native(saving);
    mark.at = static_cast<long long>(seconds);
    mark.mounted = onto != 0;
  }
  Tcl_SetObjResult(interp, bytesObj(userFiles::markText(mark)));
  return TCL_OK;
}

int unmarkCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3 && objc != 4) {
    Tcl_WrongNumArgs(interp, 1, objv, "path limit ?written?");
    return TCL_ERROR;
  }
  std::uint64_t limit = 0;
  if (!limitOf(interp, objv[2], limit, Answered::none)) return TCL_ERROR;
  int written = 0;
  if (objc == 4 && Tcl_GetBooleanFromObj(interp, objv[3], &written) != TCL_OK) return TCL_ERROR;
  if (auto done = userFiles::unmarkRecord(native(objv[1]), limit, written != 0); !done)
    return failed(interp, "write", Tcl_GetString(objv[1]), done);
  return TCL_OK;
}

int digestCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "path limit");
    return TCL_ERROR;
  }
  std::uint64_t limit = 0;
  if (!limitOf(interp, objv[2], limit, Answered::none)) return TCL_ERROR;
  std::uint64_t size = 0;
  std::string digest;
  if (auto read = userFiles::digestFile(native(objv[1]), limit, size, digest); !read)
    return failed(interp, "read", Tcl_GetString(objv[1]), read);
  Tcl_SetObjResult(interp, sizedObj(size, digest));
  return TCL_OK;
}

#ifdef WM_TEST_POINTS
int stopSaveAtCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  static const char* const steps[] = {"none",    "recorded", "marked",    "writing",
                                      "written", "sized",    "truncated", nullptr};
  static const char* const hows[] = {"kill", "pause", "abandon", nullptr};
  if (objc < 2 || objc > 4) {
    Tcl_WrongNumArgs(interp, 1, objv, "step ?bytes? ?how?");
    return TCL_ERROR;
  }
  int step = 0, how = 0;
  if (Tcl_GetIndexFromObj(interp, objv[1], steps, "step", 0, &step) != TCL_OK) return TCL_ERROR;
  std::uint64_t bytes = 0;
  if (objc >= 3 && !limitOf(interp, objv[2], bytes, Answered::none)) return TCL_ERROR;
  if (objc == 4 && Tcl_GetIndexFromObj(interp, objv[3], hows, "how", 0, &how) != TCL_OK)
    return TCL_ERROR;
  userFiles::stopSavesAt(static_cast<userFiles::SaveStep>(step), bytes,
                         static_cast<userFiles::SaveStop>(how));
  return TCL_OK;
}
#endif

// The dict of a cut mark ({} for none).
Tcl_Obj* cutMarkDict(const userFiles::CutMark& mark) {
  Tcl_Obj* d = Tcl_NewDictObj();
  if (!mark.marked) return d;
  auto put = [&](const char* key, Tcl_Obj* value) {
    Tcl_DictObjPut(nullptr, d, Tcl_NewStringObj(key, -1), value);
  };
  put("whole", Tcl_NewBooleanObj(mark.whole));
  if (mark.named) {
    put("writing", sizedObj(mark.writingSize, mark.writingDigest));
    put("editor", Tcl_NewStringObj(mark.editor.c_str(), -1));
    put("record", mark.elsewhere ? Tcl_NewStringObj("elsewhere", -1) : named(mark.folder));
  }
  return d;
}

int cutMarkCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "path");
    return TCL_ERROR;
  }
  userFiles::CutMark mark;
  if (auto read = userFiles::readCutMarkOf(native(objv[1]), mark); !read)
    return failed(interp, "read", Tcl_GetString(objv[1]), read);
  Tcl_SetObjResult(interp, cutMarkDict(mark));
  return TCL_OK;
}

int cutMarkOfCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "bytes");
    return TCL_ERROR;
  }
  int length = 0;
  const unsigned char* bytes = Tcl_GetByteArrayFromObj(objv[1], &length);
  userFiles::CutMark mark;
  userFiles::readCutMark(
      std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)),
      mark);
  Tcl_SetObjResult(interp, cutMarkDict(mark));
  return TCL_OK;
}

int cutMarkHoldsCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "folder");
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(userFiles::cutMarkHolds(native(objv[1]))));
  return TCL_OK;
}

int cutLeftByCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 4) {
    Tcl_WrongNumArgs(interp, 1, objv, "path record limit");
    return TCL_ERROR;
  }
  std::uint64_t limit = 0;
  if (!limitOf(interp, objv[3], limit, Answered::none)) return TCL_ERROR;
  bool left = false;
  if (auto read = userFiles::cutLeftBy(native(objv[1]), native(objv[2]), limit, left); !read)
    return failed(interp, "read", Tcl_GetString(objv[1]), read);
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(left));
  return TCL_OK;
}

int removeLeftoverCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if ((objc != 2 && objc != 3) || (objc == 3 && std::string(Tcl_GetString(objv[2])) != "lock")) {
    Tcl_WrongNumArgs(interp, 1, objv, "path ?lock?");
    return TCL_ERROR;
  }
  const char* path = Tcl_GetString(objv[1]);
  const auto kind = objc == 3 ? userFiles::Leftover::lock : userFiles::Leftover::any;
  if (auto removed = userFiles::removeLeftover(native(objv[1]), kind); !removed) {
    return failed(interp, "remove", path, removed);
  }
  return TCL_OK;
}

}  // namespace

int registerFileCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::wm::file {}") != TCL_OK) return TCL_ERROR;
#ifdef WM_TEST_POINTS
  // The test points, built into the tests' editor alone (the CMake option
  // WM_TEST_POINTS): the product's editor has no command that ends it.
  createObjCommands(interp, {{"::wm::file::stopSaveAt", stopSaveAtCmd},
                             {"::wm::file::insidePoint", insidePointCmd}});
#endif
  return createObjCommands(interp, {{"::wm::file::read", readCmd},
                                    {"::wm::file::write", writeCmd},
                                    {"::wm::file::statInside", statInsideCmd},
                                    {"::wm::file::readInside", readInsideCmd},
                                    {"::wm::file::move", moveCmd},
                                    {"::wm::file::remove", removeCmd},
                                    {"::wm::file::privateFolder", privateFolderCmd},
                                    {"::wm::file::makeFolder", makeFolderCmd},
                                    {"::wm::file::removeFolder", removeFolderCmd},
                                    {"::wm::file::names", namesCmd},
                                    {"::wm::file::ownNames", ownNamesCmd},
                                    {"::wm::file::listings", listingsCmd},
                                    {"::wm::file::writable", writableCmd},
                                    {"::wm::file::lock", lockCmd},
                                    {"::wm::file::unlock", unlockCmd},
                                    {"::wm::file::randomWord", randomWordCmd},
                                    {"::wm::file::stateFolder", stateFolderCmd},
                                    {"::wm::file::configFolder", configFolderCmd},
                                    {"::wm::file::siteFolder", siteFolderCmd},
                                    {"::wm::file::siteLock", siteLockCmd},
                                    {"::wm::file::normalize", normalizeCmd},
                                    {"::wm::file::sideName", sideNameCmd},
                                    {"::wm::file::stat", statCmd},
                                    {"::wm::file::removeLeftover", removeLeftoverCmd},
                                    {"::wm::file::autosavePlace", autosavePlaceCmd},
                                    {"::wm::file::autosaveMark", autosaveMarkCmd},
                                    {"::wm::file::readAutosave", readAutosaveCmd},
                                    {"::wm::file::mounted", mountedCmd},
                                    {"::wm::file::lockedByAnother", lockedByAnotherCmd},
                                    {"::wm::file::markHead", markHeadCmd},
                                    {"::wm::file::unmark", unmarkCmd},
                                    {"::wm::file::digest", digestCmd},
                                    {"::wm::file::cutMark", cutMarkCmd},
                                    {"::wm::file::cutMarkOf", cutMarkOfCmd},
                                    {"::wm::file::cutMarkHolds", cutMarkHoldsCmd},
                                    {"::wm::file::cutLeftBy", cutLeftByCmd}});
}
