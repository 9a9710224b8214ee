// The families of the view tables: every kind of row a view's drawn table
// (views/<view>/drawn.def) may hold, once, with its columns, the visits its
// rule has and what it draws. A row names its rule first; the names in the
// other columns may be macros (WM_PR(name) in the rows two views share):
// a row expands its columns before any pass pastes them.
//
// Each family is a row of one of two forms, which a pass over a table
// defines and undefines again (outside a pass a row does not compile):
//
//   WM_FAMILY(family, visits, (entries...), rule, columns...)
//       a family of the kit: the kit makes its visit procedures
//       (views/common/drawnRules.inc)
//   WM_VIEW_FAMILY(family, visits, (entries...), rule, columns...)
//       a family one view draws in its own source (named below)
//
// `visits` is the number of visits of the rule (entries 1 .. visits of the
// visit tables, views/common/drawnVisits.inc); `entries` are the further
// rows of the visit tables a row brings (an end rule's visit, a fold).
// The kit's procedures of family F are the macro WM_KIT_F(rule, columns...).
#ifndef WM_VIEWS_COMMON_FAMILIES_H
#define WM_VIEWS_COMMON_FAMILIES_H

// ------------------------------------------------------------ labels, lists, rows

// The enclosing element's simple name ("(no text)" when empty) in the font
// of the key, drawn centred in the box its container received.
#define WM_NAME_LABEL(rule, fontKey, colour, container) \
  WM_FAMILY(NAME_LABEL, 2, (), rule, fontKey, colour, container)
// The text of a role of the enclosing Class element, as a name label.
#define WM_ROLE_LABEL(rule, Class, getter, fontKey, colour, container) \
  WM_FAMILY(ROLE_LABEL, 2, (), rule, Class, getter, fontKey, colour, container)
// A list of the enclosing Class element: visit 1 numbers and measures the
// elements and answers the list's entry, visit 2 draws the end insertion
// line (owned by the role of the getter) and lets the elements place and
// draw themselves; its cells fold the elements' cross extents (keepLarger).
#define WM_CONTAINER_LIST(rule, Class, getter, container, vertical, gap, minCross)       \
  WM_FAMILY(CONTAINER_LIST, 2, (WM_FOLD(2, rule, int, keepLarger)), rule, Class, getter, \
            container, vertical, gap, minCross)
// An icon of a Class element: its pattern with no parts, its size to the
// frame (<icon>Size), drawn in the box the frame hands on (<icon>AllocSize
// at <icon>AllocPosition).
#define WM_ICON(rule, Class, pattern, icon) WM_FAMILY(ICON, 2, (), rule, Class, pattern, icon)
// A row (a Class element) of a container list: numbered, its parts and
// pattern measured, drawn in its slot (kindX, kindY), separator and
// insertion line; the children of the roles in (later...) (Sym::<symbol>)
// are walked after the row has drawn.
#define WM_ROW(rule, Class, pattern, kindX, kindY, later) \
  WM_FAMILY(ROW, 3, (), rule, Class, pattern, kindX, kindY, later)
// A role the view does not show, read (a reference must be valid).
#define WM_ROLE_VALUE(rule, Class, role, reference) \
  WM_FAMILY(ROLE_VALUE, 1, (), rule, Class, role, reference)
// The connection lines below the rule take the options (an expression).
#define WM_LINE_OPTIONS(rule, options) WM_FAMILY(LINE_OPTIONS, 1, (), rule, options)

// ------------------------------------------------------------ text lines
// The views' differences are their LineTextStyle (views/common/lineTexts.inc),
// which a view with text lines defines as lineTextStyle in its frame.h.

// A keyword piece of a text line.
#define WM_KEYWORD(rule, keyword) WM_FAMILY(KEYWORD, 2, (), rule, keyword)
// A column type in a text line, and its keyword leaf (the rows:
// model/columnTypes.def).
#define WM_COLUMN_TYPE(rule, keywordRule, keyword) \
  WM_FAMILY(COLUMN_TYPE, 2, (), rule) WM_KEYWORD(keywordRule, keyword)
