// Reading a saved model without running it: words split as Tcl splits
// them, the lines of the saved form and nothing else, errors with their
// line, and nothing kept of a text that fails or is not in the form.
#include "tests/model/modelTestEnv.h"

#include "app/modelLoad.h"
#include "model/modelScript.h"
#include "tcl/Tclinter_Object.h"

#include <string>
#include <vector>

namespace {

struct Answer {
  int code;
  std::string result;
};

// ::modelFile::native::read on the text (the file named f.tcl), with the
// watch command when one is given.
Answer readText(const std::string& text, const std::string& watch = "") {
  static bool registered = false;
  if (!registered) {
    wm::registerModelScriptCommands(theInterpreter);
    wm::registerModelReadCommands(theInterpreter);
    registered = true;
  }
  std::vector<Tcl_Obj*> objv = {Tcl_NewStringObj("::modelFile::native::read", -1),
                                Tcl_NewStringObj(text.data(), static_cast<int>(text.size())),
                                Tcl_NewStringObj("f.tcl", -1)};
  if (!watch.empty()) objv.push_back(Tcl_NewStringObj(watch.c_str(), -1));
  for (Tcl_Obj* o : objv) Tcl_IncrRefCount(o);
  int code =
      Tcl_EvalObjv(theInterpreter, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
  for (Tcl_Obj* o : objv) Tcl_DecrRefCount(o);
  return {code, Tcl_GetStringResult(theInterpreter)};
}

GeneratedLanguageObject* elementOf(const std::string& handle) {
  Tcl_Obj* o = Tcl_NewStringObj(handle.c_str(), -1);
  Tcl_IncrRefCount(o);
  GeneratedLanguageObject* e = dynamic_cast<GeneratedLanguageObject*>(VLObjectPointer(o).get());
  Tcl_DecrRefCount(o);
  return e;
}

// A model whose application's name is written as the word.
std::string withName(const std::string& word) {
  return "set e(1) [model::new Root]\n"
         "  set e(2) [model::add $e(1) webApp WebApplication name " +
         word +
         "]\n"
         "set ::vlAccess::rootNode $e(1)\n";
}

std::string nameRead(const std::string& word) {
  Answer a = readText(withName(word));
  EXPECT_EQ(a.code, TCL_OK) << a.result;
  GeneratedLanguageObject* root = elementOf(a.result);
  if (!root) return "(no model)";
  auto* apps = dynamic_cast<AggregateRelation*>(root->findRole("webApp"));
  auto* app = dynamic_cast<GeneratedLanguageObject*>(apps->getFirst());
  std::string name = static_cast<ObservedType*>(app->findRole("name"))->getValue().getString();
  delete root;
  return name;
}

// The word's value as Tcl itself reads it.
std::string tclValue(const std::string& word) { return tclEval("set x " + word); }

}  // namespace

// Every kind of word a saved model (or a hand of its maker) writes: each
// reads as Tcl reads it.
TEST(ModelRead, SplitsWordsAsTcl) {
  const std::vector<std::string> words = {
      "plain",
      "{a b}",
      "{a {b c} d}",
      "{x\\}y}",
      "{\\{}",
      "\"a \\\"b\\\" \\$c \\[d\\]\"",
      "a\\ b",
      "a\\rb",
      "\\x41\\u00e4\\U0001F600",
      "\\101\\t\\n",
      "{first\\\n    second}",
      "\"two\nlines\"",
      "{two\nlines}",
      "a\"b",
      "a{b",
      "\\{",
      "\\\\",
      "{}",
      "\"\"",
      "{ # not a comment }",
      "{nul\\0}",
      "\"tab\\\n   joined\"",
      "#hash",
  };
  for (const std::string& word : words) {
    SCOPED_TRACE(word);
    EXPECT_EQ(nameRead(word), tclValue(word));
  }
}

// The lines of the saved form, as the editor writes them (model/modelScript.cpp),
// come back as the model they were written from; so do files saved with a
// variable per element.
TEST(ModelRead, ReadsWhatASaveWrites) {
  GeneratedLanguageObject* root = wm::newElementOfType("Root");
  std::vector<Tcl_Obj*> none;
  GeneratedLanguageObject* app = wm::addElement(root, "webApp", "WebApplication", 0, none.data());
  GeneratedLanguageObject* zone = wm::addElement(app, "webZone", "RootWebZone", 0, none.data());
  for (int i = 0; i < 50; ++i) {
    GeneratedLanguageObject* page = wm::addElement(zone, "webTargets", "WebPage", 0, none.data());
    std::string name = "p{\r\n\"$[" + std::to_string(i);
    static_cast<ObservedType*>(page->findRole("name"))->setValue(VLValue(name.c_str()));
    GeneratedLanguageObject* action =
        wm::addElement(zone, "webTargets", "WebAction", 0, none.data());
    GeneratedLanguageObject* handler =
        wm::addElement(action, "successpage", "ActionHandler", 0, none.data());
    static_cast<ObservedRef*>(handler->findRole("targetpage"))->setRef(page);
  }
  std::string text = wm::modelScript(root);
  delete root;
  Answer a = readText("# comment\n" + text);
  ASSERT_EQ(a.code, TCL_OK) << a.result;
  GeneratedLanguageObject* again = elementOf(a.result);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(wm::modelScript(again), text);
  delete again;

  Answer old = readText(
      "set e1 [model::new Root]\nset e2 [model::add $e1 webApp WebApplication name old]\n"
      "set ::vlAccess::rootNode $e1\n");
  ASSERT_EQ(old.code, TCL_OK) << old.result;
  delete elementOf(old.result);
}

// Anything beyond the saved form answers "" and keeps nothing of what the
// lines before it made; so does a file that never names its root.
TEST(ModelRead, OtherFormsGiveNothing) {
  const std::string head =
      "set e(1) [model::new Root]\nset e(2) [model::add $e(1) webApp WebApplication]\n";
  const std::string end = "set ::vlAccess::rootNode $e(1)\n";
  const std::vector<std::string> bodies = {
      "proc x {} {}\n",
      "set a [model::new Root]\n",
      "model::add $e(2) webZone RootWebZone; set x 1\n",
      "model::add $e(2) webZone RootWebZone name $x\n",
      "model::add $e(2) webZone RootWebZone name \"a$x\"\n",
      "model::add $e(2) webZone RootWebZone name a[x]\n",
      "model::add $e(2)x webZone RootWebZone\n",
      "set e(3) \"[model::new Root]\"\n",
      "set e(3) [model::new Root] extra\n",
      "set e(3) [model::new [string repeat x 3]]\n",
      "set e(3) [model::new Root]x\n",
      "model::ref $e(2) styleSheet [model::new StyleSheet]\n",
      "model::ref $e(2) styleSheet $e(1) more\n",
      "set ::vlAccess::rootNode [model::new Root]\n",
      "set e(x) [model::new Root]\n",
      "set e(3) [model::add ${e(2)} webZone RootWebZone]\n",
      "model::add $e(2) webZone RootWebZone name {unclosed\n",
      "model::add $e(2) webZone RootWebZone name \"unclosed\n",
      "set e(3) [model::add $e(2) webZone RootWebZone\n",
      "model::add $e(2) webZone RootWebZone name {a}b\n",
      std::string(100000, '[') + std::string(100000, ']') + "\n",
      "set e(3) [" + std::string(100000, '[') + "\n",
      "exit\n",
  };
  std::size_t live = liveObjects().size();
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body.substr(0, 60));
    Answer a = readText(head + body + end);
    EXPECT_EQ(a.code, TCL_OK);
    EXPECT_EQ(a.result, "");
    EXPECT_EQ(liveObjects().size(), live);
  }
  Answer noRoot = readText(head);
  EXPECT_EQ(noRoot.result, "");
  EXPECT_EQ(liveObjects().size(), live);
}

