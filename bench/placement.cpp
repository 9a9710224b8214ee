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
// time and the work per pass (goal: flat).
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

// The best of three runs of the pile beside a placed box.
void besidePlaced(int n) {
  double best = 0;
  PlacementTally used{0, 0};
  for (int k = 0; k < 3; k++) {
    std::vector<PlacementBox> boxes = pileBesidePlaced(n);
    const PlacementTally before = placementTally();
    auto t0 = std::chrono::steady_clock::now();
    placeWithoutOverlap(boxes);
    double t = seconds(t0);
    const PlacementTally after = placementTally();
    used = PlacementTally{after.work - before.work, after.passes - before.passes};
    if (k == 0 || t < best) best = t;
  }
  std::printf("beside n=%4d  passes=%9lld  solve %8.3f s  %6.1f ns a pass  work %5.2f a pass\n", n,
              static_cast<long long>(used.passes), best,
              best * 1e9 / std::max<long long>(used.passes, 1),
              static_cast<double>(used.work) / std::max<long long>(used.passes, 1));
}

}  // namespace

int main(int argc, char** argv) {
  bool check = argc > 1 && std::string(argv[1]) == "--check";
  for (int n : {25, 50, 100, 200, 400}) {
    run("piled", n, piledBoxes(n));
    run("random", n, randomBoxes(n, 17u + n));
  }
  for (int n : {1000, 2000, 4000}) besidePlaced(n);
  if (check) {
    // The fast form must reach the positions of the plain form.
    for (int n : {25, 50, 100}) {
      for (int kind = 0; kind < 2; kind++) {
        std::vector<PlacementBox> a = kind ? randomBoxes(n, 99u + n) : piledBoxes(n);
        std::vector<PlacementBox> b = a;
        if (placeWithoutOverlap(a) != placeWithoutOverlapDirect(b)) return 1;
        for (size_t i = 0; i < a.size(); i++)
          if (a[i].x0 != b[i].x0 || a[i].y0 != b[i].y0) return 1;
      }
    }
    std::printf("fast and plain forms agree\n");
  }
  return 0;
}