// A Class element's text line in a list: numbered, measured (its closing
// state read as the style's), drawn in its slot at the left
// (VLRegion::AlignFill) or centred (VLRegion::AlignCenter).
#define WM_TEXT_LINE(rule, Class, kindX) WM_FAMILY(TEXT_LINE, 3, (), rule, Class, kindX)
// A text piece: the text of a role of the enclosing Class element.
#define WM_TEXT_PIECE(rule, Class, getter) WM_FAMILY(TEXT_PIECE, 2, (), rule, Class, getter)
// A reference piece: the name of the element a reference role of the
// enclosing Class element names.
#define WM_REFERENCE_PIECE(rule, Class, getter) \
  WM_FAMILY(REFERENCE_PIECE, 2, (), rule, Class, getter)
// A list role of the enclosing Class element shown in the line ("..." and
// an insertion point for the role when it is empty); its end rule keeps
// the drawing state at the end of the list (textListEndState, visit 2).
#define WM_TEXT_LIST(rule, Class, getter, endRule) \
  WM_FAMILY(TEXT_LIST, 2, (WM_FAMILY_ENTRY(2, endRule)), rule, Class, getter, endRule)
// An expression in a text list, the owner of its pieces' items, at the
// style's place.
#define WM_EXPRESSION(rule, Class) WM_FAMILY(EXPRESSION, 2, (), rule, Class)

// ------------------------------------------------------------ the page views
// (views/common/pageKit.inc)

// A row of its list whose pattern holds the list of its fragments (the
// child of that role, Sym::<symbol>) at its left.
#define WM_PARAGRAPH(rule, Class, pattern, fragments) \
  WM_FAMILY(PARAGRAPH, 3, (), rule, Class, pattern, fragments)
// The value of the enclosing Class fragment, linked (blue, underlined) or not.
#define WM_FRAGMENT_TEXT(rule, Class) WM_FAMILY(FRAGMENT_TEXT, 2, (), rule, Class)
// A Class element shown as its image in its list.
#define WM_IMAGE_FRAGMENT(rule, Class) WM_FAMILY(IMAGE_FRAGMENT, 3, (), rule, Class)
// A table in its list, its rows and columns the lists of the roles rows and
// columns (Sym::<symbol>); a row with its cells; a column; a cell with its
// content; the chain rule that holds a cell's frame.
#define WM_TABLE(rule, Class, rows, columns, styleSheetBlock) \
  WM_FAMILY(TABLE, 3, (), rule, Class, rows, columns, styleSheetBlock)
#define WM_TABLE_ROW(rule, Class, cells) WM_FAMILY(TABLE_ROW, 3, (), rule, Class, cells)
#define WM_TABLE_COLUMN(rule) WM_FAMILY(TABLE_COLUMN, 3, (), rule)
#define WM_TABLE_CELL(rule, Class, content) WM_FAMILY(TABLE_CELL, 2, (), rule, Class, content)
#define WM_CELL_FRAME(rule) WM_FAMILY(CELL_FRAME, 2, (), rule)
// The name of what a reference role of the enclosing Class element refers
// to ("###" for none), in a container of the element's box.
#define WM_REFERENCE_NAME(rule, Class, role, container) \
  WM_FAMILY(REFERENCE_NAME, 2, (), rule, Class, role, container)
// The element the view shows: its pattern laid out around its parts (its
// children but the unseen roles, Sym::<symbol>), drawn at (10, 10) with its
// natural size, then the parts drawn and the unseen roles walked.
#define WM_OUTER_BOX(rule, Class, pattern, ...) \
  WM_FAMILY(OUTER_BOX, 1, (), rule, Class, pattern, __VA_ARGS__)
