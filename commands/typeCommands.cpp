// The per-type ::c commands, expanded from the metamodel table: for each
// element type of the table a creation command <Type>_new and a
// type-descriptor command <Type>_type, the twelve processor start commands, and
// getFormattedText.
#include "commands/typeCommands.h"

#include "model/modelGen.h"
#include "patterns/geometry/textWrapper.h"
#include "tcl/commandFrame.h"

using cmdframe::Obj;

// <Type>_new: a new element of the type, attached to nothing. The handle names
// the element's live-object base.
// <Type>_type: the type's descriptor, made at start-up and never changed.
#define WM_TYPE(T, Abstract, Roles)                                                  \
  WM_DEFINE_COMMAND(T##_new, 0, (), []() {                                           \
    ME##T* element = new ME##T();                                                    \
    return VLObjectPointer(static_cast<Tclinter_Object*>(element));                  \
  });                                                                                \
  WM_DEFINE_COMMAND(T##_type, 0, (), []() {                                          \
    return VLObjectPointer(static_cast<Tclinter_Object*>(ME##T::getStaticTypeId())); \
  });
#include "model/metamodel.def"

// startProcessor_<P>: runs the processor on an element of its root class. The
// command sets no result of its own; the interpreter's result is what the
// run's last script call left there. A nested start of a running processor
// fails with the start function's error.
#define WM_PROCESSOR(P, Root)                               \
  WM_DEFINE_COMMAND(startProcessor_##P, 1, (Obj<ME##Root>), \
                    [](ME##Root* root) { runProcessor_##P(root); });
#include "model/processors.def"

WM_DEFINE_COMMAND(getFormattedText, 3, (VLString, VLString, VLInt),
                  [](const VLString& text, const VLString& font, const VLInt& maxWidth) {
                    return getFormattedText(text, font, maxWidth);
                  });
