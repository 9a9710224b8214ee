// The root view's walk below its boxes: the class rules without a visit of
// their own walk, lists and chain rules hand on, visit 1 reaches the nodes deep inside a page's
// content, a form, the library and a style sheet with the element context of their place, and a
// long list is walked at one stack depth.
#include "views/rootView/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/common/rootViewStubs.h"
#include "tests/views/rootView/completeApplication.h"
#include "tests/model/modelTestEnv.h"

namespace rv = rootView;

namespace {

// ---------------------------------------------------------------------------
// The table.

// Visit 1 of a class rule without one of its own is the frame's class walk;
// a list or chain rule hands visit 1 on to its child; no such rule is left
// with the empty visit.
TEST(RootViewWalk, ClassRulesWalkAndListsAndChainsHandOn) {
  typedef rv::_G::ElementContext Context;
  const struct {
    const char* rule;
    int num;
    rv::VisitProc walk;
  } walking[] = {
      {"prootView_Frame", rv::Rule::prootView_Frame,
       &rv::_G::classWalk<rv::_TPprootView_Frame, Context>},
      {"prootView_TableColumn", rv::Rule::prootView_TableColumn,
       &rv::_G::classWalk<rv::_TPprootView_TableColumn, Context>},
      {"prootView_FormularSelectElement", rv::Rule::prootView_FormularSelectElement,
       &rv::_G::classWalk<rv::_TPprootView_FormularSelectElement, Context>},
      {"prootView_ActionConnection", rv::Rule::prootView_ActionConnection,
       &rv::_G::classWalk<rv::_TPprootView_ActionConnection, Context>},
  };
  for (const auto& w : walking) EXPECT_EQ(rv::VS1MAP[w.num], w.walk) << w.rule;
  EXPECT_EQ(rv::VS1MAP[rv::Rule::prootView_Frame_components], &rv::_VS1Child1);
  EXPECT_EQ(rv::VS1MAP[rv::Rule::rule_7], &rv::_VS1Child1);
  for (int r = 0; r < rv::Rule::_COUNT; ++r) {
    const rt::RuleKind k = rv::_RuleKind[r];
    if (k == rt::RuleKind::Class || k == rt::RuleKind::List || k == rt::RuleKind::Chain ||
        k == rt::RuleKind::Cell) {
      EXPECT_NE(rv::VS1MAP[r], &rv::_VS0Empty) << rv::_RuleName[r];
    }
  }
}

// ---------------------------------------------------------------------------
// Probes: table entries replaced for one test by a visit that writes down
// the element context it sees.

// The test's names of its model elements.
std::map<const Tclinter_Object*, std::string>& names() {
  static std::map<const Tclinter_Object*, std::string> m;
  return m;
}
template <class T>
T* named(T* element, const std::string& name) {
  names()[element] = name;
  return element;
}
std::string nameOf(const Tclinter_Object* o) {
  if (!o) return "null";
  auto it = names().find(o);
  return it == names().end() ? "unnamed" : it->second;
}

// The class contexts a dump shows, when provided.
struct Shown {
  const char* label;
  const Tclinter_Object* (*element)();
};
#define WM_SHOWN(Class)                                           \
  {                                                               \
#Class, []() -> const Tclinter_Object * {                       \
     auto *p = rv::enclosing##Class##Element.get();                \
     return p ? static_cast<const Tclinter_Object *>(*p) : nullptr; \
   } \
  }
const Shown shown[] = {
    WM_SHOWN(Library),
    WM_SHOWN(FormularConditionDefinition),
    WM_SHOWN(FormularConditionFormalParam),
    WM_SHOWN(WebPage),
    WM_SHOWN(Frame),
    WM_SHOWN(Table),
    WM_SHOWN(TableRow),
    WM_SHOWN(TableCell),
    WM_SHOWN(Paragraph),
    WM_SHOWN(TextFragment),
    WM_SHOWN(ImageFragment),
    WM_SHOWN(OutputElement),
    WM_SHOWN(Heading),
    WM_SHOWN(Formular),
    WM_SHOWN(FormularTextElement),
    WM_SHOWN(FormularCondition),
    WM_SHOWN(StyleSheet),
    WM_SHOWN(CustomStyleSheetBlock),
    WM_SHOWN(HtmlStyleSheetBlock),
    WM_SHOWN(StyleSheetPair),
    WM_SHOWN(ColorValue),
    WM_SHOWN(ListOutputElement),
    WM_SHOWN(DataSourceActualParam),
    WM_SHOWN(ActionConnection),
};
#undef WM_SHOWN

