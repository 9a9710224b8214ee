/*
 * Builds the chain of instances that shows a list, nests their layouts and draws them. The layout
 * hands out the elements from front to back, then the extra positions, then the shared object and
 * relation, and only after that lays out from the term towards the root. Drawing walks the array
 * the layout filled, so it must come after it. The element and position lists are used up on the
 * way.
 */
#include "patterns/formList/FormListFunctions.h"

#include "patterns/VisAssert.h"
#include "tcl/tclProc.h"

#define FORMLIST_ASSERT(cond) VIS_ASSERT("FormListFunctions", cond)

// Index 0 and the last index are skipped; an empty chain runs no iteration.
void FormList::releaseMiddles() {
  // The root and the term belong to the caller; the middle ones to the list.
  for (int i = 1; i + 1 < trafos.getSize(); i++) delete trafos[i];
  // Drops the deleted pointers, so that neither a later draw nor the destructor meets them again.
  trafos = DynamicalArray<VisDrawingTrafo*>(0, 1);
}

FormList::~FormList() { releaseMiddles(); }

VisContainerInterface2* FormList::formListLayout() {
  // A second layout builds a new chain; the old one's middles go first.
  releaseMiddles();
  // The root shows the first element when it has a place for one.
  if (optRoot->containerExists("listelement")) {
    if (elements) {
      optRoot->setSubElement(HeadVisContainerInterface2PtrList(elements)->asInterface2(),
                             "listelement");
      elements = TailVisContainerInterface2PtrList(elements);
    } else {
      tclProc::log::error(VLString(
          "FormList-Layout: RootDrawing has 'listelement' container, but the List is empty"));
    }
  }
  trafos.add(optRoot);

  if (!elements && optTerm->containerExists("listelement")) {
    tclProc::log::error(
        VLString("FormList-Layout: Too few list elements to fill rootDrawing and termDrawing "
                 "'listelement' containers"));
  } else if (elements) {
    // Stops with one element left, because the term may take it. With four elements and
    // "listelement" in both root and term, the root shows the first, two middles the next two, the
    // term the fourth.
    while (TailVisContainerInterface2PtrList(elements)) {
      VisDrawingTrafo* middle = listDrawing->createTrafo();
      trafos.add(middle);
      middle->setSubElement(HeadVisContainerInterface2PtrList(elements)->asInterface2(),
                            "listelement");
      elements = TailVisContainerInterface2PtrList(elements);
    }
    VisContainerInterface2* lastElement =
        HeadVisContainerInterface2PtrList(elements)->asInterface2();
    if (optTerm->containerExists("listelement")) {
      optTerm->setSubElement(lastElement, "listelement");
    } else {
      VisDrawingTrafo* middle = listDrawing->createTrafo();
      trafos.add(middle);
      middle->setSubElement(lastElement, "listelement");
    }
  }
  trafos.add(optTerm);

  // A container name known to both root and term goes to the root.
  for (; positions; positions = TailVisContainerPosition2PtrList(positions)) {
    VisContainerPosition2* pos = HeadVisContainerPosition2PtrList(positions);
    if (optRoot->containerExists(pos->containerName)) {
      optRoot->setSubElement(pos->subElement, pos->containerName);
    } else {
      FORMLIST_ASSERT(optTerm->containerExists(pos->containerName));
      optTerm->setSubElement(pos->subElement, pos->containerName);
    }
  }

  for (int i = 0; i < trafos.getSize(); i++) {
    trafos[i]->object = object;
    trafos[i]->insertionRelation = insertionRelation;
  }

  // An instance gets its sub-element before its own layout() runs. With four instances, 3 goes
  // into 2, then 2 into 1.
  for (int i = trafos.getSize() - 1; i >= 2; i--)
    trafos[i - 1]->setSubElement(trafos[i]->layout(), "sublist");
  // Index 1 exists because root and term were both added; without middles it is the term.
  VisContainerInterface2* inner = trafos[1]->layout();
  if (optRoot->containerExists("sublist")) {
    optRoot->setSubElement(inner, "sublist");
  } else {
    FORMLIST_ASSERT(optRoot->containerExists("default"));
    optRoot->setSubElement(inner, "default");
  }
  return optRoot->layout();
}

void FormList::formListDraw() {
  const int n = trafos.getSize();
  for (int i = 0; i < n; i++) trafos[i]->draw(i + 1 < n ? i : -1, VLObjectPointer());
}
