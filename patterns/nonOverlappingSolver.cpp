#include "patterns/nonOverlappingSolver.h"

#include <vector>

#include "patterns/placeApart.h"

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
  std::vector<PlacementBox> boxes;
  std::vector<bool> placed;
  boxes.reserve(elements.size());
  placed.reserve(elements.size());
  for (NonOverlappingItem* item : elements) {
    VLPoint o = item->box.origin(), c = item->box.corner();
    boxes.push_back(PlacementBox{o.x(), o.y(), c.x(), c.y()});
    placed.push_back(item->hadValue);
  }
  std::vector<PlacementBox> before = boxes;
  placeApart(boxes, placed);
  for (size_t i = 0; i < elements.size(); i++) {
    int mx = boxes[i].x0 - before[i].x0, my = boxes[i].y0 - before[i].y0;
    if (mx != 0 || my != 0) elements[i]->box.move(VLPoint(mx, my));
  }
}
