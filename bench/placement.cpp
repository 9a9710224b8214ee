// Times the non-overlapping placement on n boxes piled at the origin (the
// common case of new elements without a position) and on random boxes, and
// prints each time beside the time of one pass of pair tests (the search for
// the first overlapping box over all ordered pairs), which is what every
// pass of the plain form of the algorithm costs, and the ratio of the plain
// form's estimated time to the solve. The solve time is the best of three
// runs (the machines are shared). --check also compares the results of both
// forms. Then a pile beside a placed box (n boxes at the origin without a
// position and one placed box overlapping their spot, as a model of pages
// without positions beside one placed page opens) at 1,000, 2,000 and 4,000
// boxes: the passes (n(n-1)/2 and a few, the algorithm's own), the time, the
// time and the work per pass (goal: flat); beside each, the editor's case:
// the guest book's root zone with n framed pages appended without positions
// (a model script that makes pages in a loop leaves them so), opened, and
// the time over that of the size before (goal: at most 4.5 a doubling, as
// the passes grow 4 times).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "patterns/nonOverlappingPlacement.h"

namespace {

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

std::vector<PlacementBox> piledBoxes(int n) {
  // Drawn size 120 x 40 plus the spacing of 10.
  return std::vector<PlacementBox>(n, PlacementBox{0, 0, 130, 50});
}

std::vector<PlacementBox> randomBoxes(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> pos(0, 1200), w(40, 200), h(20, 80);
  std::vector<PlacementBox> boxes;
  for (int i = 0; i < n; i++) {
    int x = pos(rng), y = pos(rng);
    boxes.push_back({x, y, x + w(rng) + 10, y + h(rng) + 10});
  }
  return boxes;
}

void run(const char* kind, int n, const std::vector<PlacementBox>& input) {
  double solveTime = 0;
  for (int k = 0; k < 3; k++) {
    std::vector<PlacementBox> boxes = input;
    auto t0 = std::chrono::steady_clock::now();
    placeWithoutOverlap(boxes);
    double t = seconds(t0);
    if (k == 0 || t < solveTime) solveTime = t;
  }
  long long passes = placementLastPassCount();

  std::vector<int> order(input.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = static_cast<int>(i);
  int reps = 0;
  volatile int sink = 0;
  auto t1 = std::chrono::steady_clock::now();
  do {
    sink = sink + placementFirstOverlappingDirect(input, order);
    reps++;
  } while (seconds(t1) < 0.05);
  double passTime = seconds(t1) / reps;

  std::printf(
      "%-7s n=%4d  passes=%7lld  solve %10.6f s  one pair-test pass %10.6f s"
      "  (plain form ~%.1f s)  ratio %.0fx\n",
      kind, n, passes, solveTime, passTime, passTime * passes,
      solveTime > 0 ? passTime * passes / solveTime : 0.0);
}

// A pile of n boxes at the origin beside one placed box that overlaps it.
std::vector<PlacementBox> pileBesidePlaced(int n) {
  std::vector<PlacementBox> boxes{PlacementBox{30, 5, 160, 55}};
  boxes.insert(boxes.end(), n, PlacementBox{0, 0, 130, 50});
  return boxes;
}

// The boxes the overview's first drawing gives the placement for the guest
// book's root zone (examples/guestbook.tcl) with n framed pages appended
// without positions, in the zone's order: the pages start, thanks and
// login, the sub zone staff and the action sign at their positions, then
// the new pages at the zone's origin, each box its drawn size and the
// spacing of 10 (as the editor measures them under Xvfb).
std::vector<PlacementBox> guestbookWithPages(int n) {
  std::vector<PlacementBox> boxes{{60, 20, 220, 60},
                                  {520, 20, 635, 60},
                                  {60, 300, 175, 340},
                                  {300, 160, 660, 400},
                                  {290, 20, 420, 105}};
  boxes.insert(boxes.end(), n, PlacementBox{0, 0, 115, 40});
  return boxes;
}

// The best of three runs of the placement of the boxes: prints the passes,
// the time, and the time and the work a pass, and answers the time.
double besidePlaced(const char* kind, int n, const std::vector<PlacementBox>& input,
                    double timeBefore) {
  double best = 0;
  PlacementTally used{0, 0};
  for (int k = 0; k < 3; k++) {
    std::vector<PlacementBox> boxes = input;
    const PlacementTally before = placementTally();
    auto t0 = std::chrono::steady_clock::now();
    placeWithoutOverlap(boxes);
    double t = seconds(t0);
    const PlacementTally after = placementTally();
    used = PlacementTally{after.work - before.work, after.passes - before.passes};
    if (k == 0 || t < best) best = t;
  }
  std::printf("%-10s n=%4d  passes=%9lld  solve %8.3f s  %6.1f ns a pass  work %5.2f a pass", kind,
              n, static_cast<long long>(used.passes), best,
              best * 1e9 / std::max<long long>(used.passes, 1),
              static_cast<double>(used.work) / std::max<long long>(used.passes, 1));
  if (timeBefore > 0) std::printf("  %4.2fx the time at n=%d", best / timeBefore, n / 2);
  std::printf("\n");
  return best;
}

// Whether the fast and the plain form place the boxes alike: the same
// positions and the same final order. Prints the case when they differ.
bool sameResult(const char* kind, int n, const std::vector<PlacementBox>& boxes) {
  std::vector<PlacementBox> fast = boxes, plain = boxes;
  bool same = placeWithoutOverlap(fast) == placeWithoutOverlapDirect(plain);
  for (size_t i = 0; i < boxes.size(); i++)
    if (fast[i].x0 != plain[i].x0 || fast[i].y0 != plain[i].y0) same = false;
  if (!same) std::printf("fast and plain forms differ: %s n=%d\n", kind, n);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = argc > 1 && std::string(argv[1]) == "--check";
  for (int n : {25, 50, 100, 200, 400}) {
    run("piled", n, piledBoxes(n));
    run("random", n, randomBoxes(n, 17u + n));
  }
  double pileBefore = 0, guestbookBefore = 0;
  for (int n : {1000, 2000, 4000}) {
    pileBefore = besidePlaced("beside", n, pileBesidePlaced(n), pileBefore);
    guestbookBefore = besidePlaced("guest book", n, guestbookWithPages(n), guestbookBefore);
  }
  if (check) {
    // The fast form must reach the positions of the plain form, on the
    // piled, the random and the editor's boxes.
    for (int n : {25, 50, 100}) {
      if (!sameResult("piled", n, piledBoxes(n)) ||
          !sameResult("random", n, randomBoxes(n, 99u + n)) ||
          !sameResult("guest book", n, guestbookWithPages(n)))
        return 1;
    }
    std::printf("fast and plain forms agree\n");
  }
  return 0;
}