std::vector<std::string>& seen() {
  static std::vector<std::string> s;
  return s;
}

// "<rule>: handle <name>; <Class> <name>, ..." for every shown context that
// has a provider.
void probe(rv::NODEPTR n, const rt::Out&) {
  std::string line =
      std::string(rv::_RuleName[n->_prod]) + ": handle " +
      nameOf(rv::enclosingElementHandle.provided() ? (*rv::enclosingElementHandle).get() : nullptr);
  const char* sep = "; ";
  for (const Shown& s : shown)
    if (const Tclinter_Object* o = s.element()) {
      line += sep + std::string(s.label) + " " + nameOf(o);
      sep = ", ";
    }
  seen().push_back(line);
}

// Stands in for a form's own visit 1, which draws its connection line: the
// probe's line, then the class walk of the form's children with its context.
void formProbe(rv::NODEPTR node, const rt::Out& out) {
  probe(node, out);
  rv::_G::classWalk<rv::_TPprootView_Formular, rv::_G::ElementContext>(node, out);
}

// Replaces the visit-1 entries of the rules for the scope's duration.
class Probes {
 public:
  explicit Probes(const std::vector<int>& rules, rv::VisitProc proc = &probe) {
    for (int r : rules) {
      saved_.push_back({r, rv::VS1MAP[r]});
      rv::VS1MAP.set(r, proc);
    }
  }
  ~Probes() {
    for (auto& s : saved_) rv::VS1MAP.set(s.first, s.second);
  }

 private:
  std::vector<std::pair<int, rv::VisitProc>> saved_;
};

class RootViewWalkProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    seen().clear();
    names().clear();
  }
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

template <class T>
T* withCondition(T* e, const std::string& name) {
  e->get_condition()->insertAtEnd(named(new MEFormularCondition, name));
  return e;
}

