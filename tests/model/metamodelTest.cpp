// The metamodel table as a whole: the 114 types, their flags and links, the
// orders of the descriptor walks, the role totals of the generated classes
// and which class builds for which processor.
#include "tests/model/modelTestEnv.h"

#include "model/referenceTargets.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// One row of the metamodel table, as the macros below fill it. no, abstract, super and depth
// restate what the table file says, while make, typeId and staticTypeId lead to the generated
// class, so a test can hold the two sides against each other.
struct Row {
  int no;
  const char* name;
  int abstract;
  const char* super;
  int depth;
  std::function<GeneratedLanguageObject*()> make;
  // The address of the class's static pointer, not the descriptor itself. The descriptor is read
  // when a test uses the row, so the table doesn't depend on the pointer being set when the table
  // is built.
  LanguageElementTypeDescriptor** typeId;
  LanguageElementTypeDescriptor* (*staticTypeId)();
};

// Includes the metamodel file with two macros that turn each type into a row, so the rows stand in
// the file's order. The macros drop the Roles column. The table is built on the first call and
// lives to the end of the program, which is why tests may keep pointers to its rows.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
#define WM_TYPE(T, Abstract, Roles)      \
  {wm::meta::typeNo(wm::meta::Type::T),  \
   #T,                                   \
   Abstract,                             \
   "",                                   \
   wm::meta::depthOf(wm::meta::Type::T), \
   [] { return new ME##T(); },           \
   &ME##T::typeId,                       \
   &ME##T::getStaticTypeId},
#define WM_SUBTYPE(T, Abstract, S, Roles) \
  {wm::meta::typeNo(wm::meta::Type::T),   \
   #T,                                    \
   Abstract,                              \
   #S,                                    \
   wm::meta::depthOf(wm::meta::Type::T),  \
   [] { return new ME##T(); },            \
   &ME##T::typeId,                        \
   &ME##T::getStaticTypeId},
#include "model/metamodel.def"
  };
  return table;
}

// Linear search by type name. ADD_FAILURE is used because the fatal gtest macros return without a
// value and can't stand in a function that returns one. An unknown name therefore marks the test
// failed and gives null.
LanguageElementTypeDescriptor* descriptor(const std::string& name) {
  for (const Row& r : rows())
    if (name == r.name) return *r.typeId;
  ADD_FAILURE() << "no type " << name;
  return nullptr;
}

// Turns a list of object handles back into type names, keeping order and duplicates, both of which
// the walk tests compare. The cast is to a reference, so a handle to some other kind of object
// throws std::bad_cast rather than giving null.
std::vector<std::string> names(const VLList& handles) {
  std::vector<std::string> out;
  for (int i = 0; i < handles.length(); ++i) {
    Tclinter_Object* o = VLObjectPointer(handles.element(i)).get();
    out.push_back(dynamic_cast<LanguageElementTypeDescriptor&>(*o).getNameOfType());
  }
  return out;
}

// The role objects of an element in the order of getSubElements. A subelement that is not a
// RelationObject would become a null entry instead of being left out, so an index here is also the
// index in getSubElements.
std::vector<RelationObject*> roles(StructureObject* e) {
  std::vector<RelationObject*> out;
  VLList l = e->getSubElements();
  for (int i = 0; i < l.length(); ++i)
    out.push_back(dynamic_cast<RelationObject*>(VLObjectPointer(l.element(i)).get()));
  return out;
}

// The names of the same roles in the same order, inherited ones included, so a position in this
// list matches one in roles().
std::vector<std::string> roleNames(StructureObject* e) {
  std::vector<std::string> out;
  for (RelationObject* r : roles(e)) out.push_back(r->getRole());
  return out;
}

// The first loop compares each row with its descriptor and with a fresh element, and records where
// each descriptor stands. The second needs all those positions, as a type's subtypes may come
// anywhere in the table.
TEST(Metamodel, TypeTable) {
  // A second statement of which types are abstract, apart from the flag in the table. Both are
  // checked against the descriptor, so changing a flag in the metamodel file also means changing
  // this set.
  const std::set<std::string> abstractTypes = {"WebNode",
                                               "DataSource",
                                               "DBColumnType",
                                               "Projection",
                                               "Expression",
                                               "DataSourceModifyOperation",
                                               "Component",
                                               "Fragment",
                                               "StyleSheetBlock",
                                               "AttrValue",
                                               "Operation",
                                               "FormularElement",
                                               "FormularSelectOption",
                                               "WebNodeVariableDefinition",
                                               "WebNodeExpression",
                                               "LinkTarget",
                                               "LinkTargetIntern"};
  // Fatal, because front() and back() below need a table that is not empty.
  ASSERT_EQ(rows().size(), 114u);
  ASSERT_EQ(wm::meta::typeCount, 114);
  EXPECT_STREQ(rows().front().name, "Root");
  EXPECT_STREQ(rows().back().name, "LinkTargetExtern");
  std::set<std::string> seen;
  std::map<const LanguageElementTypeDescriptor*, int> position;
  int links = 0, roots = 0, deepest = 0;
  for (std::size_t i = 0; i < rows().size(); ++i) {
    const Row& r = rows()[i];
    SCOPED_TRACE(r.name);
    // Type numbers start at 1 and follow table order without gaps: Root at index 0 has number 1,
    // LinkTargetExtern at index 113 has number 114. Inserting a type renumbers those behind it.
    EXPECT_EQ(r.no, int(i) + 1);
    EXPECT_TRUE(seen.insert(r.name).second);
    LanguageElementTypeDescriptor* d = *r.typeId;
    // Fatal, since the checks after it go through the pointer.
    ASSERT_NE(d, nullptr);
    position[d] = int(i);
    EXPECT_EQ(r.staticTypeId(), d);
    EXPECT_STREQ(d->getNameOfType(), r.name);
    EXPECT_EQ(d->getIsAbstract(), abstractTypes.count(r.name) ? 1 : 0);
    EXPECT_EQ(d->getIsAbstract(), r.abstract);
    // The element's answers agree with its class's descriptor.
    GeneratedLanguageObject* e = r.make();
    EXPECT_STREQ(e->getClassName(), r.name);
    EXPECT_STREQ(e->getInfo().getString(), r.name);
    EXPECT_EQ(e->getTypeId(), d);
    EXPECT_EQ(e->getParent(), nullptr);
    EXPECT_TRUE(e->isLanguageObject() && e->isVirtualLanguageObject());
    EXPECT_FALSE(e->isEOLObject() || e->isRelationObject());
    // One supertype at most, the one of the table; depth is the chain.
    const auto& sup = d->directSupertypes();
    ASSERT_LE(sup.size(), 1u);
    // Looks at the first character of the supertype name. A row without a name is a root and must
    // have no direct supertype; any other must have exactly the one named.
    if (*r.super) {
      ASSERT_EQ(sup.size(), 1u);
      EXPECT_STREQ(sup[0]->getNameOfType(), r.super);
      ++links;
    } else {
      EXPECT_TRUE(sup.empty());
      ++roots;
    }
    // getSupertypes begins with the type itself, so its length is one more than the depth. WebPage
    // has depth 3 and the chain WebPage, WebNode, LinkTargetIntern, LinkTarget, which is length 4.
    int chain = d->getSupertypes().length();
    EXPECT_EQ(chain, r.depth + 1);
    deepest = std::max(deepest, chain);
    // Abstract types have subtypes, concrete ones none.
    EXPECT_EQ(d->directSubtypes().empty(), r.abstract == 0);
    // A class whose type has a supertype is that supertype's class too.
    if (*r.super) {
      EXPECT_TRUE(d->isSubtypeOf(descriptor(r.super)));
    }
  }
  // Each type is counted once, either as a link or as a root: 68 + 46 = 114. Giving a root type a
  // supertype moves one from the second number to the first.
  EXPECT_EQ(links, 68);
  EXPECT_EQ(roots, 46);
  // Counts the types in the longest chain, not the steps between them, so 4 stands for depth 3.
  EXPECT_EQ(deepest, 4);
  // Subtype lists are in table order.
  for (const Row& r : rows()) {
    // Comparing neighbours is enough to show the whole list rising, and the strict comparison also
    // rules out a subtype listed twice. Starting at 1 passes over lists with no element or a
    // single one.
    const auto& subs = (*r.typeId)->directSubtypes();
    for (std::size_t k = 1; k < subs.size(); ++k)
      EXPECT_LT(position[subs[k - 1]], position[subs[k]]) << r.name;
  }
}

TEST(Metamodel, DescriptorWalks) {
  using V = std::vector<std::string>;
  // The walk puts a type first and then goes down each subtype's whole branch before the next one.
  // LinkTargetExtern is a direct subtype of LinkTarget, yet it comes last, after the whole branch
  // of LinkTargetIntern. A walk level by level would put it third.
  EXPECT_EQ(names(descriptor("LinkTarget")->getSubtypes()),
            (V{"LinkTarget", "LinkTargetIntern", "SubWebZone", "WebNode", "WebPage", "WebAction",
               "LinkTargetExtern"}));
  EXPECT_EQ(names(descriptor("Component")->getSubtypes()),
            (V{"Component", "FrameRef", "Paragraph", "Heading", "Table", "Formular",
               "ListOutputElement"}));
  EXPECT_EQ(names(descriptor("WebNodeVariableDefinition")->getSubtypes()),
            (V{"WebNodeVariableDefinition", "FormularElement", "FormularRadioGroupElement",
               "FormularTextElement", "FormularFileElement", "FormularTextAreaElement",
               "FormularPasswordElement", "FormularCheckboxElement", "FormularSelectElement",
               "WebNodeFormalParam"}));
  EXPECT_EQ(names(descriptor("WebPage")->getSupertypes()),
            (V{"WebPage", "WebNode", "LinkTargetIntern", "LinkTarget"}));
  // A type without relatives still lists itself, in both directions.
  EXPECT_EQ(names(descriptor("Root")->getSupertypes()), (V{"Root"}));
  EXPECT_EQ(names(descriptor("Root")->getSubtypes()), (V{"Root"}));

  struct Case {
    const char* sub;
    const char* super;
    bool expected;
  };
  // The cases fix that the relation holds over several steps, holds for a type and itself, and
  // does not hold downwards or between siblings. FormularRadioElement and the two ActualParam
  // types are here because their names suggest a supertype they do not have.
  const Case cases[] = {
      {"WebPage", "LinkTarget", true},
      {"LinkTarget", "WebPage", false},
      {"Root", "WebPage", false},
      {"Root", "Root", true},
      {"LinkTargetExtern", "LinkTargetIntern", false},
      {"FormularRadioElement", "FormularElement", false},
      {"WebNodeActualParam", "WebNodeVariableDefinition", false},
      {"ListOutputActualParam", "WebNodeVariableDefinition", false},
      {"FormularSelectElement", "WebNodeVariableDefinition", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(descriptor(c.sub)->isSubtypeOf(descriptor(c.super)), c.expected)
        << c.sub << " " << c.super;
  // These types have names close to those of other types in the table but are roots.
  for (const char* t :
       {"DataSourceValue", "DataSourceActualParam", "DataSourceFormalParam", "ActionConnection"})
    EXPECT_TRUE(descriptor(t)->directSupertypes().empty()) << t;
}

// The table gives each type one supertype at most, so this shape can't be had from it and the test
// builds its own four descriptors. It fixes that the walks follow paths and do not remove
// duplicates.
TEST(Metamodel, DescriptorWalkListsSharedSupertypeTwice) {
  // Two types under one top, and a third under both: the top lists it twice.
  LanguageElementTypeDescriptor top("Top", 1), left("Left", 1), right("Right", 1),
      bottom("Bottom", 0);
  // addSupertype is called on the subtype, and the walk down from top shows that it enters the
  // link on both sides. The order of the calls sets the order of the walks: left is linked before
  // right and so comes first.
  left.addSupertype(&top);
  right.addSupertype(&top);
  bottom.addSupertype(&left);
  bottom.addSupertype(&right);
  EXPECT_EQ(names(top.getSubtypes()),
            (std::vector<std::string>{"Top", "Left", "Bottom", "Right", "Bottom"}));
  // Upwards it is the same: Top is reached once through Left and once through Right.
  EXPECT_EQ(names(bottom.getSupertypes()),
            (std::vector<std::string>{"Bottom", "Left", "Top", "Right", "Top"}));
  EXPECT_TRUE(bottom.isSubtypeOf(&top));
}

// Counts each role at the type that declares it. Inherited roles are checked for name, order and
// owner but then passed over, otherwise a role of WebNode would be counted again for WebPage and
// the totals would grow with every subtype.
TEST(Metamodel, RoleTotalsAndDefaults) {
  std::map<std::string, int> count;
  std::map<std::string, std::vector<std::string>> ownRoles;
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.name);
    GeneratedLanguageObject* e = r.make();
    std::vector<RelationObject*> all = roles(e);
    std::size_t inherited = 0;
    if (*r.super) {
      // The supertype chain's roles come first, with the same names.
      std::vector<std::string> superNames = roleNames(rows()[0].make());
      for (const Row& s : rows())
        if (std::string(s.name) == r.super) superNames = roleNames(s.make());
      // The supertype's list already holds what it inherits itself, so its length covers the whole
      // chain. WebPage has six roles, of which name and formalParameter are inherited, and its own
      // begin at index 2 with title.
      inherited = superNames.size();
      // Fatal, because the loop after it indexes all up to inherited.
      ASSERT_GE(all.size(), inherited);
      for (std::size_t i = 0; i < inherited; ++i) EXPECT_EQ(all[i]->getRole(), superNames[i]);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      RelationObject* role = all[i];
      EXPECT_EQ(role->getParent(), e);
      EXPECT_EQ(role->getRoot(), e);
      if (i < inherited) continue;
      ownRoles[r.name].push_back(role->getRole());
      // The order of these casts matters. A reference role is also an ObservedType, so testing for
      // attributes first would take in the references and fail on their type name VLPointer.
      if (auto* c = dynamic_cast<AggregateRelation*>(role)) {
        ++count["containment"];
        // Each containment role is counted twice, once in the sum and once under its mark, so the
        // marks must add up to the sum: 44 + 17 + 10 + 2 = 73. Attributes work the same way with
        // their value classes: 68 + 10 + 6 + 2 = 86.
        ++count[std::string("mark ") + c->getMultiplicity()];
        EXPECT_TRUE(c->isAggregate());
        // In an empty containment role the first element is already the end marker. Loops over a
        // role therefore test isEOLObject and not null.
        EXPECT_TRUE(c->getFirst()->isEOLObject());
        EXPECT_EQ(c->getEOL()->getParent(), c);
        EXPECT_NE(c->getAcceptedType(), nullptr);
        EXPECT_EQ(c->getSubElements().length(), 0);
      } else if (auto* ref = dynamic_cast<ObservedRef*>(role)) {
        ++count["reference"];
        // A reference role gives its value as a pointer in text form, and a new one reads as the
        // null pointer.
        EXPECT_STREQ(ref->getTypeName().getString(), "VLPointer");
        EXPECT_STREQ(ref->getValue().getString(), "0x0");
        EXPECT_EQ(ref->getRef(), nullptr);
      } else {
        auto* a = dynamic_cast<ObservedType*>(role);
        ASSERT_NE(a, nullptr);
        ++count["attribute"];
        std::string type = a->getTypeName().getString();
        ++count[type];
        // Every attribute of a new element starts at the zero of its value class. An attribute
        // with a value class not listed here fails the test, so a new class needs a branch and a
        // line in the totals.
        VLValue v = a->getValue();
        if (type == "VLString")
          EXPECT_STREQ(VLString(v).getString(), "");
        else if (type == "VLInt")
          EXPECT_EQ(VLInt(v).get(), 0);
        else if (type == "VLBoolean")
          EXPECT_FALSE(VLBoolean(v).get());
        else if (type == "VLPoint")
          EXPECT_TRUE(VLPoint(v).x() == 0 && VLPoint(v).y() == 0);
        else
          ADD_FAILURE() << "value class " << type;
      }
    }
  }
  // The whole count: no other mark or value class occurs.
  EXPECT_EQ(count, (std::map<std::string, int>{{"containment", 73},
                                               {"mark *", 44},
                                               {"mark !", 17},
                                               {"mark %", 10},
                                               {"mark ?", 2},
                                               {"attribute", 86},
                                               {"VLString", 68},
                                               {"VLPoint", 10},
                                               {"VLInt", 6},
                                               {"VLBoolean", 2},
                                               {"reference", 44}}));

  using V = std::vector<std::string>;
  EXPECT_EQ(roleNames(new MERoot), (V{"webApp", "library"}));
  EXPECT_EQ(roleNames(new MEWebPage),
            (V{"name", "formalParameter", "title", "frame", "styleSheetBlock", "position"}));
  EXPECT_EQ(roleNames(new MEWebApplication),
            (V{"name", "webZone", "navigationBar", "styleSheet", "frames", "meta", "database",
               "roles", "linksExtern", "imagePath"}));
  EXPECT_EQ(roleNames(new MESubWebZone),
            (V{"name", "webTargets", "errorLink", "globalparams", "roles", "setSize", "position"}));
  EXPECT_EQ(roleNames(new MEDataSourceDB), (V{"name", "position", "columns"}));
  // A type may have no roles at all; its kind is then its whole content.
  EXPECT_TRUE(roleNames(new MEDBBoolean).empty());
  bool misspelt = false;
  // The loop above has filled ownRoles, so this looks at what the generated class answers. Roles
  // are looked up by name, in findRole and in model scripts, so another spelling would be another
  // role to them.
  for (const std::string& n : ownRoles["LimitDataSource"]) misspelt |= n == "sourceDataSouce";
  EXPECT_TRUE(misspelt) << "LimitDataSource keeps the role name sourceDataSouce";

  // Getters answer the role objects that getSubElements lists.
  MEWebPage* page = new MEWebPage;
  std::vector<RelationObject*> pr = roles(page);
  // Compares pointers, not names: a getter must give the very object in the list. The indices
  // follow the order checked above, with name at 0, formalParameter at 1 and frame at 3.
  EXPECT_EQ(pr[0], page->get_name());
  EXPECT_EQ(pr[1], page->get_formalParameter());
  EXPECT_EQ(pr[3], page->get_frame());
  EXPECT_EQ(page->get_frame()->getAcceptedType(), MEFrame::typeId);
  // The frame role has the mark %, which asks for at least one element.
  EXPECT_TRUE(page->get_frame()->minMultiplicityIsOne());
  EXPECT_EQ(page->get_name()->getNullAllowed(), 0);
  EXPECT_EQ(page->get_position()->getNullAllowed(), 1);
  // Both zone types have a role errorLink, but each declares its own, so the null flag differs
  // although the name is the same.
  EXPECT_EQ((new MERootWebZone)->get_errorLink()->getNullAllowed(), 1);
  EXPECT_EQ((new MESubWebZone)->get_errorLink()->getNullAllowed(), 0);
}

// What the site needs of a reference is a column of its own beside the flag
// the role is built with: a zone's error link may not be null, yet the site
// works without it; a list needs its navigation element only where its data
// source is a limit, whose rows it pages through it.
TEST(Metamodel, SiteNeedBesideTheNullFlag) {
  auto* zone = new MESubWebZone;
  EXPECT_EQ(zone->get_errorLink()->getNullAllowed(), 0);
  EXPECT_EQ(wm::siteNeed(zone, "errorLink"), wm::SiteNeed::no);
  EXPECT_FALSE(wm::siteNeeds(zone, "errorLink"));
  auto* connection = new MEActionConnection;
  // A need of the kind warn does not count as needed: siteNeeds answers false for it.
  EXPECT_EQ(wm::siteNeed(connection, "action"), wm::SiteNeed::warn);
  EXPECT_FALSE(wm::siteNeeds(connection, "action"));
  auto* value = new MEDataSourceActualParam;
  EXPECT_EQ(value->get_formalParam()->getNullAllowed(), 0);
  EXPECT_EQ(wm::siteNeed(value, "formalParam"), wm::SiteNeed::no);

  auto* list = new MEListOutputElement;
  auto* table = new MEDataSourceDB;
  auto* limit = new MELimitDataSource;
  // The kind pagedList is fixed by the role, but whether it counts depends on what dataSource
  // refers to at the moment of the call. The steps below go through no source, a plain table and a
  // limit, and only the last makes navigationElement needed.
  EXPECT_EQ(wm::siteNeed(list, "navigationElement"), wm::SiteNeed::pagedList);
  EXPECT_STREQ(wm::calleeRole(list, "dataSource"), "dataSource");
  EXPECT_EQ(wm::calleeRole(list, "node"), nullptr);
  EXPECT_TRUE(wm::siteNeeds(list, "dataSource"));
  EXPECT_FALSE(wm::siteNeeds(list, "navigationElement"));
  list->get_dataSource()->setRef(table);
  EXPECT_FALSE(wm::siteNeeds(list, "navigationElement"));
  // Setting the reference again replaces the table, and the answer changes on the same list
  // element, so it is worked out on each call.
  list->get_dataSource()->setRef(limit);
  EXPECT_TRUE(wm::siteNeeds(list, "navigationElement"));
  // The list stands before the limit it still refers to, so the element holding the reference is
  // destroyed first.
  for (LanguageObject* e :
       std::vector<LanguageObject*>{zone, connection, value, list, table, limit})
    destroyTree(e);
}

// The own roles of a sample of types from every group, in constructor order:
// name, then the mark and accepted type of a containment role, the value
// class of an attribute role or "ref" for a reference role, and whether null
// is allowed. Written out by hand from the type tables, not from the
// metamodel file, so that a slip in either shows.
TEST(Metamodel, OwnRolesOfSampleTypes) {
  // Only a type's own roles are written, so SubWebZone starts with webTargets and leaves out the
  // name it inherits. The text must match to the character, with "; " between roles. Containment
  // roles end with the accepted type, as in "type ! DBColumnType", and have no null word.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Root", "webApp % WebApplication; library ? Library"},
      {"WebApplication",
       "name VLString nonnull; webZone % RootWebZone; navigationBar % NavigationBar; styleSheet % "
       "StyleSheet; frames * GlobalFrame; meta % MetaInformation; database % DataBase; roles * "
       "WebRole; linksExtern * LinkTargetExtern; imagePath VLString null"},
      {"RootWebZone",
       "webTargets * LinkTargetIntern; errorLink ref null; roles * WebRoleRef; setSize VLPoint "
       "null"},
      {"SubWebZone",
       "webTargets * LinkTargetIntern; errorLink ref nonnull; globalparams * WebNodeFormalParam; "
       "roles * WebRoleRef; setSize VLPoint null; position VLPoint null"},
      {"WebPage",
       "title VLString nonnull; frame % Frame; styleSheetBlock ref null; position VLPoint null"},
      {"NavigationBarElement", "target ref nonnull"},
      {"DataBase",
       "name VLString nonnull; userName VLString null; userPassword VLString null; hostName "
       "VLString nonnull; port VLInt nonnull; dataBaseType VLString nonnull; dataSources * "
       "DataSource; dataSourceModifications * DataSourceModifyOperation; setSize VLPoint null; "
       "modifySetSize VLPoint null"},
      {"DBColumn", "name VLString nonnull; type ! DBColumnType"},
      {"DataSourceProjectionFilter",
       "sourceDataSource ref nonnull; condition ! Expression; formalParameters * "
       "DataSourceFormalParam; projectionColumns * Projection"},
      {"LimitDataSource",
       "sourceDataSouce ref nonnull; minRow ! Expression; maxRow ! Expression; formalParameters * "
       "DataSourceFormalParam"},
      {"DataSourceJoin",
       "dataSource1 ref nonnull; dataSource2 ref nonnull; columnRef1 ref nonnull; columnRef2 ref "
       "nonnull; joinOperator VLString nonnull"},
      {"DataSourceUpdate", "conditions ! Expression; values * DataSourceValue"},
      {"ImageFragment",
       "width VLInt nonnull; height VLInt nonnull; text VLString nonnull; imageName VLString "
       "nonnull"},
      {"Table", "rows * TableRow; columns * TableColumn"},
      {"TableCell", "columnRef ref nonnull; content % Frame"},
      {"StyleSheetPair",
       "category VLString nonnull; attribute VLString nonnull; valueCategory VLString null; value "
       "! AttrValue"},
      {"ActionHandler", "targetpage ref nonnull; params * WebNodeActualParam"},
      {"WebAction", "successpage % ActionHandler; operations * Operation; position VLPoint null"},
      {"DataBaseOperation", "filter ref nonnull; params * DataSourceActualParam"},
      {"Formular",
       "action ref nonnull; elements * FormularElement; datasource ref null; actualParams * "
       "WebNodeActualParam"},
      {"FormularCheckboxElement", "value VLString nonnull; checked VLBoolean nonnull"},
      {"FormularSelectElement",
       "options ! FormularSelectOption; size VLInt nonnull; multiple VLBoolean nonnull"},
      {"FormularDataSourceSelectOption", "values ref nonnull; params * DataSourceActualParam"},
      {"FormularCondition", "condition ref null; params * FormularConditionActualParam"},
      {"ListOutputElement",
       "dataSourceActualParams * DataSourceActualParam; dataSource ref nonnull; "
       "maxNumberOfElements VLInt nonnull; navigationElement ref nonnull; actionConnections * "
       "ActionConnection"},
      {"WebNodeActualParam", "formalParam ref nonnull; expressions ! WebNodeExpression"},
      {"ActionConnection",
       "action ref nonnull; imageName VLString null; actualParams * ListOutputActualParam"},
      {"LinkTargetExtern", "url VLString nonnull"},
  };
  for (const auto& [type, signature] : expected) {
    SCOPED_TRACE(type);
    // Both pointers point into the static table and stay valid. super remains null for a root
    // type, which makes its inherited count 0, so all its roles are taken as its own.
    const Row* row = nullptr;
    const Row* super = nullptr;
    for (const Row& r : rows()) {
      if (type == r.name) row = &r;
    }
    ASSERT_NE(row, nullptr);
    for (const Row& r : rows())
      if (std::string(r.name) == row->super) super = &r;
    std::vector<RelationObject*> all = roles(row->make());
    // Builds an element of the supertype just to count its roles. For SubWebZone that is 1 of 7,
    // so the text is made from the roles at index 1 to 6.
    std::size_t inherited = super ? roles(super->make()).size() : 0;
    std::string got;
    for (std::size_t i = inherited; i < all.size(); ++i) {
      RelationObject* role = all[i];
      if (!got.empty()) got += "; ";
      got += role->getRole();
      if (auto* c = dynamic_cast<AggregateRelation*>(role)) {
        got +=
            std::string(" ") + c->getMultiplicity() + " " + c->getAcceptedType()->getNameOfType();
      } else {
        // This cast takes attributes and references alike, as both carry a null flag. The cast to
        // ObservedRef below then tells them apart.
        auto* a = dynamic_cast<ObservedType*>(role);
        ASSERT_NE(a, nullptr);
        got += dynamic_cast<ObservedRef*>(a) ? " ref"
                                             : std::string(" ") + a->getTypeName().getString();
        got += a->getNullAllowed() ? " null" : " nonnull";
      }
    }
    EXPECT_EQ(got, signature);
  }
}

// Hooks filled as the processor's own are, one slot per builder row (the
// class rows of its grammar), each throwing "reached": an element whose
// class the processor builds reaches its slot.
template <class Node>
wm::ProcessorHooks<Node> reachingHooks(const std::string& processor) {
  // WM_RULE expands for every row of all processors' tables and compares the processor's name only
  // at run time. The slots of other processors' rows keep their default, and each Node type must
  // have a slot for every class in the tables. The lambda never looks at its argument, so any
  // element will do.
  wm::ProcessorHooks<Node> h;
#define WM_RULE(T, P, Children) \
  if (processor == #P) h.build_##T = [](ME##T*) -> Node* { throw VLString("reached"); };
#define WM_BUILDER_TABLE "builders/all.def"
#include "model/builderTable.inc"
  return h;
}

// Calls all 12 processors on a new element of each of the 114 types, 1368 calls, and sorts them by
// the text thrown: either the hook was reached or the class has no builder. Any other text fails.
TEST(Metamodel, ProcessorParticipation) {
  struct Slot {
    const char* name;
    std::function<void(GeneratedLanguageObject*)> call;
  };
  // The hooks are installed by address, so they are static and outlive the call. The Installed
  // object is a local and its destructor runs when buildTree_ throws, which is how each of these
  // calls is expected to end.
  std::vector<Slot> slots = {
// Each call runs with hooks of the test's own in the processor's place, so
// the answer does not depend on the processor's builders.
#define WM_PROCESSOR(P, Root)                                                    \
  {#P, [](GeneratedLanguageObject* e) {                                          \
     static const P::ModelHooks reaching = reachingHooks<P::NODEPTR_struct>(#P); \
     Installed<P::ModelHooks> on(P::modelHooks, &reaching);                      \
     e->buildTree_##P();                                                         \
   }},
#include "model/processors.def"
  };
  ASSERT_EQ(slots.size(), 12u);
  // The number of classes that build for each processor. codeGen has 97 because it builds all
  // concrete types: 114 less the 17 abstract ones.
  const std::map<std::string, int> expected = {{"codeGen", 97},        {"rootView", 79},
                                               {"webPageView", 45},    {"globalFrameView", 35},
                                               {"dataBaseView", 28},   {"webActionView", 21},
                                               {"stylesheetView", 12}, {"sspDlg", 9},
                                               {"dbSelectView", 6},    {"fcDlg", 2},
                                               {"metaInformation", 2}, {"navigationBarView", 2}};
  // A processor gets an entry only when a class reaches its slot. One that no class reached would
  // be absent and make the comparison at the end fail.
  std::map<std::string, int> counted;
  // Every processor name has its line in the processor test macro.
#define WM_PROCESSOR(P, Root) EXPECT_EQ(WM_SAME_PROCESSOR(P, P), 1) << #P;
#include "model/processors.def"
  // The counterpart to the lines above: the macro must also tell two names apart, or an answer of
  // 1 for everything would pass.
  EXPECT_EQ(WM_SAME_PROCESSOR(codeGen, rootView), 0);

  for (Slot& s : slots) {
    // A class that builds for the processor reaches its slot; one that does
    // not names type and processor.
    for (const Row& r : rows()) {
      GeneratedLanguageObject* e = r.make();
      std::string text = thrownText([&] { s.call(e); });
      if (text == "reached") {
        ++counted[s.name];
        // An abstract type must not build for any processor. For codeGen the other branch checks
        // the reverse as well, that a type without a builder is abstract.
        EXPECT_EQ(r.abstract, 0) << r.name;
      } else {
        EXPECT_EQ(text,
                  std::string("No tree builder for type ") + r.name + " in processor " + s.name);
        if (std::string(s.name) == "codeGen") {
          EXPECT_EQ(r.abstract, 1) << r.name;
        }
      }
    }
  }
  EXPECT_EQ(counted, expected);
}

// The column-type table against the metamodel and against itself: its rows
// are the concrete subtypes of DBColumnType in table order, an integer kind
// has its width, a bound or a form goes with the kind that checks it.
TEST(Metamodel, ColumnTypes) {
  struct ColumnType {
    const char *type, *kind;
    int limit, bits;
    std::string largest, earliest, latest, pattern, what;
  };
  // The macro keeps the columns that can be checked against each other and drops the display name,
  // the SQL and cast columns and whatever follows What.
  const std::vector<ColumnType> columnTypes = {
#define WM_DB_COLUMN_TYPE(Type, Display, Sql, Limit, Cast, Kind, Bits, Largest, Earliest, Latest, \
                          Pattern, What, ...)                                                     \
  {#Type, Kind, Limit, Bits, Largest, Earliest, Latest, Pattern, What},
#include "model/columnTypes.def"
  };
  std::vector<std::string> subtypes, listed;
  // Uses the direct subtypes because getSubtypes would list DBColumnType itself first, and that
  // has no row in the column table.
  for (LanguageElementTypeDescriptor* d : descriptor("DBColumnType")->directSubtypes()) {
    EXPECT_EQ(d->getIsAbstract(), 0) << d->getNameOfType();
    subtypes.push_back(d->getNameOfType());
  }
  for (const ColumnType& t : columnTypes) {
    SCOPED_TRACE(t.type);
    listed.push_back(t.type);
    const std::string kind = t.kind;
    // The width is tied to the kind in both directions: int must have 32, bigint 64, and every
    // other kind 0.
    EXPECT_EQ(t.bits, kind == "int" ? 32 : kind == "bigint" ? 64 : 0);
    // Only DBString has a length limit. With the next line this also makes DBString a type of kind
    // text.
    EXPECT_EQ(t.limit > 0, std::string(t.type) == "DBString");
    EXPECT_TRUE(t.limit == 0 || kind == "text");
    // The two sides are both "is absent" tests, so a largest value must be there for float and
    // must not be for any other kind. The line for earliest works the same way with date and
    // timestamp.
    EXPECT_EQ(t.largest.empty(), kind != "float");
    EXPECT_EQ(t.earliest.empty(), kind != "date" && kind != "timestamp");
    EXPECT_EQ(t.latest.empty(), t.earliest.empty());
    // Compares the bounds as text. A type without bounds has "~" put in for the latest, so its
    // empty earliest sorts before it and the check passes.
    EXPECT_LT(t.earliest, t.latest.empty() ? "~" : t.latest);
    EXPECT_EQ(t.pattern.empty(), t.what.empty());
    // A pattern has to be anchored at both ends so that it describes the whole value and not a
    // part of it.
    EXPECT_TRUE(t.pattern.empty() || (t.pattern.front() == '^' && t.pattern.back() == '$'));
  }
  // Comparing the lists and not sets also catches a missing, doubled or misplaced row. A new
  // column type needs its row at the same place in both files.
  EXPECT_EQ(listed, subtypes);
  EXPECT_EQ(listed.size(), 9u);
}

// Each reference scope names a reference role of its type (its own or a
// supertype's), once.
TEST(Metamodel, ReferenceScopes) {
  struct Scope {
    const char *type, *role, *scope;
  };
  const std::vector<Scope> scopes = {
#define WM_REFERENCE_SCOPE(Type, role, Scope) {#Type, #role, #Scope},
#include "model/referenceScopes.def"
  };
  std::set<std::string> seen;
  for (const Scope& s : scopes) {
    // The key joins type and role, so the same role name may occur under different types but only
    // once under each.
    const std::string key = std::string(s.type) + "." + s.role;
    SCOPED_TRACE(key);
    EXPECT_TRUE(seen.insert(key).second);
    const Row* row = nullptr;
    for (const Row& r : rows())
      if (std::string(r.name) == s.type) row = &r;
    ASSERT_NE(row, nullptr);
    GeneratedLanguageObject* e = row->make();
    // The element is built because findRole also finds inherited roles. The cast gives null for an
    // attribute or containment role, so the check covers the kind of the role as well as its name.
    EXPECT_NE(dynamic_cast<ObservedRef*>(e->findRole(s.role)), nullptr);
  }
  EXPECT_EQ(scopes.size(), 14u);
}

}  // namespace
