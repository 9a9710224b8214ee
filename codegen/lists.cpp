// codegen/lists.cpp -- the list visits of the code generator that the
// frame's walks and folds do not cover: the joins of the folding lists, the
// component lists whose elements get different visits, and the three lists
// whose elements give more than one value.
#include <vector>

#include "codegen/frame.h"
#include "codegen/templates.h"

namespace codeGen {

WovNode foldConcat(NODEPTR, WovNode element, WovNode rest) {
  return WovConcat(orNull(element), orNull(rest));
}
WovNode foldCommaSeq(NODEPTR, WovNode element, WovNode rest) {
  return WovCommaSeq(orNull(element), orNull(rest));
}
WovNode foldSeq(NODEPTR, WovNode element, WovNode rest) {
  return WovSeq(orNull(element), orNull(rest));
}

// The end cell of a folding list starts its text empty.
void _VS1StartTemplate(NODEPTR, const rt::Out& out) { out.put<WovNode>(0, _WovNULL); }
void _VS2StartTemplate(NODEPTR, const rt::Out& out) { out.put<WovNode>(0, _WovNULL); }

namespace {

// The element cells of the list whose first cell is `first`, in list order
// (the end cell, which has no element, is left out).
template <class Cell = _Cell>
std::vector<Cell*> elementCells(NODEPTR first) {
  std::vector<Cell*> cells;
  for (NODEPTR c = first; c && static_cast<_Cell*>(c)->_next; c = static_cast<_Cell*>(c)->_next)
    cells.push_back(static_cast<Cell*>(c));
  return cells;
}
// The template of a heading, which its first visit leaves in its node.
WovNode headingText(NODEPTR element) {
  return orNull(static_cast<_TPpcodeGen_Heading*>(element)->text);
}

// The text of one component in a component list, by the procedure that the
// cell's rule has in the table of the list's visit.
WovNode componentText(const VisitTable& table, _Cell* cell) {
  NODEPTR e = cell->_elem;
  WovNode text = _WovNULL;
  VisitProc p = table[cell->_prod];
  if (p == &_VS2listElement) {
    Visit(VS2MAP, e, &text);
  } else if (p == &_VS2elementVisit1 || p == &_VS1listElement) {
    Visit(VS1MAP, e, &text);
  } else if (p == &_VS2headingText) {
    text = headingText(e);
  } else if (p == &_VS1headingVisit) {
    Visit(VS1MAP, e);
    text = headingText(e);
  } else if (p == &_VS1elementBoth) {
    Visit(VS1MAP, e);
    Visit(VS2MAP, e, &text);
  }
  return orNull(text);
}

// The components' texts joined in list order.
void collectComponents(const VisitTable& table, NODEPTR list, const rt::Out& out) {
  std::vector<WovNode> texts;
  for (_Cell* c : elementCells(chainChild(list))) texts.push_back(componentText(table, c));
  WovNode all = _WovNULL;
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) all = WovConcat(*it, all);
  out.put<WovNode>(0, all);
}

}  // namespace

// The cell procedures of the component lists. The list visits above read
// them; dispatched on their own they run the element's visits.
void _VS2elementVisit1(NODEPTR cell, const rt::Out&) {
  Visit(VS1MAP, static_cast<_Cell*>(cell)->_elem);
}
void _VS2headingText(NODEPTR, const rt::Out&) {}
void _VS1headingVisit(NODEPTR cell, const rt::Out&) {
  Visit(VS1MAP, static_cast<_Cell*>(cell)->_elem);
}
void _VS1elementBoth(NODEPTR cell, const rt::Out&) {
  Visit(VS1MAP, static_cast<_Cell*>(cell)->_elem);
  Visit(VS2MAP, static_cast<_Cell*>(cell)->_elem);
}

// A page's frame, second visit: frame references and paragraphs get their
// (only) visit now, headings give the text their first visit left, tables,
// forms and list outputs their second visit.
void _VS2pcodeGen_Frame_components(NODEPTR list, const rt::Out& out) {
  collectComponents(VS2MAP, list, out);
}

