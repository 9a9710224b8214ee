// A run's staging folder and the module's parts it stands on: a staging
// folder a run left removed only as a folder of plain files and links of
// the user's, the output folder made, and a commit that keeps a user's
// file, a link planted in the staging folder's place and another run's
// record apart from the run's own.
#include "runtime/siteRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/common/tempFolder.h"

#include <dirent.h>
#include <map>

namespace {

class SiteRun : public testfiles::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state) oldState = state;
    hadState = state != nullptr;
    setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    // What the generator tells of what it writes: NAME.php and NAME.css, of
    // names without a dot first.
    writes = siteRun::Writes{[](const std::string& name) {
                               return name.size() > 4 && name[0] != '.' &&
                                      (name.compare(name.size() - 4, 4, ".php") == 0 ||
                                       name.compare(name.size() - 4, 4, ".css") == 0);
                             },
                             std::uint64_t(64) << 20,
                             std::uint64_t(16) << 20,
                             std::uint64_t(256) << 20,
                             std::uint64_t(1) << 30,
                             std::uint64_t(64) << 20};
  }
  void TearDown() override {
    if (hadState)
      setenv("XDG_STATE_HOME", oldState.c_str(), 1);
    else
      unsetenv("XDG_STATE_HOME");
    TempFolderTest::TearDown();
  }
  bool exists(const std::string& name) const {
    struct stat st;
    return lstat(at(name).c_str(), &st) == 0;
  }
  // One run that stages the files (name, text) and commits them.
  siteRun::Report run(const std::string& site,
                      const std::vector<std::pair<std::string, std::string>>& files) {
    siteRun::Report report;
    siteRun::Staging staging(writes);
    userFiles::Outcome opened = staging.open(at(site), report);
    EXPECT_TRUE(opened) << opened.message;
    for (const auto& [name, text] : files) EXPECT_TRUE(staging.write(name, text));
    userFiles::Outcome committed = staging.commit(report);
    EXPECT_TRUE(committed) << committed.message;
    return report;
  }
  // The names of a folder (not "." and ".."), sorted.
  std::set<std::string> names(const std::string& folder) const {
    std::set<std::string> found;
    if (DIR* entries = opendir(at(folder).c_str())) {
      while (struct dirent* entry = readdir(entries)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") found.insert(name);
      }
      closedir(entries);
    }
    return found;
  }
  // The kept files of the state folder: every file below replaced/ (a
  // folder of each site folder, one of each run in it), by its name, with
  // its bytes (a link as "-> target").
  std::map<std::string, std::string> kept() const {
    std::map<std::string, std::string> found;
    for (const std::string& site : names("state/wm-editor/replaced"))
      for (const std::string& run : names("state/wm-editor/replaced/" + site))
        for (const std::string& name : names("state/wm-editor/replaced/" + site + "/" + run)) {
          std::string path = "state/wm-editor/replaced/" + site + "/" + run + "/" + name;
          char target[4096];
          ssize_t n = readlink(at(path).c_str(), target, sizeof target);
          found[name] =
              n >= 0 ? "-> " + std::string(target, static_cast<std::size_t>(n)) : contents(path);
        }
    return found;
  }
  static std::string joinedWarnings(const siteRun::Report& report) {
    std::string text;
    for (const std::string& line : report.warnings) text += line + "\n";
    return text;
  }
  std::string oldState;
  bool hadState = false;
  // What the runs are told the generation writes.
  siteRun::Writes writes;
};

TEST_F(SiteRun, ALeftStagingFolderIsSweptOnlyAsAFolderOfPlainFilesAndLinks) {
  // Two folders as a run that ended early leaves them, marked with their
  // words: one with a plain file and a link to a file of the user's, one
  // with a folder inside.
  const std::string plain = ".site.new-00000000000000a1", deep = ".site.new-00000000000000a2";
  for (const std::string& folder : {plain, deep}) {
    ASSERT_EQ(mkdir(at(folder).c_str(), 0700), 0);
    put(folder + "/.wm-staging", "wm-staging " + folder.substr(10) + "\n");
    put(folder + "/a.php", "a");
  }
  put("outside", "kept");
  ASSERT_EQ(symlink(at("outside").c_str(), at(plain + "/link").c_str()), 0);
  ASSERT_EQ(mkdir(at(deep + "/inner").c_str(), 0700), 0);
  put(deep + "/inner/b.php", "b");
  siteRun::Report report = run("site", {{"a.php", "a"}});
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_EQ(report.notes[0], "Removed the staging folder " + at(plain) +
                                 ", which a generation that ended early left");
  EXPECT_FALSE(exists(plain));
  EXPECT_EQ(contents("outside"), "kept");
  EXPECT_EQ(contents(deep + "/a.php"), "a");
  EXPECT_EQ(contents(deep + "/inner/b.php"), "b");
}

TEST_F(SiteRun, OutputFoldersAreMadeWithTheirParents) {
  userFiles::Folder opened;
  std::string resolved;
  EXPECT_TRUE(userFiles::openFolder(at("a/b/c"), true, opened, resolved));
  EXPECT_EQ(userFiles::statOf(resolved).inode, userFiles::statOf(at("a/b/c")).inode);
  EXPECT_TRUE(userFiles::openFolder(at("a/b/c/"), true, opened, resolved));
  put("file", "x");
  EXPECT_EQ(userFiles::openFolder(at("file"), true, opened, resolved).fault,
            userFiles::Fault::notRegular);
  EXPECT_FALSE(userFiles::openFolder(at("file/below"), true, opened, resolved));
  ASSERT_EQ(symlink(at("a").c_str(), at("link").c_str()), 0);
  EXPECT_TRUE(userFiles::openFolder(at("link"), true, opened, resolved));
  EXPECT_EQ(userFiles::statOf(resolved).inode, userFiles::statOf(at("a")).inode);
  EXPECT_EQ(userFiles::statOf(opened).inode, userFiles::statOf(at("a")).inode);
  // A site folder below a file: the file named as what it is.
  siteRun::Staging staging(writes);
  siteRun::Report report;
  userFiles::Outcome made = staging.open(at("file/site"), report);
  EXPECT_FALSE(made);
  EXPECT_NE(made.message.find("\"" + at("file") + "\" is a file, no folder"), std::string::npos)
      << made.message;
}

// The lock and a run without the scripts' lock record every folder of the
// path they made: released uncommitted, each goes again while it is empty
// and the one made; one another program put a file in stays, with those
// above it, and a folder that was there before stays.
TEST_F(SiteRun, ARefusedRunLeavesNoFolderOfThePathItMade) {
  {
    siteRun::SiteLock lock;
    ASSERT_TRUE(lock.take(at("a/b/c/site")));
    EXPECT_TRUE(exists("a/b/c/site/siteLock.php"));
  }
  EXPECT_FALSE(exists("a"));
  ASSERT_EQ(mkdir(at("kept").c_str(), 0755), 0);
  {
    siteRun::SiteLock lock;
    ASSERT_TRUE(lock.take(at("kept/b/c/site")));
    put("kept/b/theirs", "x");
  }
  EXPECT_EQ(names("kept"), std::set<std::string>{"b"});
  EXPECT_EQ(names("kept/b"), std::set<std::string>{"theirs"});
  {
    siteRun::Report report;
    siteRun::Staging staging(writes);
    ASSERT_TRUE(staging.open(at("n/m/site"), report));
    ASSERT_TRUE(staging.write("a.php", "a"));
  }
  EXPECT_FALSE(exists("n"));
  // A path refused after a folder of it was made: the folder goes.
  put("afile", "the user's own");
  siteRun::SiteLock lock;
  EXPECT_FALSE(lock.take(at("made/../afile/site")));
  EXPECT_FALSE(exists("made"));
  EXPECT_EQ(contents("afile"), "the user's own");
}

