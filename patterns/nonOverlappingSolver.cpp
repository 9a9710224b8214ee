#include "patterns/nonOverlappingSolver.h"

#include <vector>

NonOverlappingSolver::NonOverlappingSolver(const VLObjectPointer& owner_, int spacing_)
    : owner(owner_), spacing(spacing_) {}

NonOverlappingSolver::~NonOverlappingSolver() {
  for (NonOverlappingItem* item : elements) {
    delete item->region;
    delete item;
  }
}

VLRegion* NonOverlappingSolver::addElement(const VLObjectPointer& position, const VLPoint& origin,
                                           bool hadValue, const VLPoint& size) {
  VLPoint start(origin.x(), origin.y());
  NonOverlappingItem* item =
      new NonOverlappingItem{position, nullptr, hadValue, start.x(), start.y()};
  item->region = new VLRegion(start, size);
  item->region->grow(VLPoint(spacing, spacing));
  elements.push_back(item);
  return item->region;
}

void NonOverlappingSolver::solve() {
  std::vector<NonOverlappingItem*> items(elements.begin(), elements.end());
  std::vector<PlacementBox> boxes;
  boxes.reserve(items.size());
  for (NonOverlappingItem* item : items) {
    VLPoint o = item->region->origin(), c = item->region->corner();
    boxes.push_back(PlacementBox{o.x(), o.y(), c.x(), c.y()});
  }
  std::vector<PlacementBox> before = boxes;
  std::vector<int> order = placeWithoutOverlap(boxes);
  elements.clear();
  for (int i : order) elements.push_back(items[i]);
  for (size_t i = 0; i < items.size(); i++) {
    int mx = boxes[i].x0 - before[i].x0, my = boxes[i].y0 - before[i].y0;
    if (mx != 0 || my != 0) items[i]->region->move(VLPoint(mx, my));
  }
}
