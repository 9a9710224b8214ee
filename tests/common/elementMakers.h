// What tests and benches build their models with: an element added to a
// role, an element with its condition, a page with its frame and an action
// with its success page (the children the tree builders require).
#ifndef WM_TESTS_COMMON_ELEMENTMAKERS_H
#define WM_TESTS_COMMON_ELEMENTMAKERS_H

#include "model/modelGen.h"

namespace wmtest {

// Appends e to the role and answers it.
template <class T>
T *addTo(AggregateRelation *role, T *e) {
  role->insertAtEnd(e);
  return e;
}

// e with a form condition in its condition role.
template <class T>
T *withCondition(T *e) {
  e->get_condition()->insertAtEnd(new MEFormularCondition);
  return e;
}

inline MEWebPage *pageWithFrame() {
  MEWebPage *p = new MEWebPage;
  p->get_frame()->insertAtEnd(new MEFrame);
  return p;
}

inline MEWebAction *completeAction() {
  MEWebAction *a = new MEWebAction;
  a->get_successpage()->insertAtEnd(new MEActionHandler);
  return a;
}

}  // namespace wmtest

#endif
