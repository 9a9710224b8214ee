/*
 * Adds up column widths into the x offsets of a table's columns, and draws the border of a cell as
 * four separate lines.
 */
#include "patterns/tableColumns.h"

#include "tcl/tclProc.h"

int columnOffsets(VLHashTable& widths, VLHashTable& offsets, const VLList& columns, int gap) {
  int total = 0;
  const int n = columns.length();
  for (int i = 0; i < n; i++) {
    VLValue name = columns.element(i);
    offsets.set(name, VLInt(total));
    total += VLInt(widths.get(name)).get();
    // No gap follows the last column: widths 30 and 50 with a gap of 4 give offsets 0 and 34 and a
    // total of 84.
    if (i != n - 1) total += gap;
  }
  return total;
}

void drawBorderLines(int x, int y, int w, int h, const VLObjectPointer& verticalOwner,
                     const VLObjectPointer& horizontalOwner, const VLList& options) {
  // The far sides lie at x + w and y + h themselves, so a cell that starts there draws on the same
  // coordinate.
  const VLString line("line");
  tclProc::vlDraw::createObject(verticalOwner, line, VLPointArray(x, y, x, y + h), VLList(options),
                                VLList());
  tclProc::vlDraw::createObject(verticalOwner, line, VLPointArray(x + w, y, x + w, y + h),
                                VLList(options), VLList());
  tclProc::vlDraw::createObject(horizontalOwner, line, VLPointArray(x, y, x + w, y),
                                VLList(options), VLList());
  tclProc::vlDraw::createObject(horizontalOwner, line, VLPointArray(x, y + h, x + w, y + h),
                                VLList(options), VLList());
}
