// Form-list layout: a list of elements drawn as a chain of nested pattern
// instances. A root instance, one instance of a list pattern per further
// element and a term instance; each shows one element in its container
// "listelement" and holds the rest of the chain in "sublist" (the root, if
// it has no "sublist", in "default").
#pragma once

#include "patterns/VisAutoPatternCode.h"
#include "patterns/VisContainerInterface2PtrList.h"
#include "patterns/VisContainerPosition2PtrList.h"

struct FormList {
  VLObjectPointer object;                            // copied into every instance of the chain
  VLObjectPointer insertionRelation;                 // likewise
  DynamicalArray<VisDrawingTrafo*> trafos;           // root first, term last
  VisContainerInterface2PtrList elements = nullptr;  // the elements, consumed by the layout
  VisContainerPosition2PtrList positions = nullptr;  // further sub-elements of root or term
  VisDrawingTrafo* optRoot = nullptr;                // created and owned by the caller
  VisDrawing* listDrawing = nullptr;                 // the pattern of the middle instances
  VisDrawingTrafo* optTerm = nullptr;                // created and owned by the caller

  FormList() : trafos(0, 1) {}
  // Releases the middle instances the layout created.
  ~FormList();
  FormList(const FormList&) = delete;
  FormList& operator=(const FormList&) = delete;

  // Fills the chain, lays it out from the inside out and returns the root
  // instance's own interface.
  VisContainerInterface2* formListLayout();
  // Draws every instance of the chain, the root first (index i, the last -1).
  void formListDraw();

 private:
  // Deletes the middle instances of the chain and empties it.
  void releaseMiddles();
};
