// Containment roles, attribute and reference roles, change handlers.
#include "tests/model/modelTestEnv.h"
#include "runtime/keyProperties.h"
#include "tcl/definitionKey.h"
#include "tcl/propertyStore.h"
#include "tests/common/elementMakers.h"

#include <functional>
#include <map>
#include <vector>

namespace {

using wmtest::addTo;

// A Tcl command "cpp <name>" that runs a C++ action, so that a change
// handler's script can edit the model from inside a propagation.
std::map<std::string, std::function<void()>>& actions() {
  static std::map<std::string, std::function<void()>> a;
  return a;
}

int cppCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) return TCL_ERROR;
  try {
    actions().at(Tcl_GetString(objv[1]))();
  } catch (const VLString& e) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(e.getString(), -1));
    return TCL_ERROR;
  }
  return TCL_OK;
}

class Framework : public ::testing::Test {
 protected:
  void SetUp() override {
    Tcl_CreateObjCommand(theInterpreter, "cpp", cppCommand, nullptr, nullptr);
    tclEval("set ::log {}");
    actions().clear();
  }
  // A handler that appends tag to ::log.
  static ChangeHandler* logger(const std::string& tag) {
    return new ChangeHandler(VLValue(("lappend ::log " + tag).c_str()));
  }
  static ChangeHandler* action(const std::string& name, std::function<void()> f) {
    actions()[name] = std::move(f);
    return new ChangeHandler(VLValue(("cpp " + name).c_str()));
  }
  static std::string log() { return tclEval("set ::log"); }

  static std::vector<LanguageObject*> elements(AggregateRelation* role) {
    std::vector<LanguageObject*> out;
    for (VirtualLanguageObject* e = role->getFirst(); !e->isEOLObject(); e = e->getSuccessor())
      out.push_back(dynamic_cast<LanguageObject*>(e));
    return out;
  }
};

TEST_F(Framework, ListOperations) {
  MEFrame* frame = new MEFrame;
  AggregateRelation* comps = frame->get_components();
  EXPECT_EQ(comps->getFirst(), comps->getEOL());
  EXPECT_STREQ(comps->getInfo().getString(), "AggregateRelation:Component");
  EXPECT_STREQ(comps->getClassName(), "AggregateRelation");
  EXPECT_STREQ(comps->getEOL()->getInfo().getString(), "not implemented");
  EXPECT_STREQ(comps->getEOL()->getClassName(), "EOLObject");
  EXPECT_TRUE(comps->getEOL()->isEOLObject() && comps->getEOL()->isVirtualLanguageObject());

  // Elements of subtypes of the accepted type; the end marker appends.
  MEParagraph* a = new MEParagraph;
  METable* b = new METable;
  MEHeading* c = new MEHeading;
  comps->getEOL()->insertBefore(a);
  comps->getEOL()->insertBefore(c);
  c->insertBefore(b);
  EXPECT_EQ(elements(comps), (std::vector<LanguageObject*>{a, b, c}));
  EXPECT_EQ(comps->getSubElements().length(), 3);
  EXPECT_EQ(a->getPredecessor(), comps->getEOL());
  EXPECT_EQ(b->getPredecessor(), a);
  EXPECT_EQ(c->getSuccessor(), comps->getEOL());
  EXPECT_EQ(a->getParent(), comps);
  EXPECT_TRUE(comps->isAncestorOf(a));
  EXPECT_FALSE(a->isAncestorOf(comps));
  EXPECT_TRUE(a->isAncestorOf(a));
  EXPECT_FALSE(a->isAncestorOf(nullptr));
  EXPECT_EQ(a->get_styleSheetBlock()->getRoot(), frame);

  // Removal joins the neighbours; the element can go back in.
  b->extract();
  EXPECT_EQ(b->getParent(), nullptr);
  EXPECT_FALSE(b->canExtract());
  EXPECT_EQ(elements(comps), (std::vector<LanguageObject*>{a, c}));
  EXPECT_EQ(a->getSuccessor(), c);
  EXPECT_EQ(c->getPredecessor(), a);
  a->insertBefore(b);
  EXPECT_EQ(elements(comps), (std::vector<LanguageObject*>{b, a, c}));
  c->extract();
  b->extract();
  a->extract();
  EXPECT_EQ(comps->getFirst(), comps->getEOL());
  EXPECT_EQ(comps->size(), 0u);

  // Marks are reported, not enforced.
  MERoot* root = new MERoot;
  root->get_library()->insertAtEnd(new MELibrary);
  root->get_library()->insertAtEnd(new MELibrary);
  EXPECT_EQ(root->get_library()->size(), 2u);
  struct Mark {
    AggregateRelation* role;
    bool max, min, minProc;
  };
  MEDBColumn* column = new MEDBColumn;
  const Mark marks[] = {{root->get_library(), true, false, false},
                        {root->get_webApp(), true, true, true},
                        {column->get_type(), true, false, true},
                        {frame->get_components(), false, false, false}};
  for (const Mark& m : marks) {
    EXPECT_EQ(m.role->maxMultiplicityIsOne(), m.max) << m.role->getRole();
    EXPECT_EQ(m.role->minMultiplicityIsOne(), m.min) << m.role->getRole();
    EXPECT_EQ(m.role->minProcessorMultiplicityIsOne(), m.minProc) << m.role->getRole();
  }
}