// A global frame's components, in its second visit: each component gets all
// its visits before the next.
void _VS1pcodeGen_GlobalFrame_components(NODEPTR list, const rt::Out& out) {
  collectComponents(VS1MAP, list, out);
}

// A form's elements: the first two texts of each joined by themselves, the
// condition definitions of all of them in one list.
void _VS1pcodeGen_Formular_elements(NODEPTR list, const rt::Out& out) {
  struct Values {
    WovNode first = _WovNULL;
    WovNode second = _WovNULL;
    VLObjectPointerPtrList definitions = nullptr;
  };
  std::vector<Values> values;
  for (_Cell* c : elementCells(chainChild(list))) {
    values.emplace_back();
    Values& v = values.back();
    Visit(VS1MAP, c->_elem, &v.first, &v.second, &v.definitions);
  }
  Values all;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    all.first = WovConcat(orNull(it->first), all.first);
    all.second = WovConcat(orNull(it->second), all.second);
    all.definitions = AppVLObjectPointerPtrList(it->definitions, all.definitions);
  }
  out.put<WovNode>(0, all.first);
  out.put<WovNode>(1, all.second);
  out.put<VLObjectPointerPtrList>(2, all.definitions);
}

// The data sources: every cell counts the sources from itself to the end
// and keeps the schema entries of the tables among them.
void _VS1pcodeGen_DataBase_dataSources(NODEPTR list, const rt::Out&) {
  typedef _TCpcodeGen_DataBase_dataSources Cell;
  NODEPTR first = chainChild(list);
  std::vector<Cell*> cells = elementCells<Cell>(first);
  std::vector<WovNode> texts;
  for (Cell* c : cells) {
    VLString name;
    WovNode text = _WovNULL;
    Visit(VS1MAP, c->_elem, &name, &text);
    texts.push_back(orNull(text));
  }
  Cell* next = static_cast<Cell*>(cells.empty() ? first : cells.back()->_next);
  next->count = 0;
  next->text = _WovNULL;
  for (size_t i = cells.size(); i-- > 0;) {
    Cell* c = cells[i];
    c->count = next->count + 1;
    c->text = c->_prod == Rule::pcodeGen_DataBase_dataSources_elem1 ? WovSeq(texts[i], next->text)
                                                                    : next->text;
    next = c;
  }
}

// The second visit reads what the first left in the first cell.
void _VS2pcodeGen_DataBase_dataSources(NODEPTR list, const rt::Out& out) {
  auto* first = static_cast<_TCpcodeGen_DataBase_dataSources*>(chainChild(list));
  out.put<int>(0, first->count);
  out.put<WovNode>(1, orNull(first->text));
}

// The parameters of an action connection: the first texts joined with
// "&amp;" in the cells, the second ones collected.
void _VS1pcodeGen_ActionConnection_actualParams(NODEPTR list, const rt::Out& out) {
  typedef _TCpcodeGen_ActionConnection_actualParams Cell;
  NODEPTR first = chainChild(list);
  std::vector<Cell*> cells = elementCells<Cell>(first);
  std::vector<WovNode> firsts, seconds;
  for (Cell* c : cells) {
    WovNode a = _WovNULL, b = _WovNULL;
    Visit(VS1MAP, c->_elem, &a, &b);
    firsts.push_back(orNull(a));
    seconds.push_back(orNull(b));
  }
  Cell* next = static_cast<Cell*>(cells.empty() ? first : cells.back()->_next);
  next->text = _WovNULL;
  WovNode collected = _WovNULL;
  for (size_t i = cells.size(); i-- > 0;) {
    cells[i]->text = WovAmpSeq(firsts[i], next->text);
    collected = WovConcat(seconds[i], collected);
    next = cells[i];
  }
  out.put<WovNode>(0, collected);
}

void _VS2pcodeGen_ActionConnection_actualParams(NODEPTR list, const rt::Out& out) {
  auto* first = static_cast<_TCpcodeGen_ActionConnection_actualParams*>(chainChild(list));
  out.put<WovNode>(0, orNull(first->text));
}

}  // namespace codeGen
