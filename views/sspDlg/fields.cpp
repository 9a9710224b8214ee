// The fields of the style-sheet-pair dialog, from views/sspDlg/fields.def: a
// field leaf's visit 1 works out its label (the role's name, or "value"),
// its visit 2 hands the field over with the kind and choices its row gives
// for the pair's category. A value element's visits run its leaves' visits
// in child order inside its element context. The categories and the kinds
// of value it offers, and the free category, are the style attributes'
// table's (model/styleAttributes.def).
#include <cstddef>
#include <type_traits>

#include "views/sspDlg/frame.h"

namespace sspDlg {

namespace {

enum class LabelFrom { RoleName, Value };

struct Choices {
  enum From { None, Fixed, Script } from;
  const char* text;
};
constexpr Choices NoChoices{Choices::None, nullptr};
constexpr Choices AttributeList{Choices::Script, nullptr};
#define WM_SSP_CHOICES(name, text) constexpr Choices name{Choices::Fixed, text};
#include "views/sspDlg/fields.def"

// A list of words as a fixed choice text: each word twice, blank separated.
template <std::size_t Size>
struct WordPairs {
  char text[Size];
};

constexpr std::size_t wordLength(const char* word) {
  std::size_t length = 0;
  while (word[length] != '\0') ++length;
  return length;
}

// The size of the text, its null included: each word twice, each time
// followed by a blank or (the last) the null.
template <std::size_t Count>
constexpr std::size_t pairsSize(const char* const (&words)[Count]) {
  std::size_t size = 0;
  for (const char* word : words) size += 2 * (wordLength(word) + 1);
  return size;
}

template <std::size_t Size, std::size_t Count>
constexpr WordPairs<Size> wordPairs(const char* const (&words)[Count]) {
  WordPairs<Size> pairs{};
  std::size_t at = 0;
  for (const char* word : words) {
    for (int twice = 0; twice < 2; ++twice) {
      if (at > 0) pairs.text[at++] = ' ';
      for (std::size_t i = 0; word[i] != '\0'; ++i) pairs.text[at++] = word[i];
    }
  }
  return pairs;
}

constexpr const char* categoryWords[] = {
#define WM_STYLE_CATEGORY(Category, Free) #Category,
#include "model/styleAttributes.def"
};
constexpr bool categoryFree[] = {
#define WM_STYLE_CATEGORY(Category, Free) Free,
#include "model/styleAttributes.def"
};
constexpr const char* kindWords[] = {
#define WM_STYLE_KIND(Kind) #Kind,
#include "model/styleAttributes.def"
};
// Each kind of value names the class of the pair's value element.
#define WM_STYLE_KIND(Kind)                                           \
  static_assert(std::is_base_of<MEAttrValue, ME##Kind##Value>::value, \
                #Kind " names no class of a style-sheet pair's value");
#include "model/styleAttributes.def"

constexpr auto categoryPairs = wordPairs<pairsSize(categoryWords)>(categoryWords);
constexpr auto kindPairs = wordPairs<pairsSize(kindWords)>(kindWords);
constexpr Choices Categories{Choices::Fixed, categoryPairs.text};
constexpr Choices ValueKinds{Choices::Fixed, kindPairs.text};

// The category whose attribute is free text and whose value category the
// user chooses: the table's one free category (null for none or several).
constexpr const char* freeCategoryOf() {
  const char* free = nullptr;
  for (std::size_t i = 0; i < sizeof categoryFree / sizeof categoryFree[0]; ++i) {
    if (!categoryFree[i]) continue;
    if (free) return nullptr;
    free = categoryWords[i];
  }
  return free;
}
constexpr const char* freeCategory = freeCategoryOf();
static_assert(freeCategory != nullptr, "the style attributes' table has one free category");

struct Field {
  dialogField::Kind kind;
  Choices choices;
  dialogField::Kind customKind;
  Choices customChoices;
};

// Visit 1 of a field leaf: its label and the label's length (out slot 0).
// A role-name label asks the interpreter for the role's name; a "value"
// label asks nothing.
template <class Leaf, class RoleOf>
void labelVisit(NODEPTR node, LabelFrom from, RoleOf roleOf, const rt::Out& out) {
  Leaf* n = static_cast<Leaf*>(node);
  dialogField::Label label;
  if (from == LabelFrom::RoleName) {
    n->roleHandle = VLObjectPointer(roleOf());
    label = dialogField::roleLabel(n->roleHandle);
  } else {
    label = dialogField::makeLabel(VLString("value"));
  }
  n->label = label.text;
  n->labelLength = label.length;
  out.put<int>(0, n->labelLength);
}

// Visit 2 of a field leaf: the field handed over.
template <class Leaf, class RoleOf>
void fieldVisit(NODEPTR node, LabelFrom from, RoleOf roleOf, const Field& field) {
  Leaf* n = static_cast<Leaf*>(node);
  if (from == LabelFrom::Value) n->roleHandle = VLObjectPointer(roleOf());
  const bool custom = enclosingCategoryValue->equals(VLString(freeCategory));
  const dialogField::Kind kind = custom ? field.customKind : field.kind;
  const Choices& choices = custom ? field.customChoices : field.choices;
  const int width = *enclosingLabelWidth;
  switch (choices.from) {
    case Choices::None:
      dialogField::handOver(n->roleHandle, kind, n->label, width);
      break;
    case Choices::Fixed:
      dialogField::handOver(n->roleHandle, kind, VLString(choices.text), n->label, width);
      break;
    case Choices::Script: {
      VLValue answer = tclProc::getAttributeList(n->roleHandle);
      dialogField::handOver(n->roleHandle, kind, answer, n->label, width);
      break;
    }
  }
}

// A value element: its leaves' labels (the longest in out slot 0), then
// their fields, each time with the element as the enclosing one of its class.
template <class N>
void valueLabels(NODEPTR node, const rt::Out& out) {
  rt::ClassVisit<N, VLObjectPointer> n(node, enclosingElementHandle, _G::ElementOf<N>::remote(),
                                       rt::firstVisit);
  int widest = 0;
  for (NODEPTR N::*leaf : _G::Kids<N>::at) {
    if (!leaf) continue;
    int length = 0;
    Visit(VS1MAP, n.node()->*leaf, &length);
    widest = std::max(widest, length);
  }
  out.put<int>(0, widest);
}

template <class N>
void valueFields(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<N, VLObjectPointer> n(node, enclosingElementHandle, _G::ElementOf<N>::remote(),
                                       rt::firstVisit);
  for (NODEPTR N::*leaf : _G::Kids<N>::at)
    if (leaf) Visit(VS2MAP, n.node()->*leaf);
}

}  // namespace

#define WM_SSP_FIELD(Owner, role, label, kind, choices, customKind, customChoices)               \
  void _VS1psspDlg_##Owner##_##role(NODEPTR node, const rt::Out& out) {                          \
    labelVisit<_TPpsspDlg_##Owner##_##role>(                                                     \
        node, LabelFrom::label, [] { return (*enclosing##Owner##Element)->get_##role(); }, out); \
  }                                                                                              \
  void _VS2psspDlg_##Owner##_##role(NODEPTR node, const rt::Out&) {                              \
    fieldVisit<_TPpsspDlg_##Owner##_##role>(                                                     \
        node, LabelFrom::label, [] { return (*enclosing##Owner##Element)->get_##role(); },       \
        Field{dialogField::Kind::kind, choices, dialogField::Kind::customKind, customChoices});  \
  }
#include "views/sspDlg/fields.def"

#define WM_SSP_VALUE(Class)                                    \
  void _VS1psspDlg_##Class(NODEPTR node, const rt::Out& out) { \
    valueLabels<_TPpsspDlg_##Class>(node, out);                \
  }                                                            \
  void _VS2psspDlg_##Class(NODEPTR node, const rt::Out& out) { \
    valueFields<_TPpsspDlg_##Class>(node, out);                \
  }
WM_SSP_VALUE(SizeValue)
WM_SSP_VALUE(ColorValue)
WM_SSP_VALUE(FamilyValue)
WM_SSP_VALUE(StyleValue)
WM_SSP_VALUE(HeadingValue)
WM_SSP_VALUE(AlignmentValue)
WM_SSP_VALUE(ListValue)
WM_SSP_VALUE(CustomValue)
#undef WM_SSP_VALUE

}  // namespace sspDlg
