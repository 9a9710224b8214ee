// Boxes placed apart in one walk over them, in time linear in the boxes:
// the boxes that stand at a position of their own and apart from the ones
// before them (in the order given) stay; the others (a box without a
// position, and a later one of two that overlap) move down from where they
// stand to the first place free of every box kept or placed before them.
// The boxes are kept in a grid of cells; a box that moves passes over the
// boxes in its way one jump each, starting no higher than below the last
// box moved from the same column of cells, so that each box is passed at
// most once from each column it spans (boxes piled at one spot make one
// walk down the pile).
#pragma once

#include <cstdint>
#include <vector>

#include "patterns/nonOverlappingPlacement.h"

// Moves the boxes in place: placed[i] says that box i stands at a position
// of its own (it may stay). Boxes of no extent count as one pixel wide and
// high. Answers the indices of the boxes that moved, in the order given.
std::vector<int> placeApart(std::vector<PlacementBox>& boxes, const std::vector<bool>& placed);

// The work of every placeApart on this thread so far: the boxes they
// tested against one another (for the growth tests and the bench).
std::int64_t placeApartWork();
