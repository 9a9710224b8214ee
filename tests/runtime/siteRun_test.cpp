// A run's staging folder and the module's parts it stands on: the folder
// of the run's own removed only as a folder of plain files of the user's,
// the output folder made, the digest the record keeps, and a commit that
// keeps a user's file, a link planted in the staging folder's place and
// another run's record apart from the run's own.
#include "runtime/siteRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/common/tempFolder.h"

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
    siteRun::Staging staging;
    userFiles::Outcome opened = staging.open(at(site), report);
    EXPECT_TRUE(opened) << opened.message;
    for (const auto& [name, text] : files)
      EXPECT_TRUE(userFiles::replaceFile(staging.folder() + "/" + name, text,
                                         userFiles::Rights::kept, userFiles::Links::replace));
    userFiles::Outcome committed = staging.commit(report);
    EXPECT_TRUE(committed) << committed.message;
    return report;
  }
  std::string oldState;
  bool hadState = false;
};

TEST(SiteRunDigest, Sha256OfKnownTexts) {
  EXPECT_EQ(siteRun::sha256(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(siteRun::sha256("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first block's end.
  EXPECT_EQ(siteRun::sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(siteRun::sha256(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// The user's OpenSSL configuration (OPENSSL_CONF) can leave libcrypto's
// default context without any digest: here only its base provider, which
// has none. The digest still comes out (each test runs in a process of its
// own, so libcrypto reads the configuration first here).
TEST(SiteRunDigest, Sha256WhateverTheUsersOpensslConfiguration) {
  const std::string conf = testing::TempDir() + "/baseProviderOnly.cnf";
  std::ofstream(conf) << "openssl_conf = init\n[init]\nproviders = providers\n"
                         "[providers]\nbase = base\n[base]\nactivate = 1\n";
  setenv("OPENSSL_CONF", conf.c_str(), 1);
  EXPECT_EQ(siteRun::sha256("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  unsetenv("OPENSSL_CONF");
  std::remove(conf.c_str());
}

TEST_F(SiteRun, RunFoldersAreRemovedOnlyAsFoldersOfPlainFiles) {
  ASSERT_TRUE(userFiles::makeNewPrivateFolder(at("run")));
  EXPECT_FALSE(userFiles::makeNewPrivateFolder(at("run")));
  put("run/a.php", "a");
  put("outside", "kept");
  ASSERT_EQ(symlink(at("outside").c_str(), at("run/link").c_str()), 0);
  EXPECT_TRUE(userFiles::removeRunFolder(at("run")));
  EXPECT_FALSE(exists("run"));
  EXPECT_EQ(contents("outside"), "kept");
  // A folder inside, or a link in the folder's place, stays whole.
  ASSERT_TRUE(userFiles::makeNewPrivateFolder(at("deep")));
  ASSERT_TRUE(userFiles::makeNewPrivateFolder(at("deep/inner")));
  put("deep/a.php", "a");
  EXPECT_EQ(userFiles::removeRunFolder(at("deep")).fault, userFiles::Fault::notRegular);
  EXPECT_EQ(contents("deep/a.php"), "a");
  ASSERT_EQ(symlink(at("deep").c_str(), at("alias").c_str()), 0);
  EXPECT_EQ(userFiles::removeRunFolder(at("alias")).fault, userFiles::Fault::notRegular);
  EXPECT_TRUE(exists("deep/a.php"));
  EXPECT_EQ(userFiles::removeRunFolder(at("none")).fault, userFiles::Fault::missing);
}

TEST_F(SiteRun, OutputFoldersAreMadeWithTheirParents) {
  EXPECT_TRUE(userFiles::makeFolder(at("a/b/c")));
  EXPECT_TRUE(userFiles::makeFolder(at("a/b/c/")));
  put("file", "x");
  EXPECT_EQ(userFiles::makeFolder(at("file")).fault, userFiles::Fault::notRegular);
  EXPECT_FALSE(userFiles::makeFolder(at("file/below")));
  ASSERT_EQ(symlink(at("a").c_str(), at("link").c_str()), 0);
  EXPECT_TRUE(userFiles::makeFolder(at("link")));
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
    std::string command = "ls -A '" + at(name) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char line[256];
    while (fgets(line, sizeof line, pipe)) listing += line;
    pclose(pipe);
  }
  EXPECT_EQ(listing, "site\nstate\nb.php\nd.php\n");
}

}  // namespace
