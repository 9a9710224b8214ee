/*
 * Sizes and draws a pattern from a grid of images, reaching a needed size by raising the repeat
 * counts of stretchable columns and rows. The images are measured once, before the first copy is
 * handed out. On a copy, setSubElement fills the containers, layout raises the counts until the
 * contents fit and reports the natural size, and draw, once position, size and alignment are set
 * in ownInterface, paints the tiles and gives each content its place. Positions are measured from
 * the current counts, so growth has to come before measuring.
 */
#include "patterns/tiles/VisTileDrawing.h"

#include "patterns/VisAssert.h"
#include "patterns/catalogue/TclText.h"
#include "tcl/tclProc.h"

#include <cmath>
#include <cstdio>

#define PATTERN_ASSERT(cond) VIS_ASSERT("VisAutoPatternCode", cond)

VisTileDrawing::VisTileDrawing()
    : columns(0),
      rows(0),
      images(nullptr),
      columnBounds(0, 1),
      rowBounds(0, 1),
      columnWidths(0, 1),
      rowHeights(0, 1),
      ownInterface(0, 0, VLObjectPointer()),
      container(0, 1),
      stretchColumns(0, 1),
      stretchRows(0, 1),
      insertionLines(0, 1),
      gridBuoy(0, 0) {}

VisTileDrawing::VisTileDrawing(const VisTileDrawing& other) = default;

VisTileDrawing::~VisTileDrawing() {}

void VisTileDrawing::onPrepare() { PATTERN_ASSERT(0); }

namespace {

// The image in column c, row r, or null.
const char* cell(const VisTileDrawing& t, int c, int r) {
  return t.images ? t.images[c + t.columns * r] : nullptr;
}

// One extent of a measured image; a missing or negative one counts as 0.
int measured(const char* image, bool height) {
  VLPointArray size = tclProc::vlDraw::measureImage(VLString(image));
  int v = height ? size.getY(0, 0) : size.getX(0, 0);
  return v > 0 ? v : 0;
}

// The width of column `line` (its first image from the top), or with `ofRow`
// the height of row `line` (its first image from the left); 1 without image.
int firstImageExtent(const VisTileDrawing& t, int line, bool ofRow) {
  // The first image found decides, even if it measures 0; the 1 is for a line that has no image at
  // all.
  const int across = ofRow ? t.columns : t.rows;
  for (int k = 0; k < across; k++)
    if (const char* image = ofRow ? cell(t, k, line) : cell(t, line, k))
      return measured(image, ofRow);
  return 1;
}

void runningSums(const IntArray& extents, IntArray& bounds) {
  // One entry more than the extents, so that the difference of two entries is the width between
  // two boundaries: extents 10, 0, 10 give 0, 10, 10, 20.
  bounds = IntArray(0, extents.getSize() + 1);
  int sum = 0;
  bounds.add(0);
  for (int i = 0; i < extents.getSize(); i++) {
    sum += extents[i];
    bounds.add(sum);
  }
}

// The number of repetitions of column (row) i: its stretch record's count,
// else 1. `next` walks the ascending records alongside the columns.
int repetitions(const DynamicalArray<VisTileStretch>& stretches, int& next, int i) {
  while (next < stretches.getSize() && stretches[next].index < i) next++;
  // Since next only moves forward, a caller must ask for ascending i and start each new walk with
  // next at 0. A count of 0 passes through and makes the line vanish.
  if (next < stretches.getSize() && stretches[next].index == i) return stretches[next].count;
  return 1;
}

// Measures the range as its fixed part from bounds plus count * step of each stretch record in it,
// and raises counts if that falls short of need. With a need of 0 nothing is short, so such a call
// only measures. Any other need requires a stretch record in the range, even when the range is
// already wide enough.
int distribute(DynamicalArray<VisTileStretch>& stretches, const IntArray& bounds, float from,
               float to, int need) {
  // Rounds outwards: 0.5 to 1.5 becomes the boundaries 0 to 2 and so covers columns 0 and 1.
  const int low = static_cast<int>(std::floor(from));
  const int high = static_cast<int>(std::ceil(to));
  // The stretchable columns of the range are the records first .. end - 1.
  int first = 0;
  while (first < stretches.getSize() && stretches[first].index < low) first++;
  int end = first;
  while (end < stretches.getSize() && stretches[end].index < high) end++;
  // The assertion reports its condition as written.
  // clang-format off
  if (need != 0) PATTERN_ASSERT(first<end);
  // clang-format on
  int width = bounds[high] - bounds[low];
  for (int i = first; i < end; i++) width += stretches[i].extent();
  int missing = need - width;
  if (missing <= 0) return width;

  int top = 0;
  for (int i = first; i < end; i++)
    if (stretches[i].priority > top) top = stretches[i].priority;
  // Only tiles that take room can close the gap: a tile of extent 0 (a
  // zero-size image) is never repeated and gets no share.
  int n = 0;
  for (int i = first; i < end; i++)
    if (stretches[i].priority == top && stretches[i].step > 0) n++;
  if (n == 0) return width;
  for (int i = first; missing > 0; i++) {
    // The assertion reports its condition as written.
    // clang-format off
    PATTERN_ASSERT(i<end);
    // clang-format on
    VisTileStretch& st = stretches[i];
    if (st.priority != top || st.step <= 0) continue;
    // Each share is taken from what is still missing and rounded up to whole tiles. With 50
    // missing and two tiles of step 20, the first share of 25 takes 2 repeats and leaves 10; the
    // second takes 1, so the range grows by 60. The last tile's share is all that remains, which
    // ends the loop before n could be 0 here.
    int share = missing / n;
    n--;
    int more = (share + st.step - 1) / st.step;
    st.count += more;
    missing -= st.step * more;
  }
  return width;
}

}  // namespace

