// Model scripts in the core: the elements a saved model's lines make, and
// the lines written for a model.
#include "tests/model/modelTestEnv.h"

#include "model/modelScript.h"
#include "tcl/Tclinter_Object.h"

#include <string>
#include <vector>

namespace {

// The words as Tcl objects (held by the test for its length).
struct Words {
  std::vector<Tcl_Obj*> objs;
  Words(std::initializer_list<const char*> words) {
    for (const char* w : words) {
      objs.push_back(Tcl_NewStringObj(w, -1));
      Tcl_IncrRefCount(objs.back());
    }
  }
  ~Words() {
    for (Tcl_Obj* o : objs) Tcl_DecrRefCount(o);
  }
  int count() const { return static_cast<int>(objs.size()); }
  Tcl_Obj* const* data() const { return objs.data(); }
};

GeneratedLanguageObject* add(StructureObject* parent, const char* role, const char* type,
                             Words values = {}) {
  return wm::addElement(parent, role, type, values.count(), values.data());
}

GeneratedLanguageObject* make(const char* type, Words values = {}) {
  return wm::newElement(type, values.count(), values.data());
}

AggregateRelation* roleOf(GeneratedLanguageObject* e, const char* name) {
  return dynamic_cast<AggregateRelation*>(e->findRole(name));
}

std::vector<LanguageObject*> elementsOf(AggregateRelation* role) {
  std::vector<LanguageObject*> out;
  for (VirtualLanguageObject* v = role->getFirst(); !v->isEOLObject(); v = v->getSuccessor())
    out.push_back(dynamic_cast<LanguageObject*>(v));
  return out;
}

}  // namespace

// The lines of a model: only the elements that hold others or stand at
// both ends of a reference inside the model are named, only values that
// differ from a new element's are written (quoted as Tcl lists), and a
// reference that leaves the model is a comment.
TEST(ModelScript, WritesNamedLinesValuesAndReferences) {
  GeneratedLanguageObject* root = make("Root");
  GeneratedLanguageObject* app = add(root, "webApp", "WebApplication", {"name", "shop"});
  GeneratedLanguageObject* zone = add(app, "webZone", "RootWebZone");
  GeneratedLanguageObject* first = add(zone, "webTargets", "WebPage", {"name", "a b", "title", ""});
  GeneratedLanguageObject* frame = add(first, "frame", "Frame");
  add(frame, "components", "Heading", {"text", "Hi [x] $y"});
  GeneratedLanguageObject* last = add(zone, "webTargets", "WebPage", {"name", "last"});
  GeneratedLanguageObject* outside = make("WebPage");
  dynamic_cast<ObservedRef*>(zone->findRole("errorLink"))->setRef(last);
  dynamic_cast<ObservedRef*>(first->findRole("styleSheetBlock"))->setRef(outside);

  EXPECT_EQ(wm::modelScript(root),
            "set e(1) [model::new Root]\n"
            "  set e(2) [model::add $e(1) webApp WebApplication name shop]\n"
            "    set e(3) [model::add $e(2) webZone RootWebZone]\n"
            "      set e(4) [model::add $e(3) webTargets WebPage name {a b}]\n"
            "        set e(5) [model::add $e(4) frame Frame]\n"
            "          model::add $e(5) components Heading text {Hi [x] $y}\n"
            "      set e(6) [model::add $e(3) webTargets WebPage name last]\n"
            "\n# References.\n"
            "model::ref $e(3) errorLink $e(6)\n"
            "# (the styleSheetBlock of a WebPage referred to an element outside the model)\n"
            "\nset ::vlAccess::rootNode $e(1)\n");
  // A subtree is a model of its own: what its references name outside it
  // is left out.
  EXPECT_EQ(wm::modelScript(last),
            "set e(1) [model::new WebPage name last]\n"
            "\nset ::vlAccess::rootNode $e(1)\n");
  delete root;
  delete outside;
}

// addElement appends: to an empty role, then behind the last element, also
// after the first was taken out; the answer is the element made.
TEST(ModelScript, AddsAtTheEndOfTheRole) {
  GeneratedLanguageObject* frame = make("Frame");
  AggregateRelation* components = roleOf(frame, "components");
  GeneratedLanguageObject* a = add(frame, "components", "Heading");
  EXPECT_EQ(elementsOf(components), (std::vector<LanguageObject*>{a}));
  GeneratedLanguageObject* b = add(frame, "components", "Heading");
  a->extract();
  GeneratedLanguageObject* c = add(frame, "components", "Heading", {"text", "c"});
  EXPECT_EQ(elementsOf(components), (std::vector<LanguageObject*>{b, c}));
  EXPECT_EQ(components->getSuccessor(c), components->getEOL());
  EXPECT_EQ(dynamic_cast<ObservedType*>(c->findRole("text"))->getValue().getString(),
            std::string("c"));
  delete a;
  delete frame;
}

// Every failure names its cause and leaves no element behind.
TEST(ModelScript, FailuresMakeNothing) {
  GeneratedLanguageObject* frame = make("Frame");
  std::size_t live = liveObjects().size();
  struct Case {
    const char* role;
    const char* type;
    Words values;
    const char* message;
  };
  const Case cases[] = {
      {"components", "NoSuchType", {}, "unknown element type \"NoSuchType\""},
      {"components",
       "Heading",
       {"text"},
       "model::new Heading: the values must come in role value pairs"},
      {"components", "Heading", {"text", "t", "size", "1"}, "a Heading has no role \"size\""},
      {"components",
       "Frame",
       {"components", "x"},
       "the role \"components\" of a Frame holds elements, not a value"},
      {"styleSheetBlock", "Heading", {}, "a Frame holds no elements in \"styleSheetBlock\""},
      {"noSuchRole", "Heading", {}, "a Frame holds no elements in \"noSuchRole\""},
      {"components", "WebPage", {"name", "p"}, "Unexpected type: need Component, got WebPage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(thrownText([&] {
                wm::addElement(frame, c.role, c.type, c.values.count(), c.values.data());
              }),
              c.message);
    EXPECT_EQ(liveObjects().size(), live);
  }
  EXPECT_EQ(roleOf(frame, "components")->size(), 0u);
  delete frame;
}
