// Table helpers of the views that draw rows of cells in columns.
#pragma once

#include "tcl/BasicTypes.h"
#include "tcl/VLHashTable.h"

// Enters into offsets, per column name in list order, the x offset of the
// column: the widths (from widths, 0 when missing) of the columns before it
// plus one gap per column before it. Returns the total width: every width
// plus a gap between each two columns.
int columnOffsets(VLHashTable& widths, VLHashTable& offsets, const VLList& columns, int gap);

// Draws the four sides of the cell (x, y, w, h) as four line items: left and
// right for the vertical owner, top and bottom for the horizontal owner,
// each with the given options.
void drawBorderLines(int x, int y, int w, int h, const VLObjectPointer& verticalOwner,
                     const VLObjectPointer& horizontalOwner, const VLList& options);
