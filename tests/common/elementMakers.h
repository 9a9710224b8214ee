// What tests and benches build their models with: an element added to a
// role, an element with its condition, a table of one cell, a page with its
// frame and an action with its success page (the children the tree builders
// require), and one component of every kind the page views draw.
#ifndef WM_TESTS_COMMON_ELEMENTMAKERS_H
#define WM_TESTS_COMMON_ELEMENTMAKERS_H

#include <initializer_list>

#include "model/modelGen.h"

namespace wmtest {

// Appends e to the role and answers it.
template <class T>
T* addTo(AggregateRelation* role, T* e) {
  role->insertAtEnd(e);
  return e;
}

// e with a form condition in its condition role.
template <class T>
T* withCondition(T* e) {
  e->get_condition()->insertAtEnd(new MEFormularCondition);
  return e;
}

// Appends the elements to the list in their order.
template <class L>
void append(L* list, std::initializer_list<LanguageObject*> elements) {
  for (LanguageObject* e : elements) list->insertAtEnd(e);
}

// A table of one row of one cell holding the content (none when null), with
// one column or none.
inline METable* tableOfOneCell(LanguageObject* content, bool withColumn = true) {
  METable* table = new METable;
  METableRow* row = new METableRow;
  METableCell* cell = new METableCell;
  if (content) cell->get_content()->insertAtEnd(content);
  row->get_cells()->insertAtEnd(cell);
  table->get_rows()->insertAtEnd(row);
  if (withColumn) table->get_columns()->insertAtEnd(new METableColumn);
  return table;
}

// One component of every kind the page views draw, several kinds in one list
// in a mixed order, appended to the components: a list output with a
// data-source parameter and an action connection with its parameter; a form
// with each of the seven form elements, every select option and expression
// kind and an actual parameter; a table of one cell whose content is
// cellFrame; a heading; a paragraph of an image, an output element and a
// text; a frame reference.
template <class L>
void addEveryComponentKind(L* components, MEFrame* cellFrame) {
  MEParagraph* para = new MEParagraph;
  append(para->get_fragments(), {new MEImageFragment, new MEOutputElement, new METextFragment});
  METable* table = tableOfOneCell(cellFrame);

  MEFormular* form = new MEFormular;
  MEFormularRadioGroupElement* radio = withCondition(new MEFormularRadioGroupElement);
  radio->get_elements()->insertAtEnd(new MEFormularRadioElement);
  MEFormularSelectElement* select = new MEFormularSelectElement;
  MEFormularDataSourceSelectOption* dsOption = new MEFormularDataSourceSelectOption;
  MEDataSourceActualParam* dsParam = new MEDataSourceActualParam;
  append(dsParam->get_expressions(),
         {new MEWebNodeColumnExpression, new MEWebNodeConstantExpression,
          new MEWebNodeComputedExpression, new MEWebNodeVariableExpression});
  dsOption->get_params()->insertAtEnd(dsParam);
  append(select->get_options(),
         {new MEFormularPHPScriptSelectOption, dsOption, new MEFormularConstantSelectOption});
  MEFormularTextElement* text = withCondition(new MEFormularTextElement);
  dynamic_cast<MEFormularCondition*>(text->get_condition()->getFirst())
      ->get_params()
      ->insertAtEnd(new MEFormularConditionActualParam);
  append(form->get_elements(),
         {withCondition(new MEFormularCheckboxElement), select, text,
          withCondition(new MEFormularFileElement), withCondition(new MEFormularTextAreaElement),
          withCondition(new MEFormularPasswordElement), radio});
  MEWebNodeActualParam* actual = new MEWebNodeActualParam;
  append(actual->get_expressions(),
         {new MEWebNodeVariableExpression, new MEWebNodeConstantExpression});
  form->get_actualParams()->insertAtEnd(actual);

  MEListOutputElement* list = new MEListOutputElement;
  list->get_dataSourceActualParams()->insertAtEnd(new MEDataSourceActualParam);
  MEActionConnection* connection = new MEActionConnection;
  connection->get_actualParams()->insertAtEnd(new MEListOutputActualParam);
  list->get_actionConnections()->insertAtEnd(connection);
  append(components, {list, form, table, new MEHeading, para, new MEFrameRef});
}

inline MEWebPage* pageWithFrame() {
  MEWebPage* p = new MEWebPage;
  p->get_frame()->insertAtEnd(new MEFrame);
  return p;
}

inline MEWebAction* completeAction() {
  MEWebAction* a = new MEWebAction;
  a->get_successpage()->insertAtEnd(new MEActionHandler);
  return a;
}

}  // namespace wmtest

#endif
