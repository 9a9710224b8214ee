// Object handles: the Tcl object type "voidpointer" and the handle values.
#include "tcl/BasicTypes.h"

#include <cstring>

#include <cstdint>
#include <cstdio>

const Tcl_ObjType voidPointerType = {
    "voidpointer",
    nullptr,  // the pointer owns nothing
    voidPointerDupInternalRep,
    voidPointerUpdateString,
    voidPointerSetFromAny,
};

// Never converts the word, so an internal form of another type survives the test. A handle without
// text yet is judged by its pointer, which saves making the text; otherwise the word is unset when
// its text is empty or exactly "0x0", the form writeHandleText gives for null.
bool isUnsetHandle(Tcl_Obj* word) {
  if (word->typePtr == &voidPointerType && !word->bytes) return !word->internalRep.otherValuePtr;
  int length = 0;
  const char* text = Tcl_GetStringFromObj(word, &length);
  return length == 0 || (length == 3 && text[0] == '0' && text[1] == 'x' && text[2] == '0');
}

static Tcl_ObjType* handleType() { return const_cast<Tcl_ObjType*>(&voidPointerType); }

// Leaves o without an internal form, so the caller needs its text to exist already and then sets
// the new type. Clearing typePtr keeps Tcl from releasing the old form a second time.
static void freeOldRep(Tcl_Obj* o) {
  if (o->typePtr && o->typePtr->freeIntRepProc) o->typePtr->freeIntRepProc(o);
  o->typePtr = nullptr;
}

std::size_t writeHandleText(const void* p, char (&out)[handleTextSize]) {
  // The text glibc's "%p" gives, written by hand (a handle's text is made
  // for every object an item names): "0x" and the address in lowercase hex
  // without leading zeros. "0x0" for no object on every C library (some
  // print "(nil)").
  std::uintptr_t address = reinterpret_cast<std::uintptr_t>(p);
  char digits[2 * sizeof address];
  std::size_t n = 0;
  // The digits come out lowest first: 0x1a2f yields f, 2, a, 1, which the loop below reverses, and
  // the result is 6, the length without the terminator. Testing after the first step gives null
  // its single digit.
  do {
    digits[n++] = "0123456789abcdef"[address & 0xf];
    address >>= 4;
  } while (address != 0);
  out[0] = '0';
  out[1] = 'x';
  for (std::size_t k = 0; k < n; ++k) out[2 + k] = digits[n - 1 - k];
  out[n + 2] = '\0';
  return n + 2;
}

Tcl_Obj* newVoidPointerObj(const void* p) {
  ensureTclLibrary();
  Tcl_Obj* o = Tcl_NewObj();
  // Tcl_NewObj starts with an empty string as valid text; dropping it makes Tcl call
  // voidPointerUpdateString when the text is first read.
  Tcl_InvalidateStringRep(o);
  o->internalRep.otherValuePtr = const_cast<void*>(p);
  o->typePtr = handleType();
  return o;
}

void setVoidPointerObj(Tcl_Obj* o, const void* p) {
  // Make sure a string form exists while the old representation goes, so
  // that the object is never left with neither.
  Tcl_GetString(o);
  freeOldRep(o);
  o->internalRep.otherValuePtr = const_cast<void*>(p);
  o->typePtr = handleType();
  Tcl_InvalidateStringRep(o);
}

int getVoidPointerFromObj(Tcl_Interp* interp, Tcl_Obj* o, void** out) {
  if (o->typePtr != &voidPointerType) {
    int code = Tcl_ConvertToType(interp, o, handleType());
    if (code != TCL_OK) return code;
  }
  *out = o->internalRep.otherValuePtr;
  return TCL_OK;
}

