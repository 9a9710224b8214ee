// Start-up: the path rules, the argument vector and the order of the
// initialisation steps.
#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ShellStartup, PathRules)
{
    struct Case { const char* argv0; std::size_t prefix; const char* script; };
    const Case cases[] = {
        {"editor", 0, "main.tcl"},
        {"D:\\apps\\editor.exe", 8, "D:\\apps\\main.tcl"},
        {"/usr/local/bin/a-much-longer-program-name", 15, "/usr/local/bin/main.tcl"},
        {"/a\\b/c", 5, "/a\\b/main.tcl"},
        {"/a/b\\c", 5, "/a/b\\main.tcl"},
        {"/cygdrive/d/tools/editor.exe", 18, "d:/tools/main.tcl"},
        {"/cygdrive/D/x", 12, "D:/main.tcl"},
        {"./editor", 2, "./main.tcl"},
        {"/editor", 1, "/main.tcl"},
        {"", 0, "main.tcl"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dirPrefixLength(c.argv0), c.prefix) << c.argv0;
        EXPECT_EQ(pathBesideExecutable(c.argv0, "main.tcl"), c.script) << c.argv0;
    }
}

TEST(ShellStartup, CygwinDrivePrefix)
{
    // The prefix is converted only at the start of the path, which is why "/usr/cygdrive/d/x"
    // stays as it is.
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"/cygdrive/d/tools/main.tcl", "d:/tools/main.tcl"},
        {"/cygdrive/d", "d:"},
        {"/cygdrive/", "/cygdrive/"},  // no drive letter: unchanged
        {"/cygdrive", "/cygdrive"},
        {"/usr/cygdrive/d/x", "/usr/cygdrive/d/x"},
        {"main.tcl", "main.tcl"},
    };
    for (const Case& c : cases) EXPECT_EQ(cygwinToWindowsPath(c.in), c.out) << c.in;
}

TEST(ShellStartup, BareProgramNameFindsScriptBesideExecutable)
{
    // A bare name has no directory to build on, and the one found depends on where the test runs,
    // so only the file name and the leading slash are checked.
    std::string p = mainScriptPath("editor");
    ASSERT_GT(dirPrefixLength(p), 0u) << p;
    EXPECT_EQ(p.substr(dirPrefixLength(p)), "main.tcl");
    EXPECT_EQ(p[0], '/');
    EXPECT_EQ(mainScriptPath("/opt/x/editor"), "/opt/x/main.tcl");
}

TEST(ShellStartup, ArgumentVector)
{
    char a0[] = "/cygdrive/d/tools/editor.exe", a1[] = "-geometry", a2[] = "100x100", a3[] = "model.dat";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    // Only the script path is converted; the program name keeps its cygdrive form. The "--" stands
    // between the script and the user's own arguments.
    std::vector<std::string> v = startupArguments(4, argv, pathBesideExecutable(a0, "main.tcl"));
    EXPECT_EQ(v, (std::vector<std::string>{"/cygdrive/d/tools/editor.exe", "d:/tools/main.tcl", "--",
                                           "-geometry", "100x100", "model.dat"}));
    // The count decides, not the array: with 1, the three further entries of argv are left out.
    std::vector<std::string> bare = startupArguments(1, argv, "main.tcl");
    EXPECT_EQ(bare, (std::vector<std::string>{a0, "main.tcl", "--"}));
}

// The steps are plain functions without a context argument, so they log to this shared vector,
// which has to be cleared before each run.
std::vector<int> calls;
int stepOk(Tcl_Interp*) { calls.push_back(0); return TCL_OK; }
int stepError(Tcl_Interp*) { calls.push_back(1); return TCL_ERROR; }
int stepReturn(Tcl_Interp*) { calls.push_back(2); return TCL_RETURN; }

TEST(ShellStartup, InitStepsStopAtFirstError)
{
    // ran lists the numbers that the steps log. TCL_RETURN does not stop the run: {stepOk,
    // stepReturn, stepOk} logs 0, 2, 0 and ends in TCL_OK.
    struct Case { std::vector<InitStep> steps; int result; std::vector<int> ran; };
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

}  // namespace