TEST_F(SiteRun, ACommitRecordsItsFilesAndRemovesOnlyThoseUnchanged) {
  run("site", {{"a.php", "a"}, {"b.php", "b"}, {"c.php", "c"}});
  put("site/b.php", "the user's b");  // changed since
  siteRun::Report report = run("site", {{"d.php", "d"}});
  EXPECT_EQ(report.removed, (std::vector<std::string>{"a.php", "c.php"}));
  EXPECT_EQ(contents("site/b.php"), "the user's b");
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_EQ(report.warnings[0], "the file b.php of an earlier generation stays: it changed since");
  // No staging folder or lock of the runs is left.
  std::string listing;
  for (const char* name : {"", "site", "state/wm-editor/runs"}) {
    std::string command = "ls -A '" + at(name) + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    char line[256];
    while (fgets(line, sizeof line, pipe)) listing += line;
    pclose(pipe);
  }
  EXPECT_EQ(listing, "site\nstate\n.wm-site-files.php\nb.php\nd.php\n");
}

TEST_F(SiteRun, FoldersOfTheUsersBesideTheSiteSurviveEveryRun) {
  // A hand-kept folder, mktemp's shape, a run's shape without a mark, one
  // with a mark of another word, one with a mark others may read, one whose
  // mark is a link, and one that is a link to a folder so marked.
  const std::vector<std::string> folders = {".site.new-backup",
                                            ".site.new-a1B2c3",
                                            ".site.new-0123456789abcdef",
                                            ".site.new-00000000000000aa",
                                            ".site.new-00000000000000bb",
                                            ".site.new-00000000000000dd",
                                            "marked"};
  for (const std::string& folder : folders) {
    ASSERT_EQ(mkdir(at(folder).c_str(), 0700), 0);
    put(folder + "/keep.txt", folder);
  }
  put(".site.new-00000000000000aa/.wm-staging", "wm-staging 00000000000000ff\n");
  put(".site.new-00000000000000bb/.wm-staging", "wm-staging 00000000000000bb\n");
  chmod(at(".site.new-00000000000000bb").c_str(), 0755);
  put("marked/.wm-staging", "wm-staging 00000000000000cc\n");
  // A mark that is a link to a file of the right words.
  put("words", "wm-staging 00000000000000dd\n");
  ASSERT_EQ(symlink(at("words").c_str(), at(".site.new-00000000000000dd/.wm-staging").c_str()), 0);
  ASSERT_EQ(symlink(at("marked").c_str(), at(".site.new-00000000000000cc").c_str()), 0);
  for (int i = 0; i < 3; ++i) {
    siteRun::Report report = run("site", {{"a.php", "a"}});
    EXPECT_TRUE(report.notes.empty()) << report.notes[0];
  }
  for (const std::string& folder : folders) EXPECT_EQ(contents(folder + "/keep.txt"), folder);
}

