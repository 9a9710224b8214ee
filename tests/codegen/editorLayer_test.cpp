// The editor's layer over the templates: printing into VLString values, the
// code-output window and the "dest" file, and the utility functions, against
// stand-in scripts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "codegen/templates.h"
#include "codegen/utilities.h"
#include "codegen/wovTcl.h"
#include "patterns/treeLayout/dotTemplates.h"
#include "runtime/keyProperties.h"
#include "runtime/templates/wovOutFile.h"
#include "tcl/BasicTypes.h"
#include "tcl/commandFrame.h"
#include "tcl/definitionKey.h"
#include "tests/common/tclScript.h"

namespace {

// An element with nothing of its own, for calls that only need an object to point to or a
// definition key.
struct Thing : Tclinter_Object {};

class EditorLayer : public ::testing::Test {
 protected:
  // The procedures are defined once for the whole suite and look up their global variables when
  // called, so the variables may be set later, before each test. ::xn::new returns ::codeWindow as
  // the new window's command; the lines then arrive as calls of that procedure, which refuses the
  // line "bad".
  static void SetUpTestSuite() {
    useTestInterpreter();
    tclEval(R"(
      namespace eval ::xn {}; namespace eval ::vlProperty {}; namespace eval ::log {}
      namespace eval ::main {}; namespace eval ::vlAccess {}; namespace eval ::outputDirectory {}
      proc ::xn::new {class title object list} {
          if {$::failNew} { error "no window" }
          lappend ::windows [list $class $title $object $list]
          return ::codeWindow
      }
      proc ::codeWindow {command line} {
          if {$line eq "bad"} { error "refused" }
          lappend ::lines $line
          return 1
      }
      proc ::vlProperty::get {element key default} {
          if {[info exists ::props($element,$key)]} { return $::props($element,$key) }
          return $default
      }
      proc ::vlProperty::set {element key value} { ::set ::props($element,$key) $value }
      proc ::log::error {message} { lappend ::errors $message }
      proc ::main::getParam {name} { return $::dest }
      proc ::vlAccess::getRootNode {} { return 0x0 }
      proc ::outputDirectory::getOutputDirectory {} { return /out/dir }
    )");
  }
  // Gives each test empty records and a working window. ::props is not reset, so properties set by
  // one test stay there for the next.
  void SetUp() override {
    tclEval("set ::failNew 0; set ::windows {}; set ::lines {}; set ::errors {}; set ::dest {}");
  }
};

// ---------------------------------------------------------------- values and windows
TEST_F(EditorLayer, VLStringOutput) {
  // The empty node gives an empty string and not a null pointer, which EXPECT_STREQ would tell
  // apart.
  EXPECT_STREQ(WovOutVLString(_WovNULL).getString(), "");
  EXPECT_STREQ(WovOutVLString(WovDotEdge(WovAsIs("3"), WovAsIs("4"))).getString(), "_3 -> _4\n");
}

TEST_F(EditorLayer, CodeWindowLines) {
  Thing root;
  VLObjectPointer object(&root);
  // An empty line in a text is sent; two line breaks at indentation 0 send
  // no empty line between; a last line without its end is not sent.
  WovNode tree = WovSeq(WovAsIs("a\n\nb\n"),
                        WovSeq(WovLine(WovAsIs("c")), WovSeq(WovLine(_WovNULL), WovAsIs("tail"))));
  // Four lines are due: a, the empty one, b and c. The empty WovLine adds only a second line break
  // after c, and "tail" has no line end.
  WovOutCodeWindow(tree, "Title", object, VLList("x y"));
  EXPECT_EQ(tclResult("llength $::windows"), "1");
  // An entry holds class, title, object and list in this order; the object at index 2 is a handle
  // that differs from run to run, so it is left out of the comparison.
  EXPECT_EQ(tclResult("lrange [lindex $::windows 0] 0 1"), "CodeOutputWindow Title");
  EXPECT_EQ(tclResult("lindex $::windows 0 3"), "x y");
  EXPECT_EQ(tclResult("set ::lines"), "a {} b c");
  // A refused line is logged, and printing goes on.
  tclEval("set ::lines {}");
  WovOutCodeWindow(WovAsIs("bad\ngood\n"), "T", object, VLList());
  EXPECT_EQ(tclResult("set ::lines"), "good");
  EXPECT_EQ(tclResult("set ::errors"), "{Error in CodeOutputWindow.fw}");
  // A window that cannot be made is treated differently from a refused line: the error reaches the
  // caller as a VLString and no line is sent.
  tclEval("set ::failNew 1; set ::lines {}");
  EXPECT_THROW(WovOutCodeWindow(WovAsIs("x\n"), "T", object, VLList()), VLString);
  EXPECT_EQ(tclResult("set ::lines"), "");
}

TEST_F(EditorLayer, DestFileOrWindow) {
  char path[] = "/tmp/wm_dest_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // Only the name is needed; the output opens the file again by its path.
  close(fd);
  tclEval(std::string("set ::dest ") + path);
  // The node has no line end, but the file gets one.
  WovOutDest("Title", WovAsIs("text"));
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "text\n");
  unlink(path);
  tclEval("set ::dest {}");
  // An empty dest leads to the window. The line "text" arrives there although a window is not sent
  // unfinished lines, so the line end is added on this way as well.
  WovOutDestWithList("Window", WovAsIs("text"), VLList());
  EXPECT_EQ(tclResult("lindex $::windows 0 1"), "Window");
  EXPECT_EQ(tclResult("set ::lines"), "text");
  // A dest that cannot be opened is an error; the text does not go to the window instead.
  tclEval("set ::dest /nonexistent-dir/out.txt");
  EXPECT_THROW(WovOutDest("T", WovAsIs("x")), WovError);
}

