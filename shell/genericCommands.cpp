// The generic ::c commands over the model framework: type descriptors,
// structure objects and change handlers, tree editing, sequences, relations
// and observed values. Each is one operation inside the handler frame.
#include "shell/commandFrame.h"
#include "shell/commandTable.h"

#include "model/Framework.h"

using cmdframe::Obj;
using Descriptor = LanguageElementTypeDescriptor;

// Type descriptors
WM_DEFINE_COMMAND(getNameOfType, 1, (Obj<Descriptor>),
                  [](Descriptor* d) { return VLString(d->getNameOfType()); });
// The descriptor's answer is wrapped as a VLList, so the script gets one Tcl list. It passes
// through unfiltered and in the order the model gives.
WM_DEFINE_COMMAND(getSubtypes, 1, (Obj<Descriptor>),
                  [](Descriptor* d) { return VLList(d->getSubtypes()); });
WM_DEFINE_COMMAND(getSupertypes, 1, (Obj<Descriptor>),
                  [](Descriptor* d) { return VLList(d->getSupertypes()); });
// Unlike the other yes/no queries, this one answers through VLInt, so the script sees the number
// the descriptor returns and not a value normalised to 0 or 1.
WM_DEFINE_COMMAND(getIsAbstract, 1, (Obj<Descriptor>),
                  [](Descriptor* d) { return VLInt(d->getIsAbstract()); });
// The order of the handles matters: the first is the type being asked about, the second the
// presumed supertype. Swapping them asks the opposite question.
WM_DEFINE_COMMAND(isSubtypeOf, 2, (Obj<Descriptor>, Obj<Descriptor>),
                  [](Descriptor* sub, Descriptor* super) {
                    // The cast settles which VLBoolean constructor is used, since there are also
                    // ones for int, object pointers and values. The other yes/no commands below
                    // follow the same pattern.
                    return VLBoolean(static_cast<bool>(sub->isSubtypeOf(super)));
                  });

// Change handlers and structure objects
WM_DEFINE_COMMAND(ChangeHandler_new, 1, (VLValue), [](const VLValue& script) {
  // The handler is created on the heap and this command keeps no pointer to it. Its
  // Tclinter_Object base registers the address during construction, so the handle is already known
  // as live when the script receives it.
  ChangeHandler* handler = new ChangeHandler(script);
  // The registry stores the address of the Tclinter_Object part, which can differ from the address
  // of the whole object. Converting before wrapping makes the handle carry the address that
  // validity tests look up.
  return VLObjectPointer(static_cast<Tclinter_Object*>(handler));
});
// This and the next three tests accept a plain StructureObject, so a script can find out what kind
// of object it holds before it calls commands that demand a narrower type.
WM_DEFINE_COMMAND(isLanguageObject, 1, (Obj<StructureObject>), [](StructureObject* o) {
  return VLBoolean(static_cast<bool>(o->isLanguageObject()));
});
WM_DEFINE_COMMAND(isVirtualLanguageObject, 1, (Obj<StructureObject>), [](StructureObject* o) {
  return VLBoolean(static_cast<bool>(o->isVirtualLanguageObject()));
});
WM_DEFINE_COMMAND(isEOLObject, 1, (Obj<StructureObject>), [](StructureObject* o) {
  return VLBoolean(static_cast<bool>(o->isEOLObject()));
});
WM_DEFINE_COMMAND(isRelationObject, 1, (Obj<StructureObject>), [](StructureObject* o) {
  return VLBoolean(static_cast<bool>(o->isRelationObject()));
});
WM_DEFINE_COMMAND(getClassName, 1, (Obj<StructureObject>),
                  [](StructureObject* o) { return VLString(o->getClassName()); });
WM_DEFINE_COMMAND(getSubElements, 1, (Obj<StructureObject>),
                  [](StructureObject* o) { return VLList(o->getSubElements()); });
// A null parent remains null through the cast and becomes the null handle, so no separate test is
// needed here. The other commands that return a handle rely on this too.
WM_DEFINE_COMMAND(getParent, 1, (Obj<StructureObject>), [](StructureObject* o) {
  return VLObjectPointer(static_cast<Tclinter_Object*>(o->getParent()));
});
// The lambda returns nothing because the command is run for its effect. The element comes first
// and the handler second, in the same order as in removeChangeHandler.
WM_DEFINE_COMMAND(addChangeHandler, 2, (Obj<StructureObject>, Obj<ChangeHandler>),
                  [](StructureObject* o, ChangeHandler* h) { o->addChangeHandler(h); });
WM_DEFINE_COMMAND(removeChangeHandler, 2, (Obj<StructureObject>, Obj<ChangeHandler>),
                  [](StructureObject* o, ChangeHandler* h) { o->removeChangeHandler(h); });
WM_DEFINE_COMMAND(propagateChange, 1, (Obj<StructureObject>),
                  [](StructureObject* o) { o->propagateChange(); });
WM_DEFINE_COMMAND(getInfo, 1, (Obj<StructureObject>),
                  [](StructureObject* o) { return VLString(o->getInfo()); });