TEST_F(SiteRun, OnlyAMarkedStagingFolderWhoseRunIsGoneIsSwept) {
  // A live run holds the site folder: another, whatever its state folder,
  // does not begin (and touches nothing of the live one's).
  siteRun::Report report;
  auto live = std::make_unique<siteRun::Staging>(writes);
  ASSERT_TRUE(live->open(at("site"), report));
  ASSERT_TRUE(live->write("a.php", "a"));
  const std::string folder = live->folder();
  setenv("XDG_STATE_HOME", at("other").c_str(), 1);
  {
    siteRun::Staging second(writes);
    userFiles::Outcome opened = second.open(at("site"), report);
    EXPECT_EQ(opened.fault, userFiles::Fault::locked);
    EXPECT_EQ(opened.message, "the output folder \"" + at("site") +
                                  "\" is being written by another generation of this folder");
  }
  struct stat st;
  EXPECT_EQ(lstat((folder + "/a.php").c_str(), &st), 0);
  live.reset();
  EXPECT_NE(lstat(folder.c_str(), &st), 0);
  run("site", {{"b.php", "b"}});
  // A run that ended early: its folder's lock dropped, its folder left (and
  // its lock file, which the next run takes and removes).
  pid_t child = fork();
  if (child == 0) {
    siteRun::Staging early(writes);
    siteRun::Report none;
    if (!early.open(at("site"), none) || !early.write("c.php", "c")) _exit(1);
    std::ofstream(at("early")) << early.folder();
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::string early = contents("early");
  EXPECT_EQ(lstat(early.c_str(), &st), 0);
  report = run("site", {{"b.php", "b"}});
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_EQ(report.notes[0],
            "Removed the staging folder " + early + ", which a generation that ended early left");
  EXPECT_NE(lstat(early.c_str(), &st), 0);
  EXPECT_EQ(names("site"), (std::set<std::string>{".wm-site-files.php", "b.php"}));
}

TEST_F(SiteRun, ACommitMovesOnlyWhatTheRunWroteAndWaitsForAnother) {
  siteRun::Report report;
  siteRun::Staging staging(writes);
  ASSERT_TRUE(staging.open(at("site"), report));
  ASSERT_TRUE(staging.write("a.php", "a"));
  ASSERT_TRUE(staging.write("b.php", "b"));
  // Another program changes one and adds one.
  put(staging.folder().substr(dir.size() + 1) + "/b.php", "changed");
  put(staging.folder().substr(dir.size() + 1) + "/x.php", "added");
  userFiles::Outcome committed = staging.commit(report);
  EXPECT_FALSE(committed);
  EXPECT_NE(committed.message.find("not the ones it wrote (b.php, x.php)"), std::string::npos)
      << committed.message;
  // Nothing moved in; the run's lock file is in the folder while it runs.
  EXPECT_EQ(names("site"), std::set<std::string>{"siteLock.php"});
}

// The site folder's lock file: made with the rights the folder's writers
// have, refused when it is anything else, removed by its holder at the
// run's end, and taken again by a waiter that holds a removed one.
TEST_F(SiteRun, TheSiteFolderIsLockedByAFileOnlyItsWritersOpen) {
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  struct Rights {
    mode_t folder, file;
  };
  for (const Rights& one : std::vector<Rights>{{0755, 0600}, {0775, 0640}, {0777, 0644}}) {
    ASSERT_EQ(chmod(at("site").c_str(), one.folder), 0);
    siteRun::SiteLock lock;
    ASSERT_TRUE(lock.take(at("site")));
    struct stat st;
    ASSERT_EQ(lstat(at("site/siteLock.php").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, one.file) << std::oct << one.folder;
    EXPECT_EQ(contents("site/siteLock.php"), "<?php http_response_code(404); __halt_compiler();\n");
    lock.release();
    EXPECT_EQ(names("site"), std::set<std::string>{});
  }
  ASSERT_EQ(chmod(at("site").c_str(), 0755), 0);
  // What else the name holds is refused with the reason, and stays.
  struct Planted {
    const char* what;
    const char* reason;
  };
  put("target", "x");
  for (const Planted& one : std::vector<Planted>{
           {"link", "it is a link, which a lock file never is"},
           {"hard link", "it has 2 names, which a lock file never has"},
           {"fifo", "no regular file (a FIFO)"},
           {"folder", "no regular file (a folder)"},
           {"another's", "it is another user's (uid 4321), in a folder only you may write"}}) {
    SCOPED_TRACE(one.what);
    const std::string file = at("site/siteLock.php");
    std::string what = one.what;
    if (what == "link") {
      ASSERT_EQ(symlink(at("target").c_str(), file.c_str()), 0);
    }
    if (what == "hard link") {
      ASSERT_EQ(link(at("target").c_str(), file.c_str()), 0);
    }
    if (what == "fifo") {
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    }
    if (what == "folder") {
      ASSERT_EQ(mkdir(file.c_str(), 0700), 0);
    }
    if (what == "another's") {
      // Its owner opens it whatever its rights: only root sees it planted.
      if (geteuid() != 0) continue;
      put("site/siteLock.php", "");
      ASSERT_EQ(chmod(file.c_str(), 0600), 0);
      ASSERT_EQ(chown(file.c_str(), 4321, 4321), 0);
    }
    siteRun::Report report;
    siteRun::Staging staging(writes);
    userFiles::Outcome opened = staging.open(at("site"), report);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.message.find("can not be locked (its lock file siteLock.php): "),
              std::string::npos)
        << opened.message;
    EXPECT_NE(opened.message.find(one.reason), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find("; rename it: the generation keeps its lock there"),
              std::string::npos)
        << opened.message;
    EXPECT_EQ(names("site"), std::set<std::string>{"siteLock.php"});
    ASSERT_EQ(what == "folder" ? rmdir(file.c_str()) : unlink(file.c_str()), 0);
  }
  // The user's own lock file that a killed run left while the folder was
  // its group's too, no one holding it: made anew with today's rights.
  put("site/siteLock.php", "<?php http_response_code(404); __halt_compiler();\n");
  ASSERT_EQ(chmod(at("site/siteLock.php").c_str(), 0640), 0);
  {
    siteRun::SiteLock stale;
    ASSERT_TRUE(stale.take(at("site")));
    struct stat st;
    ASSERT_EQ(lstat(at("site/siteLock.php").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }
  EXPECT_EQ(names("site"), std::set<std::string>{});
  // A waiter that opened the file its holder then removes takes the lock
  // on the name's new file, never on the removed one.
  siteRun::SiteLock first;
  ASSERT_TRUE(first.take(at("site")));
  int waiting = open(at("site/siteLock.php").c_str(), O_RDONLY);
  ASSERT_GE(waiting, 0);
  first.release();
  ASSERT_EQ(flock(waiting, LOCK_EX | LOCK_NB), 0);  // the removed file: no lock of the folder's
  siteRun::SiteLock second;
  EXPECT_TRUE(second.take(at("site")));
  siteRun::SiteLock third;
  EXPECT_EQ(third.take(at("site")).fault, userFiles::Fault::locked);
  close(waiting);
}

// The lock takes no file it did not make but one a run leaves: a regular
// file of one name, the user's or (in a folder others may write) another
// writer's, holding the lock's bytes or a start of them, that no one holds.
// Any other file of the name is the user's own (a page or a note of that
// name): refused, naming it, and left as it was; a killed run's lock file is
// taken over and removed at the release.
TEST_F(SiteRun, TheLockTakesNoFileItDidNotMakeButOneARunLeft) {
  const std::string lockBytes = "<?php http_response_code(404); __halt_compiler();\n";
  struct Case {
    const char* what;
    mode_t folder;        // the site folder's rights
    std::string bytes;    // what the file holds ("" and a size: a sparse file)
    off_t sparse;         // the size of a sparse file of no bytes written
    mode_t file;          // its rights
    uid_t owner;          // 0: the user's own
    const char* refused;  // the reason told, or nullptr: taken and removed
  };
  const std::vector<Case> cases = {
      {"the user's page, 0600", 0755, "<?php echo 'mine';\n", 0, 0600, 0,
       "it is a file of yours that holds other bytes than a lock file's, none a generation made"},
      {"the user's note, 0400", 0755, "a note", 0, 0400, 0,
       "it is a file of yours that holds other bytes than a lock file's, none a generation made"},
      {"the user's sparse file", 0755, "", off_t(20) << 30, 0600, 0,
       "it is a file of yours that holds other bytes than a lock file's, none a generation made"},
      {"the lock's bytes and more", 0755, lockBytes + "echo 1;", 0, 0600, 0,
       "it is a file of yours that holds other bytes than a lock file's, none a generation made"},
      {"a group member's 0640 of other bytes", 0775, "theirs", 0, 0640, 4321,
       "it is a file of another user's (uid 4321) that holds other bytes than a lock file's, none "
       "a "
       "generation made"},
      {"a group member's lock readable by all", 0775, lockBytes, 0, 0644, 4321,
       "its rights (0644) let others open it than those who may write its folder"},
      {"a killed run's whole lock", 0755, lockBytes, 0, 0600, 0, nullptr},
      {"a killed run's empty lock", 0755, "", 0, 0600, 0, nullptr},
      {"a killed run's lock cut short", 0755, lockBytes.substr(0, 9), 0, 0600, 0, nullptr},
      {"the user's empty file readable by all", 0755, "", 0, 0644, 0, nullptr},
      {"a group member's whole lock", 0775, lockBytes, 0, 0640, 4321, nullptr},
      {"a group member's empty lock", 0775, "", 0, 0640, 4321, nullptr},
      {"a group member's lock cut short", 0775, lockBytes.substr(0, 20), 0, 0640, 4321, nullptr},
  };
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  const std::string file = at("site/siteLock.php");
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    // Another account's file: only root plants it.
    if (one.owner != 0 && geteuid() != 0) continue;
    ASSERT_EQ(chmod(at("site").c_str(), one.folder), 0);
    if (one.owner != 0) {
      ASSERT_EQ(chown(at("site").c_str(), geteuid(), 4000), 0);
    }
    put("site/siteLock.php", one.bytes);
    if (one.sparse) {
      ASSERT_EQ(truncate(file.c_str(), one.sparse), 0);
    }
    ASSERT_EQ(chmod(file.c_str(), one.file), 0);
    if (one.owner != 0) {
      ASSERT_EQ(chown(file.c_str(), one.owner, 4000), 0);
    }
    struct stat before;
    ASSERT_EQ(lstat(file.c_str(), &before), 0);
    {
      siteRun::SiteLock lock;
      userFiles::Outcome taken = lock.take(at("site"));
      if (one.refused) {
        EXPECT_FALSE(taken);
        EXPECT_EQ(taken.message,
                  "the output folder \"" + at("site") +
                      "\" can not be locked (its lock file siteLock.php): " + one.refused +
                      "; rename it: the generation keeps its lock there");
        struct stat after;
        ASSERT_EQ(lstat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (!one.sparse) {
          EXPECT_EQ(contents("site/siteLock.php"), one.bytes);
        }
        ASSERT_EQ(unlink(file.c_str()), 0);
        continue;
      }
      EXPECT_TRUE(taken) << taken.message;
      // Held: another take waits its turn.
      siteRun::SiteLock second;
      EXPECT_EQ(second.take(at("site")).fault, userFiles::Fault::locked);
    }
    EXPECT_EQ(names("site"), std::set<std::string>{});
  }
  ASSERT_EQ(chmod(at("site").c_str(), 0755), 0);
  // A lock that another program holds is waited for, whatever its rights.
  put("site/siteLock.php", "");
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  int holder = open(file.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  siteRun::SiteLock waits;
  userFiles::Outcome held = waits.take(at("site"));
  EXPECT_EQ(held.fault, userFiles::Fault::locked) << held.message;
  close(holder);
  EXPECT_TRUE(waits.take(at("site")));
  waits.release();
  // A lock file another program wrote into while a run held it (the
  // run's own, or a killed run's it took over) is no longer the run's to
  // remove: it stays with what was written, and the next take names it.
  for (const std::string& left : {std::string("none"), std::string(""), lockBytes.substr(0, 5)}) {
    SCOPED_TRACE(left);
    if (left != "none") {
      put("site/siteLock.php", left);
      ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    }
    {
      siteRun::SiteLock lock;
      ASSERT_TRUE(lock.take(at("site")));
      std::ofstream(file, std::ios::app) << "my note\n";
    }
    const std::string kept = (left == "none" ? lockBytes : left) + "my note\n";
    EXPECT_EQ(contents("site/siteLock.php"), kept);
    siteRun::SiteLock next;
    EXPECT_NE(next.take(at("site")).message.find("holds other bytes than a lock file's"),
              std::string::npos);
    EXPECT_EQ(contents("site/siteLock.php"), kept);
    ASSERT_EQ(unlink(file.c_str()), 0);
  }
}

// The site folder's record is the run's only in the form a run writes it
// (its start, its head, entries alone, each line ended): any other file of
// its name, a note or a page of the user's, a record with lines of the
// user's after it, a folder, a link, is refused naming it, nothing moves in,
// and it stays as it was.
TEST_F(SiteRun, TheFolderRecordIsTakenOnlyInTheFormARunWritesIt) {
  const std::string start = "<?php http_response_code(404); __halt_compiler();\nwm-site-files 1\n";
  const std::string entry = userFiles::sha256("old") + " 3 old.php\n";
  struct Case {
    const char* what;
    std::string bytes;    // what the file holds
    const char* refused;  // the reason told, or nullptr: read as a record
  };
  const std::vector<Case> cases = {
      {"a note of the user's", "my own notes\n", "it holds other lines than a record's"},
      {"a record and the user's lines after it", start + entry + "my note\n",
       "it holds other lines than a record's"},
      {"a record whose last line is not ended", start + entry.substr(0, entry.size() - 1),
       "it holds other lines than a record's"},
      {"a size written otherwise", start + userFiles::sha256("old") + " 03 old.php\n",
       "it holds other lines than a record's"},
      {"a folder", "", "it is a folder"},
      {"a link", "", "it is a link"},
      {"a record", start + entry, nullptr},
      {"a record of no entries", start, nullptr},
  };
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  const std::string record = at("site/.wm-site-files.php");
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    const std::string what = one.what;
    if (what == "a folder") {
      ASSERT_EQ(mkdir(record.c_str(), 0755), 0);
    } else if (what == "a link") {
      put("notes.txt", "my own notes");
      ASSERT_EQ(symlink(at("notes.txt").c_str(), record.c_str()), 0);
    } else {
      put("site/.wm-site-files.php", one.bytes);
    }
    put("site/old.php", "old");
    siteRun::Report report;
    siteRun::Staging staging(writes);
    ASSERT_TRUE(staging.open(at("site"), report));
    ASSERT_TRUE(staging.write("start.php", "generated"));
    userFiles::Outcome committed = staging.commit(report);
    if (!one.refused) {
      EXPECT_TRUE(committed) << committed.message;
      EXPECT_EQ(exists("site/old.php"), what == "a record of no entries");
      ASSERT_EQ(unlink(at("site/start.php").c_str()), 0);
      ASSERT_EQ(unlink(record.c_str()), 0);
      unlink(at("site/old.php").c_str());
      continue;
    }
    EXPECT_EQ(committed.message, "the output folder \"" + at("site") +
                                     "\" holds a file .wm-site-files.php that is no record a "
                                     "generation wrote (" +
                                     one.refused +
                                     "): rename it: the generation keeps its record of the files "
                                     "it wrote there");
    EXPECT_FALSE(exists("site/start.php"));
    EXPECT_TRUE(exists("site/old.php"));
    if (what == "a folder") {
      ASSERT_EQ(rmdir(record.c_str()), 0);
    } else if (what == "a link") {
      EXPECT_EQ(contents("notes.txt"), "my own notes");
      ASSERT_EQ(unlink(record.c_str()), 0);
    } else {
      EXPECT_EQ(contents("site/.wm-site-files.php"), one.bytes);
      ASSERT_EQ(unlink(record.c_str()), 0);
    }
    ASSERT_EQ(unlink(at("site/old.php").c_str()), 0);
  }
}

// A site folder the user can't write is refused naming the folder and what
// the run could not make in it (its lock file, the first file it makes),
// and nothing is made. (Root writes anywhere: the run goes as another
// account.)
TEST_F(SiteRun, AFolderTheUserCanNotWriteIsRefusedNamingTheFolder) {
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(at("site").c_str(), 0555), 0);
  ASSERT_EQ(chmod(at("site").c_str(), 0555), 0);
  int said[2];
  ASSERT_EQ(pipe(said), 0);
  pid_t child = fork();
  if (child == 0) {
    close(said[0]);
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(4321, 4321, 4321) != 0 ||
                           setresuid(4321, 4321, 4321) != 0))
      _exit(9);
    siteRun::Staging staging(writes);
    siteRun::Report report;
    const std::string message = staging.open(at("site"), report).message;
    _exit(write(said[1], message.data(), message.size()) < 0 ? 8 : 0);
  }
  close(said[1]);
  std::string message;
  char block[512];
  for (ssize_t n; (n = read(said[0], block, sizeof block)) > 0;)
    message.append(block, static_cast<std::size_t>(n));
  close(said[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(message, "the output folder \"" + at("site") +
                         "\" can not be written (its lock file siteLock.php, the first file a "
                         "generation makes there, can not be made): Permission denied");
  EXPECT_EQ(names("site"), std::set<std::string>{});
  EXPECT_EQ(message.find("globals.php"), std::string::npos);
}

// Two accounts: one that may write the folder (its group) waits its turn,
// one that may only read it can't open the lock file, so can't hold it.
TEST_F(SiteRun, AnAccountThatMayOnlyReadTheSiteFolderCanNotDelayAGeneration) {
  if (geteuid() != 0) GTEST_SKIP() << "a second account needs root (setresuid)";
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(at("site").c_str(), 0775), 0);
  ASSERT_EQ(chown(at("site").c_str(), 0, 4000), 0);
  ASSERT_EQ(chmod(at("site").c_str(), 0775), 0);
  siteRun::SiteLock mine;
  ASSERT_TRUE(mine.take(at("site")));
  // Each account tries, in a process of its own, to open the lock file and
  // to take the lock: 0 taken, 1 locked, 2 can't open it, 3 taken anyway.
  auto tryAs = [&](uid_t uid, gid_t gid) {
    pid_t child = fork();
    if (child == 0) {
      if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
          setresuid(uid, uid, uid) != 0)
        _exit(9);
      int fd = open(at("site/siteLock.php").c_str(), O_RDONLY);
      if (fd < 0) _exit(2);
      if (flock(fd, LOCK_EX | LOCK_NB) == 0) _exit(3);
      siteRun::SiteLock theirs;
      _exit(theirs.take(at("site")) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(tryAs(4321, 4000), 1);  // of the folder's group: waits
  EXPECT_EQ(tryAs(4322, 4322), 2);  // a reader: can't open it
  mine.release();
  // Taken by nobody: a reader still can't make one, and the run goes on.
  EXPECT_EQ(tryAs(4322, 4322), 2);
  EXPECT_EQ(names("site"), std::set<std::string>{});
  run("site", {{"a.php", "a"}});
  EXPECT_EQ(contents("site/a.php"), "a");
}

TEST_F(SiteRun, ACommitKilledAtAnyStepLeavesWhatTheNextRunMakesWhole) {
  const std::vector<std::pair<std::string, std::string>> first = {{"a.php", "a"},
                                                                  {"old.php", "old"},
                                                                  {"c.php", "c"}},
                                                         second = {{"a.php", "a2"},
                                                                   {"new.php", "new"},
                                                                   {"c.php", "c"}};
  const std::vector<std::string> steps = {"locked", "recorded", "moved", "moved",
                                          "moved",  "removed",  "done"};
  for (std::size_t stopAt = 0; stopAt < steps.size(); ++stopAt) {
    SCOPED_TRACE("killed at step " + std::to_string(stopAt) + " (" + steps[stopAt] + ")");
    std::system(("rm -rf '" + at("site") + "' '" + at("state") + "'").c_str());
    run("site", first);
    pid_t child = fork();
    if (child == 0) {
      static std::size_t count, at;
      count = 0;
      at = stopAt;
      siteRun::commitPoint = [](const char*) {
        if (count++ == at) raise(SIGKILL);
      };
      siteRun::Staging killed(writes);
      siteRun::Report none;
      if (!killed.open(this->at("site"), none)) _exit(1);
      for (const auto& [name, text] : second)
        if (!killed.write(name, text)) _exit(1);
      killed.commit(none);
      _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    siteRun::Report report = run("site", second);
    EXPECT_EQ(names("site"),
              (std::set<std::string>{".wm-site-files.php", "a.php", "c.php", "new.php"}));
    EXPECT_EQ(contents("site/a.php"), "a2");
    EXPECT_EQ(names(""), (std::set<std::string>{"site", "state"}));
    EXPECT_EQ(joinedWarnings(report), "");
  }
}

// A run killed while it wrote a record leaves the record's temporary file
// (in the served site folder, and in the state folder): the next commit
// removes each such file of its records whose writer is gone and that holds
// a start of the record, and nothing else: one a writer still holds locked,
// a name of another form, or a file of the user's under such a name (other
// bytes than a record's, whatever its rights) stays.
TEST_F(SiteRun, TheTemporaryFilesOfItsRecordsAKilledRunLeftGoWithTheNextCommit) {
  run("site", {{"a.php", "a"}});
  char resolved[PATH_MAX];
  ASSERT_NE(realpath(at("site").c_str(), resolved), nullptr);
  const std::string record = siteRun::recordFile(resolved);
  const std::string sites = record.substr(0, record.rfind('/'));
  const std::string digest = record.substr(record.rfind('/') + 1);
  const std::string site = std::string("site/.") + siteRun::folderRecordName + ".";
  const std::string left = site + "0123456789abcdef.tmp", held = site + "fedcba9876543210.tmp",
                    other = site + "notes.tmp", users = site + "00000000000000aa.tmp",
                    stateLeft = sites + "/." + digest + ".0123456789abcdef.tmp",
                    stateUsers = sites + "/." + digest + ".00000000000000aa.tmp";
  const std::string cut =
      "<?php http_response_code(404); __halt_compiler();\nwm-site-files 1\nsha 1 a";
  for (const std::string& name : {left, held, other}) put(name, cut);
  put(users, "sha 1 a.php\n");
  ASSERT_EQ(chmod(at(users).c_str(), 0), 0);
  std::ofstream(stateLeft) << "wm-site-record 1\n";
  std::ofstream(stateUsers) << "my notes\n";
  const int holder = open(at(held).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  run("site", {{"a.php", "a"}});
  close(holder);
  struct stat st;
  EXPECT_EQ(names("site"), (std::set<std::string>{".wm-site-files.php", "a.php", held.substr(5),
                                                  other.substr(5), users.substr(5)}));
  EXPECT_NE(lstat(stateLeft.c_str(), &st), 0);
  EXPECT_EQ(lstat(stateUsers.c_str(), &st), 0);
}

TEST_F(SiteRun, AMovedSiteOrAnotherStateFolderLeavesNoOldPage) {
  run("mv1", {{"a.php", "a"}, {"old.php", "old action"}});
  ASSERT_EQ(rename(at("mv1").c_str(), at("mv2").c_str()), 0);
  siteRun::Report report = run("mv2", {{"a.php", "a"}, {"new.php", "new action"}});
  EXPECT_EQ(names("mv2"), (std::set<std::string>{".wm-site-files.php", "a.php", "new.php"}));
  EXPECT_NE(joinedWarnings(report).find("the files old.php of an earlier generation, which only "
                                        "the output folder's record names, are removed from it"),
            std::string::npos)
      << joinedWarnings(report);
  EXPECT_EQ(kept()["old.php"], "old action");
  // Again with a state folder of its own (another account, a cleaned one).
  setenv("XDG_STATE_HOME", at("clean").c_str(), 1);
  report = run("mv2", {{"a.php", "a"}, {"newer.php", "newer"}});
  EXPECT_EQ(names("mv2"), (std::set<std::string>{".wm-site-files.php", "a.php", "newer.php"}));
  EXPECT_NE(joinedWarnings(report).find("new.php"), std::string::npos);
  EXPECT_EQ(names("clean/wm-editor/replaced").size(), 1u);
}

TEST_F(SiteRun, AForgedFolderRecordMovesAsideAtWorstWithTheBytesKept) {
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  put("site/notes.php", "the user's notes");
  put("site/connect.php", "another site's connect.php");
  std::string forged = "<?php http_response_code(404); __halt_compiler();\nwm-site-files 1\n";
  for (const char* name : {"notes.php", "connect.php"}) {
    std::string bytes = contents(std::string("site/") + name);
    forged += userFiles::sha256(bytes) + " " + std::to_string(bytes.size()) + " " + name + "\n";
  }
  put("site/.wm-site-files.php", forged);
  siteRun::Report report = run("site", {{"connect.php", "generated"}});
  EXPECT_EQ(contents("site/connect.php"), "generated");
  EXPECT_FALSE(exists("site/notes.php"));
  std::map<std::string, std::string> bytes = kept();
  EXPECT_EQ(bytes["notes.php"], "the user's notes");
  EXPECT_EQ(bytes["connect.php"], "another site's connect.php");
  EXPECT_NE(joinedWarnings(report).find("notes.php"), std::string::npos);
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_NE(report.notes[0].find("Replaced connect.php, which only the output folder's record"),
            std::string::npos);
  // The record in the folder answers a request with nothing but 404.
  EXPECT_EQ(contents("site/.wm-site-files.php")
                .rfind("<?php http_response_code(404); __halt_compiler();\n", 0),
            0u);
}

// Files planted in a site folder with a forged record vouching for their
// true digests are moved aside by every run, their bytes kept: what the
// state folder keeps of one site folder is bounded over all runs, bytes
// kept already are not kept again, and past the bound the run refuses
// before any move, naming the files and where the kept ones lie; another
// site folder is not stopped, and kept files the user removes count no
// more.
TEST_F(SiteRun, WhatTheStateFolderKeepsOfOneSiteFolderIsBoundedAndKeptOnce) {
  writes.keptLimit = std::uint64_t(3) << 20;
  writes.keptSiteLimit = std::uint64_t(5) << 20;
  // Two pages of a MB each, of the bytes of the letters, vouched for by the
  // folder's record alone.
  auto plant = [&](const std::string& site, char one, char two) {
    mkdir(at(site).c_str(), 0755);
    std::string forged = "<?php http_response_code(404); __halt_compiler();\nwm-site-files 1\n";
    for (const auto& [name, letter] :
         {std::pair<std::string, char>{"a.php", one}, {"b.php", two}}) {
      const std::string bytes(std::size_t(1) << 20, letter);
      put(site + "/" + name, bytes);
      forged += userFiles::sha256(bytes) + " " + std::to_string(bytes.size()) + " " + name + "\n";
    }
    put(site + "/.wm-site-files.php", forged);
  };
  // The bytes the state folder keeps of the site folder, and its folder.
  auto keptOf = [&](const std::string& site) {
    const std::string folder = "state/wm-editor/replaced/" + userFiles::sha256(at(site));
    std::uint64_t bytes = 0;
    for (const std::string& run : names(folder))
      for (const std::string& name : names(folder + "/" + run))
        bytes += userFiles::statOf(at(folder + "/" + run + "/" + name)).size;
    return std::make_pair(bytes, at(folder));
  };
  const std::uint64_t mb = std::uint64_t(1) << 20;
  plant("site", 'a', 'b');
  run("site", {{"start.php", "first"}});
  EXPECT_FALSE(exists("site/a.php"));
  EXPECT_EQ(keptOf("site").first, 2 * mb);
  // The same bytes again: moved aside, named where they are kept already.
  plant("site", 'a', 'b');
  siteRun::Report again = run("site", {{"start.php", "first"}});
  EXPECT_FALSE(exists("site/b.php"));
  EXPECT_EQ(keptOf("site").first, 2 * mb);
  EXPECT_NE(joinedWarnings(again).find("their bytes are kept in " + keptOf("site").second + "/"),
            std::string::npos)
      << joinedWarnings(again);
  plant("site", 'c', 'd');
  run("site", {{"start.php", "first"}});
  EXPECT_EQ(keptOf("site").first, 4 * mb);
  // Two MB more would pass the five the state folder keeps of the folder.
  plant("site", 'e', 'f');
  {
    siteRun::Report report;
    siteRun::Staging staging(writes);
    ASSERT_TRUE(staging.open(at("site"), report));
    ASSERT_TRUE(staging.write("start.php", "second"));
    userFiles::Outcome committed = staging.commit(report);
    EXPECT_FALSE(committed);
    EXPECT_EQ(committed.message,
              "the files a.php, b.php of the output folder \"" + at("site") +
                  "\", which this generation would replace or move aside, hold 2097152 bytes, and "
                  "the editor's state folder keeps 4194304 bytes of the files earlier runs "
                  "replaced in that folder already (in " +
                  keptOf("site").second +
                  "), more than the 5242880 it keeps of one output folder: nothing is moved in "
                  "(remove the kept files you no longer need from " +
                  keptOf("site").second +
                  ", move the files away, or generate into another folder)");
  }
  EXPECT_EQ(contents("site/a.php"), std::string(mb, 'e'));
  EXPECT_EQ(contents("site/start.php"), "first");
  EXPECT_EQ(keptOf("site").first, 4 * mb);
  // Bytes kept already keep nothing more: the run goes.
  plant("site", 'a', 'c');
  run("site", {{"start.php", "first"}});
  EXPECT_FALSE(exists("site/a.php"));
  EXPECT_EQ(keptOf("site").first, 4 * mb);
  // Another folder of the same planter's files is not stopped.
  plant("other", 'e', 'f');
  run("other", {{"start.php", "other"}});
  EXPECT_EQ(keptOf("other").first, 2 * mb);
  // The user removes what was kept: the folder's runs keep again.
  ASSERT_EQ(std::system(("rm -r '" + keptOf("site").second + "'").c_str()), 0);
  plant("site", 'e', 'f');
  run("site", {{"start.php", "third"}});
  EXPECT_EQ(contents("site/start.php"), "third");
  EXPECT_EQ(keptOf("site").first, 2 * mb);
}

// The record's kept line says what a kept file held when a run kept it:
// a kept file the user changed since (of the same size) is no copy of
// those bytes, and a file of them a later run replaces is kept again.
TEST_F(SiteRun, AKeptFileChangedSinceKeepsNoBytesOfItsRecord) {
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  put("site/start.php", "my page v1");
  run("site", {{"start.php", "generated"}});
  ASSERT_EQ(kept(), (std::map<std::string, std::string>{{"start.php", "my page v1"}}));
  const std::string folder = "state/wm-editor/replaced/" + userFiles::sha256(at("site"));
  const std::string first = *names(folder).begin();
  put(folder + "/" + first + "/start.php", "my page v2");
  put("site/start.php", "my page v1");
  siteRun::Report again = run("site", {{"start.php", "generated"}});
  std::set<std::string> runs = names(folder);
  ASSERT_EQ(runs.size(), 2u);
  runs.erase(first);
  EXPECT_EQ(contents(folder + "/" + *runs.begin() + "/start.php"), "my page v1");
  EXPECT_NE(joinedWarnings(again).find(at(folder + "/" + *runs.begin() + "/start.php")),
            std::string::npos)
      << joinedWarnings(again);
}

// The bytes of the user's files a run replaces or moves aside are kept
// only in folders of the user's alone: where the state folder, replaced/ or
// the site folder's folder of kept files is another account's (it could
// move or remove what is kept there), a run that must keep a file of the
// user's is refused before any move, and a file only the folder's record
// vouches for stays. (Only root plants another account's folder.)
TEST_F(SiteRun, WhatARunKeepsIsKeptOnlyInFoldersOfTheUsersAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "another account's folder is planted by root";
  const std::string replaced = "state/wm-editor/replaced";
  for (const std::string& theirs :
       {std::string("state/wm-editor"), replaced, replaced + "/" + userFiles::sha256(at("site"))}) {
    SCOPED_TRACE(theirs);
    ASSERT_EQ(std::system(("rm -rf '" + at("state") + "' '" + at("site") + "'").c_str()), 0);
    ASSERT_EQ(std::system(("mkdir -p '" + at(theirs) + "'").c_str()), 0);
    ASSERT_EQ(chown(at(theirs).c_str(), 4321, 4321), 0);
    ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
    put("site/start.php", "the user's own page");
    const std::string page(100, 'p');
    put("site/old.php", page);
    put("site/.wm-site-files.php",
        "<?php http_response_code(404); __halt_compiler();\nwm-site-files 1\n" +
            userFiles::sha256(page) + " 100 old.php\n");
    siteRun::Report report;
    {
      siteRun::Staging staging(writes);
      ASSERT_TRUE(staging.open(at("site"), report));
      ASSERT_TRUE(staging.write("start.php", "generated"));
      userFiles::Outcome committed = staging.commit(report);
      EXPECT_FALSE(committed);
      EXPECT_NE(committed.message.find("is another account's, which could move or remove what is "
                                       "kept in it"),
                std::string::npos)
          << committed.message;
    }
    EXPECT_EQ(contents("site/start.php"), "the user's own page");
    EXPECT_EQ(kept(), (std::map<std::string, std::string>{}));
    // Nothing of the user's to keep: the run goes, and the file only the
    // folder's record names stays.
    {
      siteRun::Staging staging(writes);
      ASSERT_TRUE(staging.open(at("site"), report));
      ASSERT_TRUE(staging.write("other.php", "generated"));
      EXPECT_TRUE(staging.commit(report));
    }
    EXPECT_EQ(contents("site/old.php"), page);
    EXPECT_EQ(kept(), (std::map<std::string, std::string>{}));
  }
}

TEST_F(SiteRun, AUsersLinkUnderAGeneratedNameIsNamedAndKept) {
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  put("house.css", "the house style");
  ASSERT_EQ(symlink("../house.css", at("site/style.css").c_str()), 0);
  siteRun::Report report = run("site", {{"style.css", "generated style"}});
  EXPECT_EQ(contents("house.css"), "the house style");
  EXPECT_EQ(userFiles::statOf(at("site/style.css")).type, "file");
  EXPECT_EQ(contents("site/style.css"), "generated style");
  EXPECT_EQ(kept()["style.css"], "-> ../house.css");
  EXPECT_NE(joinedWarnings(report).find("the file style.css of the output folder is a link (to "
                                        "../house.css)"),
            std::string::npos)
      << joinedWarnings(report);
}

TEST_F(SiteRun, ALinkAnotherUserMadeInASharedFolderIsNeverFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "a link of another uid needs root (chown -h)";
  // A sticky folder everyone writes, as /tmp, with a folder of the user's
  // and a folder of another's.
  ASSERT_EQ(mkdir(at("shared").c_str(), 0777), 0);
  ASSERT_EQ(chmod(at("shared").c_str(), 01777), 0);
  ASSERT_EQ(mkdir(at("theirs").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(at("mine").c_str(), 0755), 0);
  ASSERT_EQ(symlink(at("theirs").c_str(), at("shared/site").c_str()), 0);
  ASSERT_EQ(lchown(at("shared/site").c_str(), 4321, 4321), 0);
  ASSERT_EQ(symlink(at("mine").c_str(), at("shared/own").c_str()), 0);
  // The kernel's own guard on and off, where it can be set: the rule is the
  // editor's, whatever the kernel does.
  std::string old;
  {
    std::ifstream setting("/proc/sys/fs/protected_symlinks");
    setting >> old;
  }
  std::vector<std::string> settings = {old};
  if (std::ofstream("/proc/sys/fs/protected_symlinks") << old) settings = {"0", "1"};
  for (const std::string& setting : settings) {
    SCOPED_TRACE("fs.protected_symlinks " + setting);
    if (settings.size() > 1) std::ofstream("/proc/sys/fs/protected_symlinks") << setting;
    for (const char* path : {"shared/site", "shared/site/below", "shared/../shared/site"}) {
      siteRun::Report report;
      siteRun::Staging staging(writes);
      userFiles::Outcome opened = staging.open(at(path), report);
      EXPECT_FALSE(opened) << path;
      EXPECT_NE(opened.message.find("can not be used: it is a link another user (uid 4321) made "
                                    "in the shared folder \"" +
                                    at("shared") + "\", which is not followed"),
                std::string::npos)
          << opened.message;
    }
    EXPECT_EQ(names("theirs"), std::set<std::string>{});
    siteRun::Report report = run("shared/own", {{"connect.php", "secret"}});
    EXPECT_EQ(contents("mine/connect.php"), "secret");
  }
  if (settings.size() > 1) std::ofstream("/proc/sys/fs/protected_symlinks") << old;
}

TEST_F(SiteRun, TheSiteFolderIsNamedByItsBytes) {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_EQ(siteRun::siteFolderPath("~x"), dir + "/~x");
  EXPECT_EQ(siteRun::siteFolderPath("./~root/y/"), dir + "/~root/y");
  EXPECT_EQ(siteRun::siteFolderPath("/abs/caf\xe9"), "/abs/caf\xe9");
  siteRun::Report report;
  {
    siteRun::Staging staging(writes);
    ASSERT_TRUE(staging.open("caf\xe9", report));
    ASSERT_TRUE(staging.write("a.php", "a"));
    ASSERT_TRUE(staging.commit(report));
    EXPECT_EQ(staging.site(), dir + "/caf\xe9");
  }
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(contents("caf\xe9/a.php"), "a");
}

TEST_F(SiteRun, AStateFolderPastItsBoundIsNamedWithItsSizeAndKept) {
  run("site", {{"a.php", "a"}});
  EXPECT_EQ(joinedWarnings(run("site", {{"a.php", "a"}})), "");
  // 80 MB of kept files (a sparse file: its size is what counts).
  ASSERT_TRUE(userFiles::makePrivateFolder(at("state/wm-editor/replaced/old")));
  ASSERT_EQ(truncate((put("state/wm-editor/replaced/old/big", ""),
                      at("state/wm-editor/replaced/old/big").c_str()),
                     off_t(80) << 20),
            0);
  siteRun::Report report = run("site", {{"a.php", "a"}});
  EXPECT_NE(joinedWarnings(report).find("the editor's state folder " + at("state/wm-editor") +
                                        " keeps 80 MB of records and replaced files"),
            std::string::npos)
      << joinedWarnings(report);
  EXPECT_TRUE(exists("state/wm-editor/replaced/old/big"));
}

}  // namespace

TEST_F(SiteRun, AFolderAnotherUserMadeInASharedFolderIsRefusedBeforeAnythingIsMade) {
  if (geteuid() != 0) GTEST_SKIP() << "a folder of another uid needs root (chown)";
  // A sticky folder everyone writes, as /tmp (the user's), and one of
  // another's; in them folders of the user's and of the other's.
  for (const char* folder : {"shared", "theirShared"}) {
    ASSERT_EQ(mkdir(at(folder).c_str(), 0777), 0);
    ASSERT_EQ(chmod(at(folder).c_str(), 01777), 0);
  }
  ASSERT_EQ(chown(at("theirShared").c_str(), 4321, 4321), 0);
  for (const char* folder : {"shared/theirs", "shared/mine", "theirShared/theirs"}) {
    ASSERT_EQ(mkdir(at(folder).c_str(), 0777), 0);
    ASSERT_EQ(chmod(at(folder).c_str(), 0777), 0);
  }
  ASSERT_EQ(chown(at("shared/theirs").c_str(), 4321, 4321), 0);
  ASSERT_EQ(chown(at("theirShared/theirs").c_str(), 4321, 4321), 0);
  put("shared/theirs/extra.php", "theirs");
  struct Case {
    const char* site;
    bool refused;
  };
  for (const Case& one : std::vector<Case>{{"shared/theirs", true},
                                           {"shared/theirs/below", true},
                                           {"shared/mine", false},
                                           {"shared/new", false},
                                           {"theirShared/theirs", false}}) {
    SCOPED_TRACE(one.site);
    siteRun::Report report;
    siteRun::Staging staging(writes);
    userFiles::Outcome opened = staging.open(at(one.site), report);
    EXPECT_EQ(static_cast<bool>(opened), !one.refused) << opened.message;
    if (one.refused) {
      EXPECT_NE(opened.message.find("\"" + at("shared/theirs") +
                                    "\" is a folder another user (uid 4321) made in the shared "
                                    "folder \"" +
                                    at("shared") + "\""),
                std::string::npos)
          << opened.message;
    } else if (std::string(one.site) != "shared/new") {
      // A folder all may write is named in a warning.
      EXPECT_NE(joinedWarnings(report).find("may be written by other accounts than yours (its "
                                            "group's write right, the write right of all)"),
                std::string::npos)
          << joinedWarnings(report);
    }
  }
  // Nothing made in the refused folder or beside it (and the folder the
  // run made, left uncommitted, gone again).
  EXPECT_EQ(names("shared/theirs"), std::set<std::string>{"extra.php"});
  EXPECT_EQ(names("shared"), (std::set<std::string>{"mine", "theirs"}));
}

// A forged folder record vouches only for files of a name and size a
// generation writes: the user's .htaccess and files of holes named with
// their digests move nothing, are never read whole, and a run over them
// holds no more memory than a plain run; a file of the user's too large to
// keep under a staged name ends the run before any move, named.
TEST_F(SiteRun, AForgedRecordMovesNothingAGenerationDoesNotWrite) {
  ASSERT_EQ(mkdir(at("site").c_str(), 0755), 0);
  put("site/.htaccess", "Require all denied\n");
  const off_t large = off_t(256) << 20;  // holes: no disk taken
  for (const char* name : {"big1.php", "big2.php", "big3.php", "big4.php", "index.php"}) {
    put(std::string("site/") + name, "");
    ASSERT_EQ(truncate(at(std::string("site/") + name).c_str(), large), 0);
  }
  userFiles::Folder site;
  std::string resolved, zeros;
  std::uint64_t size = 0;
  ASSERT_TRUE(userFiles::openFolder(at("site"), false, site, resolved));
  ASSERT_TRUE(userFiles::digestAt(site, "big1.php", UINT64_MAX, size, zeros));
  std::string forged = "<?php http_response_code(404); __halt_compiler();\nwm-site-files 1\n";
  forged += userFiles::sha256("Require all denied\n") + " 19 .htaccess\n";
  for (const char* name : {"big1.php", "big2.php", "big3.php", "big4.php", "index.php"})
    forged += zeros + " " + std::to_string(large) + " " + name + "\n";
  put("site/.wm-site-files.php", forged);
  const std::set<std::string> before = names("site");
  // In a process of its own, whose growth of memory over the run is its
  // answer (in MB); a plain run first, then the forged folder's.
  auto grownBy = [&](const std::string& folder, const std::string& page) {
    int out[2];
    if (pipe(out) != 0) return -1L;
    pid_t child = fork();
    if (child == 0) {
      struct rusage was, now;
      getrusage(RUSAGE_SELF, &was);
      {
        siteRun::Report report;
        siteRun::Staging staging(writes);
        if (!staging.open(at(folder), report) || !staging.write(page, "generated") ||
            !staging.commit(report))
          _exit(1);
      }
      getrusage(RUSAGE_SELF, &now);
      long grown = (now.ru_maxrss - was.ru_maxrss) / 1024;
      if (write(out[1], &grown, sizeof grown) != sizeof grown) _exit(2);
      _exit(0);
    }
    close(out[1]);
    long grown = -1;
    if (read(out[0], &grown, sizeof grown) != sizeof grown) grown = -1;
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? grown : -1L;
  };
  const long plain = grownBy("plain", "start.php");
  const long forgedRun = grownBy("site", "start.php");
  ASSERT_GE(plain, 0);
  ASSERT_GE(forgedRun, 0);
  EXPECT_LE(forgedRun, plain + 16) << "MB over a plain run's growth";
  // Nothing moved or kept: the forged entries vouched for nothing.
  std::set<std::string> after = before;
  after.insert("start.php");
  EXPECT_EQ(names("site"), after);
  EXPECT_EQ(contents("site/.htaccess"), "Require all denied\n");
  EXPECT_EQ(kept(), (std::map<std::string, std::string>{}));
  // A staged name over a file of the user's past the bytes a run keeps.
  writes.keptLimit = std::uint64_t(64) << 20;
  siteRun::Report report;
  siteRun::Staging staging(writes);
  ASSERT_TRUE(staging.open(at("site"), report));
  ASSERT_TRUE(staging.write("index.php", "generated"));
  ASSERT_TRUE(staging.write("other.php", "generated"));
  userFiles::Outcome committed = staging.commit(report);
  EXPECT_FALSE(committed);
  EXPECT_NE(committed.message.find("the files index.php of the output folder"), std::string::npos)
      << committed.message;
  EXPECT_NE(committed.message.find("nothing is moved in"), std::string::npos);
  EXPECT_FALSE(exists("site/other.php"));
  struct stat st;
  ASSERT_EQ(stat(at("site/index.php").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, large);
}