int voidPointerSetFromAny(Tcl_Interp* interp, Tcl_Obj* o) {
  const char* text = Tcl_GetString(o);
  void* p = nullptr;
  // The old form is released only after the parse has succeeded, so a failed conversion leaves the
  // object's type and value as they were.
  if (std::sscanf(text, "%p", &p) == 1) {
    freeOldRep(o);
    o->internalRep.otherValuePtr = p;
    o->typePtr = handleType();
    return TCL_OK;
  }
  if (interp) {
    Tcl_Obj* msg = Tcl_NewStringObj("conversion to voidpointer type failed for '", -1);
    Tcl_AppendObjToObj(msg, o);
    Tcl_AppendToObj(msg, "'", 1);
    Tcl_SetObjResult(interp, msg);
  }
  return TCL_ERROR;
}

void voidPointerUpdateString(Tcl_Obj* o) {
  char written[handleTextSize];
  std::size_t n = writeHandleText(o->internalRep.otherValuePtr, written);
  // Tcl releases the text with its own allocator, so it has to come from Tcl_Alloc; the n + 1
  // bytes copied include the terminator.
  char* text = Tcl_Alloc(static_cast<unsigned>(n) + 1);
  std::memcpy(text, written, n + 1);
  o->bytes = text;
  o->length = static_cast<int>(n);
}

void voidPointerDupInternalRep(Tcl_Obj* src, Tcl_Obj* dup) {
  dup->internalRep.otherValuePtr = src->internalRep.otherValuePtr;
  dup->typePtr = handleType();
}

// ---------------------------------------------------------------------------
// Handle entries of a list

void VLList::append(const char* key, const void* pointer) {
  append(key);
  appendObj(newVoidPointerObj(pointer));
}

void VLList::append(const char* key, const Tclinter_Object* object) {
  // The address stored is that of the Tclinter_Object base, the type to which VLObjectPointer::get
  // casts back.
  append(key, static_cast<const void*>(object));
}

// ---------------------------------------------------------------------------
// VLVoidPointer

VLVoidPointer::VLVoidPointer(std::nullptr_t) { setPointer(nullptr); }
VLVoidPointer::VLVoidPointer(const void* p) { setPointer(p); }

void* VLVoidPointer::getPointer() const {
  if (!obj) return nullptr;
  void* p = nullptr;
  // No interpreter is passed because the failure travels as a thrown VLString, which the command
  // frame turns into the error result.
  if (getVoidPointerFromObj(nullptr, obj, &p) != TCL_OK) {
    VLString msg("Invalid pointer value: ");
    msg.append(getString());
    throw msg;
  }
  return p;
}

void VLVoidPointer::setPointer(const void* p) {
  if (Tcl_Obj* o = writableObj())
    setVoidPointerObj(o, p);
  else
    adopt(newVoidPointerObj(p));
}

bool VLVoidPointer::isNull() const { return getPointer() == nullptr; }

// ---------------------------------------------------------------------------
// VLObjectPointer

VLObjectPointer::VLObjectPointer(const Tclinter_Object* p)
    : VLVoidPointer(static_cast<const void*>(p)) {}

VLObjectPointer::VLObjectPointer(Tcl_Obj* o) : VLVoidPointer(o) { checkValid(); }

VLObjectPointer::VLObjectPointer(const VLValue& v) : VLVoidPointer(v) { checkValid(); }

VLObjectPointer& VLObjectPointer::operator=(const VLObjectPointer& other) {
  VLValue::operator=(other);
  return *this;
}

bool VLObjectPointer::isValid() const {
  void* p = getPointer();
  // Only the address is looked up, never the object behind it, so a handle to a destroyed object
  // can be tested. Null passes as valid; code that needs an object must test for it.
  return p == nullptr || Tclinter_Object::isRegistered(p);
}

void VLObjectPointer::checkValid() const {
  if (!isValid()) {
    VLString msg("Not a valid object pointer: ");
    msg.append(getString());
    throw msg;
  }
}

Tclinter_Object* VLObjectPointer::get() const {
  return static_cast<Tclinter_Object*>(getPointer());
}
