// The generic ::c commands over the model framework: type descriptors,
// structure objects and change handlers, tree editing, sequences, relations
// and observed values. Each is one operation inside the handler frame.
#include "shell/tcl/commandFrame.h"
#include "shell/commands/genericCommands.h"

#include "model/Framework.h"

using cmdframe::Obj;
using Descriptor = LanguageElementTypeDescriptor;

namespace {

// Result wrappers of the queries below: a truth value, and the handle of an
// object (the null handle for none).
VLBoolean truth(bool b) { return VLBoolean(b); }
VLObjectPointer handle(const Tclinter_Object* o) { return VLObjectPointer(o); }

}  // namespace

// A command whose one object parameter is asked one question of the same
// name; the answer is wrapped in the value class or by the wrapper given.
#define WM_QUERY_COMMAND(query, Class, wrap) \
  WM_DEFINE_COMMAND(query, 1, (Obj<Class>), [](Class* o) { return wrap(o->query()); })

// Type descriptors
WM_QUERY_COMMAND(getNameOfType, Descriptor, VLString);
WM_QUERY_COMMAND(getSubtypes, Descriptor, VLList);
WM_QUERY_COMMAND(getSupertypes, Descriptor, VLList);
WM_QUERY_COMMAND(getIsAbstract, Descriptor, VLInt);
WM_DEFINE_COMMAND(isSubtypeOf, 2, (Obj<Descriptor>, Obj<Descriptor>),
                  [](Descriptor* sub, Descriptor* super) {
                    return truth(sub->isSubtypeOf(super));
                  });

// Change handlers and structure objects
WM_DEFINE_COMMAND(ChangeHandler_new, 1, (VLValue),
                  [](const VLValue& script) { return handle(new ChangeHandler(script)); });
WM_QUERY_COMMAND(isLanguageObject, StructureObject, truth);
WM_QUERY_COMMAND(isVirtualLanguageObject, StructureObject, truth);
WM_QUERY_COMMAND(isEOLObject, StructureObject, truth);
WM_QUERY_COMMAND(isRelationObject, StructureObject, truth);
WM_QUERY_COMMAND(getClassName, StructureObject, VLString);
WM_QUERY_COMMAND(getSubElements, StructureObject, VLList);
WM_QUERY_COMMAND(getParent, StructureObject, handle);
WM_DEFINE_COMMAND(addChangeHandler, 2, (Obj<StructureObject>, Obj<ChangeHandler>),
                  [](StructureObject* o, ChangeHandler* h) { o->addChangeHandler(h); });
WM_DEFINE_COMMAND(removeChangeHandler, 2, (Obj<StructureObject>, Obj<ChangeHandler>),
                  [](StructureObject* o, ChangeHandler* h) { o->removeChangeHandler(h); });
WM_DEFINE_COMMAND(propagateChange, 1, (Obj<StructureObject>),
                  [](StructureObject* o) { o->propagateChange(); });
WM_QUERY_COMMAND(getInfo, StructureObject, VLString);
WM_QUERY_COMMAND(getRoot, StructureObject, handle);

// Tree editing and sequences
WM_DEFINE_COMMAND(isAncestorOf, 2, (Obj<StructureObject>, Obj<StructureObject>),
                  [](StructureObject* candidate, StructureObject* o) {
                    return truth(candidate->isAncestorOf(o));
                  });
WM_DEFINE_COMMAND(insertBefore_internal, 2, (Obj<VirtualLanguageObject>, Obj<LanguageObject>),
                  [](VirtualLanguageObject* position, LanguageObject* o) {
                    position->insertBefore(o);
                  });
WM_QUERY_COMMAND(getSuccessor, VirtualLanguageObject, handle);
WM_QUERY_COMMAND(getPredecessor, VirtualLanguageObject, handle);
WM_QUERY_COMMAND(canExtract, LanguageObject, truth);
WM_DEFINE_COMMAND(extract, 1, (Obj<LanguageObject>), [](LanguageObject* o) { o->extract(); });
WM_QUERY_COMMAND(getTypeId, LanguageObject, handle);
WM_QUERY_COMMAND(getRefererList, LanguageObject, VLList);

// Relations
WM_QUERY_COMMAND(getRole, RelationObject, VLString);
WM_QUERY_COMMAND(isAggregate, RelationObject, truth);
WM_QUERY_COMMAND(getAcceptedType, AggregateRelation, handle);
WM_QUERY_COMMAND(getEOL, AggregateRelation, handle);
WM_QUERY_COMMAND(getFirst, AggregateRelation, handle);
WM_QUERY_COMMAND(maxMultiplicityIsOne, AggregateRelation, truth);
WM_QUERY_COMMAND(minMultiplicityIsOne, AggregateRelation, truth);
WM_QUERY_COMMAND(minProcessorMultiplicityIsOne, AggregateRelation, truth);

// Observed values: getValue answers the held Tcl object itself; the value to
// set is taken as given, unconverted.
WM_QUERY_COMMAND(getValue, ObservedType, VLValue);
WM_DEFINE_COMMAND(setValue_internal, 2, (Obj<ObservedType>, VLValue),
                  [](ObservedType* t, const VLValue& v) { t->setValue(v); });
WM_QUERY_COMMAND(getTypeName, ObservedType, VLString);
WM_QUERY_COMMAND(getNullAllowed, ObservedType, truth);
