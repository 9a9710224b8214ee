// The style-sheet-pair dialog's run: the pair works out every label first,
// takes the longest as the label width of the run, then hands the fields
// over in order (category, attribute, value category, the value's fields);
// the category that decides the attribute and value-category fields is read
// after the category field has been handed over. Of several values in the
// pair's value role (the role holds one; inserting does not check it) the
// dialog shows the first, the one the code generator takes.
#include "views/sspDlg/frame.h"

namespace sspDlg {

namespace {
// The first value element of the value list, or null when it is empty.
NODEPTR firstValue(NODEPTR list) {
  return child<Sym::sspDlg_StyleSheetPair_value_chain>(
             static_cast<_TPpsspDlg_StyleSheetPair_value*>(list))
      ->_elem;
}
}  // namespace

void _VS1psspDlg_StyleSheetPair(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpsspDlg_StyleSheetPair, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingStyleSheetPairElement, rt::firstVisit);
  rt::Provide<int> width(enclosingLabelWidth, &n->labelWidth);
  rt::Provide<VLString> category(enclosingCategoryValue, &n->categoryValue);
  NODEPTR categoryLeaf = child<Sym::sspDlg_StyleSheetPair_category>(n);
  NODEPTR attributeLeaf = child<Sym::sspDlg_StyleSheetPair_attribute>(n);
  NODEPTR valueCategoryLeaf = child<Sym::sspDlg_StyleSheetPair_valueCategory>(n);
  NODEPTR values = child<Sym::sspDlg_StyleSheetPair_value>(n);

  int categoryLength = 0, attributeLength = 0, valueCategoryLength = 0, valueLength = 0;
  Visit(VS1MAP, categoryLeaf, &categoryLength);
  Visit(VS1MAP, attributeLeaf, &attributeLength);
  Visit(VS1MAP, valueCategoryLeaf, &valueCategoryLength);
  Visit(VS1MAP, values, &valueLength);
  n->labelWidth =
      dialogField::labelWidth({categoryLength, attributeLength, valueCategoryLength, valueLength});

  Visit(VS2MAP, categoryLeaf);
  n->categoryValue = VLString(n->element->get_category()->getValue());
  Visit(VS2MAP, attributeLeaf);
  Visit(VS2MAP, valueCategoryLeaf);
  Visit(VS2MAP, values);
}

// The value list: the labels of its first value (the longest of them, 0 for
// an empty list), then that value's fields.
void _VS1psspDlg_StyleSheetPair_value(NODEPTR node, const rt::Out& out) {
  int widest = 0;
  if (NODEPTR value = firstValue(node)) Visit(VS1MAP, value, &widest);
  out.put<int>(0, widest);
}

void _VS2psspDlg_StyleSheetPair_value(NODEPTR node, const rt::Out&) {
  if (NODEPTR value = firstValue(node)) Visit(VS2MAP, value);
}

}  // namespace sspDlg
