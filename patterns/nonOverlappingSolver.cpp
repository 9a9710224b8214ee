/*
 * Gathers elements as boxes padded by the spacing, has placeWithoutOverlap push plain integer
 * copies of them apart, and then shifts each region by the distance its copy moved, so the
 * pointers handed out by addElement show the result.
 */
#include "patterns/nonOverlappingSolver.h"

#include <vector>

#include "runtime/frame.h"

NonOverlappingSolver::NonOverlappingSolver(const VLObjectPointer& owner_, int spacing_)
    : owner(owner_), spacing(spacing_) {}

NonOverlappingSolver::~NonOverlappingSolver() {}

VLRegion* NonOverlappingSolver::addElement(const VLObjectPointer& position, const VLPoint& origin,
                                           bool hadValue, const VLPoint& size) {
  VLPoint start(origin.x(), origin.y());
  NonOverlappingItem& item = items_.emplace_back(
      NonOverlappingItem{position, hadValue, start.x(), start.y(), VLRegion(start, size)});
  item.box.grow(VLPoint(spacing, spacing));
  elements.push_back(&item);
  return &item.box;
}

void NonOverlappingSolver::solve() {
  std::vector<NonOverlappingItem*> items = elements;
  std::vector<PlacementBox> boxes;
  boxes.reserve(items.size());
  for (NonOverlappingItem* item : items) {
    VLPoint o = item->box.origin(), c = item->box.corner();
    boxes.push_back(PlacementBox{o.x(), o.y(), c.x(), c.y()});
  }
  std::vector<PlacementBox> before = boxes;
  // A watch that stops the run throws here, before any box has moved.
  std::vector<int> order = placeWithoutOverlap(boxes, rt::watchNow);
  // order holds indices into the list as it stood on entry, hence the copy in items: with order 2,
  // 0, 1, slot 0 is overwritten before slot 1 needs its old value.
  for (size_t k = 0; k < order.size(); k++) elements[k] = items[order[k]];
  for (size_t i = 0; i < items.size(); i++) {
    // boxes and before stay in entry order, so i pairs with items, not with the reordered
    // elements.
    int mx = boxes[i].x0 - before[i].x0, my = boxes[i].y0 - before[i].y0;
    if (mx != 0 || my != 0) items[i]->box.move(VLPoint(mx, my));
  }
}