// A form in the frame of a table cell of the page's frame, a second one in
// the page's frame after the table: visit 1 of the page's frame (the chain
// rule that holds it) reaches both, each with the context of its place, and
// the outer frame is seen again once the table is done.
TEST_F(RootViewWalkProbe, FormsDeepInsideAPageSeeTheirEnclosingElements) {
  MEWebPage* page = named(new MEWebPage, "Page");
  MEFrame* outer = named(new MEFrame, "Outer");
  page->get_frame()->insertAtEnd(outer);
  METable* table = named(new METable, "Table");
  METableRow* row = named(new METableRow, "Row");
  METableCell* cell = named(new METableCell, "Cell");
  MEFrame* inner = named(new MEFrame, "Inner");
  cell->get_content()->insertAtEnd(inner);
  row->get_cells()->insertAtEnd(cell);
  table->get_rows()->insertAtEnd(row);
  METableColumn* column = named(new METableColumn, "Column");
  table->get_columns()->insertAtEnd(column);
  MEFormular* deep = named(new MEFormular, "DeepForm");
  deep->get_elements()->insertAtEnd(
      withCondition(named(new MEFormularTextElement, "Text"), "Condition"));
  inner->get_components()->insertAtEnd(named(new MEParagraph, "Paragraph"));
  inner->get_components()->insertAtEnd(deep);
  outer->get_components()->insertAtEnd(table);
  outer->get_components()->insertAtEnd(named(new MEFormular, "OuterForm"));

  rv::RunScope scope;  // the tree goes with the tree store
  rv::NODEPTR node = page->buildTree_rootView();
  Probes forms({rv::Rule::prootView_Formular}, &formProbe);
  Probes leaves(
      {rv::Rule::prootView_TableCell_columnRef, rv::Rule::prootView_Paragraph_styleSheetBlock,
       rv::Rule::prootView_Frame_styleSheetBlock, rv::Rule::prootView_FormularTextElement_name,
       rv::Rule::prootView_FormularCondition_condition});
  {
    // The page's own visit provides its context and runs visit 1 of its frame.
    rt::ClassVisit<rv::_TPprootView_WebPage, VLObjectPointer> n(
        node, rv::enclosingElementHandle, rv::enclosingWebPageElement, rt::firstVisit);
    ASSERT_EQ(rv::child<rv::Sym::rootView_WebPage_frame>(n)->_prod, rv::Rule::rule_7);
    rv::Visit(rv::VS1MAP, rv::child<rv::Sym::rootView_WebPage_frame>(n));
  }
  EXPECT_EQ(joined(seen()),
            "prootView_TableCell_columnRef: handle Cell; WebPage Page, Frame Outer, Table Table, "
            "TableRow Row, TableCell Cell\n"
            "prootView_Paragraph_styleSheetBlock: handle Paragraph; WebPage Page, Frame Inner, "
            "Table Table, TableRow Row, TableCell Cell, Paragraph Paragraph\n"
            "prootView_Formular: handle Inner; WebPage Page, Frame Inner, Table Table, "
            "TableRow Row, TableCell Cell\n"
            "prootView_FormularTextElement_name: handle Text; WebPage Page, Frame Inner, "
            "Table Table, TableRow Row, TableCell Cell, Formular DeepForm, "
            "FormularTextElement Text\n"
            "prootView_FormularCondition_condition: handle Condition; WebPage Page, Frame Inner, "
            "Table Table, TableRow Row, TableCell Cell, Formular DeepForm, "
            "FormularTextElement Text, FormularCondition Condition\n"
            "prootView_Frame_styleSheetBlock: handle Inner; WebPage Page, Frame Inner, "
            "Table Table, TableRow Row, TableCell Cell\n"
            "prootView_Formular: handle Outer; WebPage Page, Frame Outer\n"
            "prootView_Frame_styleSheetBlock: handle Outer; WebPage Page, Frame Outer\n");
  // The table's column, which has no children, kept its handle: page, its
  // frame's chain rule, the frame, its components, the table's cell, the
  // table, its columns, the column's cell.
  rv::NODEPTR frameNode = rv::child<rv::Sym::rootView_Frame>(
      rv::child<rv::Sym::rootView_WebPage_frame>(static_cast<rv::_TPprootView_WebPage*>(node)));
  auto* components = rv::child<rv::Sym::rootView_Frame_components>(
      static_cast<rv::_TPprootView_Frame*>(frameNode));
  auto* tableNode =
      static_cast<rv::_TPprootView_Table*>(static_cast<rv::_Cell*>(components->_desc1)->_elem);
  auto* columns = rv::child<rv::Sym::rootView_Table_columns>(tableNode);
  auto* columnNode =
      static_cast<rv::_TPprootView_TableColumn*>(static_cast<rv::_Cell*>(columns->_desc1)->_elem);
  EXPECT_EQ(columnNode->_prod, rv::Rule::prootView_TableColumn);
  EXPECT_EQ(nameOf(columnNode->elementHandle.get()), "Column");
  // Once the walk is over, no context is left behind.
  EXPECT_FALSE(rv::enclosingElementHandle.provided());
  EXPECT_FALSE(rv::enclosingFrameElement.provided());
}

// The walk below other nodes, from the visit that holds them, as cases:
// what is built, where the walk starts, and the context each probe saw.
struct WalkCase {
  const char* what;
  std::function<void()> walk;  // builds the subtree and runs visit 1 of it
  std::vector<int> probes;
  const char* expected;
};

// Visit 1 of the node with the context of its owner, a class node whose
// visit stands for the owner's own.
template <class Owner>
void walkBelow(rv::NODEPTR node,
               rt::Remote<typename rt::ClassVisit<Owner, VLObjectPointer>::Element>& r,
               std::initializer_list<rv::NODEPTR Owner::*> children) {
  rt::ClassVisit<Owner, VLObjectPointer> n(node, rv::enclosingElementHandle, r, rt::firstVisit);
  for (rv::NODEPTR Owner::*c : children) rv::Visit(rv::VS1MAP, n.node()->*c);
}