WM_DEFINE_COMMAND(getRoot, 1, (Obj<StructureObject>), [](StructureObject* o) {
  return VLObjectPointer(static_cast<Tclinter_Object*>(o->getRoot()));
});

// Tree editing and sequences
WM_DEFINE_COMMAND(isAncestorOf, 2, (Obj<StructureObject>, Obj<StructureObject>),
                  [](StructureObject* candidate, StructureObject* o) {
                    // The receiver is the first handle, so the question is whether the first
                    // object lies above the second, not the reverse.
                    return VLBoolean(static_cast<bool>(candidate->isAncestorOf(o)));
                  });
// The first handle names the place and the second the object that goes in front of it. The two
// have different types, so they cannot be exchanged.
WM_DEFINE_COMMAND(insertBefore_internal, 2, (Obj<VirtualLanguageObject>, Obj<LanguageObject>),
                  [](VirtualLanguageObject* position, LanguageObject* o) {
                    position->insertBefore(o);
                  });
WM_DEFINE_COMMAND(getSuccessor, 1, (Obj<VirtualLanguageObject>), [](VirtualLanguageObject* p) {
  return VLObjectPointer(static_cast<Tclinter_Object*>(p->getSuccessor()));
});
WM_DEFINE_COMMAND(getPredecessor, 1, (Obj<VirtualLanguageObject>), [](VirtualLanguageObject* p) {
  return VLObjectPointer(static_cast<Tclinter_Object*>(p->getPredecessor()));
});
WM_DEFINE_COMMAND(canExtract, 1, (Obj<LanguageObject>), [](LanguageObject* o) {
  return VLBoolean(static_cast<bool>(o->canExtract()));
});
// This goes straight to the object's extract and does not ask canExtract, which is a separate
// command for scripts that need the answer beforehand.
WM_DEFINE_COMMAND(extract, 1, (Obj<LanguageObject>), [](LanguageObject* o) { o->extract(); });
// Despite its name the result is an object handle, not a number, so it needs the same cast as the
// other handles.
WM_DEFINE_COMMAND(getTypeId, 1, (Obj<LanguageObject>), [](LanguageObject* o) {
  return VLObjectPointer(static_cast<Tclinter_Object*>(o->getTypeId()));
});
WM_DEFINE_COMMAND(getRefererList, 1, (Obj<LanguageObject>),
                  [](LanguageObject* o) { return VLList(o->getRefererList()); });

// Relations
WM_DEFINE_COMMAND(getRole, 1, (Obj<RelationObject>),
                  [](RelationObject* r) { return VLString(r->getRole()); });
WM_DEFINE_COMMAND(isAggregate, 1, (Obj<RelationObject>), [](RelationObject* r) {
  return VLBoolean(static_cast<bool>(r->isAggregate()));
});
WM_DEFINE_COMMAND(getAcceptedType, 1, (Obj<AggregateRelation>), [](AggregateRelation* r) {
  return VLObjectPointer(static_cast<Tclinter_Object*>(r->getAcceptedType()));
});
WM_DEFINE_COMMAND(getEOL, 1, (Obj<AggregateRelation>), [](AggregateRelation* r) {
  return VLObjectPointer(static_cast<Tclinter_Object*>(r->getEOL()));
});
WM_DEFINE_COMMAND(getFirst, 1, (Obj<AggregateRelation>), [](AggregateRelation* r) {
  return VLObjectPointer(static_cast<Tclinter_Object*>(r->getFirst()));
});
WM_DEFINE_COMMAND(maxMultiplicityIsOne, 1, (Obj<AggregateRelation>), [](AggregateRelation* r) {
  return VLBoolean(static_cast<bool>(r->maxMultiplicityIsOne()));
});
WM_DEFINE_COMMAND(minMultiplicityIsOne, 1, (Obj<AggregateRelation>), [](AggregateRelation* r) {
  return VLBoolean(static_cast<bool>(r->minMultiplicityIsOne()));
});
WM_DEFINE_COMMAND(minProcessorMultiplicityIsOne, 1, (Obj<AggregateRelation>),
                  [](AggregateRelation* r) {
                    return VLBoolean(static_cast<bool>(r->minProcessorMultiplicityIsOne()));
                  });

// Observed values
WM_DEFINE_COMMAND(getValue, 1, (Obj<ObservedType>),
                  [](ObservedType* t) { return VLValue(t->getValue()); });
// The value is handed over as a plain VLValue without conversion or checking at this level; what
// to make of it is left to the observed object.
WM_DEFINE_COMMAND(setValue_internal, 2, (Obj<ObservedType>, VLValue),
                  [](ObservedType* t, const VLValue& v) { t->setValue(v); });
WM_DEFINE_COMMAND(getTypeName, 1, (Obj<ObservedType>),
                  [](ObservedType* t) { return VLString(t->getTypeName()); });
WM_DEFINE_COMMAND(getNullAllowed, 1, (Obj<ObservedType>), [](ObservedType* t) {
  return VLBoolean(static_cast<bool>(t->getNullAllowed()));
});
