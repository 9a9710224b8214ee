// Start-up: the path rules, the argument vector and the order of the
// initialisation steps.
#include "app/Startup.h"

#include "tcl/VLHashTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

namespace {

TEST(ShellStartup, PathFunctions) {
  // For each path: the length of its directory part, the main script beside
  // it, and the path itself through the drive-prefix rule.
  struct Case {
    const char* path;
    std::size_t prefix;
    const char* script;
    const char* windows;
  };
  const Case cases[] = {
      {"editor", 0, "main.tcl", "editor"},
      {"D:\\apps\\editor.exe", 8, "D:\\apps\\main.tcl", "D:\\apps\\editor.exe"},
      {"/usr/local/bin/a-much-longer-program-name", 15, "/usr/local/bin/main.tcl",
       "/usr/local/bin/a-much-longer-program-name"},
      {"/a\\b/c", 5, "/a\\b/main.tcl", "/a\\b/c"},
      {"/a/b\\c", 5, "/a/b\\main.tcl", "/a/b\\c"},
      {"/cygdrive/d/tools/editor.exe", 18, "d:/tools/main.tcl", "d:/tools/editor.exe"},
      {"/cygdrive/D/x", 12, "D:/main.tcl", "D:/x"},
      {"/cygdrive/d/tools/main.tcl", 18, "d:/tools/main.tcl", "d:/tools/main.tcl"},
      // The rule takes the character after the prefix as the drive letter,
      // whatever it is.
      {"/cygdrive/d", 10, "m:ain.tcl", "d:"},
      {"/cygdrive/", 10, "m:ain.tcl", "/cygdrive/"},  // no drive letter: unchanged
      {"/cygdrive", 1, "/main.tcl", "/cygdrive"},
      {"/usr/cygdrive/d/x", 16, "/usr/cygdrive/d/main.tcl", "/usr/cygdrive/d/x"},
      {"./editor", 2, "./main.tcl", "./editor"},
      {"/editor", 1, "/main.tcl", "/editor"},
      {"", 0, "main.tcl", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dirPrefixLength(c.path), c.prefix) << c.path;
    EXPECT_EQ(pathBesideExecutable(c.path, "main.tcl"), c.script) << c.path;
    EXPECT_EQ(cygwinToWindowsPath(c.path), c.windows) << c.path;
  }
}

TEST(ShellStartup, MainScriptLiesBesideTheRealProgram) {
  // Whatever argv[0] the program was started with, the script is the one
  // beside the program itself, its links resolved.
  std::string p = mainScriptPath();
  ASSERT_GT(dirPrefixLength(p), 0u) << p;
  EXPECT_EQ(p.substr(dirPrefixLength(p)), "main.tcl");
  EXPECT_EQ(p[0], '/');
  char* real = realpath("/proc/self/exe", nullptr);
  ASSERT_NE(real, nullptr);
  std::string program = real;
  std::free(real);
  EXPECT_EQ(realProgram(), program);
  EXPECT_EQ(p, program.substr(0, dirPrefixLength(program)) + "main.tcl");
}

TEST(ShellStartup, ArgumentVector) {
  char a0[] = "/cygdrive/d/tools/editor.exe", a1[] = "-geometry", a2[] = "100x100",
       a3[] = "model.dat";
  char* argv[] = {a0, a1, a2, a3, nullptr};
  std::vector<std::string> v = startupArguments(4, argv, pathBesideExecutable(a0, "main.tcl"));
  EXPECT_EQ(v, (std::vector<std::string>{"/cygdrive/d/tools/editor.exe", "d:/tools/main.tcl", "--",
                                         "-geometry", "100x100", "model.dat"}));
  std::vector<std::string> bare = startupArguments(1, argv, "main.tcl");
  EXPECT_EQ(bare, (std::vector<std::string>{a0, "main.tcl", "--"}));
}

std::vector<int> calls;
int stepOk(Tcl_Interp*) {
  calls.push_back(0);
  return TCL_OK;
}
int stepError(Tcl_Interp*) {
  calls.push_back(1);
  return TCL_ERROR;
}
int stepReturn(Tcl_Interp*) {
  calls.push_back(2);
  return TCL_RETURN;
}

TEST(ShellStartup, InitStepsStopAtFirstError) {
  struct Case {
    std::vector<InitStep> steps;
    int result;
    std::vector<int> ran;
  };
  const Case cases[] = {
      {{stepOk, stepOk, stepOk}, TCL_OK, {0, 0, 0}},
      {{stepError, stepOk, stepOk, stepOk, stepOk}, TCL_ERROR, {1}},
      {{stepOk, stepReturn, stepOk}, TCL_OK, {0, 2, 0}},
      {{stepOk, stepOk, stepError, stepOk}, TCL_ERROR, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    calls.clear();
    EXPECT_EQ(runInitSteps(nullptr, c.steps.data(), c.steps.size()), c.result);
    EXPECT_EQ(calls, c.ran);
  }
}

// Says at its destruction, during the exit of the process, whether the exit
// flag was set by then.
struct ExitProbe {
  ~ExitProbe() { std::fprintf(stderr, "flag at exit: %d\n", programExiting); }
};

TEST(ShellStartupDeathTest, ExitFlagSetBeforeGlobalsAreDestroyed) {
  // Built before the registration, so destroyed after the atexit handler.
  EXPECT_EXIT(
      {
        static ExitProbe builtBefore;
        registerExitFlag();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "flag at exit: 1");
}

TEST(ShellStartupDeathTest, ExitFlagSetWhenTclFinalises) {
  // Built after the registration, so destroyed before the atexit handler
  // runs: the Tcl exit handler has set the flag by then, and the values
  // destroyed after Tcl is finalised leave their objects alone.
  EXPECT_EXIT(
      {
        registerExitFlag();
        static ExitProbe builtAfter;
        static VLString text("kept");
        static VLHashTable table;
        table.set("key", VLList("a b c"));
        Tcl_Exit(0);
      },
      ::testing::ExitedWithCode(0), "flag at exit: 1");
}

}  // namespace
