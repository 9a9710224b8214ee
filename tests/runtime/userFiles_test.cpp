// The file module against the files a shared folder or a received model may
// hold: devices, FIFOs, /proc files, files past the bound, planted links,
// paths leaving their folder, folders renamed while they are held open,
// and locks of editors alive and dead; and its digest.
#include "runtime/userFiles.h"
#include "runtime/userFilesParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <sys/file.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <vector>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/common/tempFolder.h"

namespace {

class UserFiles : public testfiles::TempFolderTest {
 protected:
  // The state folder of the process (where a save in place's record goes
  // when the file's folder is not the user's) is the test's own.
  void SetUp() override {
    testfiles::TempFolderTest::SetUp();
    setenv("XDG_STATE_HOME", at("state").c_str(), 1);
  }
  mode_t rights(const std::string& name) const {
    struct stat st;
    EXPECT_EQ(lstat(at(name).c_str(), &st), 0) << name;
    return st.st_mode & 07777;
  }
};

TEST_F(UserFiles, ReadTakesRegularFilesWithinTheBoundOnly) {
  put("model.tcl", "set e(1) [model::new Root]\n");
  put("nul.tcl", std::string(100000, '\0'));
  put("inner.tcl", "set x \"a" + std::string(1, '\0') + "b\"\n");
  ASSERT_EQ(symlink("/dev/zero", at("zero.tcl").c_str()), 0);
  ASSERT_EQ(symlink("model.tcl", at("link.tcl").c_str()), 0);
  ASSERT_EQ(mkfifo(at("fifo.tcl").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::uint64_t limit;
    bool text;
    userFiles::Fault fault;
    std::string message;
  } cases[] = {
      {at("model.tcl"), 100, true, userFiles::Fault::none, ""},
      {at("link.tcl"), 100, true, userFiles::Fault::none, ""},
      {at("zero.tcl"), 100, false, userFiles::Fault::notRegular,
       "it is no regular file (a character device)"},
      // A FIFO no one writes: refused at once, never waited on.
      {at("fifo.tcl"), 100, false, userFiles::Fault::notRegular, "it is no regular file (a FIFO)"},
      {"/proc/self/status", 1 << 20, false, userFiles::Fault::notRegular,
       "it is no regular file (a file of the system, as in /proc)"},
      {dir, 100, false, userFiles::Fault::notRegular, "it is no regular file (a folder)"},
      {at("model.tcl"), 10, false, userFiles::Fault::tooLarge, "it is larger than 10 bytes"},
      {at("nul.tcl"), 1 << 20, true, userFiles::Fault::notText,
       "it is no text (it begins with a NUL byte)"},
      {at("inner.tcl"), 1 << 20, true, userFiles::Fault::none, ""},
      {at("nul.tcl"), 1 << 20, false, userFiles::Fault::none, ""},
      {at("none.tcl"), 100, false, userFiles::Fault::missing, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string bytes = "left over";
    userFiles::Outcome read = userFiles::readRegular(c.path, c.limit, bytes, c.text);
    EXPECT_EQ(userFiles::faultWord(read.fault), std::string(userFiles::faultWord(c.fault)));
    EXPECT_EQ(read.message, c.message);
    if (!read) {
      EXPECT_EQ(bytes, "");
    }
  }
  std::string bytes;
  ASSERT_TRUE(userFiles::readRegular(at("link.tcl"), 100, bytes));
  EXPECT_EQ(bytes, "set e(1) [model::new Root]\n");
}

// The forms in a folder held open: what the folder holds of a name, never
// what a link of it names, and a name only of the folder's own entries.
TEST_F(UserFiles, TheFormsInAnOpenFolderTakeItsEntriesNeverALinksTarget) {
  using userFiles::Fault;
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  put("victim", "the user's own file");
  put("site/page.php", "page");
  ASSERT_EQ(symlink(at("victim").c_str(), at("site/link").c_str()), 0);
  ASSERT_EQ(mkfifo(at("site/fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(at("site/folder").c_str(), 0700), 0);
  userFiles::Folder site;
  std::string resolved;
  ASSERT_TRUE(userFiles::openFolder(at("site"), false, site, resolved));

  // Reads: a plain file within its bound, said of its descriptor; no link,
  // FIFO (never waited on) or folder.
  std::string bytes;
  userFiles::Stat read;
  ASSERT_TRUE(userFiles::readAt(site, "page.php", 4, bytes, false, &read));
  EXPECT_EQ(bytes, "page");
  EXPECT_EQ(read.size, 4u);
  EXPECT_TRUE(read.own);
  struct Case {
    const char* name;
    std::uint64_t limit;
    Fault fault;
    const char* message;
  } reads[] = {
      {"page.php", 3, Fault::tooLarge, "it is larger than 3 bytes"},
      {"link", 100, Fault::notRegular, "it is no regular file (a link)"},
      {"fifo", 100, Fault::notRegular, "it is no regular file (a FIFO)"},
      {"folder", 100, Fault::notRegular, "it is no regular file (a folder)"},
      {"none", 100, Fault::missing, "No such file or directory"},
  };
  for (const Case& c : reads) {
    SCOPED_TRACE(c.name);
    userFiles::Outcome got = userFiles::readAt(site, c.name, c.limit, bytes);
    EXPECT_EQ(userFiles::faultWord(got.fault), std::string(userFiles::faultWord(c.fault)));
    EXPECT_EQ(got.message, c.message);
    EXPECT_EQ(bytes, "");
  }

  // Writes: a replace takes the link's place, a new file never takes a
  // name that holds anything; the rights as asked.
  ASSERT_TRUE(userFiles::replaceAt(site, "link", "replaced", userFiles::Rights::readableByAll));
  EXPECT_EQ(userFiles::statAt(site, "link").type, "file");
  EXPECT_EQ(rights("site/link"), 0644u);
  EXPECT_EQ(contents("victim"), "the user's own file");
  ASSERT_EQ(chmod(at("site/page.php").c_str(), 0640), 0);
  ASSERT_TRUE(userFiles::replaceAt(site, "page.php", "page 2", userFiles::Rights::kept));
  EXPECT_EQ(rights("site/page.php"), 0640u);
  EXPECT_EQ(userFiles::replaceAt(site, "folder", "x", userFiles::Rights::kept).fault,
            Fault::notRegular);
  ASSERT_EQ(symlink(at("victim").c_str(), at("site/planted").c_str()), 0);
  EXPECT_FALSE(userFiles::writeNewAt(site, "planted", "x", userFiles::Rights::kept));
  EXPECT_FALSE(userFiles::writeNewAt(site, "page.php", "x", userFiles::Rights::kept));
  EXPECT_EQ(contents("victim"), "the user's own file");
  EXPECT_EQ(contents("site/page.php"), "page 2");
  ASSERT_TRUE(userFiles::writeNewAt(site, "new.php", "new", userFiles::Rights::privateToUser));
  EXPECT_EQ(rights("site/new.php"), 0600u);

  // Links: made and read as their text, replaced as a file is.
  ASSERT_TRUE(userFiles::makeLinkAt(site, "planted", "elsewhere"));
  std::string target;
  ASSERT_TRUE(userFiles::readLinkAt(site, "planted", target));
  EXPECT_EQ(target, "elsewhere");
  EXPECT_EQ(userFiles::makeLinkAt(site, "folder", "x").fault, Fault::notRegular);

  // Moves and removals: a plain file over a link, never a link or a FIFO
  // moved, nothing moved over a folder; a link removed itself.
  ASSERT_TRUE(userFiles::renameAt(site, "new.php", site, "planted"));
  EXPECT_EQ(userFiles::statAt(site, "planted").type, "file");
  EXPECT_EQ(userFiles::renameAt(site, "fifo", site, "moved").fault, Fault::notRegular);
  EXPECT_EQ(userFiles::renameAt(site, "planted", site, "folder").fault, Fault::notRegular);
  ASSERT_EQ(symlink(at("victim").c_str(), at("site/link2").c_str()), 0);
  EXPECT_EQ(userFiles::renameAt(site, "link2", site, "moved").fault, Fault::notRegular);
  EXPECT_TRUE(userFiles::removeAt(site, "link2"));
  EXPECT_EQ(contents("victim"), "the user's own file");
  EXPECT_EQ(userFiles::removeAt(site, "folder").fault, Fault::notRegular);
  EXPECT_EQ(userFiles::removeAt(site, "fifo").fault, Fault::notRegular);
  EXPECT_EQ(userFiles::removeAt(site, "none").fault, Fault::missing);
  EXPECT_EQ(userFiles::takesFileAt(site, "fifo").fault, Fault::notRegular);
  EXPECT_TRUE(userFiles::takesFileAt(site, "none"));

  // A name is one entry of the folder: none goes below it or above it.
  for (const char* name : {"", ".", "..", "../victim", "folder/x", "/tmp/x"}) {
    SCOPED_TRACE(name);
    userFiles::Folder made;
    EXPECT_EQ(userFiles::readAt(site, name, 100, bytes).fault, Fault::outside);
    EXPECT_EQ(userFiles::replaceAt(site, name, "x", userFiles::Rights::kept).fault, Fault::outside);
    EXPECT_EQ(userFiles::writeNewAt(site, name, "x", userFiles::Rights::kept).fault,
              Fault::outside);
    EXPECT_EQ(userFiles::removeAt(site, name).fault, Fault::outside);
    EXPECT_EQ(userFiles::renameAt(site, "page.php", site, name).fault, Fault::outside);
    EXPECT_EQ(userFiles::makeLinkAt(site, name, "x").fault, Fault::outside);
    EXPECT_EQ(userFiles::makeFolderAt(site, name, made).fault, Fault::outside);
    EXPECT_EQ(userFiles::openFolderAt(site, name, made).fault, Fault::outside);
    EXPECT_FALSE(userFiles::statAt(site, name).exists);
  }
  EXPECT_EQ(contents("victim"), "the user's own file");
  std::vector<std::string> names;
  ASSERT_TRUE(userFiles::namesIn(site, names));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fifo", "folder", "link", "page.php", "planted"}));
}

// A folder held open is the folder found when it was opened, whatever is
// renamed since: what is made, locked and removed in it is found by what it
// is, never again by its name.
TEST_F(UserFiles, AnOpenFolderStaysTheFolderItWasWhateverIsRenamed) {
  using userFiles::Fault;
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  userFiles::Folder site;
  std::string resolved;
  ASSERT_TRUE(userFiles::openFolder(at("site"), false, site, resolved));
  ASSERT_TRUE(userFiles::takesNewFiles(site));
  const mode_t mask = umask(0);
  userFiles::Folder run;
  ASSERT_TRUE(userFiles::makeFolderAt(site, "run", run));
  umask(mask);
  EXPECT_EQ(rights("site/run"), 0700u);
  userFiles::Folder again;
  EXPECT_FALSE(userFiles::makeFolderAt(site, "run", again));
  ASSERT_TRUE(userFiles::writeNewAt(run, "a.php", "a", userFiles::Rights::kept));
  ASSERT_TRUE(userFiles::syncFiles(run));
  // Held by one holder, the folder's lock is no other's, in this process
  // or another.
  userFiles::HeldLock first, second;
  ASSERT_TRUE(first.take(run));
  EXPECT_EQ(second.take(run).fault, Fault::locked);
  pid_t child = fork();
  if (child == 0) {
    userFiles::Folder mine;
    userFiles::HeldLock theirs;
    _exit(userFiles::openFolder(at("site/run"), false, mine, resolved) &&
                  theirs.take(mine).fault == Fault::locked
              ? 0
              : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  first.release();
  EXPECT_TRUE(second.take(run));

  // The site folder renamed and another put in its place: the forms go on
  // in the folder opened.
  ASSERT_EQ(rename(at("site").c_str(), at("moved").c_str()), 0);
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  ASSERT_TRUE(userFiles::replaceAt(site, "b.php", "b", userFiles::Rights::kept));
  EXPECT_EQ(contents("moved/b.php"), "b");
  EXPECT_FALSE(userFiles::statAt(userFiles::Folder::here(), at("site/b.php")).exists);
  userFiles::Folder parent;
  ASSERT_TRUE(userFiles::openParent(site, parent));
  EXPECT_EQ(userFiles::statOf(parent).inode, userFiles::statOf(dir).inode);
  // The run's folder is removed only empty, and only while its name holds
  // it: a folder put in its place stays.
  EXPECT_FALSE(userFiles::removeFolderAt(site, "run", run));
  ASSERT_TRUE(userFiles::removeAt(run, "a.php"));
  ASSERT_EQ(rename(at("moved/run").c_str(), at("moved/elsewhere").c_str()), 0);
  ASSERT_EQ(mkdir(at("moved/run").c_str(), 0700), 0);
  EXPECT_FALSE(userFiles::removeFolderAt(site, "run", run));
  EXPECT_TRUE(userFiles::statOf(at("moved/run")).exists);
  EXPECT_TRUE(userFiles::removeFolderAt(site, "elsewhere", run));
  EXPECT_FALSE(userFiles::statOf(at("moved/elsewhere")).exists);
  // A link of a folder's name is no folder to open in an open folder; the
  // working folder takes paths, their links followed.
  ASSERT_EQ(symlink(at("moved/run").c_str(), at("moved/alias").c_str()), 0);
  userFiles::Folder opened;
  EXPECT_EQ(userFiles::openFolderAt(site, "alias", opened).fault, Fault::notRegular);
  EXPECT_TRUE(userFiles::openFolderAt(userFiles::Folder::here(), at("moved/alias"), opened));
  EXPECT_EQ(userFiles::statOf(opened).inode, userFiles::statOf(at("moved/run")).inode);
}

TEST_F(UserFiles, ReplaceFollowsTheModelsLinkButNoPlantedOne) {
  put("victim", "the user's own file\n");
  put("real.tcl", "old\n");
  chmod(at("real.tcl").c_str(), 0640);
  ASSERT_EQ(symlink("real.tcl", at("model.tcl").c_str()), 0);
  std::string written;
  ASSERT_TRUE(userFiles::replaceFile(at("model.tcl"), "new\n", userFiles::Rights::kept,
                                     userFiles::Links::follow, &written));
  EXPECT_EQ(written, at("real.tcl"));
  EXPECT_EQ(contents("real.tcl"), "new\n");
  EXPECT_EQ(rights("real.tcl"), 0640u);
  struct stat st;
  ASSERT_EQ(lstat(at("model.tcl").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";

  // Every name a writer could guess for its temporary file, planted as a
  // link: none of them is written through.
  for (const char* name : {".real.tcl.tmp", ".real.tcl.1234.tmp"}) {
    ASSERT_EQ(symlink(at("victim").c_str(), at(name).c_str()), 0);
  }
  ASSERT_TRUE(userFiles::replaceFile(at("real.tcl"), "newer\n", userFiles::Rights::privateToUser,
                                     userFiles::Links::replace));
  EXPECT_EQ(contents("victim"), "the user's own file\n");
  EXPECT_EQ(contents("real.tcl"), "newer\n");
  EXPECT_EQ(rights("real.tcl"), 0600u);

  // Links replaced, not followed: the link itself becomes the file.
  ASSERT_EQ(symlink(at("victim").c_str(), at("site.html").c_str()), 0);
  ASSERT_TRUE(userFiles::replaceFile(at("site.html"), "page", userFiles::Rights::kept,
                                     userFiles::Links::replace));
  EXPECT_EQ(contents("victim"), "the user's own file\n");
  EXPECT_EQ(contents("site.html"), "page");

  // A failing write leaves no temporary file behind.
  userFiles::Outcome failed = userFiles::replaceFile(at("gone/x.tcl"), "x", userFiles::Rights::kept,
                                                     userFiles::Links::follow);
  EXPECT_EQ(failed.fault, userFiles::Fault::missing);
  EXPECT_EQ(std::system(("test $(ls -A '" + dir + "' | grep -c '\\.tmp$') -eq 2").c_str()), 0);
}

// Who may have planted a link: in a folder everyone may write, sticky or
// not, anyone, so only a link of the folder's owner or of the user is
// followed there, at a path's end (a save through it) as on its way (a
// read below it); in a folder only its owner (or a group) may write, the
// link is followed whoever made it. A link refused leaves the user's file
// as it was.
TEST_F(UserFiles, OnlyTheFolderOwnersOrTheUsersLinkIsFollowedInAFolderEveryoneMayWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ASSERT_EQ(mkdir(at("victim").c_str(), 0755), 0);
  const std::string own = "the user's own file\n";
  struct Case {
    const char* folder;
    mode_t mode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"sticky", 01777, 0, 12345, false},   {"open", 0777, 0, 12345, false},
      {"theirs", 0777, 12345, 12345, true}, {"theirsOther", 0777, 12345, 23456, false},
      {"group", 0775, 0, 12345, true},      {"closed", 0755, 0, 12345, true},
      {"mine", 0777, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    put("victim/m.tcl", own);
    const std::string folder = at(c.folder);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
    ASSERT_EQ(chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(symlink(at("victim/m.tcl").c_str(), (folder + "/m.tcl").c_str()), 0);
    ASSERT_EQ(lchown((folder + "/m.tcl").c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(symlink(at("victim").c_str(), (folder + "/proj").c_str()), 0);
    ASSERT_EQ(lchown((folder + "/proj").c_str(), c.linkOwner, c.linkOwner), 0);
    std::string bytes;
    userFiles::Outcome read = userFiles::readRegular(folder + "/proj/m.tcl", 100, bytes);
    EXPECT_EQ(read.fault, c.followed ? userFiles::Fault::none : userFiles::Fault::foreign)
        << read.message;
    userFiles::Outcome saved = userFiles::replaceFile(
        folder + "/m.tcl", "saved\n", userFiles::Rights::kept, userFiles::Links::follow);
    EXPECT_EQ(saved.fault, c.followed ? userFiles::Fault::none : userFiles::Fault::foreign)
        << saved.message;
    EXPECT_EQ(contents("victim/m.tcl"), c.followed ? "saved\n" : own);
  }
}

// A link another account planted in a sticky folder others may write, met
// on the way of a path rather than at its end: as a folder of the path,
// through a link of the user's own that leads through it, from the working
// folder, as the last part of a read: every form by path refuses it in the
// guard's words, and the normalised name too; links of the user's and of
// the folder's owner there are followed.
TEST_F(UserFiles, ALinkAnotherAccountPlantedOnTheWayIsFollowedByNoForm) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ASSERT_EQ(mkdir(at("shared").c_str(), 0777), 0);
  ASSERT_EQ(chmod(at("shared").c_str(), 01777), 0);
  ASSERT_EQ(mkdir(at("victim").c_str(), 0755), 0);
  put("victim/m.tcl", "the user's own file\n");
  ASSERT_EQ(symlink(at("victim").c_str(), at("shared/proj").c_str()), 0);
  ASSERT_EQ(lchown(at("shared/proj").c_str(), 12345, 12345), 0);
  ASSERT_EQ(symlink(at("victim/m.tcl").c_str(), at("shared/m.tcl").c_str()), 0);
  ASSERT_EQ(lchown(at("shared/m.tcl").c_str(), 12345, 12345), 0);
  ASSERT_EQ(symlink("shared/proj", at("mine").c_str()), 0);
  ASSERT_EQ(symlink(at("victim").c_str(), at("shared/own").c_str()), 0);
  const std::string words = "it is a link another user (uid 12345) made in the shared folder \"" +
                            at("shared") + "\", which is not followed";
  auto refused = [&](const userFiles::Outcome& outcome) {
    return outcome.fault == userFiles::Fault::foreign && outcome.message == words;
  };
  std::string bytes, normalized;
  std::uint64_t size = 0;
  for (const std::string& path :
       {at("shared/proj/m.tcl"), at("mine/m.tcl"), std::string("shared/proj/m.tcl")}) {
    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_TRUE(refused(userFiles::readRegular(path, 100, bytes))) << path;
    EXPECT_TRUE(refused(userFiles::readStart(path, 100, bytes))) << path;
    EXPECT_TRUE(refused(userFiles::digestFile(path, 100, size, bytes))) << path;
    EXPECT_TRUE(refused(
        userFiles::replaceFile(path, "x", userFiles::Rights::kept, userFiles::Links::follow)))
        << path;
    EXPECT_TRUE(refused(
        userFiles::replaceFile(path, "x", userFiles::Rights::kept, userFiles::Links::replace)))
        << path;
    EXPECT_TRUE(refused(userFiles::removeFile(path))) << path;
    EXPECT_TRUE(refused(userFiles::moveFile(path, path + ".moved"))) << path;
    EXPECT_TRUE(refused(userFiles::removeLeftover(path))) << path;
    userFiles::HeldLock lock;
    EXPECT_TRUE(refused(lock.take(path + ".lock"))) << path;
    EXPECT_TRUE(refused(userFiles::normalizePath(path, normalized))) << path;
  }
  ASSERT_EQ(chdir("/"), 0);
  // At the end of a read's path too, as a save takes it there.
  EXPECT_TRUE(refused(userFiles::readRegular(at("shared/m.tcl"), 100, bytes)));
  EXPECT_EQ(contents("victim/m.tcl"), "the user's own file\n");
  EXPECT_EQ(std::system(("test $(ls -A '" + at("victim") + "' | wc -l) -eq 1").c_str()), 0);
  // The folder's owner's own link there is followed, and named as the
  // system resolves it.
  ASSERT_TRUE(userFiles::readRegular(at("shared/own/m.tcl"), 100, bytes));
  EXPECT_EQ(bytes, "the user's own file\n");
  ASSERT_TRUE(userFiles::normalizePath(at("shared/own/../victim/./m.tcl"), normalized));
  EXPECT_EQ(normalized, at("victim/m.tcl"));
}

// Another account's folder of a sticky folder others may write, on the way
// of a path: swapped for that account's link to a folder of the user's once
// a form's way is walked and checked, before the form acts (the test point
// of the forms by path, at each of a form's walks in turn). Each form acts
// where its walk arrived, or fails: none reads, writes, locks, moves or
// removes anything in the user's folder, whatever the kernel's guard of
// links in shared folders says.
namespace swappedWay {
std::string folder, link, aside, target;
int walks = 0, swapAt = 0;
void swap() {
  if (++walks != swapAt) return;
  ASSERT_EQ(std::rename(folder.c_str(), aside.c_str()), 0);
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(lchown(link.c_str(), 12345, 12345), 0);
}
void back() {
  struct stat st;
  if (lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) unlink(link.c_str());
  if (lstat(aside.c_str(), &st) == 0) std::rename(aside.c_str(), folder.c_str());
}
}  // namespace swappedWay

TEST_F(UserFiles, AWaySwappedAfterItsCheckLeadsNoFormIntoTheUsersFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ASSERT_EQ(mkdir(at("shared").c_str(), 0777), 0);
  ASSERT_EQ(chmod(at("shared").c_str(), 01777), 0);
  ASSERT_EQ(mkdir(at("victim").c_str(), 0755), 0);
  const std::string own = "the user's own file\n";
  put("victim/m.tcl", own);
  put("victim/m.lock", "");
  ASSERT_EQ(mkdir(at("shared/proj").c_str(), 0777), 0);
  ASSERT_EQ(chown(at("shared/proj").c_str(), 12345, 12345), 0);
  swappedWay::folder = swappedWay::link = at("shared/proj");
  swappedWay::aside = at("shared/proj.real");
  swappedWay::target = at("victim");
  const std::string m = at("shared/proj/m.tcl");
  std::string bytes;
  std::uint64_t size = 0;
  userFiles::AutosaveMark mark;
  std::size_t length = 0;
  const std::vector<std::pair<const char*, std::function<userFiles::Outcome()>>> forms = {
      {"read", [&] { return userFiles::readRegular(m, 100, bytes); }},
      {"start", [&] { return userFiles::readStart(m, 100, bytes); }},
      {"digest", [&] { return userFiles::digestFile(m, 100, size, bytes); }},
      {"autosave", [&] { return userFiles::readAutosave(m, 100, bytes, mark, length); }},
      {"write",
       [&] {
         return userFiles::replaceFile(m, "x", userFiles::Rights::kept, userFiles::Links::replace);
       }},
      {"write through links",
       [&] {
         return userFiles::replaceFile(m, "x", userFiles::Rights::kept, userFiles::Links::follow);
       }},
      {"copy",
       [&] {
         return userFiles::copyOutAt(userFiles::Folder::here(), at("outside"), 100,
                                     at("shared/proj/copy.tcl"));
       }},
      {"move", [&] { return userFiles::moveFile(m, at("shared/proj/n.tcl")); }},
      {"remove", [&] { return userFiles::removeFile(m); }},
      {"leftover", [&] { return userFiles::removeLeftover(m); }},
      {"lock",
       [&] {
         userFiles::HeldLock lock;
         return lock.take(at("shared/proj/m.lock"));
       }},
  };
  put("outside", "a file to copy\n");
  userFiles::wayPoint = swappedWay::swap;
  for (const auto& [name, form] : forms) {
    for (int walk = 1; walk <= 3; ++walk) {
      SCOPED_TRACE(std::string(name) + ", swapped after walk " + std::to_string(walk));
      put("shared/proj/m.tcl", "another account's file\n");
      swappedWay::walks = 0;
      swappedWay::swapAt = walk;
      bytes.clear();
      form();
      swappedWay::swapAt = 0;
      swappedWay::back();
      EXPECT_NE(bytes, own);
      EXPECT_EQ(contents("victim/m.tcl"), own);
      EXPECT_EQ(std::system(("test \"$(ls -A '" + at("victim") + "')\" = 'm.lock\nm.tcl'").c_str()),
                0);
      struct stat st;
      ASSERT_EQ(lstat(at("shared/proj").c_str(), &st), 0);
      ASSERT_TRUE(S_ISDIR(st.st_mode));
    }
  }
  userFiles::wayPoint = nullptr;
}

// In a folder everyone may write without its sticky bit, the user's own
// link (followed) swapped for another account's once the walk has found it
// a link, before it is read: every walk judges the link it reads, so that
// no form follows the other account's text into the user's folder.
TEST_F(UserFiles, ALinkSwappedWhileItsWayIsWalkedIsJudgedAsItIsRead) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // (The rights set past the umask: "open" is everyone's.)
  for (const auto& [name, rights] : {std::pair{"open", 0777}, {"mine", 0755}, {"victim", 0755}})
    ASSERT_TRUE(mkdir(at(name).c_str(), 0700) == 0 && chmod(at(name).c_str(), rights) == 0) << name;
  const std::string own = "the user's own file\n";
  put("victim/m.tcl", own);
  swappedWay::folder = swappedWay::link = at("open/proj");
  swappedWay::aside = at("open/proj.user");
  const std::string m = at("open/proj/m.tcl");
  std::string bytes, normalized;
  userFiles::Folder folder;
  const std::vector<std::pair<const char*, std::function<userFiles::Outcome()>>> forms = {
      {"normalize", [&] { return userFiles::normalizePath(m, normalized); }},
      {"read", [&] { return userFiles::readRegular(m, 100, bytes); }},
      {"write",
       [&] {
         return userFiles::replaceFile(m, "x", userFiles::Rights::kept, userFiles::Links::replace);
       }},
      {"write through the last link",
       [&] {
         return userFiles::replaceFile(at("open/proj"), "x", userFiles::Rights::kept,
                                       userFiles::Links::follow);
       }},
      {"folder", [&] { return userFiles::openFolder(at("open/proj"), false, folder, normalized); }},
  };
  userFiles::linkPoint = swappedWay::swap;
  for (const auto& [name, form] : forms) {
    SCOPED_TRACE(name);
    const bool last = std::string(name).find("last") != std::string::npos;
    ASSERT_EQ(symlink(at(last ? "mine/m.tcl" : "mine").c_str(), at("open/proj").c_str()), 0);
    swappedWay::target = at(last ? "victim/m.tcl" : "victim");
    swappedWay::walks = 0;
    swappedWay::swapAt = 1;
    bytes.clear();
    normalized.clear();
    const userFiles::Outcome outcome = form();
    swappedWay::swapAt = 0;
    swappedWay::back();
    EXPECT_EQ(outcome.fault, userFiles::Fault::foreign) << outcome.message;
    EXPECT_EQ(normalized.find("victim"), std::string::npos) << normalized;
    EXPECT_NE(bytes, own);
    EXPECT_EQ(contents("victim/m.tcl"), own);
    EXPECT_EQ(std::system(("test \"$(ls -A '" + at("victim") + "')\" = m.tcl").c_str()), 0);
    ASSERT_EQ(unlink(at("open/proj").c_str()), 0);
  }
  userFiles::linkPoint = nullptr;
}

// The files a walk from the model's folder opens: links followed where the
// file stays inside (relative, absolute, through a linked folder, out and
// back), and every other path refused without the file being opened.
TEST_F(UserFiles, InsideOpensOnlyAFileOfTheFolder) {
  using userFiles::Fault;
  ASSERT_EQ(mkdir(at("model").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(at("model/images").c_str(), 0700), 0);
  put("model/images/logo.gif", "GIF89a");
  put("secret", "key");
  const std::string images = at("model/images/");
  struct Link {
    const char* name;
    std::string target;
  } links[] = {
      {"key.gif", at("secret")},
      {"up.gif", "../../secret"},
      {"alias.gif", "logo.gif"},
      {"absolute.gif", at("model/images/logo.gif")},
      {"round.gif", "../images/./logo.gif"},
      {"zero.gif", "/dev/zero"},
      {"loop.gif", "loop.gif"},
      {"empty.gif", "nowhere.gif"},
  };
  for (const Link& l : links)
    ASSERT_EQ(symlink(l.target.c_str(), (images + l.name).c_str()), 0) << l.name;
  ASSERT_EQ(symlink("images", at("model/pictures").c_str()), 0);
  ASSERT_EQ(mkfifo(at("model/images/fifo.gif").c_str(), 0600), 0);
  struct Case {
    std::string path;
    Fault fault;
  } cases[] = {
      {"images/logo.gif", Fault::none},
      {"images/alias.gif", Fault::none},
      {"images/absolute.gif", Fault::none},
      {"images/round.gif", Fault::none},
      {"pictures/logo.gif", Fault::none},
      {"images/../images/logo.gif", Fault::none},
      {"../model/images/logo.gif", Fault::none},
      {at("model/images/logo.gif"), Fault::none},
      {"../secret", Fault::outside},
      {at("secret"), Fault::outside},
      {"images/key.gif", Fault::outside},
      {"images/up.gif", Fault::outside},
      {"/etc/passwd", Fault::outside},
      {"images/none.gif", Fault::missing},
      {"images/empty.gif", Fault::missing},
      {"images/logo.gif/x", Fault::missing},
      {"images", Fault::notRegular},
      {"", Fault::notRegular},
      // A FIFO no one writes and a device: refused, never opened.
      {"images/fifo.gif", Fault::notRegular},
      {"images/zero.gif", Fault::notRegular},
      {"images/loop.gif", Fault::system},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string bytes;
    userFiles::Stat st;
    userFiles::Outcome read = userFiles::readInside(at("model"), c.path, 100, bytes, st);
    EXPECT_EQ(userFiles::faultWord(read.fault), std::string(userFiles::faultWord(c.fault)))
        << read.message;
    EXPECT_EQ(bytes, read ? "GIF89a" : "");
    userFiles::Stat looked;
    EXPECT_EQ(userFiles::statInside(at("model"), c.path, looked).fault, c.fault);
    if (read) {
      EXPECT_EQ(looked.inode, st.inode);
      EXPECT_EQ(st.size, 6u);
    }
  }
  // A link another user made in a folder others may write (sticky) is not
  // followed, as the kernel's guard of shared folders would not.
  if (geteuid() == 0) {
    ASSERT_EQ(mkdir(at("model/shared").c_str(), 0777), 0);
    ASSERT_EQ(chmod(at("model/shared").c_str(), 01777), 0);
    ASSERT_EQ(symlink("../images/logo.gif", at("model/shared/theirs.gif").c_str()), 0);
    ASSERT_EQ(lchown(at("model/shared/theirs.gif").c_str(), 12345, 12345), 0);
    std::string bytes;
    userFiles::Stat st;
    EXPECT_EQ(userFiles::readInside(at("model"), "shared/theirs.gif", 100, bytes, st).fault,
              Fault::foreign);
  }
}

// The test point of the walk: the name swapped for a link to a file
// outside between its check and its open, or after its open. The walk
// looks at a changed name again (and refuses the link that leads out), or
// reads the file it opened: never the file outside.
std::string swappedName;
std::string swappedTarget;
const char* swapAt = "";
void swapForLink(const char* step) {
  if (std::string(step) != swapAt) return;
  ASSERT_EQ(std::rename(swappedName.c_str(), (swappedName + ".was").c_str()), 0);
  ASSERT_EQ(symlink(swappedTarget.c_str(), swappedName.c_str()), 0);
}

TEST_F(UserFiles, ANameSwappedDuringTheWalkNeverReadsTheFileOutside) {
  ASSERT_EQ(mkdir(at("model").c_str(), 0700), 0);
  put("secret", "GIF89a the user's own");
  swappedName = at("model/logo.gif");
  swappedTarget = at("secret");
  userFiles::insidePoint = swapForLink;
  struct Case {
    const char* step;
    userFiles::Fault fault;
  } cases[] = {{"checked", userFiles::Fault::outside}, {"opened", userFiles::Fault::none}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    std::remove(swappedName.c_str());
    put("model/logo.gif", "GIF89a");
    swapAt = c.step;
    std::string bytes;
    userFiles::Stat st;
    userFiles::Outcome read = userFiles::readInside(at("model"), "logo.gif", 100, bytes, st);
    EXPECT_EQ(read.fault, c.fault) << read.message;
    EXPECT_EQ(bytes, read ? "GIF89a" : "");
  }
  userFiles::insidePoint = nullptr;
}

// A read of an open file takes a regular one within its bound alone: a
// sparse file past it is refused by its size before a byte is read.
TEST_F(UserFiles, AnOpenFileIsReadWithinItsBound) {
  put("logo.gif", "GIF89a...");
  ASSERT_EQ(truncate(at("logo.gif").c_str(), 9), 0);
  int sparse = open(at("sparse.png").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(sparse, 0);
  ASSERT_EQ(ftruncate(sparse, off_t(1) << 30), 0);
  close(sparse);
  struct Case {
    std::string path;
    std::uint64_t limit;
    userFiles::Fault fault;
  } cases[] = {
      {at("logo.gif"), 100, userFiles::Fault::none},
      {at("logo.gif"), 8, userFiles::Fault::tooLarge},
      {at("sparse.png"), 1 << 24, userFiles::Fault::tooLarge},
      {"/dev/zero", 100, userFiles::Fault::notRegular},
      {"/proc/self/status", 1 << 20, userFiles::Fault::notRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    int fd = open(c.path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string bytes;
    userFiles::Stat st;
    EXPECT_EQ(userFiles::readOpen(fd, c.limit, bytes, &st).fault, c.fault);
    EXPECT_EQ(bytes, c.fault == userFiles::Fault::none ? "GIF89a..." : "");
    close(fd);
  }
}

TEST_F(UserFiles, MovesAndRemovalsTakePlainFilesAndLinksItselfOnly) {
  using userFiles::Fault;
  put("victim", "mine");
  put("a", "a");
  ASSERT_EQ(symlink(at("victim").c_str(), at("planted").c_str()), 0);
  ASSERT_EQ(mkdir(at("folder").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
  // A move over a planted link replaces the link, never what it names.
  ASSERT_TRUE(userFiles::moveFile(at("a"), at("planted")));
  EXPECT_EQ(contents("planted"), "a");
  EXPECT_EQ(contents("victim"), "mine");
  struct Case {
    const char* what;
    Fault fault;
  };
  put("b", "b");
  for (const Case& c : {Case{"folder", Fault::notRegular}, Case{"fifo", Fault::notRegular},
                        Case{"nothing", Fault::none}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(userFiles::takesFile(at(c.what)).fault, c.fault);
  }
  EXPECT_EQ(userFiles::moveFile(at("b"), at("folder")).fault, Fault::notRegular);
  EXPECT_EQ(userFiles::moveFile(at("fifo"), at("c")).fault, Fault::notRegular);
  EXPECT_EQ(userFiles::moveFile(at("none"), at("c")).fault, Fault::missing);
  EXPECT_EQ(contents("b"), "b");
  // A removal takes a link itself and a plain file, never a folder or a FIFO.
  ASSERT_EQ(symlink(at("victim").c_str(), at("link").c_str()), 0);
  EXPECT_TRUE(userFiles::removeFile(at("link")));
  EXPECT_EQ(contents("victim"), "mine");
  EXPECT_TRUE(userFiles::removeFile(at("b")));
  EXPECT_NE(access(at("b").c_str(), F_OK), 0);
  EXPECT_EQ(userFiles::removeFile(at("folder")).fault, Fault::notRegular);
  EXPECT_EQ(userFiles::removeFile(at("fifo")).fault, Fault::notRegular);
  EXPECT_EQ(userFiles::removeFile(at("b")).fault, Fault::missing);
}

TEST_F(UserFiles, LocksAreHeldPerHolderAndDroppedWhenItEnds) {
  std::string path = at("a.lock");
  {
    userFiles::HeldLock first, second;
    ASSERT_TRUE(first.take(path));
    EXPECT_EQ(rights("a.lock"), 0600u);
    EXPECT_EQ(second.take(path).fault, userFiles::Fault::locked);
    first.release();
    EXPECT_TRUE(second.take(path));
  }
  // A process that takes it and dies without a word: its lock goes with it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    userFiles::HeldLock lock;
    char ok = lock.take(path) ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  userFiles::HeldLock mine;
  EXPECT_EQ(mine.take(path).fault, userFiles::Fault::locked);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(mine.take(path));
  close(ready[0]);
  close(ready[1]);

  ASSERT_EQ(symlink(at("elsewhere").c_str(), at("b.lock").c_str()), 0);
  EXPECT_FALSE(userFiles::HeldLock().take(at("b.lock")));
  EXPECT_NE(access(at("elsewhere").c_str(), F_OK), 0);

  // The lock file removed between its open and its lock (another editor
  // took it for a leftover): the lock is the one of the file the name
  // holds then, which no other holder gets.
  static std::string removed;
  removed = at("c.lock");
  userFiles::lockPoint = [] {
    unlink(removed.c_str());
    userFiles::lockPoint = nullptr;
  };
  userFiles::HeldLock taken, other;
  EXPECT_TRUE(taken.take(removed));
  userFiles::lockPoint = nullptr;
  EXPECT_TRUE(userFiles::statOf(removed).exists);
  EXPECT_EQ(other.take(removed).fault, userFiles::Fault::locked);
}

TEST_F(UserFiles, PrivateFoldersAndRandomWords) {
  ASSERT_TRUE(userFiles::makePrivateFolder(at("state/wm-editor")));
  EXPECT_EQ(rights("state/wm-editor"), 0700u);
  chmod(at("state/wm-editor").c_str(), 0755);
  ASSERT_TRUE(userFiles::makePrivateFolder(at("state/wm-editor")));
  EXPECT_EQ(rights("state/wm-editor"), 0700u);
  put("plain", "");
  EXPECT_EQ(userFiles::makePrivateFolder(at("plain")).fault, userFiles::Fault::notRegular);
  // A link to a folder of the user's is followed (the folder made private,
  // the link left); another account's folder is no folder of the user's,
  // for root neither, and keeps its rights.
  ASSERT_EQ(mkdir(at("real").c_str(), 0755), 0);
  ASSERT_EQ(symlink(at("real").c_str(), at("state/linked").c_str()), 0);
  EXPECT_TRUE(userFiles::makePrivateFolder(at("state/linked")));
  EXPECT_EQ(rights("real"), 0700u);
  EXPECT_EQ(userFiles::statOf(at("state/linked")).type, "link");
  if (geteuid() == 0) {
    ASSERT_EQ(mkdir(at("theirs").c_str(), 0777), 0);
    ASSERT_EQ(chmod(at("theirs").c_str(), 0777), 0);
    ASSERT_EQ(chown(at("theirs").c_str(), 12345, 12345), 0);
    EXPECT_EQ(userFiles::makePrivateFolder(at("theirs")).fault, userFiles::Fault::foreign);
    EXPECT_EQ(rights("theirs"), 0777u);
  }
  std::string word = userFiles::randomWord();
  EXPECT_EQ(word.size(), 16u);
  EXPECT_EQ(word.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(word, userFiles::randomWord());
}

// A file's time is its owner's to set: one far before 1970 or after 2262
// (past what nanoseconds hold) keeps its order among the others.
TEST_F(UserFiles, ModificationTimesFarOffKeepTheirOrder) {
  const long long seconds[] = {-20000000000LL, -9300000000LL, -1,           0,
                               1798200000,     9300000000LL,  20000000000LL};
  long long last = LLONG_MIN;
  for (long long second : seconds) {
    SCOPED_TRACE(second);
    put("timed", "");
    struct timespec times[2] = {{static_cast<time_t>(second), 500},
                                {static_cast<time_t>(second), 500}};
    if (utimensat(AT_FDCWD, at("timed").c_str(), times, 0) != 0) continue;
    struct stat st;
    ASSERT_EQ(stat(at("timed").c_str(), &st), 0);
    const long long ns = userFiles::statOf(at("timed")).mtimeNs;
    EXPECT_GE(ns, last);
    if (st.st_mtim.tv_sec > -9000000000LL && st.st_mtim.tv_sec < 9000000000LL)
      EXPECT_EQ(ns, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec);
    else
      EXPECT_EQ(ns, st.st_mtim.tv_sec < 0 ? LLONG_MIN : LLONG_MAX);
    last = ns;
  }
}

// A save a new file could not stand in for is written in place: a folder
// the user may not write, a file of another owner the user can't give a
// file. Run as another user (root can write anything and give any file), so
// as root only; CI runs as root.
TEST_F(UserFiles, ReplaceWritesInPlaceWhereANewFileWouldLoseWhatTheFileHad) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(at("closed").c_str(), 0755), 0);
  put("closed/m.tcl", "old\n");
  ASSERT_EQ(chmod(at("closed/m.tcl").c_str(), 0666), 0);
  ASSERT_EQ(mkdir(at("open").c_str(), 0777), 0);
  ASSERT_EQ(chmod(at("open").c_str(), 0777), 0);
  put("open/theirs.tcl", "old\n");
  ASSERT_EQ(chmod(at("open/theirs.tcl").c_str(), 0666), 0);
  // The stranger's state folder takes the record of a file whose folder is
  // not theirs.
  ASSERT_EQ(mkdir(at("strangerState").c_str(), 0700), 0);
  ASSERT_EQ(chown(at("strangerState").c_str(), 12345, 12345), 0);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("XDG_STATE_HOME", at("strangerState").c_str(), 1);
    if (setgid(12345) != 0 || setuid(12345) != 0) _exit(9);
    int failed = 0;
    const std::string elsewhere = at("strangerState") + "/wm-editor/elsewhere/";
    if (!userFiles::replaceFile(at("closed/m.tcl"), "new\n", userFiles::Rights::kept,
                                userFiles::Links::follow, nullptr, elsewhere + ".m.tcl.autosave"))
      failed |= 1;
    if (!userFiles::replaceFile(at("open/theirs.tcl"), "newer\n", userFiles::Rights::kept,
                                userFiles::Links::follow, nullptr,
                                elsewhere + ".theirs.tcl.autosave"))
      failed |= 2;
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contents("closed/m.tcl"), "new\n");
  EXPECT_EQ(contents("open/theirs.tcl"), "newer\n");
  struct stat st;
  ASSERT_EQ(stat(at("open/theirs.tcl").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u) << "the file stays its owner's";
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  // Nothing is left beside them, nor in the state folder: the records went.
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + at("closed") + "' '" + at("open") + "' '" +
                         at("strangerState") + "/wm-editor/elsewhere' | grep '^\\.')\"")
                            .c_str()),
            0);
}

TEST_F(UserFiles, AReadOnlyFileOfTheUsersWithASecondNameIsSavedOverInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
  put("m.tcl", "old\n");
  ASSERT_EQ(link(at("m.tcl").c_str(), at("second.tcl").c_str()), 0);
  ASSERT_EQ(chown(at("m.tcl").c_str(), 12345, 12345), 0);
  ASSERT_EQ(chmod(at("m.tcl").c_str(), 0444), 0);
  pid_t pid = fork();
  if (pid == 0) {
    if (setgid(12345) != 0 || setuid(12345) != 0) _exit(9);
    _exit(userFiles::replaceFile(at("m.tcl"), "new\n", userFiles::Rights::kept,
                                 userFiles::Links::follow, nullptr, at("records/.m.tcl.autosave"))
              ? 0
              : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contents("second.tcl"), "new\n");
  struct stat st;
  ASSERT_EQ(stat(at("m.tcl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u) << "its rights are given back";
  EXPECT_EQ(st.st_nlink, 2u);
}

// The names of the folder beginning with a dot.
std::vector<std::string> hiddenIn(const std::string& folder) {
  std::vector<std::string> found;
  DIR* d = opendir(folder.c_str());
  if (!d) return found;
  while (struct dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name[0] == '.' && name != "." && name != "..") found.push_back(name);
  }
  closedir(d);
  std::sort(found.begin(), found.end());
  return found;
}

// The cut mark a save in place writes over a file's head first, as it
// would stand in the file: the old bytes' tail after it, of a file longer
// than the new.
std::string cutMarkOf(const std::string& fresh, const std::string& folder,
                      const std::string& word) {
  userFiles::CutMark mark;
  mark.writingSize = fresh.size();
  mark.writingDigest = userFiles::sha256(fresh);
  mark.editor = word;
  mark.folder = folder;
  return userFiles::cutMarkText(mark);
}

// A save in place (a file with a second name) killed at each of its steps
// through the test point: it leaves its record, the model's autosave named
// by the save, holding the new bytes after a mark of the save (the path
// saved through, the bytes written and the file as the save found it), and
// nothing else anywhere; the file holds the old bytes whole, the new bytes
// whole, or begins with the whole cut mark, which names the record's
// folder, its editor's word and the new bytes, and holds what that save
// could have left (cutLeftBy), which another file with the mark written
// into it does not. A model shorter than the
// mark is cut to its size before its head is written. Made a plain
// autosave, the record's began is the file as the save found it, and its
// file the path saved through. A second save in place while one runs is
// refused.
TEST_F(UserFiles, ASaveInPlaceKilledAtEachStepLeavesItsRecordAlone) {
  std::string old, fresh;
  for (int i = 0; i < 60; ++i) old += "line " + std::to_string(i) + " of the old model\n";
  for (int i = 0; i < 40; ++i) fresh += "line " + std::to_string(i) + " of the new\n";
  const std::string shortOld = "line one\nline two\n", shortFresh = "line 2\n";
  ASSERT_GT(old.size(), fresh.size());
  ASSERT_GT(fresh.size(), 700u);
  const std::string word = "0123456789abcdef";
  struct Case {
    userFiles::SaveStep step;
    std::uint64_t bytes;
    bool small;
    std::string file;  // what the file holds after the kill; "mark" begins with the mark
  } cases[] = {
      {userFiles::SaveStep::recorded, 0, false, "old"},
      {userFiles::SaveStep::marked, 0, false, "mark old"},
      {userFiles::SaveStep::writing, 700, false, "mark fresh-700 old"},
      {userFiles::SaveStep::written, 0, false, "mark fresh old"},
      {userFiles::SaveStep::sized, 0, false, "mark fresh"},
      {userFiles::SaveStep::truncated, 0, false, "fresh"},
      {userFiles::SaveStep::marked, 0, true, "mark"},
      {userFiles::SaveStep::sized, 0, true, "mark"},
      {userFiles::SaveStep::truncated, 0, true, "fresh"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string folder = "step" + std::to_string(n++);
    SCOPED_TRACE(folder);
    const std::string& was = c.small ? shortOld : old;
    const std::string& now = c.small ? shortFresh : fresh;
    ASSERT_EQ(mkdir(at(folder).c_str(), 0755), 0);
    const std::string file = at(folder + "/m.tcl");
    const std::string record = at(folder + "/.second.tcl." + word + ".autosave");
    put(folder + "/m.tcl", was);
    ASSERT_EQ(link(file.c_str(), at(folder + "/second.tcl").c_str()), 0);
    const long long began = static_cast<long long>(time(nullptr));
    pid_t pid = fork();
    if (pid == 0) {
      userFiles::stopSavesAt(c.step, c.bytes);
      userFiles::replaceFile(at(folder + "/second.tcl"), now, userFiles::Rights::kept,
                             userFiles::Links::follow, nullptr, record);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const std::string mark = cutMarkOf(now, at(folder), word);
    ASSERT_EQ(mark.size(), userFiles::cutMarkSize);
    std::string expected;
    if (c.file == "old") expected = was;
    if (c.file == "fresh") expected = now;
    if (c.file == "mark")
      expected =
          mark + (c.step == userFiles::SaveStep::marked && was.size() > 512 ? was.substr(512) : "");
    if (c.file == "mark old") expected = mark + was.substr(mark.size());
    if (c.file == "mark fresh-700 old")
      expected = mark + now.substr(512, 700 - 512) + was.substr(700);
    if (c.file == "mark fresh old") expected = mark + now.substr(512) + was.substr(now.size());
    if (c.file == "mark fresh") expected = mark + now.substr(512);
    EXPECT_EQ(contents(folder + "/m.tcl"), expected);
    userFiles::CutMark cut;
    ASSERT_TRUE(userFiles::readCutMarkOf(at(folder + "/second.tcl"), cut));
    EXPECT_EQ(cut.marked, c.file.compare(0, 4, "mark") == 0);
    if (cut.marked) {
      EXPECT_TRUE(cut.named && cut.whole);
      EXPECT_EQ(cut.folder, at(folder));
      EXPECT_EQ(cut.editor, word);
      EXPECT_EQ(cut.writingSize, now.size());
      EXPECT_EQ(cut.writingDigest, userFiles::sha256(now));
    }
    EXPECT_EQ(hiddenIn(at(folder)), std::vector<std::string>{".second.tcl." + word + ".autosave"});
    if (cut.marked) {
      // The file is what the save left after its mark; another file with
      // that mark written into its head keeps its own length and tail.
      bool left = false;
      ASSERT_TRUE(userFiles::cutLeftBy(at(folder + "/m.tcl"), record, 1 << 20, left));
      EXPECT_TRUE(left);
      std::string other = mark + "another model's line\n";
      while (other.size() < was.size() + 9) other += "another model's line\n";
      put(folder + "/other.tcl", other);
      ASSERT_TRUE(userFiles::cutLeftBy(at(folder + "/other.tcl"), record, 1 << 20, left));
      EXPECT_FALSE(left);
      unlink(at(folder + "/other.tcl").c_str());
    }
    userFiles::AutosaveMark mark2;
    std::size_t length = 0;
    ASSERT_TRUE(userFiles::readAutosaveMark(record, mark2, length));
    EXPECT_TRUE(mark2.began && mark2.saving);
    EXPECT_EQ(mark2.through, at(folder + "/second.tcl"));
    EXPECT_EQ(mark2.beganSize, was.size());
    EXPECT_EQ(mark2.beganDigest, userFiles::sha256(was));
    EXPECT_EQ(mark2.writingSize, now.size());
    EXPECT_EQ(mark2.writingDigest, userFiles::sha256(now));
    EXPECT_GE(mark2.at, began);
    EXPECT_LE(mark2.at, static_cast<long long>(time(nullptr)));
    std::string bytes = contents(record.substr(dir.size() + 1));
    EXPECT_EQ(bytes.substr(length), now) << "the record's model is the new bytes";
    EXPECT_EQ(bytes.substr(0, length), userFiles::markText(mark2));
    EXPECT_EQ(rights(folder + "/.second.tcl." + word + ".autosave"), 0600u);
    // A plain autosave of the work: it began from the file as the save found it.
    ASSERT_TRUE(userFiles::unmarkRecord(record, 1 << 20));
    userFiles::AutosaveMark plain;
    ASSERT_TRUE(userFiles::readAutosaveMark(record, plain, length));
    EXPECT_TRUE(plain.began && !plain.saving);
    EXPECT_EQ(plain.beganDigest, userFiles::sha256(was));
    EXPECT_EQ(plain.file, at(folder + "/second.tcl"));
    EXPECT_EQ(contents(record.substr(dir.size() + 1)).substr(length), now);
  }
  // Another editor's save in place of the file, while this one's runs: refused.
  int fd = open(at("step5/m.tcl").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_EQ(userFiles::replaceFile(at("step5/m.tcl"), "x", userFiles::Rights::kept,
                                   userFiles::Links::follow, nullptr, at("step5/.m.tcl.x.autosave"))
                .fault,
            userFiles::Fault::locked);
  close(fd);
  // A save in place that ends leaves the file's new bytes and no record.
  ASSERT_TRUE(userFiles::replaceFile(at("step5/m.tcl"), "whole\n", userFiles::Rights::kept,
                                     userFiles::Links::follow, nullptr,
                                     at("step5/.m.tcl.fedcba9876543210.autosave")));
  EXPECT_EQ(contents("step5/second.tcl"), "whole\n");
  EXPECT_EQ(hiddenIn(at("step5")), std::vector<std::string>{".second.tcl." + word + ".autosave"});
}

// An ordinary save of a model file (one name, its folder the user's) writes
// its record first too: killed after it, or with its temporary file synced
// and not yet renamed (which stays locked until then: no sweep removes it),
// or with the file renamed and the record not yet removed, it leaves the
// record of the new bytes, began the file as it found it (a file that was
// not there: no bytes). Where no record can be written the save goes on
// without it; a save that ends leaves none.
TEST_F(UserFiles, AnOrdinarySaveWritesItsRecordFirstAndKeepsItsFileLockedUntilTheRename) {
  const std::string old = "old model\n", fresh = "new model\n";
  struct Case {
    userFiles::SaveStep step;
    bool existing;
    std::string file;
    bool temp;
  } cases[] = {
      {userFiles::SaveStep::recorded, true, old, false},
      {userFiles::SaveStep::written, true, old, true},
      {userFiles::SaveStep::truncated, true, fresh, false},
      {userFiles::SaveStep::written, false, "", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string folder = "ordinary" + std::to_string(n++);
    SCOPED_TRACE(folder);
    ASSERT_EQ(mkdir(at(folder).c_str(), 0755), 0);
    if (c.existing) put(folder + "/m.tcl", old);
    const std::string record = at(folder + "/.m.tcl.0123456789abcdef.autosave");
    pid_t pid = fork();
    if (pid == 0) {
      userFiles::stopSavesAt(c.step);
      userFiles::replaceFile(at(folder + "/m.tcl"), fresh, userFiles::Rights::kept,
                             userFiles::Links::follow, nullptr, record);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(c.existing || c.step == userFiles::SaveStep::truncated ? contents(folder + "/m.tcl")
                                                                     : std::string(),
              c.file);
    const std::vector<std::string> hidden = hiddenIn(at(folder));
    ASSERT_EQ(hidden.size(), c.temp ? 2u : 1u);
    EXPECT_EQ(hidden[0], ".m.tcl.0123456789abcdef.autosave");
    userFiles::AutosaveMark mark;
    std::size_t length = 0;
    ASSERT_TRUE(userFiles::readAutosaveMark(record, mark, length));
    EXPECT_TRUE(mark.saving);
    EXPECT_EQ(mark.beganDigest, userFiles::sha256(c.existing ? old : ""));
    EXPECT_EQ(mark.writingDigest, userFiles::sha256(fresh));
    EXPECT_EQ(contents(record.substr(dir.size() + 1)).substr(length), fresh);
  }
  // Stopped with its temporary file synced, the save still holds the file's
  // lock: a leftover's removal is refused; let go on, it ends with no record.
  ASSERT_EQ(mkdir(at("paused").c_str(), 0755), 0);
  put("paused/m.tcl", old);
  pid_t pid = fork();
  if (pid == 0) {
    userFiles::stopSavesAt(userFiles::SaveStep::written, 0, userFiles::SaveStop::pause);
    _exit(userFiles::replaceFile(at("paused/m.tcl"), fresh, userFiles::Rights::kept,
                                 userFiles::Links::follow, nullptr,
                                 at("paused/.m.tcl.0123456789abcdef.autosave"))
              ? 0
              : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  std::vector<std::string> hidden = hiddenIn(at("paused"));
  ASSERT_EQ(hidden.size(), 2u);
  const std::string temp = at("paused/" + hidden[1]);
  EXPECT_EQ(temp.substr(temp.size() - 4), ".tmp");
  EXPECT_EQ(userFiles::removeLeftover(temp).fault, userFiles::Fault::locked);
  kill(pid, SIGCONT);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contents("paused/m.tcl"), fresh);
  EXPECT_TRUE(hiddenIn(at("paused")).empty());
  // No place for the record (a file where its folder would be): saved all the same.
  put("aFile", "");
  ASSERT_EQ(mkdir(at("norecord").c_str(), 0755), 0);
  put("norecord/m.tcl", old);
  EXPECT_TRUE(userFiles::replaceFile(at("norecord/m.tcl"), fresh, userFiles::Rights::kept,
                                     userFiles::Links::follow, nullptr,
                                     at("aFile/elsewhere/.m.tcl.0123456789abcdef.autosave")));
  EXPECT_EQ(contents("norecord/m.tcl"), fresh);
  EXPECT_TRUE(hiddenIn(at("norecord")).empty());
}

// The cut mark is a braced Tcl command of its bytes exactly, whatever the
// folder's path (braces, a backslash, a line feed, bytes of no UTF-8 are
// written as %XX), and reads back as written; a path that does not fit is
// refused; a mark cut short is a mark still, named while its lines are
// there; anything else is none.
TEST_F(UserFiles, ACutMarkReadsBackAsWrittenWhateverItsFolder) {
  userFiles::CutMark mark;
  mark.writingSize = 3505207;
  mark.writingDigest = userFiles::sha256("new");
  mark.editor = "0123456789abcdef";
  mark.folder = std::string("/home/me/a {b}/100%\\\n\x1a\xff");
  const std::string text = userFiles::cutMarkText(mark);
  ASSERT_EQ(text.size(), userFiles::cutMarkSize);
  EXPECT_EQ(text.compare(0, 18, "error {wm-editor: "), 0);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text[text.size() - 2], '}');
  EXPECT_EQ(std::count(text.begin(), text.end(), '{'), 1);
  EXPECT_EQ(std::count(text.begin(), text.end(), '}'), 1);
  EXPECT_EQ(text.find_first_of(std::string("\\\x1a\xff", 3)), std::string::npos);
  userFiles::CutMark read;
  userFiles::readCutMark(text + "the old tail", read);
  EXPECT_TRUE(read.marked && read.named && read.whole);
  EXPECT_EQ(read.folder, mark.folder);
  EXPECT_EQ(read.editor, mark.editor);
  EXPECT_EQ(read.writingSize, mark.writingSize);
  EXPECT_EQ(read.writingDigest, mark.writingDigest);
  EXPECT_FALSE(read.elsewhere);
  mark.folder.clear();
  mark.elsewhere = true;
  userFiles::readCutMark(userFiles::cutMarkText(mark), read);
  EXPECT_TRUE(read.named && read.elsewhere && read.folder.empty());
  // Cut short after its lines, and before them.
  userFiles::readCutMark(text.substr(0, 300), read);
  EXPECT_TRUE(read.marked && read.named && !read.whole);
  userFiles::readCutMark(text.substr(0, 60), read);
  EXPECT_TRUE(read.marked && !read.named);
  for (const std::string& other : {std::string("set e(1) [model::new Root]\n"), std::string(),
                                   std::string("error {wm-editor: something else}\n")}) {
    userFiles::readCutMark(other, read);
    EXPECT_FALSE(read.marked) << other;
  }
  EXPECT_TRUE(userFiles::cutMarkHolds("/home/me/projects/site"));
  EXPECT_TRUE(userFiles::cutMarkHolds("/" + std::string(250, 'a')));
  EXPECT_FALSE(userFiles::cutMarkHolds("/" + std::string(400, 'a')));
  EXPECT_FALSE(userFiles::cutMarkHolds("/" + std::string(120, '{')));
  EXPECT_FALSE(userFiles::cutMarkHolds("relative/folder"));
}

// The mark's lines stay comment lines whatever the path (a line feed, a
// backslash that would carry the comment on, a "%", bytes of no UTF-8) and
// read back as written, the model file's path among them; a record without all its lines is none, a
// line not of the form ends the mark, and only an autosave of the user's own that no one else may
// read is read at all.
TEST_F(UserFiles, AnAutosavesMarkReadsBackAsWrittenAndOnlyFromTheUsersOwn) {
  userFiles::AutosaveMark mark;
  mark.began = true;
  mark.beganSize = 12;
  mark.beganDigest = userFiles::sha256("twelve bytes");
  mark.file = "/home/me/second name.tcl";
  mark.saving = true;
  mark.through = std::string("/home/me/a b/100%\\\n\x1a\xff/m.tcl");
  mark.writingSize = 3;
  mark.writingDigest = userFiles::sha256("new");
  mark.at = 1700000000;
  mark.mounted = true;
  const std::string text = userFiles::markText(mark);
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) {
    ++lines;
    EXPECT_NE(text[at - 1], '\\');
  }
  EXPECT_EQ(lines, 6u);
  EXPECT_EQ(text.find_first_of(std::string("\x1a\xff", 2)), std::string::npos);
  userFiles::AutosaveMark read;
  EXPECT_EQ(userFiles::readMark(text + "# m.tcl -- a model\n", read), text.size());
  EXPECT_TRUE(read.began && read.saving);
  EXPECT_EQ(read.through, mark.through);
  EXPECT_EQ(read.file, mark.file);
  EXPECT_EQ(read.beganDigest, mark.beganDigest);
  EXPECT_EQ(read.writingDigest, mark.writingDigest);
  EXPECT_EQ(read.at, mark.at);
  EXPECT_TRUE(read.mounted);
  struct Case {
    std::string text;
    bool began, saving;
    std::size_t length;
  } cases[] = {
      // Without its "at" line: a plain autosave that began from the file.
      {text.substr(0, text.rfind("# wm-editor: at")), true, false, text.rfind("# wm-editor: at")},
      {"# wm-editor: began 12 " + std::string(63, 'a') + "\n", false, false, 0},
      {"# wm-editor: began 12 " + std::string(64, 'a'), false, false, 0},
      {"# wm-editor: saving %zz\n", false, false, 0},
      {"set e(1) [model::new Root]\n", false, false, 0},
      {"", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(userFiles::readMark(c.text, read), c.length);
    EXPECT_EQ(read.began, c.began);
    EXPECT_EQ(read.saving, c.saving);
  }
  // A mount named outside a record is none.
  const std::string unsaved =
      text.substr(0, text.find("# wm-editor: saving")) + "# wm-editor: mounted yes\n";
  EXPECT_EQ(userFiles::readMark(unsaved, read), unsaved.size());
  EXPECT_FALSE(read.saving || read.mounted);
  put("own.autosave", text + "model\n");
  ASSERT_EQ(chmod(at("own.autosave").c_str(), 0600), 0);
  std::size_t length = 0;
  ASSERT_TRUE(userFiles::readAutosaveMark(at("own.autosave"), read, length));
  EXPECT_EQ(length, text.size());
  put("shared.autosave", text);
  ASSERT_EQ(chmod(at("shared.autosave").c_str(), 0644), 0);
  EXPECT_EQ(userFiles::readAutosaveMark(at("shared.autosave"), read, length).fault,
            userFiles::Fault::foreign);
  ASSERT_EQ(symlink(at("own.autosave").c_str(), at("link.autosave").c_str()), 0);
  EXPECT_EQ(userFiles::readAutosaveMark(at("link.autosave"), read, length).fault,
            userFiles::Fault::notRegular);
  ASSERT_EQ(mkfifo(at("fifo.autosave").c_str(), 0600), 0);
  EXPECT_EQ(userFiles::readAutosaveMark(at("fifo.autosave"), read, length).fault,
            userFiles::Fault::notRegular);
  if (geteuid() == 0) {
    put("theirs.autosave", text);
    ASSERT_EQ(chmod(at("theirs.autosave").c_str(), 0600), 0);
    ASSERT_EQ(chown(at("theirs.autosave").c_str(), 12345, 12345), 0);
    EXPECT_EQ(userFiles::readAutosaveMark(at("theirs.autosave"), read, length).fault,
              userFiles::Fault::foreign);
    EXPECT_EQ(userFiles::unmarkRecord(at("theirs.autosave"), 1 << 20).fault,
              userFiles::Fault::foreign);
  }
}

// A file saved in place whose folder is not the user's has its autosaves
// in the state folder's "elsewhere"; without a record named, or where the
// record's folder can't be made, the save is refused with the reason and
// writes nothing, anywhere.
TEST_F(UserFiles, ASaveInPlaceWithNowhereForItsRecordIsRefused) {
  ASSERT_EQ(mkdir(at("theirs").c_str(), 0777), 0);
  put("theirs/m.tcl", "old\n");
  ASSERT_EQ(link(at("theirs/m.tcl").c_str(), at("theirs/second.tcl").c_str()), 0);
  put("aFile", "");
  // A folder of another owner (root may write it all the same).
  if (geteuid() == 0) {
    ASSERT_EQ(chown(at("theirs").c_str(), 12345, 12345), 0);
  } else {
    ASSERT_EQ(chmod(at("theirs").c_str(), 0555), 0);
  }
  userFiles::AutosavePlace place;
  ASSERT_TRUE(userFiles::autosavePlace(at("theirs/second.tcl"), at("state/wm-editor"), place));
  EXPECT_EQ(place.folder, at("state/wm-editor/elsewhere"));
  EXPECT_EQ(place.target, at("theirs/second.tcl"));
  ASSERT_TRUE(userFiles::autosavePlace(at("aFile"), at("state/wm-editor"), place));
  EXPECT_EQ(place.folder, dir);
  userFiles::Outcome none = userFiles::autosavePlace(at("theirs/m.tcl"), "", place);
  EXPECT_FALSE(none);
  EXPECT_NE(none.message.find("there is no state folder"), std::string::npos) << none.message;
  struct Case {
    std::string record;
    const char* says;
    bool saved;
  } cases[] = {
      {"", "none was named", false},
      {at("aFile/elsewhere/.m.tcl.autosave"), "can't be made", false},
      {at("state/wm-editor/elsewhere/.m.tcl.autosave"), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    userFiles::Outcome done =
        userFiles::replaceFile(at("theirs/m.tcl"), "new\n", userFiles::Rights::kept,
                               userFiles::Links::follow, nullptr, c.record);
    EXPECT_EQ(static_cast<bool>(done), c.saved) << done.message;
    EXPECT_EQ(contents("theirs/m.tcl"), c.saved ? "new\n" : "old\n");
    EXPECT_NE(done.message.find(c.says), std::string::npos) << done.message;
    EXPECT_TRUE(hiddenIn(at("theirs")).empty());
    EXPECT_TRUE(hiddenIn(at("state/wm-editor/elsewhere")).empty());
  }
}

// A file mounted onto its path (a container's or a sandbox's single file),
// which no rename may replace, is written in place.
TEST_F(UserFiles, AFileMountedOntoItsPathIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount";
  put("source.tcl", "old\n");
  put("m.tcl", "under the mount\n");
  pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(at("source.tcl").c_str(), at("m.tcl").c_str(), nullptr, MS_BIND, nullptr) != 0)
      _exit(9);
    userFiles::Outcome done = userFiles::replaceFile(at("m.tcl"), "new\n", userFiles::Rights::kept,
                                                     userFiles::Links::follow, nullptr,
                                                     at(".m.tcl.0123456789abcdef.autosave"));
    _exit(done ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 9) GTEST_SKIP() << "no mount namespace of its own here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contents("source.tcl"), "new\n");
  EXPECT_EQ(contents("m.tcl"), "under the mount\n");
  EXPECT_TRUE(hiddenIn(dir).empty());
}

TEST(UserFilesDigest, Sha256OfKnownTexts) {
  EXPECT_EQ(userFiles::sha256(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(userFiles::sha256("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first block's end.
  EXPECT_EQ(userFiles::sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(userFiles::sha256(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// The user's OpenSSL configuration (OPENSSL_CONF) can leave libcrypto's
// default context without any digest: here only its base provider, which
// has none. The digest still comes out (each test runs in a process of its
// own, so libcrypto reads the configuration first here).
TEST(UserFilesDigest, Sha256WhateverTheUsersOpensslConfiguration) {
  const std::string conf = testing::TempDir() + "/baseProviderOnly.cnf";
  std::ofstream(conf) << "openssl_conf = init\n[init]\nproviders = providers\n"
                         "[providers]\nbase = base\n[base]\nactivate = 1\n";
  setenv("OPENSSL_CONF", conf.c_str(), 1);
  EXPECT_EQ(userFiles::sha256("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  unsetenv("OPENSSL_CONF");
  std::remove(conf.c_str());
}

// The name of a replace's temporary file is told by the module for each
// tail, a long one cut as sideName cuts it: another file's, another word's
// or another ending's is none.
TEST_F(UserFiles, TheTemporaryNamesOfAReplaceAreToldByTheirFile) {
  const std::string word = ".0123456789abcdef", latin(251, 'a');
  for (const std::string& tail : {std::string("m.tcl"), latin + ".tcl", latin + "b.tcl"}) {
    SCOPED_TRACE(tail.size());
    EXPECT_TRUE(userFiles::isTemporaryOf(userFiles::sideName(tail, word + ".tmp"), tail));
  }
  struct Case {
    std::string name, tail;
  };
  for (const Case& one :
       std::vector<Case>{{userFiles::sideName(latin + ".tcl", word + ".tmp"), latin + "b.tcl"},
                         {".m.tcl.0123456789ABCDEF.tmp", "m.tcl"},
                         {".m.tcl.0123456789abcde.tmp", "m.tcl"},
                         {".m.tcl.0123456789abcdef.autosave.lock", "m.tcl"},
                         {".n.tcl.0123456789abcdef.tmp", "m.tcl"},
                         {"m.tcl.0123456789abcdef.tmp", "m.tcl"},
                         {".tmp", ""}}) {
    SCOPED_TRACE(one.name);
    EXPECT_FALSE(userFiles::isTemporaryOf(one.name, one.tail));
  }
}

TEST_F(UserFiles, SideNamesFitAndLeftoversGoOnlyWhenTheirWriterIsGone) {
  std::string suffix = ".0123456789abcdef.autosave.lock";
  EXPECT_EQ(userFiles::sideName("m.tcl", suffix), ".m.tcl" + suffix);
  std::string latin(251, 'a');
  std::string cjk;
  for (int i = 0; i < 83; ++i) cjk += "\xe6\xa8\xa1";
  for (const std::string& name : {latin + ".tcl", cjk + ".tcl", latin + "b.tcl"}) {
    std::string side = userFiles::sideName(name, suffix);
    EXPECT_LE(side.size(), 255u) << name;
    EXPECT_EQ(side.substr(side.size() - suffix.size()), suffix);
    // Cut before a character: what is kept begins the name, and the name
    // goes on there with a character's first byte.
    std::size_t mark = side.rfind('~');
    ASSERT_NE(mark, std::string::npos);
    std::string kept = side.substr(1, mark - 1);
    EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << name;
    EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << name;
  }
  EXPECT_NE(userFiles::sideName(latin + ".tcl", suffix),
            userFiles::sideName(latin + "b.tcl", suffix));

  put("left.tmp", "half");
  EXPECT_TRUE(userFiles::removeLeftover(at("left.tmp")));
  EXPECT_NE(access(at("left.tmp").c_str(), F_OK), 0);
  put("held.tmp", "being written");
  userFiles::HeldLock writer;
  ASSERT_TRUE(writer.take(at("held.tmp")));
  EXPECT_EQ(userFiles::removeLeftover(at("held.tmp")).fault, userFiles::Fault::locked);
  ASSERT_EQ(symlink(at("held.tmp").c_str(), at("link.tmp").c_str()), 0);
  EXPECT_EQ(userFiles::removeLeftover(at("link.tmp")).fault, userFiles::Fault::notRegular);
  if (geteuid() == 0) {
    put("theirs.tmp", "planted");
    ASSERT_EQ(chown(at("theirs.tmp").c_str(), 12345, 12345), 0);
    EXPECT_EQ(userFiles::removeLeftover(at("theirs.tmp")).fault, userFiles::Fault::foreign);
  }
}

// A folder of many other names: the listing keeps the editor's own names
// alone, as the scripts' looks name them (the side names of long names
// too), reads the folder once, and its watch ends it.
TEST_F(UserFiles, AListingKeepsTheEditorsOwnNamesAloneAndItsWatchEndsIt) {
  const std::string word = "0123456789abcdef";
  const std::string longName(300, 'm');
  const std::vector<std::string> own = {
      ".m.tcl." + word + ".autosave",
      ".m.tcl." + word + ".autosave.lock",
      ".m.tcl." + word + ".tmp",
      ".m.tcl." + word + ".autosave.fedcba9876543210.tmp",
      ".m.tcl." + word + ".old",
      "1a2b3c4d-m.tcl." + word + ".autosave",
      "untitled-" + word + ".tcl.autosave",
      "untitled-" + word + ".tcl.autosave.lock",
      ".untitled-" + word + ".tcl.autosave." + word + ".tmp",
      userFiles::sideName(longName, "." + word + ".autosave"),
      userFiles::sideName(longName, "." + word + ".old"),
  };
  const std::vector<std::string> others = {
      "m.tcl",
      ".m.tcl",
      ".autosave",
      word + ".autosave",
      ".m.tcl.0123456789ABCDEF.autosave",
      ".m.tcl.0123456789abcde.autosave",
      ".m.tcl." + word + ".autosave~",
      ".m.tcl." + word + ".autosave.lock.tmp2",
      ".m.tcl_" + word + ".tmp",
      ".m.tcl." + word + "0.old",
      ".m.tcl." + word + ".tcl",
      "x.tmp",
  };
  for (const std::string& name : own) EXPECT_TRUE(userFiles::ownName(name)) << name;
  for (const std::string& name : others) EXPECT_FALSE(userFiles::ownName(name)) << name;

  for (const std::string& name : own) put(name, "");
  for (const std::string& name : others) put(name, "");
  for (int i = 0; i < 5000; ++i) put("item-" + std::to_string(i), "");
  userFiles::Folder folder;
  std::string resolved;
  ASSERT_TRUE(userFiles::openFolder(dir, false, folder, resolved));
  const userFiles::Listings before = userFiles::listingsSoFar();
  std::vector<std::string> names;
  int watched = 0;
  ASSERT_TRUE(userFiles::ownNamesIn(folder, names, [&]() { return ++watched > 0; }));
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = own;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // One reading of every entry, "." and ".." among them; the watch every
  // 4,096 of them.
  const userFiles::Listings after = userFiles::listingsSoFar();
  EXPECT_EQ(after.folders - before.folders, 1u);
  EXPECT_EQ(after.entries - before.entries, own.size() + others.size() + 5000 + 2);
  EXPECT_EQ(watched, 1);

  const userFiles::Outcome stopped = userFiles::ownNamesIn(folder, names, [] { return false; });
  EXPECT_EQ(stopped.fault, userFiles::Fault::system);
  EXPECT_TRUE(names.empty());
  std::vector<std::string> all;
  ASSERT_TRUE(userFiles::namesIn(folder, all));
  EXPECT_EQ(all.size(), own.size() + others.size() + 5000);

  // Of other accounts' files under such names, planted in a folder they
  // may write, a bounded few: the user's own are all there.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  for (int i = 0; i < 100; ++i) {
    const std::string name = ".planted" + std::to_string(i) + "." + word + ".tmp";
    put(name, "");
    ASSERT_EQ(lchown(at(name).c_str(), 12345, 12345), 0);
  }
  ASSERT_TRUE(userFiles::ownNamesIn(folder, names));
  EXPECT_EQ(names.size(), own.size() + userFiles::foreignOwnNames);
  for (const std::string& name : own)
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