TEST_F(RootViewWalkProbe, ConditionDefinitionsStylePairsAndListOutputs) {
  const WalkCase cases[] = {
      {"the library's form-condition definitions, in a run of the root view",
       [] {
         tclEval(rootViewDrawingStubs);
         MEWebApplication* app = completeApplication();
         MERoot* root = rootOf(app);
         MELibrary* lib = named(new MELibrary, "Library");
         root->get_library()->insertAtEnd(lib);
         for (const char* d : {"Equal", "Empty"}) {
           MEFormularConditionDefinition* def = named(new MEFormularConditionDefinition, d);
           def->get_params()->insertAtEnd(
               named(new MEFormularConditionFormalParam, std::string(d) + ".x"));
           lib->get_formularconditions()->insertAtEnd(def);
         }
         runProcessor_rootView(root);
       },
       {rv::Rule::prootView_FormularConditionDefinition_name,
        rv::Rule::prootView_FormularConditionFormalParam_name,
        rv::Rule::prootView_FormularConditionDefinition_body},
       "prootView_FormularConditionDefinition_name: handle Equal; Library Library, "
       "FormularConditionDefinition Equal\n"
       "prootView_FormularConditionFormalParam_name: handle Equal.x; Library Library, "
       "FormularConditionDefinition Equal, FormularConditionFormalParam Equal.x\n"
       "prootView_FormularConditionDefinition_body: handle Equal; Library Library, "
       "FormularConditionDefinition Equal\n"
       "prootView_FormularConditionDefinition_name: handle Empty; Library Library, "
       "FormularConditionDefinition Empty\n"
       "prootView_FormularConditionFormalParam_name: handle Empty.x; Library Library, "
       "FormularConditionDefinition Empty, FormularConditionFormalParam Empty.x\n"
       "prootView_FormularConditionDefinition_body: handle Empty; Library Library, "
       "FormularConditionDefinition Empty\n"},
      {"the pairs of a style sheet's custom and default blocks, from the style sheet",
       [] {
         rv::RunScope scope;
         MEStyleSheet* sheet = named(new MEStyleSheet, "Sheet");
         MECustomStyleSheetBlock* custom = named(new MECustomStyleSheetBlock, "Custom");
         MEStyleSheetPair* colour = named(new MEStyleSheetPair, "ColourPair");
         colour->get_value()->insertAtEnd(named(new MEColorValue, "Red"));
         custom->get_pairs()->insertAtEnd(colour);
         custom->get_pairs()->insertAtEnd(named(new MEStyleSheetPair, "EmptyPair"));
         sheet->get_custom()->insertAtEnd(custom);
         MEHtmlStyleSheetBlock* html = named(new MEHtmlStyleSheetBlock, "Body");
         MEStyleSheetPair* font = named(new MEStyleSheetPair, "FontPair");
         font->get_value()->insertAtEnd(new MEFamilyValue);
         html->get_pairs()->insertAtEnd(font);
         sheet->get_default()->insertAtEnd(html);
         walkBelow<rv::_TPprootView_StyleSheet>(
             sheet->buildTree_rootView(), rv::enclosingStyleSheetElement,
             {&rv::_TPprootView_StyleSheet::_desc2, &rv::_TPprootView_StyleSheet::_desc3});
       },
       {rv::Rule::prootView_StyleSheetPair_category, rv::Rule::prootView_ColorValue_color,
        rv::Rule::prootView_CustomStyleSheetBlock_name,
        rv::Rule::prootView_HtmlStyleSheetBlock_name},
       "prootView_StyleSheetPair_category: handle ColourPair; StyleSheet Sheet, "
       "CustomStyleSheetBlock Custom, StyleSheetPair ColourPair\n"
       "prootView_ColorValue_color: handle Red; StyleSheet Sheet, CustomStyleSheetBlock Custom, "
       "StyleSheetPair ColourPair, ColorValue Red\n"
       "prootView_StyleSheetPair_category: handle EmptyPair; StyleSheet Sheet, "
       "CustomStyleSheetBlock Custom, StyleSheetPair EmptyPair\n"
       "prootView_CustomStyleSheetBlock_name: handle Custom; StyleSheet Sheet, "
       "CustomStyleSheetBlock Custom\n"
       "prootView_StyleSheetPair_category: handle FontPair; StyleSheet Sheet, "
       "HtmlStyleSheetBlock Body, StyleSheetPair FontPair\n"
       "prootView_HtmlStyleSheetBlock_name: handle Body; StyleSheet Sheet, "
       "HtmlStyleSheetBlock Body\n"},
      {"a paragraph's fragments, each in its own context, and a heading after it",
       [] {
         rv::RunScope scope;
         MEFrame* frame = named(new MEFrame, "Frame");
         MEParagraph* paragraph = named(new MEParagraph, "Paragraph");
         paragraph->get_fragments()->insertAtEnd(named(new METextFragment, "Text"));
         paragraph->get_fragments()->insertAtEnd(named(new MEImageFragment, "Image"));
         paragraph->get_fragments()->insertAtEnd(named(new MEOutputElement, "Output"));
         frame->get_components()->insertAtEnd(paragraph);
         frame->get_components()->insertAtEnd(named(new MEHeading, "Heading"));
         rv::Visit(rv::VS1MAP, frame->buildTree_rootView());
       },
       {rv::Rule::prootView_TextFragment_value, rv::Rule::prootView_ImageFragment_imageName,
        rv::Rule::prootView_OutputElement_content, rv::Rule::prootView_Heading_level},
       "prootView_TextFragment_value: handle Text; Frame Frame, Paragraph Paragraph, "
       "TextFragment Text\n"
       "prootView_ImageFragment_imageName: handle Image; Frame Frame, Paragraph Paragraph, "
       "ImageFragment Image\n"
       "prootView_OutputElement_content: handle Output; Frame Frame, Paragraph Paragraph, "
       "OutputElement Output\n"
       "prootView_Heading_level: handle Heading; Frame Frame, Heading Heading\n"},
      {"a list output's data-source parameters and action connections",
       [] {
         rv::RunScope scope;
         MEListOutputElement* output = named(new MEListOutputElement, "Output");
         MEDataSourceActualParam* source = named(new MEDataSourceActualParam, "Source");
         source->get_expressions()->insertAtEnd(named(new MEWebNodeColumnExpression, "Column"));
         output->get_dataSourceActualParams()->insertAtEnd(source);
         MEActionConnection* connection = named(new MEActionConnection, "Connection");
         connection->get_actualParams()->insertAtEnd(named(new MEListOutputActualParam, "Actual"));
         output->get_actionConnections()->insertAtEnd(connection);
         rv::Visit(rv::VS1MAP, output->buildTree_rootView());
       },
       {rv::Rule::prootView_WebNodeColumnExpression_content,
        rv::Rule::prootView_ListOutputElement_navigationElement,
        rv::Rule::prootView_ListOutputActualParam_columnRef},
       "prootView_WebNodeColumnExpression_content: handle Column; ListOutputElement Output, "
       "DataSourceActualParam Source\n"
       "prootView_ListOutputElement_navigationElement: handle Output; ListOutputElement Output\n"
       "prootView_ListOutputActualParam_columnRef: handle Actual; ListOutputElement Output, "
       "ActionConnection Connection\n"},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    seen().clear();
    Probes probes(c.probes);
    c.walk();
    EXPECT_EQ(joined(seen()), c.expected);
  }
}

// ---------------------------------------------------------------------------
// A long list.

std::vector<const void*>& frames() {
  static std::vector<const void*> f;
  return f;
}
void depthProbe(rv::NODEPTR, const rt::Out&) { frames().push_back(__builtin_frame_address(0)); }

// Thousands of paragraphs in one frame: every paragraph's subtree is visited
// from the same depth of the stack, the first as the last.
TEST(RootViewWalk, ALongListIsWalkedAtOneStackDepth) {
  MEFrame* frame = new MEFrame;
  const size_t count = 5000;
  for (size_t i = 0; i < count; ++i) frame->get_components()->insertAtEnd(new MEParagraph);
  rv::RunScope scope;
  rv::NODEPTR node = frame->buildTree_rootView();
  Probes probes({rv::Rule::prootView_Paragraph_styleSheetBlock}, &depthProbe);
  frames().clear();
  rv::Visit(rv::VS1MAP, node);
  ASSERT_EQ(frames().size(), count);
  EXPECT_EQ(*std::min_element(frames().begin(), frames().end()),
            *std::max_element(frames().begin(), frames().end()));
}

}  // namespace
