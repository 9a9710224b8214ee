// The generic ::c commands over the model framework: type descriptors,
// structure objects and change handlers, tree editing, sequences, relations
// and observed values. Each is one operation inside the handler frame.
#include "tcl/commandFrame.h"
#include "commands/genericCommands.h"

#include "model/Framework.h"

using cmdframe::Obj;
using Descriptor = LanguageElementTypeDescriptor;

namespace {

// Result wrappers of the queries: a truth value, and the handle of an
// object (the null handle for none).
VLBoolean truth(bool b) { return VLBoolean(b); }
VLObjectPointer handle(const Tclinter_Object* o) { return VLObjectPointer(o); }

}  // namespace

// The queries of the table: a command whose one object parameter is asked
// one question of the same name; the answer is wrapped in the value class or
// by the wrapper given.
#define WM_GENERIC_QUERY(query, Class, wrap, ...) \
  WM_DEFINE_COMMAND(query, 1, (Obj<Class>), [](Class* o) { return wrap(o->query()); });
#include "commands/genericCommands.def"

// The other commands of the table. Type descriptors:
WM_DEFINE_COMMAND(isSubtypeOf, 2, (Obj<Descriptor>, Obj<Descriptor>),
                  [](Descriptor* sub, Descriptor* super) {
                    return truth(sub->isSubtypeOf(super));
                  });

// Change handlers and structure objects:
WM_DEFINE_COMMAND(ChangeHandler_new, 1, (VLValue),
                  [](const VLValue& script) { return handle(new ChangeHandler(script)); });
WM_DEFINE_COMMAND(addChangeHandler, 2, (Obj<StructureObject>, Obj<ChangeHandler>),
                  [](StructureObject* o, ChangeHandler* h) { o->addChangeHandler(h); });
WM_DEFINE_COMMAND(removeChangeHandler, 2, (Obj<StructureObject>, Obj<ChangeHandler>),
                  [](StructureObject* o, ChangeHandler* h) { o->removeChangeHandler(h); });
WM_DEFINE_COMMAND(propagateChange, 1, (Obj<StructureObject>),
                  [](StructureObject* o) { o->propagateChange(); });

// Tree editing and sequences:
WM_DEFINE_COMMAND(isAncestorOf, 2, (Obj<StructureObject>, Obj<StructureObject>),
                  [](StructureObject* candidate, StructureObject* o) {
                    return truth(candidate->isAncestorOf(o));
                  });
WM_DEFINE_COMMAND(insertBefore_internal, 2, (Obj<VirtualLanguageObject>, Obj<LanguageObject>),
                  [](VirtualLanguageObject* position, LanguageObject* o) {
                    position->insertBefore(o);
                  });
WM_DEFINE_COMMAND(extract, 1, (Obj<LanguageObject>), [](LanguageObject* o) { o->extract(); });
WM_DEFINE_COMMAND(destroyTree, 1, (Obj<LanguageObject>),
                  [](LanguageObject* o) { return VLInt(static_cast<int>(destroyTree(o))); });
WM_DEFINE_COMMAND(liveObjectCount, 0, (),
                  []() { return VLInt(static_cast<int>(liveObjects().size())); });

// Observed values: the value to set is taken as given, unconverted.
WM_DEFINE_COMMAND(setValue_internal, 2, (Obj<ObservedType>, VLValue),
                  [](ObservedType* t, const VLValue& v) { t->setValue(v); });