// A frame: its pattern around the list of its components; visit 1 answers
// the size it needs, visit 2 draws it in the box its holder gives
// (labelGivenSize at labelGivenPosition) before its components.
#define WM_FRAME_BOX(rule) WM_FAMILY(FRAME_BOX, 2, (), rule)
// A form in its list: the box of the pattern that tells what it submits to
// (a web page or nothing yet: TFormularGDrawing, anything else:
// TFormularRDrawing), at the left of its slot and as high as the slot,
// around the area of its rows, its target's name and the list of its
// actual parameters; the parts of the symbols in (lists...) (its rows and
// parameters) are measured in visit 1, the others in visit 2.
#define WM_FORM_BOX(rule, lists) WM_FAMILY(FORM_BOX, 3, (), rule, lists)
// The area of a form's rows: one row per element under four columns 10
// apart, as wide as their widest cells (30 without rows), the rows as high
// as the area; an insertion line along its bottom edge, drawn before the
// rows, appends an element.
#define WM_FORM_ROWS_AREA(rule) WM_FAMILY(FORM_ROWS_AREA, 2, (), rule)
// A heading's caption in the font of its level ("courier -size 20" for
// level 0 down to "courier -size 12" for level 4, "courier -size 10" for any
// other), "no heading" when it is empty.
#define WM_HEADING_TEXT(rule) WM_FAMILY(HEADING_TEXT, 2, (), rule)
// A Class element of its frame's list in the pattern, filling its slot,
// around the parts that answer an entry; the parts of the symbols in
// (lists...) are measured in visit 1, the others in visit 2; its parts'
// lists run on running values of their own.
#define WM_LIST_OUTPUT(rule, Class, pattern, lists) \
  WM_FAMILY(LIST_OUTPUT, 3, (), rule, Class, pattern, lists)
// The image the scripts give the enclosing element, in a container of the
// element's pattern.
#define WM_IMAGE_PART(rule, container) WM_FAMILY(IMAGE_PART, 2, (), rule, container)

// ------------------------------------------------------------ form rows
// (views/common/formRows.def: the rows of both page views)

// A Class element's row of its form: numbered, its cells measured, its
// cells drawn in its band; a checkbox's also tells its pattern cell whether
// it is checked.
#define WM_FORM_ROW(rule, Class) WM_FAMILY(FORM_ROW, 3, (), rule, Class)
#define WM_FORM_CHECKBOX_ROW(rule, Class) WM_FAMILY(FORM_CHECKBOX_ROW, 3, (), rule, Class)
// A checkbox's pattern, checked or not, with its name (its child) in the
// column "type".
#define WM_FORM_PATTERN_CELL(rule, checkedPattern, uncheckedPattern) \
  WM_FAMILY(FORM_PATTERN_CELL, 2, (), rule, checkedPattern, uncheckedPattern)
// The label ("label") or the description ("description") of the row's element.
#define WM_FORM_TEXT_CELL(rule, columnKey) WM_FAMILY(FORM_TEXT_CELL, 2, (), rule, columnKey)
// The image of the row's kind in the column "type".
#define WM_FORM_IMAGE_CELL(rule, imageKey) WM_FAMILY(FORM_IMAGE_CELL, 2, (), rule, imageKey)
// The chain rule between a row and its element's condition: the condition
// in the column "condition".
#define WM_FORM_CONDITION_CELL(rule) WM_FAMILY(FORM_CONDITION_CELL, 2, (), rule)
// The condition's image, its leaves and parameters walked.
#define WM_FORM_CONDITION(rule, Class) WM_FAMILY(FORM_CONDITION, 2, (), rule, Class)
// A select's symbol over the whole cell of the column "type".
#define WM_FORM_SELECT_CELL(rule, Class, multiplePattern, singlePattern) \
  WM_FAMILY(FORM_SELECT_CELL, 2, (), rule, Class, multiplePattern, singlePattern)
// A select's options in the column "condition" (visit 1 folds their sizes).
#define WM_FORM_OPTIONS_CELL(rule, Class) \
  WM_FAMILY(FORM_OPTIONS_CELL, 2, (WM_FOLD(1, rule, VLPoint, keepFarCorner)), rule, Class)
// An option of a kind: its image, its leaves and parameter lines walked.
#define WM_SELECT_OPTION(rule, Class, imageName) \
  WM_FAMILY(SELECT_OPTION, 2, (), rule, Class, imageName)
// A data-source option's parameter lines in the options' area.
#define WM_OPTION_PARAMETER_LINES(rule) \
  WM_FAMILY(OPTION_PARAMETER_LINES, 1, (WM_FOLD(2, rule, int, keepLarger)), rule)
// A radio group's row, which tells its radios which one is checked; the
// group's radios in the column "type"; a radio, its pattern around its name.
#define WM_FORM_RADIO_GROUP_ROW(rule, Class) WM_FAMILY(FORM_RADIO_GROUP_ROW, 3, (), rule, Class)
#define WM_FORM_RADIOS(rule, Class) \
  WM_FAMILY(FORM_RADIOS, 2, (WM_FOLD(2, rule, int, keepLarger)), rule, Class)