// A run started by a command: it writes its file through WovOutFile. A file
// that cannot be opened or written is the command's error, naming the path;
// the editor lives on and the next run works.
int startTestRun(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  // Passes the command's argument to the function as a VLString and turns an exception from it
  // into a Tcl error, with "Error during function execution: " in front of the message.
  return cmdframe::run<VLString>(interp, objc, objv, "Function 'wovRun' needs 1 parameters.",
                                 [](const VLString& path) {
                                   WovStartRun();
                                   WovOutFile(path.getString(), WovLine(WovAsIs("<?php ?>")));
                                 });
}

TEST_F(EditorLayer, OutputFailuresEndTheRunAsTheStartCommandsError) {
  Tcl_CreateObjCommand(theInterpreter, "wovRun", startTestRun, nullptr, nullptr);
  // catch gives 1 for an error and puts its text into message, so the list shows both in one
  // comparison.
  EXPECT_EQ(tclResult("list [catch {wovRun /nonexistent-dir/a.php} message] $message"),
            "1 {Error during function execution: output file '/nonexistent-dir/a.php' can't be "
            "opened: No such file or directory}");
  // This device can be opened, but every write to it fails for lack of space, which reaches the
  // error after opening. The check skips the case on systems that do not have it.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_EQ(tclResult("list [catch {wovRun /dev/full} message] $message"),
              "1 {Error during function execution: output file '/dev/full' can't be written: No "
              "space left on device}");
  }
  char path[] = "/tmp/wm_run_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  // The same command after the failed runs; 0 from catch means that it ended without an error.
  EXPECT_EQ(tclResult(std::string("catch {wovRun ") + path + "}"), "0");
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "<?php ?>\n");
  unlink(path);
}

// ---------------------------------------------------------------- utilities
TEST_F(EditorLayer, EscapeHtml) {
  EXPECT_EQ(wovText(escapeHtml("")), "");
  EXPECT_EQ(wovText(escapeHtml("\"&<>'")), "&quot;&amp;&lt;&gt;&#39;");
}

// Characters XML does not allow and invalid UTF-8 become U+FFFD; tab, line
// breaks and well-formed UTF-8 (up to four bytes) stay.
TEST_F(EditorLayer, EscapeHtmlKeepsPagesWellFormed) {
  const char* fffd = "\xEF\xBF\xBD";
  // The number of replacements depends on the bytes: the cut-off E2 82 and the overlong C0 80 give
  // one for each byte, while ED A0 80, a surrogate written in three bytes, gives a single one.
  struct {
    const char* in;
    std::string out;
  } cases[] = {
      {"a\tb\nc\rd", "a\tb\nc\rd"},
      {"J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x98\x80", "J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a\x0B"
       "b",
       std::string("a") + fffd + "b"},
      {"\x01\x1F", std::string(fffd) + fffd},
      {"x\xEF\xBF\xBEy\xEF\xBF\xBF", std::string("x") + fffd + "y" + fffd},
      {"J\xF6rg", std::string("J") + fffd + "rg"},
      {"\xC0\x80", std::string(fffd) + fffd},
      {"\xED\xA0\x80", fffd},
      {"\xE2\x82", std::string(fffd) + fffd},
      {"<\x0C>", std::string("&lt;") + fffd + "&gt;"},
  };
  for (const auto& c : cases) EXPECT_EQ(wovText(escapeHtml(c.in)), c.out) << c.in;
}

TEST_F(EditorLayer, ConditionDefinitionsOncePerDefinition) {
  Thing a, b;
  VLObjectPointer pa(&a), pb(&b);
  ResetWovNode(PropCondition, getDefinitionKey(pa), WovAsIs("A"));
  ResetWovNode(PropCondition, getDefinitionKey(pb), WovAsIs("B"));
  VLObjectPointerPtrList list = ConsVLObjectPointerPtrList(
      &pa, ConsVLObjectPointerPtrList(&pb, ConsVLObjectPointerPtrList(&pa, nullptr)));
  // The list holds a, b and a again, but A is printed once, after B. Each text has a line break in
  // front, so the result begins with one.
  EXPECT_EQ(wovText(collectConditionDefinitions(list)), "\nB\nA");
  EXPECT_EQ(collectConditionDefinitions(nullptr), _WovNULL);
  EXPECT_EQ(comparePointers(&pa, &pa), 0);
  // The arguments are the addresses of pa and pb, yet the expected order is that of the objects
  // they refer to. std::less is used because < between pointers to unrelated objects has no
  // specified result.
  EXPECT_EQ(comparePointers(&pa, &pb), std::less<const void*>()(&b, &a) ? 1 : -1);
}

TEST_F(EditorLayer, ScriptCalls) {
  EXPECT_STREQ(tclProc::outputDirectory::getOutputDirectory().getString(), "/out/dir");
  EXPECT_STREQ(tclProc::fileJoin(VLString("out"), VLString("a.php")).getString(), "out/a.php");
  // An absolute second part replaces the first, as in Tcl's own file join.
  EXPECT_STREQ(tclProc::fileJoin(VLString("out"), VLString("/abs")).getString(), "/abs");
}

}  // namespace