// A line the model calls refuse is an error of the file and its line (a
// value over several lines counts from where its command starts), as a run
// of the file gives it; nothing made stays, however deep.
TEST(ModelRead, FailuresNameTheLineAndKeepNothing) {
  std::string deep =
      "set e(1) [model::new Root]\nset e(2) [model::add $e(1) webApp WebApplication]\n"
      "set e(3) [model::add $e(2) webZone RootWebZone]\n";
  for (int i = 3; i < 1000; ++i)
    deep += "set e(" + std::to_string(i + 1) + ") [model::add $e(" + std::to_string(i) +
            ") webTargets SubWebZone]\n";
  deep += "model::add $e(1000) webTargets Nothing\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"set e(1) [model::new Root]\n\n# a comment\nmodel::add $e(1) webApp Nope\n",
       "f.tcl:4: unknown element type \"Nope\""},
      {"set e(1) [model::new Root]\nset e(2) [model::add $e(1) webApp WebApplication name "
       "{a\nb\nc}]\n"
       "model::add $e(2) noRole WebPage\n",
       "f.tcl:5: a WebApplication holds no elements in \"noRole\""},
      {"set e(1) [model::new Root]\nmodel::add $e(9) webApp WebApplication\n",
       "f.tcl:2: can't read \"e(9)\": no such element in array"},
      {"set e1 [model::new Root]\nmodel::add $e2 webApp WebApplication\n",
       "f.tcl:2: can't read \"e2\": no such variable"},
      {"set e(1) [model::new Root noRole 1]\n", "f.tcl:1: a Root has no role \"noRole\""},
      {"set e(1) [model::new WebPage]\nset ::vlAccess::rootNode $e(1)\n",
       "the model of \"f.tcl\" is a WebPage, not a Root"},
      {deep + "set ::vlAccess::rootNode $e(1)\n", "f.tcl:1001: unknown element type \"Nothing\""},
  };
  std::size_t live = liveObjects().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first.substr(0, 80));
    Answer a = readText(c.first);
    EXPECT_EQ(a.code, TCL_ERROR);
    EXPECT_EQ(a.result, c.second);
    EXPECT_EQ(liveObjects().size(), live);
  }
}

// The watch command is called while a text is read, and once more at its
// end however quick the read was; its error ends the read with that error,
// and the read keeps nothing.
TEST(ModelRead, TheWatchMayStopTheRead) {
  for (int pages : {0, 2000}) {
    SCOPED_TRACE(pages);
    std::string text =
        "set e(1) [model::new Root]\nset e(2) [model::add $e(1) webApp WebApplication]\n"
        "set e(3) [model::add $e(2) webZone RootWebZone]\n";
    for (int i = 0; i < pages; ++i)
      text += "model::add $e(3) webTargets WebPage name p" + std::to_string(i) + "\n";
    text += "set ::vlAccess::rootNode $e(1)\n";
    std::size_t live = liveObjects().size();
    tclEval("set ::watched 0");
    Answer watched = readText(text, "incr ::watched");
    ASSERT_EQ(watched.code, TCL_OK) << watched.result;
    EXPECT_GE(std::stoi(tclEval("set ::watched")), 1);
    delete elementOf(watched.result);
    Answer stopped = readText(text, "error {stopped by the watch}");
    EXPECT_EQ(stopped.code, TCL_ERROR);
    EXPECT_EQ(stopped.result, "stopped by the watch");
    EXPECT_EQ(liveObjects().size(), live);
  }
}