#define WM_FORM_RADIO(rule, Class, checkedPattern, uncheckedPattern) \
  WM_FAMILY(FORM_RADIO, 3, (), rule, Class, checkedPattern, uncheckedPattern)

// ------------------------------------------------------------ one view's own

// The root view (views/rootView/pages.cpp): a Class element's box in a
// zone's web-target area; hanging: the roles of the children walked after
// the box has drawn.
#define WM_TARGET_BOX(rule, Class, pattern, navigatedPattern, hanging) \
  WM_VIEW_FAMILY(TARGET_BOX, 4, (), rule, Class, pattern, navigatedPattern, hanging)
// The web action view (views/webActionView/listBoxes.cpp): a container list
// of action handlers (a chain rule's one handler for the success page;
// errorHandler 1 draws them as error handlers), and a box in a container
// list whose children of the roles (first...) are measured before the box
// takes its place, those of (later...) after.
#define WM_HANDLER_LIST(rule, Class, getter, container, errorHandler) \
  WM_VIEW_FAMILY(HANDLER_LIST, 2, (), rule, Class, getter, container, errorHandler)
#define WM_LIST_BOX(rule, Class, pattern, kindX, first, later) \
  WM_VIEW_FAMILY(LIST_BOX, 3, (), rule, Class, pattern, kindX, first, later)
// A fixed text (the web action view's) of the enclosing element, as a name label.
#define WM_FIXED_LABEL(rule, text, container) \
  WM_VIEW_FAMILY(FIXED_LABEL, 2, (), rule, text, container)
// The name of what a reference of the enclosing Class element names, seen
// from that element ("###" when unset or unnamed), as a name label.
#define WM_REFERENCE_LABEL(rule, Class, getter, container) \
  WM_VIEW_FAMILY(REFERENCE_LABEL, 2, (), rule, Class, getter, container)

// The database view (views/dataBaseView/boxes.def, boxes.cpp): a data-source
// box, its class rule's children a name header first, then its compartments
// and its connections in the order the pattern's sub-elements are listed;
// visits 3: it draws in visit 3 (tables and the modifications), 4: it stores
// its region in visit 3 and draws in visit 4, once every data source of the
// area has stored its own; the pattern's containers take the header and the
// compartments; storesRegion 1: the box keeps its canvas rectangle for the
// lines of this run and in its element's property "position"; connections:
// the roles (Sym::...) of the connections it draws last.
#define WM_BOX(rule, Class, visits, pattern, storesRegion, connections) \
  WM_VIEW_FAMILY(BOX, visits, (), rule, Class, visits, pattern, storesRegion, connections)
// The database view (views/dataBaseView/connections.def, connections.cpp): the
// line from a box to the data source its element reads or writes, with a drag
// handle at each end: the connection rule (its children the from leaf, then
// the reference leaf, whose visits it brings), the reference role of the
// enclosing box's element (Class, getter), the end that carries the arrowhead
// ("first", the box's own, or "last", the data source's).
#define WM_CONNECTION(rule, fromRule, referenceRule, Class, getter, arrow)       \
  WM_VIEW_FAMILY(CONNECTION, 1,                                                  \
                 (WM_FAMILY_ENTRY(2, fromRule) WM_FAMILY_ENTRY(1, referenceRule) \
                      WM_FAMILY_ENTRY(2, referenceRule)),                        \
                 rule, fromRule, referenceRule, Class, getter, arrow)
// The style-sheet view (views/stylesheetView/values.def, values.cpp): a value
// kind that shows the text of its role ("(no text)" when empty).
#define WM_TEXT_VALUE(rule, Class, role) WM_VIEW_FAMILY(TEXT_VALUE, 2, (), rule, Class, role)

// A further entry of the visit tables: visit j of the rule only.
#define WM_FAMILY_ENTRY(j, rule) WM_FAMILY_ENTRY_I(j, rule)
#define WM_FAMILY_ENTRY_I(j, rule) WM_VISIT(j, rule, _VS##j##rule)

#endif
