// Times the walks over containment roles on models of growing size: filling
// one role with n elements (at the end and at the front), walking it forward
// with getSuccessor and backward with getPredecessor, taking every element
// out again, and a tree build of a navigation bar with n elements through a
// stand-in processor whose builders walk the role as the real ones do.
//
// Every step is meant to take constant time, so the time per element
// (ns/elem) should stay flat as n grows; the last column compares it with
// that of the smallest size.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "model/modelGen.h"

namespace {

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// A stand-in navigation bar view: a node per element, joined into a list.
struct StandinNode {
  int count;
};
StandinNode standinNodes[2];

navigationBarView::NODEPTR_struct* asNode(StandinNode* n) {
  return reinterpret_cast<navigationBarView::NODEPTR_struct*>(n);
}

navigationBarView::ModelHooks makeHooks() {
  navigationBarView::ModelHooks h;
  h.run = [](GeneratedLanguageObject* root, navigationBarView::NODEPTR_struct* (*build)(
                                                GeneratedLanguageObject*)) { build(root); };
  h.build_NavigationBar = [](MENavigationBar* e) {
    standinNodes[0].count = 0;
    return wm::buildList(
        e->get_elements(), &GeneratedLanguageObject::buildTree_navigationBarView,
        [](navigationBarView::NODEPTR_struct*, navigationBarView::NODEPTR_struct*) {
          ++standinNodes[0].count;
          return asNode(&standinNodes[0]);
        },
        [](navigationBarView::NODEPTR_struct* l) { return l ? l : asNode(&standinNodes[0]); });
  };
  h.build_NavigationBarElement = [](MENavigationBarElement*) { return asNode(&standinNodes[1]); };
  return h;
}
const navigationBarView::ModelHooks standinHooks = makeHooks();

struct Times {
  double fillEnd, fillFront, forward, backward, build, extract;
};

Times measure(int n) {
  Times t{};
  MENavigationBar* bar = new MENavigationBar;
  AggregateRelation* role = bar->get_elements();
  std::vector<MENavigationBarElement*> elements;
  for (int i = 0; i < n; ++i) elements.push_back(new MENavigationBarElement);

  auto t0 = std::chrono::steady_clock::now();
  for (MENavigationBarElement* e : elements) role->insertAtEnd(e);
  t.fillEnd = seconds(t0);

  long steps = 0;
  t0 = std::chrono::steady_clock::now();
  for (VirtualLanguageObject* e = role->getFirst(); !e->isEOLObject(); e = e->getSuccessor())
    ++steps;
  t.forward = seconds(t0);
  if (steps != n) std::printf("forward walk saw %ld of %d elements\n", steps, n);

  steps = 0;
  t0 = std::chrono::steady_clock::now();
  for (VirtualLanguageObject* e = elements.back(); !e->isEOLObject(); e = e->getPredecessor())
    ++steps;
  t.backward = seconds(t0);
  if (steps != n) std::printf("backward walk saw %ld of %d elements\n", steps, n);

  const navigationBarView::ModelHooks* saved = navigationBarView::modelHooks;
  navigationBarView::modelHooks = &standinHooks;
  t0 = std::chrono::steady_clock::now();
  runProcessor_navigationBarView(bar);
  t.build = seconds(t0);
  navigationBarView::modelHooks = saved;
  if (standinNodes[0].count != n)
    std::printf("tree build saw %d of %d elements\n", standinNodes[0].count, n);

  t0 = std::chrono::steady_clock::now();
  for (MENavigationBarElement* e : elements) e->extract();
  t.extract = seconds(t0);

  t0 = std::chrono::steady_clock::now();
  for (MENavigationBarElement* e : elements) role->getFirst()->insertBefore(e);
  t.fillFront = seconds(t0);
  for (MENavigationBarElement* e : elements) e->extract();
  // The model keeps its elements (nothing in the model is ever freed).
  return t;
}

}  // namespace

int main() {
  Tcl_FindExecutable(nullptr);
  initValueLayer(Tcl_CreateInterp());
  initLanguageElementTypes();

  const int sizes[] = {1000, 4000, 16000, 64000, 256000};
  std::printf("%8s %12s %12s %12s %12s %12s %12s   (ns/elem)\n", "n", "fill end", "fill front",
              "forward", "backward", "tree build", "extract");
  double base = 0;
  for (int n : sizes) {
    Times t = measure(n);
    double per = 1e9 / n;
    std::printf("%8d %12.1f %12.1f %12.1f %12.1f %12.1f %12.1f", n, t.fillEnd * per,
                t.fillFront * per, t.forward * per, t.backward * per, t.build * per,
                t.extract * per);
    double total = (t.fillEnd + t.fillFront + t.forward + t.backward + t.build + t.extract) * per;
    if (base == 0) base = total;
    std::printf("   x%.2f\n", total / base);
  }
  return 0;
}
