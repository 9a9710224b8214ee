// Reading a saved model without running it: words split as Tcl splits
// them, the lines of the saved form and nothing else, errors with their
// line, and nothing kept of a text that fails or is not in the form.
#include "tests/model/modelTestEnv.h"

#include "app/modelLoad.h"
#include "model/modelScript.h"
#include "model/modelSteps.h"
#include "tcl/Tclinter_Object.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct Answer {
  int code;
  std::string result;
};

// ::modelFile::native::read on the text (the file named f.tcl).
void registerReader() {
  static bool registered = false;
  if (!registered) {
    wm::registerModelScriptCommands(theInterpreter);
    wm::registerModelReadCommands(theInterpreter);
    registered = true;
  }
}

Answer readText(const std::string& text) {
  registerReader();
  std::vector<Tcl_Obj*> objv = {Tcl_NewStringObj("::modelFile::native::read", -1),
                                Tcl_NewStringObj(text.data(), static_cast<int>(text.size())),
                                Tcl_NewStringObj("f.tcl", -1)};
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

// The words of a Tcl list.
std::vector<std::string> splitWords(const std::string& list) {
  std::vector<std::string> out;
  Tcl_Obj* o = Tcl_NewStringObj(list.c_str(), -1);
  Tcl_IncrRefCount(o);
  int n = 0;
  Tcl_Obj** items = nullptr;
  if (Tcl_ListObjGetElements(nullptr, o, &n, &items) == TCL_OK)
    for (int i = 0; i < n; ++i) out.push_back(Tcl_GetString(items[i]));
  Tcl_DecrRefCount(o);
  return out;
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
    std::string name = "p{\r\n\"$[" + std::to_string(i) + (i == 7 ? std::string(1500, '[') : "");
    // (Many brackets, in braces or not: more than a line's parse takes.)
    if (i == 8) name = std::string(3000, '[');
    static_cast<ObservedType*>(page->findRole("name"))->setValue(VLValue(name.c_str()));
    GeneratedLanguageObject* action =
        wm::addElement(zone, "webTargets", "WebAction", 0, none.data());
    GeneratedLanguageObject* handler =
        wm::addElement(action, "successpage", "ActionHandler", 0, none.data());
    static_cast<ObservedRef*>(handler->findRole("targetpage"))->setRef(page);
  }
  std::string text = wm::modelScript(root);
  delete root;
  // (A comment longer than a first parse of Tcl's takes in, and a value
  // of many brackets in braces, read as any other.)
  Answer a = readText("# comment " + std::string(5000, 'x') + "\n" + text);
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
      // (Raw brackets past what one parse takes: the file is run apart,
      // and its model comes back saved with them escaped.)
      "model::add $e(2) webZone RootWebZone name {" + std::string(3000, '[') + "}\n",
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

// A text of the zone's pages, each a line of its own.
std::string pagesText(int pages) {
  std::string text =
      "set e(1) [model::new Root]\nset e(2) [model::add $e(1) webApp WebApplication]\n"
      "set e(3) [model::add $e(2) webZone RootWebZone]\n";
  for (int i = 0; i < pages; ++i)
    text += "model::add $e(3) webTargets WebPage name p" + std::to_string(i) + "\n";
  return text + "set ::vlAccess::rootNode $e(1)\n";
}

// The stepped reader reads a slice at a time until the text is read, and
// hands the model over; a reader deleted before, or stepped after an
// error, keeps nothing.
TEST(ModelRead, StepsASliceAtATime) {
  registerReader();
  std::size_t live = liveObjects().size();
  tclEval("set text {" + pagesText(100000) + "}");
  tclEval("set r [::modelFile::native::reader $text f.tcl]");
  EXPECT_EQ(tclEval("$r step 1"), "more");
  int steps = std::stoi(tclEval("set n 1; while {[$r step 1] eq {more}} { incr n }; set n"));
  EXPECT_GT(steps, 1);
  GeneratedLanguageObject* root = elementOf(tclEval("$r take"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(tclEval("catch {$r step 1} m; set m"), "the read is over");
  tclEval("rename $r {}");
  delete root;
  EXPECT_EQ(liveObjects().size(), live);

  tclEval("set r [::modelFile::native::reader $text f.tcl]; $r step 1; rename $r {}");
  EXPECT_EQ(liveObjects().size(), live);
  tclEval("set r [::modelFile::native::reader [string map {WebPage Nope} $text] f.tcl]");
  EXPECT_EQ(tclEval("catch {$r step 1} m; set m"), "f.tcl:4: unknown element type \"Nope\"");
  EXPECT_EQ(liveObjects().size(), live);
  tclEval("rename $r {}; unset text");
}

// A reference is made by model::ref between elements of the file: a line
// that gives one as a handle (of an element the editor holds) is refused,
// naming it, and the element keeps no referrer.
TEST(ModelRead, ReferencesNameOnlyTheFilesElements) {
  GeneratedLanguageObject* outside = wm::newElementOfType("WebPage");
  std::string handle = handleOf(outside);
  std::size_t live = liveObjects().size();
  Answer a = readText(
      "set e(1) [model::new Root]\nset e(2) [model::add $e(1) webApp WebApplication]\n"
      "set e(3) [model::add $e(2) webZone RootWebZone]\n"
      "model::add $e(3) webTargets SubWebZone name z errorLink " +
      handle +
      "\n"
      "set ::vlAccess::rootNode $e(1)\n");
  EXPECT_EQ(a.code, TCL_ERROR);
  EXPECT_EQ(a.result,
            "f.tcl:4: the reference \"errorLink\" of a SubWebZone is given as a handle (\"" +
                handle + "\"): a file names only the elements it makes, by model::ref");
  EXPECT_EQ(liveObjects().size(), live);
  EXPECT_EQ(outside->getRefererList().length(), 0);
  delete outside;
}

// A raw ^Z is refused with its line, wherever it stands (Tcl's source
// would stop there); a text that holds one is saved with it escaped and
// reads back as it was.
TEST(ModelRead, ControlZIsSavedEscapedAndRefusedRaw) {
  const std::string z = "\x1a";
  for (const std::string& word : {"{a" + z + "b}", "\"" + z + "\"", z}) {
    SCOPED_TRACE(word);
    Answer a = readText(withName(word));
    EXPECT_EQ(a.code, TCL_ERROR);
    EXPECT_EQ(a.result,
              "f.tcl:2: a raw ^Z (\\x1a), where Tcl stops reading a file: a saved "
              "model writes it as \\x1a");
  }
  Answer line = readText("# a comment\n" + z + "\n" + withName("x"));
  EXPECT_EQ(line.result.substr(0, 7), "f.tcl:2");

  EXPECT_EQ(nameRead("\\x1a"), z);
  for (const std::string& name : {z, "a" + z + "b\r{", "{" + z + "}", "\\" + z}) {
    GeneratedLanguageObject* root = wm::newElementOfType("Root");
    GeneratedLanguageObject* app = wm::addElement(root, "webApp", "WebApplication", 0, nullptr);
    static_cast<ObservedType*>(app->findRole("name"))->setValue(VLValue(name.c_str()));
    std::string text = wm::modelScript(root);
    delete root;
    EXPECT_EQ(text.find(z), std::string::npos) << text;
    Answer back = readText(text);
    ASSERT_EQ(back.code, TCL_OK) << back.result;
    GeneratedLanguageObject* again = elementOf(back.result);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(wm::modelScript(again), text);
    delete again;
  }
}

// Sub-zones nested deep cost what as many side by side cost: no walk up
// the tree per insertion, nor per element torn down, and no teardown as
// deep as the tree (the model's count of its work, at two sizes).
TEST(ModelRead, growth_DeepNestingCostsWhatSideBySideDoes) {
  auto zones = [](int count, bool nested) {
    std::string text =
        "set e(1) [model::new Root]\nset e(2) [model::add $e(1) webApp WebApplication]\n"
        "set e(3) [model::add $e(2) webZone RootWebZone]\n";
    for (int i = 0; i < count; ++i) {
      std::string parent = nested ? std::to_string(i + 3) : "3";
      text += "set e(" + std::to_string(i + 4) + ") [model::add $e(" + parent +
              ") webTargets SubWebZone name z" + std::to_string(i) + "]\n";
    }
    return text + "set ::vlAccess::rootNode $e(1)\n";
  };
  auto steps = [&](int count, bool nested) {
    std::size_t before = wm::modelSteps;
    Answer a = readText(zones(count, nested));
    EXPECT_EQ(a.code, TCL_OK) << a.result;
    delete elementOf(a.result);
    return wm::modelSteps - before;
  };
  std::size_t live = liveObjects().size();
  std::size_t side = steps(20000, false);
  std::size_t deep = steps(20000, true);
  std::size_t deeper = steps(40000, true);
  EXPECT_LE(deep, side + 100);
  EXPECT_LE(deeper, 2 * deep + 100);
  EXPECT_EQ(liveObjects().size(), live);
}

// Random texts near the saved form (a saved model's lines with words of
// every kind, bytes put in, taken out and changed): every text the reader
// takes builds the model that running it in Tcl builds, and every line it
// refuses fails in Tcl with the same error on the same line.
TEST(ModelRead, TakesWhatTclReadsAlike) {
  registerReader();
  tclEval(
      "namespace eval ::vlAccess {}\n"
      "interp alias {} ::model::new {} ::modelFile::native::new\n"
      "interp alias {} ::model::add {} ::modelFile::native::add\n"
      "interp alias {} ::model::ref {} ::modelFile::native::ref");
  const std::vector<std::string> words = {"plain",
                                          "{a b}",
                                          "{a {b c} d}",
                                          "{x\\}y}",
                                          "\"a \\\"b\\\" \\$c\"",
                                          "a\\ b",
                                          "\\x41\\u00e4",
                                          "{first\\\n    second}",
                                          "{two\nlines}",
                                          "a\"b",
                                          "a{b",
                                          "\\{",
                                          "{}",
                                          "\"\"",
                                          "{ # c }",
                                          "#hash",
                                          "\"tab\\\n   joined\"",
                                          "{nul\\0}",
                                          "\"a;b\"",
                                          "{$e(1)}",
                                          "\\[x\\]"};
  const std::vector<std::string> pieces = {
      "{",    "}",      "\"",  "\\",      "\\\n",       "\n",   " ",     "\t",    "\r",
      "$",    "[",      "]",   ";",       "#",          "e(1)", "$e(1)", "$e(2)", "x",
      "\\n",  "\\x41",  "\\{", "(",       ")",          "$e",   "$e2",   "::",    "\v",
      "\\\\", "\\\n  ", "\\0", "WebPage", "model::add", "set",  "\n#"};
  std::mt19937 random(76);
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  auto upTo = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n)(random);
  };
  int taken = 0;
  int refused = 0;
  std::size_t live = liveObjects().size();
  for (int c = 0; c < 4000; ++c) {
    std::string text =
        "set e(1) [model::new Root]\n  set e(2) [model::add $e(1) webApp "
        "WebApplication name " +
        pick(words) +
        "]\n    set e(3) [model::add $e(2) webZone RootWebZone]\n"
        "      model::add $e(3) webTargets WebPage name " +
        pick(words) + " title " + pick(words) +
        "\n      set e(4) [model::add $e(3) webTargets WebPage name " + pick(words) +
        "]\n# a comment " + pick(words) +
        "\nset e5 [model::add $e(3) webTargets SubWebZone name z]\nmodel::ref $e5 errorLink $e(4)\n"
        "\nset ::vlAccess::rootNode $e(1)\n";
    for (std::size_t n = c % 10 ? 1 + upTo(2) : 0; n > 0; --n) {
      std::size_t at = upTo(text.size());
      std::size_t cut = std::min(upTo(2), text.size() - at);
      text.replace(at, upTo(1) ? cut : 0, upTo(3) ? pick(pieces) : "");
    }
    SCOPED_TRACE(text);
    Answer read = readText(text);
    if (read.code == TCL_OK && read.result.empty()) continue;
    tclEval("set ::vlAccess::rootNode 0x0; unset -nocomplain e e5");
    Tcl_Obj* script = Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
    Tcl_IncrRefCount(script);
    int code = Tcl_EvalObjEx(theInterpreter, script, TCL_EVAL_GLOBAL);
    Tcl_DecrRefCount(script);
    std::string ran = Tcl_GetStringResult(theInterpreter);
    Tcl_Obj* options = Tcl_GetReturnOptions(theInterpreter, code);
    Tcl_IncrRefCount(options);
    if (read.code == TCL_OK) {
      ++taken;
      ASSERT_EQ(code, TCL_OK) << ran;
      GeneratedLanguageObject* mine = elementOf(read.result);
      GeneratedLanguageObject* tcls = elementOf(tclEval("set ::vlAccess::rootNode"));
      ASSERT_NE(tcls, nullptr);
      EXPECT_EQ(wm::modelScript(mine), wm::modelScript(tcls));
      delete mine;
    } else {
      ++refused;
      ASSERT_EQ(code, TCL_ERROR);
      Tcl_Obj* key = Tcl_NewStringObj("-errorline", -1);
      Tcl_Obj* line = nullptr;
      Tcl_IncrRefCount(key);
      Tcl_DictObjGet(nullptr, options, key, &line);
      EXPECT_EQ(read.result, "f.tcl:" + std::string(line ? Tcl_GetString(line) : "?") + ": " + ran);
      Tcl_DecrRefCount(key);
    }
    Tcl_DecrRefCount(options);
    // What Tcl's run made: the trees of its variables' elements.
    std::set<StructureObject*> roots;
    std::string handles = tclEval(
        "set hs {}; foreach v [info globals e*] {"
        " if {[array exists ::$v]} { foreach {k h} [array get ::$v] { lappend hs $h } }"
        " else { lappend hs [set ::$v] } }; unset -nocomplain e e5; set hs");
    for (const std::string& h : splitWords(handles)) {
      GeneratedLanguageObject* made = nullptr;
      try {
        made = elementOf(h);
      } catch (const VLString&) {
        // (a variable the text set to no handle)
      }
      if (made) roots.insert(made->getRoot());
    }
    for (StructureObject* r : roots) delete r;
  }
  EXPECT_GT(taken, 400);
  EXPECT_GT(refused, 400);
  EXPECT_EQ(liveObjects().size(), live);
}