void VisTileDrawing::prepare() {
  // Has to run first, as it may still fill in the grid and the stretch records that the loops
  // below read.
  onPrepare();
  for (int c = 0; c < columns; c++) columnWidths.add(firstImageExtent(*this, c, false));
  for (int r = 0; r < rows; r++) rowHeights.add(firstImageExtent(*this, r, true));
  for (int i = 0; i < stretchColumns.getSize(); i++) {
    VisTileStretch& st = stretchColumns[i];
    // The tile's width moves into step and its column counts 0 while the bounds are summed;
    // otherwise distribute, which adds count * step itself, would count one tile too many. A
    // column may have only one record, since a second would read this 0 as its step.
    st.step = columnWidths[st.index];
    columnWidths[st.index] = 0;
  }
  for (int i = 0; i < stretchRows.getSize(); i++) {
    VisTileStretch& st = stretchRows[i];
    st.step = rowHeights[st.index];
    rowHeights[st.index] = 0;
  }
  runningSums(columnWidths, columnBounds);
  runningSums(rowHeights, rowBounds);
  // The widths are put back because draw advances by them once per repetition.
  for (int i = 0; i < stretchColumns.getSize(); i++)
    columnWidths[stretchColumns[i].index] = stretchColumns[i].step;
  for (int i = 0; i < stretchRows.getSize(); i++)
    rowHeights[stretchRows[i].index] = stretchRows[i].step;
}

VisDrawingTrafo* VisTileDrawing::createTrafo() {
  // Empty widths mark a pattern not yet prepared. The check matters because prepare appends to the
  // widths, and a second run would add to the old ones.
  if (columnWidths.getSize() == 0) prepare();
  return new VisTileDrawing(*this);
}

int VisTileDrawing::distributeWidth(float from, float to, int need) {
  return distribute(stretchColumns, columnBounds, from, to, need);
}

int VisTileDrawing::distributeHeight(float from, float to, int need) {
  return distribute(stretchRows, rowBounds, from, to, need);
}

// The cast drops a fraction, so 1.5 gives the left edge of column 1. The need of 0 makes this a
// pure measurement.
int VisTileDrawing::columnX(float column) {
  return distributeWidth(0, static_cast<float>(static_cast<int>(column)), 0) +
         ownInterface.position.x;
}

int VisTileDrawing::rowY(float row) {
  return distributeHeight(0, static_cast<float>(static_cast<int>(row)), 0) +
         ownInterface.position.y;
}

int VisTileDrawing::containerExists(const char* containerName) {
  return getContainerIndex(containerName) != -1;
}

void VisTileDrawing::setSubElement(VisContainerInterface2* sub, const char* name) {
  int posId = getContainerIndex(name);
  if (posId >= 0) {
    PATTERN_ASSERT(posId < container.getSize());
    // A null sub empties the container, which layout and draw then skip.
    container[posId].subElement = sub;
    return;
  }
  if (!isOptionalContainer(name)) {
    tclProc::log::error(
        VLString("VisTileDrawing::setSubElement: Container nicht gefunden VisAutoPatternCode"));
    std::printf("Container \"%s\" nicht gefunden! Vorhanden sind:\n", name ? name : "");
    for (int i = 0; i < containerNames.getSize(); i++) std::printf("%s\n", containerNames[i]);
    std::fflush(stdout);
  }
  // Reached for optional names too; only the message above depends on that.
  if (sub) sub->position = IntPair(-20000, 0);
}