// Each failing edit throws its text and leaves roles, parents and handlers
// as they were.
TEST_F(Framework, ContainmentErrorsChangeNothing) {
  MEWebPage* page = new MEWebPage;
  MEFrame* frame = addTo(page->get_frame(), new MEFrame);
  MEParagraph* para = addTo(frame->get_components(), new MEParagraph);
  MEWebPage* loose = new MEWebPage;
  MEFrame* otherFrame = new MEFrame;
  MEWebPage* other = new MEWebPage;
  other->get_frame()->insertAtEnd(otherFrame);
  for (StructureObject* o : std::vector<StructureObject*>{
           page, page->get_frame(), frame, frame->get_components(), other->get_frame()})
    o->addChangeHandler(logger("changed"));

  struct Case {
    const char* what;
    std::function<void()> edit;
    const char* text;
  };
  const Case cases[] = {
      {"insert an element that stands in another role",
       [&] { other->get_frame()->insertAtEnd(para); }, "Can't insert; element has a parent"},
      {"insert an element into its own role again",
       [&] { frame->get_components()->insertAtEnd(para); }, "Can't insert; element has a parent"},
      {"insert before itself", [&] { para->insertBefore(para); },
       "Can't insert; element has a parent"},
      {"insert a parentless element into a role of its own",
       [&] { page->get_frame()->getEOL()->insertBefore(page); },
       "Can't insert; would induce a circle"},
      {"insert a parentless element into its own list role",
       [&] { loose->get_formalParameter()->insertAtEnd(loose); },
       "Can't insert; would induce a circle"},
      {"insert a parentless element below one of its sub-elements (checked before the type)",
       [&] { frame->get_components()->insertAtEnd(page); }, "Can't insert; would induce a circle"},
      {"wrong type", [&] { other->get_frame()->insertAtEnd(loose); },
       "Unexpected type: need Frame, got WebPage"},
      {"insert before an element in no role", [&] { loose->insertBefore(new MEFrame); },
       "Cant't insert before"},
      {"successor of an element in no role", [&] { loose->getSuccessor(); }, "Can't get successor"},
      {"predecessor of an element in no role", [&] { loose->getPredecessor(); },
       "Can't get predecessor"},
      {"extract an element in no role", [&] { loose->extract(); }, "Node is not extractable"},
      {"successor of the end marker", [&] { frame->get_components()->getEOL()->getSuccessor(); },
       "EOLObject: getSuccessor called"},
      {"predecessor of the end marker",
       [&] { frame->get_components()->getEOL()->getPredecessor(); },
       "EOLObject: getPredecessor called"},
      {"neighbour asked of the wrong role", [&] { other->get_frame()->getSuccessor(frame); },
       "Can't find element!"},
      {"insert before an element of another role",
       [&] { other->get_frame()->insertBefore(new MEFrame, frame); }, "Can't find element!"},
      {"remove an element of another role", [&] { other->get_frame()->remove(frame); },
       "Can't find element!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tclEval("set ::log {}");
    EXPECT_EQ(thrownText(c.edit), c.text);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(elements(page->get_frame()), (std::vector<LanguageObject*>{frame}));
    EXPECT_EQ(elements(frame->get_components()), (std::vector<LanguageObject*>{para}));
    EXPECT_EQ(elements(other->get_frame()), (std::vector<LanguageObject*>{otherFrame}));
    EXPECT_EQ(para->getParent(), frame->get_components());
    EXPECT_EQ(frame->getParent(), page->get_frame());
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_TRUE(loose->get_formalParameter()->getFirst()->isEOLObject());
  }

  // The circle check comes before the type check: a parentless element
  // into a role below itself, of a role that would accept its type.
  MESubWebZone* zone = new MESubWebZone;
  MESubWebZone* inner = new MESubWebZone;
  zone->get_webTargets()->insertAtEnd(inner);
  EXPECT_EQ(thrownText([&] { inner->get_webTargets()->insertAtEnd(zone); }),
            "Can't insert; would induce a circle");
  EXPECT_EQ(thrownText([&] { zone->get_webTargets()->insertAtEnd(zone); }),
            "Can't insert; would induce a circle");
  EXPECT_TRUE(inner->get_webTargets()->getFirst()->isEOLObject());
  EXPECT_EQ(zone->getParent(), nullptr);
}

TEST_F(Framework, HandlersRunUpTheAncestryNearestFirst) {
  MERoot* root = new MERoot;
  MEWebApplication* app = addTo(root->get_webApp(), new MEWebApplication);
  MERootWebZone* zone = addTo(app->get_webZone(), new MERootWebZone);
  MEWebPage* page = addTo(zone->get_webTargets(), new MEWebPage);

  page->addChangeHandler(logger("page"));
  page->get_title()->addChangeHandler(logger("title"));
  zone->get_webTargets()->addChangeHandler(logger("targets"));
  zone->addChangeHandler(logger("zone"));
  app->addChangeHandler(logger("app1"));
  app->addChangeHandler(logger("app2"));
  root->addChangeHandler(logger("root"));

  page->get_title()->setValue(VLString("Home"));
  EXPECT_EQ(log(), "title page targets zone app1 app2 root");
  EXPECT_STREQ(VLString(page->get_title()->getValue()).getString(), "Home");

  // Insertion runs the role's handlers and up, not the inserted element's.
  tclEval("set ::log {}");
  MEWebPage* second = new MEWebPage;
  second->addChangeHandler(logger("second"));
  page->insertBefore(second);
  EXPECT_EQ(log(), "targets zone app1 app2 root");
  tclEval("set ::log {}");
  second->extract();
  EXPECT_EQ(log(), "targets zone app1 app2 root");

  // A handler attached twice runs twice; one removal takes both entries.
  tclEval("set ::log {}");
  ChangeHandler* twice = logger("twice");
  page->addChangeHandler(twice);
  page->addChangeHandler(twice);
  page->removeChangeHandler(logger("never-attached"));
  page->propagateChange();
  EXPECT_EQ(log(), "page twice twice targets zone app1 app2 root");
  tclEval("set ::log {}");
  page->removeChangeHandler(twice);
  page->propagateChange();
  EXPECT_EQ(log(), "page targets zone app1 app2 root");
}

TEST_F(Framework, FailingHandlerStopsThePropagationAndTheChangeStays) {
  MEWebApplication* app = new MEWebApplication;
  MERoot* root = new MERoot;
  root->get_webApp()->insertAtEnd(app);
  app->addChangeHandler(logger("first"));
  app->addChangeHandler(new ChangeHandler(VLValue("error boom")));
  app->addChangeHandler(logger("third"));
  root->addChangeHandler(logger("root"));
  EXPECT_EQ(thrownText([&] { app->get_name()->setValue(VLString("shop")); }),
            "Error while executing command: boom");
  EXPECT_EQ(log(), "first");
  EXPECT_STREQ(VLString(app->get_name()->getValue()).getString(), "shop");

  // An insertion whose handler fails keeps the element inserted.
  tclEval("set ::log {}");
  MERootWebZone* zone = new MERootWebZone;
  EXPECT_EQ(thrownText([&] { app->get_webZone()->insertAtEnd(zone); }),
            "Error while executing command: boom");
  EXPECT_EQ(zone->getParent(), app->get_webZone());
}

TEST_F(Framework, HandlerCommandsRunAsTclRunsAKeptScript) {
  // A pure list is one command: its words are passed as they are.
  MEWebRole* role = new MEWebRole;
  role->addChangeHandler(
      new ChangeHandler(buildList(VLString("set"), VLString("::got"), VLString("$x; [exit 3]"))));
  role->get_name()->setValue(VLString("admin"));
  EXPECT_EQ(tclEval("set ::got"), "$x; [exit 3]");
  // Any other value is a script: both commands run, substitutions happen.
  MEWebRole* other = new MEWebRole;
  other->addChangeHandler(new ChangeHandler(VLValue("set ::y 1; set ::z [expr {$::y + 1}]")));
  other->propagateChange();
  EXPECT_EQ(tclEval("set ::z"), "2");
  // A script that does not parse fails with Tcl's message; an empty one does nothing.
  MEWebRole* third = new MEWebRole;
  third->addChangeHandler(new ChangeHandler(VLValue("{unbalanced")));
  EXPECT_EQ(thrownText([&] { third->propagateChange(); }),
            "Error while executing command: missing close-brace");
  MEWebRole* fourth = new MEWebRole;
  fourth->addChangeHandler(new ChangeHandler(VLValue("")));
  EXPECT_EQ(thrownText([&] { fourth->propagateChange(); }), "");
}

// Handlers that change the handler list of the object whose handlers run.
TEST_F(Framework, HandlerListEditedDuringTheWalk) {
  MENavigationBar* bar = new MENavigationBar;
  ChangeHandler* b = logger("b");
  ChangeHandler* c = logger("c");
  ChangeHandler* late = logger("late");
  ChangeHandler* a = action("a", [&] {
    tclEval("lappend ::log a");
    bar->removeChangeHandler(b);  // not yet run: it does not run
    bar->addChangeHandler(late);  // runs in this walk, at the end
  });
  ChangeHandler* self = nullptr;
  self = action("self", [&] {
    tclEval("lappend ::log self");
    bar->removeChangeHandler(self);  // its own entry: the walk goes on
  });
  bar->addChangeHandler(a);
  bar->addChangeHandler(self);
  bar->addChangeHandler(b);
  bar->addChangeHandler(c);
  bar->propagateChange();
  EXPECT_EQ(log(), "a self c late");
  EXPECT_EQ(bar->getChangeHandlers(), (std::vector<ChangeHandler*>{a, c, late}));
  // Once the walk is over the list is plain again.
  tclEval("set ::log {}");
  actions()["a"] = [] { tclEval("lappend ::log a"); };
  bar->propagateChange();
  EXPECT_EQ(log(), "a c late");

  // A removal inside a nested walk over the same list: both walks go on
  // behind the removed entry, and the list is plain once both are over.
  MENavigationBar* other = new MENavigationBar;
  ChangeHandler* gone = logger("gone");
  ChangeHandler* kept = logger("kept");
  ChangeHandler* nest = action("nest", [&] {
    tclEval("lappend ::log nest");
    other->removeChangeHandler(gone);
    other->propagateChange();  // nest itself is running: skipped
  });
  other->addChangeHandler(nest);
  other->addChangeHandler(gone);
  other->addChangeHandler(kept);
  tclEval("set ::log {}");
  other->propagateChange();
  EXPECT_EQ(log(), "nest kept kept");
  EXPECT_EQ(other->getChangeHandlers(), (std::vector<ChangeHandler*>{nest, kept}));
}

// A handler that changes what it watches is not started again inside itself:
// every other handler still learns of the nested change.
TEST_F(Framework, HandlerEditingItsOwnObjectDoesNotRecurse) {
  MEMetaInformation* meta = new MEMetaInformation;
  MEMetaInformationElement* element = new MEMetaInformationElement;
  meta->get_elements()->insertAtEnd(element);
  int runs = 0;
  ChangeHandler* editor = action("edit", [&] {
    ++runs;
    tclEval("lappend ::log edit");
    element->get_value()->setValue(VLString(std::to_string(runs).c_str()));
  });
  element->get_value()->addChangeHandler(editor);
  meta->addChangeHandler(logger("meta"));
  element->get_value()->setValue(VLString("x"));
  EXPECT_EQ(runs, 1);
  // The nested change ran meta's handler first, then the outer walk did.
  EXPECT_EQ(log(), "edit meta meta");
  EXPECT_STREQ(VLString(element->get_value()->getValue()).getString(), "1");

  // Two handlers that change each other's objects stop as well.
  tclEval("set ::log {}");
  MEWebRole* x = new MEWebRole;
  MEWebRole* y = new MEWebRole;
  x->addChangeHandler(action("x", [&] {
    tclEval("lappend ::log x");
    y->propagateChange();
  }));
  y->addChangeHandler(action("y", [&] {
    tclEval("lappend ::log y");
    x->propagateChange();
  }));
  x->propagateChange();
  EXPECT_EQ(log(), "x y");
}

TEST_F(Framework, AttributeRoles) {
  MEDataBase* db = new MEDataBase;
  ObservedType* name = db->get_name();
  EXPECT_STREQ(name->getInfo().getString(), "ObservedType:VLString");
  EXPECT_STREQ(name->getClassName(), "ObservedType");
  EXPECT_FALSE(name->isAggregate());
  EXPECT_TRUE(name->isRelationObject());
  EXPECT_EQ(name->getSubElements().length(), 0);
  EXPECT_STREQ(db->get_port()->getInfo().getString(), "ObservedType:VLInt");
  EXPECT_STREQ(db->get_setSize()->getInfo().getString(), "ObservedType:VLPoint");

  // The value is kept as the object given; no check of kind or null flag.
  Tcl_Obj* given = Tcl_NewIntObj(42);
  name->setValue(VLValue(given));
  EXPECT_EQ(name->getValue().getTclObj(), given);
  EXPECT_STREQ(name->getTypeName().getString(), "VLString");
  name->setValue(VLString(""));
  EXPECT_STREQ(VLString(name->getValue()).getString(), "");
  db->get_port()->setValue(VLString("abc"));
  EXPECT_EQ(VLInt(db->get_port()->getValue()).get(), 0);

  // Setting the same value again propagates again.
  name->addChangeHandler(logger("n"));
  VLString same("s");
  name->setValue(same);
  name->setValue(same);
  EXPECT_EQ(log(), "n n");
}

TEST_F(Framework, ReferenceRolesKeepReferrerSets) {
  MEWebPage* a = new MEWebPage;
  MEWebPage* b = new MEWebPage;
  MENavigationBarElement* e1 = new MENavigationBarElement;
  MENavigationBarElement* e2 = new MENavigationBarElement;
  ObservedRef* r1 = e1->get_target();
  ObservedRef* r2 = e2->get_target();
  EXPECT_STREQ(r1->getInfo().getString(), "ObservedType:VLPointer");
  EXPECT_STREQ(r1->getClassName(), "ObservedType");
  EXPECT_EQ(a->getRefererList().length(), 0);

  r1->setValue(VLObjectPointer(static_cast<Tclinter_Object*>(a)));
  r2->setValue(VLValue(handleOf(a).c_str()));  // a handle given as text
  EXPECT_EQ(a->getReferers(), (std::set<ObservedRef*>{r1, r2}));
  EXPECT_EQ(a->getRefererList().length(), 2);
  EXPECT_EQ(r2->getRef(), a);
  r1->setValue(VLObjectPointer(static_cast<Tclinter_Object*>(b)));
  EXPECT_EQ(a->getReferers(), (std::set<ObservedRef*>{r2}));
  EXPECT_EQ(b->getReferers(), (std::set<ObservedRef*>{r1}));

  // The same target again: propagated once more, the set as it was.
  r1->addChangeHandler(logger("r1"));
  r1->setValue(VLObjectPointer(static_cast<Tclinter_Object*>(b)));
  EXPECT_EQ(log(), "r1");
  EXPECT_EQ(b->getReferers(), (std::set<ObservedRef*>{r1}));

  // Failing values change nothing: no target, no set, no handler run.
  tclEval("set ::log {}");
  struct Case {
    VLValue value;
    std::string text;
  };
  const Case cases[] = {
      {VLValue(handleOf(a->get_frame()).c_str()),
       "Object pointer has invalid type (not LanguageObject)"},
      {VLValue(handleOf(new ChangeHandler(VLValue("x"))).c_str()),
       "Object pointer has invalid type (not LanguageObject)"},
      {VLValue("hello"), "Invalid pointer value: hello"},
      {VLValue(""), "Invalid pointer value: "},
      {VLValue("abc"), "Not a valid object pointer: abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thrownText([&] { r1->setValue(c.value); }), c.text);
    EXPECT_EQ(r1->getRef(), b);
    EXPECT_EQ(b->getReferers(), (std::set<ObservedRef*>{r1}));
    EXPECT_EQ(log(), "");
  }

  // Null takes the role out of every set.
  r1->setValue(VLValue("0x0"));
  EXPECT_EQ(r1->getRef(), nullptr);
  EXPECT_STREQ(r1->getValue().getString(), "0x0");
  EXPECT_TRUE(b->getReferers().empty());

  // Handlers see the new target registered already; a failing handler
  // leaves the new target and the sets in place.
  r2->addChangeHandler(action("check", [&] {
    EXPECT_EQ(b->getReferers().count(r2), 1u);
    throw VLString("stop");
  }));
  EXPECT_EQ(thrownText([&] { r2->setValue(VLObjectPointer(static_cast<Tclinter_Object*>(b))); }),
            "Error while executing command: stop");
  EXPECT_EQ(r2->getRef(), b);
  EXPECT_TRUE(a->getReferers().empty());
}

TEST_F(Framework, ExtractedElementStaysUsable) {
  MEWebApplication* app = new MEWebApplication;
  MEGlobalFrame* g = new MEGlobalFrame;
  app->get_frames()->insertAtEnd(g);
  g->get_name()->setValue(VLString("left"));
  std::string handle = handleOf(g);
  g->extract();
  VLObjectPointer again{VLValue(handle.c_str())};
  EXPECT_EQ(again.get(), static_cast<Tclinter_Object*>(g));
  EXPECT_STREQ(VLString(g->get_name()->getValue()).getString(), "left");
  EXPECT_EQ(g->getRoot(), g);
  app->get_frames()->insertAtEnd(g);
  EXPECT_EQ(g->getRoot(), app);
}

// A destroyed element leaves no pointer to it behind: the role that held it
// goes on without it, the references to it (also to what it held) read as
// unset and can be set again, its own references (and those of what it held)
// leave their targets' referrer sets, and its handle is no longer valid. No
// change handler runs. An extracted element is not destroyed: references keep
// naming it while it is out of the model and after it is inserted again.
TEST_F(Framework, DestroyedElementLeavesNoReferenceBehind) {
  MEWebApplication* app = new MEWebApplication;
  MEGlobalFrame* gone = new MEGlobalFrame;
  MEGlobalFrame* side = new MEGlobalFrame;
  app->get_frames()->insertAtEnd(gone);
  app->get_frames()->insertAtEnd(side);
  MEFrameRef* inside = new MEFrameRef;  // held by gone, names side
  gone->get_components()->insertAtEnd(inside);
  inside->get_frame()->setValue(VLObjectPointer(side));
  ObservedRef* toGone = (new MENavigationBarElement)->get_target();
  ObservedRef* alsoToGone = (new MENavigationBarElement)->get_target();
  ObservedRef* toInside = (new MENavigationBarElement)->get_target();
  toGone->setValue(VLObjectPointer(gone));
  alsoToGone->setValue(VLObjectPointer(gone));
  toInside->setValue(VLObjectPointer(inside));
  std::string goneHandle = handleOf(gone);
  app->addChangeHandler(logger("app"));
  toGone->addChangeHandler(logger("ref"));

  delete gone;
  EXPECT_EQ(elements(app->get_frames()), (std::vector<LanguageObject*>{side}));
  EXPECT_EQ(app->get_frames()->size(), 1u);
  for (ObservedRef* r : {toGone, alsoToGone, toInside}) {
    EXPECT_EQ(r->getRef(), nullptr);
    EXPECT_STREQ(r->getValue().getString(), "0x0");
  }
  EXPECT_TRUE(side->getReferers().empty());
  EXPECT_EQ(thrownText([&] { (void)VLObjectPointer(VLValue(goneHandle.c_str())); }),
            "Not a valid object pointer: " + goneHandle);
  EXPECT_EQ(log(), "");

  // Set again: the change runs the reference's handlers as any setting does.
  toGone->setValue(VLObjectPointer(side));
  EXPECT_EQ(toGone->getRef(), side);
  EXPECT_EQ(side->getReferers(), (std::set<ObservedRef*>{toGone}));
  EXPECT_EQ(log(), "ref");

  // Extracted and inserted again, the element is the one the reference names.
  side->extract();
  EXPECT_EQ(toGone->getRef(), side);
  app->get_frames()->insertAtEnd(side);
  EXPECT_EQ(toGone->getRef(), side);
  EXPECT_EQ(side->getReferers(), (std::set<ObservedRef*>{toGone}));
  toGone->setValue(VLValue("0x0"));
  EXPECT_TRUE(side->getReferers().empty());
}

// A tree freed whole: sub-zones nested deeper than a recursive teardown's
// stack would hold, built from the bottom up (an insertion walks only the
// new parent's ancestors). What the editor keeps per element goes too: a
// reference from outside reads unset, the properties of its handles are
// dropped and its definition key, emptied, is the next element's.
TEST_F(Framework, DestroyTreeFreesEveryLevelAndWhatIsKeptOfIt) {
  ASSERT_EQ(registerPropertyCommands(theInterpreter), TCL_OK);
  tclEval("set ::vlProperty::store [dict create]");
  MENavigationBarElement* outside = new MENavigationBarElement;
  ObservedRef* fromOutside = outside->get_target();
  MESubWebZone* top = nullptr;
  ChangeHandler* destroyer = action("destroy", [&] { destroyTree(top); });
  const std::size_t live = liveObjects().size();
  const int depth = 100000;
  MESubWebZone* deepest = new MESubWebZone;
  top = deepest;
  for (int i = 1; i < depth; ++i) {
    MESubWebZone* parent = new MESubWebZone;
    parent->get_webTargets()->insertAtEnd(top);
    top = parent;
  }
  fromOutside->setValue(VLObjectPointer(deepest));
  DefTableKey key = getDefinitionKey(VLObjectPointer(deepest));
  ResetVLRegion(PropRegion, key, new VLRegion(VLPoint(1, 2), VLPoint(3, 4)));
  tclEval("::vlProperty::set " + handleOf(top) + " position {5 6}");
  tclEval("::vlProperty::set " + handleOf(deepest->get_webTargets()) + " seen 1");

  // Refused, changing nothing: an element that stands in a role, and a
  // tree whose change handlers run.
  EXPECT_EQ(thrownText([&] { destroyTree(deepest); }), "Node is part of a tree");
  top->addChangeHandler(destroyer);
  EXPECT_EQ(thrownText([&] { top->propagateChange(); }),
            "Error while executing command: Node is in use: its change handlers run");
  EXPECT_EQ(fromOutside->getRef(), deepest);

  const void* topAddress = top;
  EXPECT_EQ(destroyTree(top), static_cast<std::size_t>(depth));
  EXPECT_EQ(liveObjects().size(), live);
  EXPECT_EQ(fromOutside->getRef(), nullptr);
  EXPECT_EQ(tclEval("dict size $::vlProperty::store"), "0");
  MEWebPage* next = new MEWebPage;
  EXPECT_EQ(getDefinitionKey(VLObjectPointer(next)), key);
  EXPECT_EQ(GetVLRegion(PropRegion, key, nullptr), nullptr);
  EXPECT_EQ(destroyTree(next), 1u);
  // The next zone takes the memory of the last freed one (the top): a model
  // opened after one was freed takes its addresses again.
  MESubWebZone* again = new MESubWebZone;
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(static_cast<const void*>(again), topAddress);
#else
  (void)topAddress;
#endif
  EXPECT_EQ(destroyTree(again), 1u);
  EXPECT_EQ(destroyTree(outside), 1u);
  delete destroyer;
}

}  // namespace