VisContainerInterface2* VisTileDrawing::layout() {
  // Each content must already have its natural size and buoy. Counts only rise, so room made for
  // one container also serves the next one over the same columns, and a repeated layout starts
  // from the counts the last one left.
  for (int i = 0; i < container.getSize(); i++) {
    const VisTileContainer& c = container[i];
    VisContainerInterface2* s = c.subElement;
    if (!s) continue;
    if (c.alignment.x == VisAlignBuoy) {
      // The parts before and after the buoy grow separately, so that each side has room: a content
      // 100 wide with its buoy at 30 needs 30 on the left and 70 on the right.
      distributeWidth(c.from.x, c.buoy.x, s->buoy.x);
      distributeWidth(c.buoy.x, c.to.x, s->naturalSize.x - s->buoy.x);
    } else {
      distributeWidth(c.from.x, c.to.x, s->naturalSize.x);
    }
    if (c.alignment.y == VisAlignBuoy) {
      distributeHeight(c.from.y, c.buoy.y, s->buoy.y);
      distributeHeight(c.buoy.y, c.to.y, s->naturalSize.y - s->buoy.y);
    } else {
      distributeHeight(c.from.y, c.to.y, s->naturalSize.y);
    }
  }
  // Measured after the loop, when the growth for all containers is done; the return values inside
  // the loop are widths before growing.
  ownInterface.naturalSize = IntPair(distributeWidth(0, static_cast<float>(columns), 0),
                                     distributeHeight(0, static_cast<float>(rows), 0));
  ownInterface.buoy =
      IntPair(distributeWidth(0, gridBuoy.x, 0), distributeHeight(0, gridBuoy.y, 0));
  ownInterface.object = object;
  return &ownInterface;
}

// Both parameters go unused; the object drawn into is the member. Fill grows the grid to at least
// the given size, possibly past it because only whole tiles are added, while other alignments keep
// the counts from layout. This comes first, as all that follows depends on the final counts and
// position.
void VisTileDrawing::draw(int, VLObjectPointer) {
  if (ownInterface.alignment.x == VisAlignFill)
    distributeWidth(0, static_cast<float>(columns), ownInterface.size.x);
  else
    ownInterface.applyAlignmentX();
  if (ownInterface.alignment.y == VisAlignFill)
    distributeHeight(0, static_cast<float>(rows), ownInterface.size.y);
  else
    ownInterface.applyAlignmentY();

  // The images, column by column, each stretchable one repeated.
  int x = ownInterface.position.x;
  int nextColumn = 0;
  for (int c = 0; c < columns; c++) {
    const int columnTimes = repetitions(stretchColumns, nextColumn, c);
    for (int i = 0; i < columnTimes; i++) {
      int y = ownInterface.position.y;
      int nextRow = 0;
      for (int r = 0; r < rows; r++) {
        const int rowTimes = repetitions(stretchRows, nextRow, r);
        for (int j = 0; j < rowTimes; j++) {
          if (const char* image = cell(*this, c, r)) {
            // The image name is one list element, quoted as a list needs it.
            VLList options(wm::tclListText({"-anchor", "nw", "-image", image}).c_str());
            tclProc::vlDraw::createObject(object, VLString("image"), VLPointArray(x, y), options,
                                          VLList());
          }
          // Empty cells advance y too, so that the images below them stay in their rows.
          y += rowHeights[r];
        }
      }
      x += columnWidths[c];
    }
  }

  for (int i = 0; i < insertionLines.getSize(); i++) {
    const VisTileInsertionLine& line = insertionLines[i];
    // A line that names a filled container refers to the content's object; an unnamed line or an
    // empty container falls back to insertionRelation.
    VLObjectPointer source = insertionRelation;
    if (line.containerName) {
      int id = getContainerIndex(line.containerName);
      // The assertion reports its condition as written.
      // clang-format off
      PATTERN_ASSERT(id>=0);
      // clang-format on
      if (container[id].subElement) source = container[id].subElement->object;
    }
    VLPoint from(columnX(line.from.x), rowY(line.from.y));
    VLPoint to(columnX(line.to.x), rowY(line.to.y));
    VLObjectPointer anchor =
        line.containerName ? tclProc::c::getSuccessor(source) : tclProc::c::getFirst(source);
    tclProc::vlDraw::createInsertionLineBetween(anchor, from, to);
  }

  const IntPair p = ownInterface.position;
  for (int i = 0; i < container.getSize(); i++) {
    const VisTileContainer& c = container[i];
    VisContainerInterface2* s = c.subElement;
    if (!s) continue;
    // Position includes the pattern's own, while size and buoy are relative to the content's
    // corner. With p.x at 100 and grid offsets of 10, 90 and 40 for from, to and buoy, the content
    // gets position 110, size 80 and buoy 30.
    s->position = p + IntPair(distributeWidth(0, c.from.x, 0), distributeHeight(0, c.from.y, 0));
    s->size =
        p + IntPair(distributeWidth(0, c.to.x, 0), distributeHeight(0, c.to.y, 0)) - s->position;
    s->alignment = c.alignment;
    s->allocatedBuoy = p +
                       IntPair(distributeWidth(0, c.buoy.x, 0), distributeHeight(0, c.buoy.y, 0)) -
                       s->position;
  }
}
