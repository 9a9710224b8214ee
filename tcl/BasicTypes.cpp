// Value layer: values over shared Tcl objects, lists, points and regions.
#include "tcl/BasicTypes.h"

#include "tcl/tclProc.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

// Null until initValueLayer runs. Reading and building values does not need it, because the
// conversions below pass a null interpreter; setResult does, and tests for it.
Tcl_Interp* theInterpreter = nullptr;
int programExiting = 0;

// Constant-initialised: false before any constructor of a global runs.
bool vlDetail::tclLibraryStarted = false;

// Raises the flag before calling Tcl, as initTclLibrary does, so whichever of the two runs first
// marks the library as started.
void vlDetail::startTclLibrary() {
  // With no name Tcl only starts its subsystems; a name given earlier or
  // later (initTclLibrary) is kept.
  tclLibraryStarted = true;
  Tcl_FindExecutable(nullptr);
}

void initTclLibrary(const char* argv0) {
  vlDetail::tclLibraryStarted = true;
  Tcl_FindExecutable(argv0);
}

// Only the pointer is stored; ownership of the interpreter stays with the caller. The result is
// TCL_OK in every case.
int initValueLayer(Tcl_Interp* interp) {
  theInterpreter = interp;
  return TCL_OK;
}

void markProgramExiting() { programExiting = 1; }

// ---------------------------------------------------------------------------
// VLObject, VLValue

VLValue::VLValue(const char* text) : obj(nullptr) {
  // A value may be constructed as a global, before main has named the program to Tcl, so the
  // library has to be started before the first object is made.
  ensureTclLibrary();
  obj = Tcl_NewStringObj(text ? text : "", -1);
  // A new Tcl object starts with a reference count of zero; this is the value's own reference.
  Tcl_IncrRefCount(obj);
}

// Assignment shares the other value's object instead of copying its text. The copy is put off
// until one of the holders writes and goes through unshare.
VLValue& VLValue::operator=(const VLValue& other) {
  if (this == &other) return *this;
  Tcl_Obj* o = other.held();
  beforeObjWrite();
  if (obj != o) {
    Tcl_Obj* old = obj;
    obj = o;
    // The new object is taken before the old one is released: if the old one is a list holding the
    // new one as an element, releasing it first could free both.
    if (obj) Tcl_IncrRefCount(obj);
    if (old) Tcl_DecrRefCount(old);
  }
  afterObjWrite();
  return *this;
}

// A value that holds nothing yields a fresh empty object on each call, with count zero and not
// kept here. The caller has to hand it on or take a reference, or it leaks.
Tcl_Obj* VLValue::getTclObj() const { return obj ? obj : Tcl_NewObj(); }

void VLValue::setTclObj(Tcl_Obj* o) {
  if (o == obj) return;
  if (o) Tcl_IncrRefCount(o);
  if (obj) Tcl_DecrRefCount(obj);
  obj = o;
}

// Copy on write. With two values on one object the count is 2; the writer moves to a duplicate
// with count 1 and the other keeps the original. Tcl's in-place setters panic on a shared object,
// so this must come first. A null value stays null.
void VLValue::unshare() {
  beforeObjWrite();
  if (obj && Tcl_IsShared(obj)) {
    Tcl_Obj* dup = Tcl_DuplicateObj(obj);
    Tcl_IncrRefCount(dup);
    Tcl_DecrRefCount(obj);
    obj = dup;
  }
}

// Afterwards obj is neither null nor shared, which the append methods depend on.
void VLValue::makeWritable() {
  beforeObjWrite();
  if (!obj)
    setTclObj(Tcl_NewObj());
  else
    unshare();
}

// The text belongs to the Tcl object, so the pointer holds only until that object is changed or
// released. newCopy gives a text that outlives it.
const char* VLValue::getString() const {
  Tcl_Obj* o = held();
  return o ? Tcl_GetString(o) : "";
}

bool VLValue::isEmpty() const { return *getString() == '\0'; }

// Returns null when the value holds no object. The setters use that to choose between changing the
// object in place and adopting a new one.
Tcl_Obj* VLValue::writableObj() {
  unshare();
  return obj;
}

// Takes the first reference to a fresh object. It does not release a previous one, so obj must be
// null on entry, as in constructors or after writableObj returned null.
void VLValue::adopt(Tcl_Obj* fresh) {
  obj = fresh;
  Tcl_IncrRefCount(obj);
}

void VLValue::setString(const char* text) {
  if (!text) text = "";
  if (Tcl_Obj* o = writableObj())
    Tcl_SetStringObj(o, text, -1);
  else
    adopt(Tcl_NewStringObj(text, -1));
  afterObjWrite();
}

// Does nothing while there is no interpreter. A value that holds nothing sets an empty result.
void VLValue::setResult() const {
  if (theInterpreter) Tcl_SetObjResult(theInterpreter, getTclObj());
}

// ---------------------------------------------------------------------------
// Scalars

namespace {

// Reads the object through one of Tcl's conversions, with no interpreter (a
// failure leaves no message); the zero of the type when there is no object or
// the text does not convert.
template <typename T>
T readScalar(Tcl_Obj* o, int (*convert)(Tcl_Interp*, Tcl_Obj*, T*)) {
  T v{};
  // The value is reset on failure because a conversion that fails is not relied on to have left it
  // alone.
  if (o && convert(nullptr, o, &v) != TCL_OK) v = T{};
  return v;
}

}  // namespace

VLInt::VLInt() {}
VLInt::VLInt(int v) { set(v); }
// Wrapping keeps the object as it is and converts nothing. A VLInt around the text "abc" still has
// that text, and only get reads it as 0.
VLInt::VLInt(Tcl_Obj* o) : VLValue(o) {}
VLInt::VLInt(const VLValue& v) : VLValue(v) {}
VLInt::VLInt(const VLInt& v) : VLValue(v) {}

int VLInt::get() const { return readScalar<int>(obj, Tcl_GetIntFromObj); }

VLInt::operator int() const { return get(); }

void VLInt::set(int v) {
  if (Tcl_Obj* o = writableObj())
    Tcl_SetIntObj(o, v);
  else
    adopt(Tcl_NewIntObj(v));
}

// Goes through the number, not the stored text, so text that is no integer comes out as "0".
std::string VLInt::toText() const { return std::to_string(get()); }

VLLong::VLLong() {}
VLLong::VLLong(long v) { set(v); }
VLLong::VLLong(int v) { set(v); }
VLLong::VLLong(Tcl_Obj* o) : VLValue(o) {}
VLLong::VLLong(const VLValue& v) : VLValue(v) {}
VLLong::VLLong(const VLLong& v) : VLValue(v) {}

long VLLong::get() const { return readScalar<long>(obj, Tcl_GetLongFromObj); }

VLLong::operator long() const { return get(); }

void VLLong::set(long v) {
  if (Tcl_Obj* o = writableObj())
    Tcl_SetLongObj(o, v);
  else
    adopt(Tcl_NewLongObj(v));
}

// Unlike VLInt, VLLong and VLDouble, a default boolean holds a real object. Its text is therefore
// "0" and not empty.
VLBoolean::VLBoolean() { set(false); }
VLBoolean::VLBoolean(bool v) { set(v); }
VLBoolean::VLBoolean(int v) { set(v != 0); }
VLBoolean::VLBoolean(Tcl_Obj* o) : VLValue(o) {}
VLBoolean::VLBoolean(const VLValue& v) : VLValue(v) {}
VLBoolean::VLBoolean(const VLBoolean& v) : VLValue(v) {}

// Tcl's reader also accepts words such as "yes", "off" and "true". Text it does not recognise
// counts as false.
bool VLBoolean::get() const { return readScalar<int>(obj, Tcl_GetBooleanFromObj) != 0; }

VLBoolean::operator bool() const { return get(); }

void VLBoolean::set(bool v) {
  if (Tcl_Obj* o = writableObj())
    Tcl_SetBooleanObj(o, v ? 1 : 0);
  else
    adopt(Tcl_NewBooleanObj(v ? 1 : 0));
}

VLDouble::VLDouble() {}
VLDouble::VLDouble(double v) { set(v); }
VLDouble::VLDouble(int v) { set(static_cast<double>(v)); }
VLDouble::VLDouble(Tcl_Obj* o) : VLValue(o) {}
VLDouble::VLDouble(const VLValue& v) : VLValue(v) {}
VLDouble::VLDouble(const VLDouble& v) : VLValue(v) {}

double VLDouble::get() const { return readScalar<double>(obj, Tcl_GetDoubleFromObj); }

VLDouble::operator double() const { return get(); }

void VLDouble::set(double v) {
  if (Tcl_Obj* o = writableObj())
    Tcl_SetDoubleObj(o, v);
  else
    adopt(Tcl_NewDoubleObj(v));
}

// ---------------------------------------------------------------------------
// VLString

VLString::VLString(const char* text) { set(text); }

// Holds an integer object directly; Tcl makes the text from it when someone asks.
VLString::VLString(int v) { adopt(Tcl_NewIntObj(v)); }

// The first text is copied into a new object before the second is appended, so neither argument is
// altered.
VLString::VLString(const VLString& first, const VLString& second) {
  set(first.getString());
  append(second.getString());
}

VLString::operator char*() const { return newCopy(); }

// The copy comes from strdup, so the caller owns it and must release it with free, not delete.
// Running out of memory throws a VLString.
char* VLString::newCopy() const {
  char* c = strdup(getString());
  if (!c) throw VLString("Out of memory");
  return c;
}

const char* VLString::getString() const { return VLValue::getString(); }

bool VLString::equals(const VLString& other) const {
  return std::strcmp(getString(), other.getString()) == 0;
}

bool VLString::operator==(const VLString& other) const { return equals(other); }

// A null pointer compares like the empty text.
bool VLString::operator==(const char* other) const {
  return std::strcmp(getString(), other ? other : "") == 0;
}

void VLString::set(const char* text) { setString(text); }

void VLString::append(const char* text) {
  makeWritable();
  Tcl_AppendToObj(obj, text ? text : "", -1);
}

// Counts characters, not bytes: an accented letter that takes two bytes in UTF-8 counts once.
// substring uses the same unit.
int VLString::length() const { return obj ? Tcl_GetCharLength(obj) : 0; }

VLString VLString::substring(int first, int count) const {
  if (!obj || count <= 0) return VLString("");
  // A caller that strays outside the text gets the part of the range that
  // lies in it. Tcl_GetRange does not clamp a range that ends before the
  // text (it then returns the whole text), so the range is cut here.
  long begin = first < 0 ? 0 : first;
  // For "hello" with first -2 and count 4, begin is 0 and end is 2, so the result is "he": the two
  // positions before the text use up part of the count.
  long end = static_cast<long>(first) + count;  // exclusive
  long len = length();
  if (end > len) end = len;
  if (end <= begin) return VLString("");
  // Tcl_GetRange takes the index of the last character inclusively, hence end - 1.
  return VLString(Tcl_GetRange(obj, static_cast<int>(begin), static_cast<int>(end - 1)));
}

// ---------------------------------------------------------------------------
// VLList

VLList::VLList(const VLValue& first, const VLList& rest) {
  // One list of the right size: first, then the elements of rest (none when
  // rest is no list), instead of growing the list element by element.
  Tcl_Obj** elems = nullptr;
  // Set back to 0 when rest is no list, so the insert below copies an empty range and the result
  // has just the one element.
  int n = 0;
  if (!rest.obj || Tcl_ListObjGetElements(nullptr, rest.obj, &n, &elems) != TCL_OK) n = 0;
  std::vector<Tcl_Obj*> all;
  all.reserve(static_cast<size_t>(n) + 1);
  all.push_back(first.getTclObj());
  all.insert(all.end(), elems, elems + n);
  adopt(Tcl_NewListObj(static_cast<int>(all.size()), all.data()));
}

void VLList::appendObj(Tcl_Obj* element) {
  makeWritable();
  // Appending a list to itself appends a copy of its current contents.
  if (element == obj) element = Tcl_DuplicateObj(obj);
  // The temporary reference covers both outcomes: on success the list holds its own, and on
  // failure the release frees an element that nobody else holds.
  Tcl_IncrRefCount(element);
  Tcl_ListObjAppendElement(nullptr, obj, element);  // a malformed list stays unchanged
  Tcl_DecrRefCount(element);
}

// A null pointer still adds an element, an empty one, so the positions of later elements do not
// shift.
void VLList::append(Tcl_Obj* element) { appendObj(element ? element : Tcl_NewObj()); }
void VLList::append(int v) { appendObj(Tcl_NewIntObj(v)); }
void VLList::append(double v) { appendObj(Tcl_NewDoubleObj(v)); }
void VLList::append(const char* text) { appendObj(Tcl_NewStringObj(text ? text : "", -1)); }
void VLList::append(const VLValue& v) { appendObj(v.getTclObj()); }

// Adds two separate elements, not a nested pair: append("-width", 2) extends the list by "-width"
// and "2", the flat form of Tcl options.
void VLList::append(const char* key, int v) {
  append(key);
  append(v);
}

void VLList::append(const char* key, double v) {
  append(key);
  append(v);
}

void VLList::append(const char* key, const char* text) {
  append(key);
  append(text);
}

void VLList::appendList(const VLList& other) {
  Tcl_Obj** elems = nullptr;
  int n = 0;
  if (!other.obj || Tcl_ListObjGetElements(nullptr, other.obj, &n, &elems) != TCL_OK) return;
  // Hold the elements first: other may be this very list.
  std::vector<Tcl_Obj*> held(elems, elems + n);
  // Appending can move the list's element array or replace obj, so the loop runs over the copied
  // pointers with references of its own. Appending {a b} to itself gives {a b a b} and then stops.
  for (Tcl_Obj* e : held) Tcl_IncrRefCount(e);
  for (Tcl_Obj* e : held) appendObj(e);
  for (Tcl_Obj* e : held) Tcl_DecrRefCount(e);
}

int VLList::length() const {
  int n = 0;
  if (!obj || Tcl_ListObjLength(nullptr, obj, &n) != TCL_OK) return 0;
  return n;
}

// Tcl reports success with a null element for an index past the end, so that is tested apart from
// the return code. Any miss yields a value that holds nothing.
VLValue VLList::element(int i) const {
  Tcl_Obj* e = nullptr;
  if (!obj || i < 0 || Tcl_ListObjIndex(nullptr, obj, i, &e) != TCL_OK || !e) return VLValue();
  return VLValue(e);
}

VLList VLList::concat(const VLList& a, const VLList& b) {
  VLList r;
  // Gives the result a list object even when both inputs are empty or are no lists. a and b are
  // left unchanged.
  r.makeWritable();
  r.appendList(a);
  r.appendList(b);
  return r;
}

VLList buildList() { return VLList(); }

namespace {

// The list of the given values, each one element (a value that holds
// nothing gives an empty element), made in one go. As many values as the
// longest buildList takes.
enum { mostListed = 12 };
VLList listOf(std::initializer_list<const VLValue*> values) {
  assert(values.size() <= mostListed);
  Tcl_Obj* objs[mostListed];
  int n = 0;
  for (const VLValue* v : values) objs[n++] = v->getTclObj();
  // Until here the new list has no owner; the VLList made from it takes the reference.
  return VLList(Tcl_NewListObj(n, objs));
}

}  // namespace

// The overloads pass the addresses of their arguments, which live until the call ends, so no value
// is copied. Element order is argument order.
VLList buildList(const VLValue& e1) { return listOf({&e1}); }

VLList buildList(const VLValue& e1, const VLValue& e2) { return listOf({&e1, &e2}); }

VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3) {
  return listOf({&e1, &e2, &e3});
}

VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4) {
  return listOf({&e1, &e2, &e3, &e4});
}

VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5) {
  return listOf({&e1, &e2, &e3, &e4, &e5});
}

VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6) {
  return listOf({&e1, &e2, &e3, &e4, &e5, &e6});
}

VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7) {
  return listOf({&e1, &e2, &e3, &e4, &e5, &e6, &e7});
}

VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8) {
  return listOf({&e1, &e2, &e3, &e4, &e5, &e6, &e7, &e8});
}

VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8,
                 const VLValue& e9) {
  return listOf({&e1, &e2, &e3, &e4, &e5, &e6, &e7, &e8, &e9});
}

VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8,
                 const VLValue& e9, const VLValue& e10) {
  return listOf({&e1, &e2, &e3, &e4, &e5, &e6, &e7, &e8, &e9, &e10});
}

VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8,
                 const VLValue& e9, const VLValue& e10, const VLValue& e11) {
  return listOf({&e1, &e2, &e3, &e4, &e5, &e6, &e7, &e8, &e9, &e10, &e11});
}

// Uses all twelve places of the array in listOf. A longer overload needs mostListed raised as
// well, or it would fail the assertion.
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8,
                 const VLValue& e9, const VLValue& e10, const VLValue& e11, const VLValue& e12) {
  return listOf({&e1, &e2, &e3, &e4, &e5, &e6, &e7, &e8, &e9, &e10, &e11, &e12});
}

// ---------------------------------------------------------------------------
// Numbers as Tcl holds them

const NumberObjTypes& numberObjTypes() {
  // Looked up once, on the first call. Tcl gives null for a type name it has not registered, and
  // an object without an internal form has a null type too, so a null entry must not be taken for
  // a match.
  static const NumberObjTypes types{Tcl_GetObjType("int"), Tcl_GetObjType("wideInt"),
                                    Tcl_GetObjType("double")};
  return types;
}

// ---------------------------------------------------------------------------
// Point arrays

namespace {

// The list of the first n coordinates (n at most four): no allocation of
// its own, points are made by the thousand in a drawing.
Tcl_Obj* newCoordinateList(int n, const int* c) {
  // The number objects start without references and the list takes them over. The list itself is
  // returned with count zero, so the caller must take a reference.
  Tcl_Obj* objs[4];
  for (int k = 0; k < n && k < 4; ++k) objs[k] = Tcl_NewIntObj(c[k]);
  return Tcl_NewListObj(n < 4 ? n : 4, objs);
}

}  // namespace

VLPointArray::VLPointArray(Tcl_Obj* o) : VLValue(o) {
  coordinatesKept = true;
  readObj();
}

// The coordinatesKept flag tells that v is really a point array, which is what makes the downcast
// valid. Only this class and those derived from it may set it. Another value shares its object,
// which is then read.
VLPointArray::VLPointArray(const VLValue& v) {
  coordinatesKept = true;
  if (v.coordinatesKept) {
    *this = static_cast<const VLPointArray&>(v);
    return;
  }
  obj = v.obj;
  if (obj) Tcl_IncrRefCount(obj);
  readObj();
}

// Builds the list on demand. An array without coordinates hands out a fresh empty object and stays
// null itself.
Tcl_Obj* VLPointArray::getTclObj() const {
  makeHeldObj();
  return obj ? obj : Tcl_NewObj();
}

// Has no short cut for the same object, unlike VLValue::setTclObj: the coordinates are read again
// even then. Taking the new reference first keeps that case from freeing the object.
void VLPointArray::setTclObj(Tcl_Obj* o) {
  if (o) Tcl_IncrRefCount(o);
  if (obj) Tcl_DecrRefCount(obj);
  obj = o;
  readObj();
}

// In the Native form the coordinates are the truth and the list is only a cache, made when first
// wanted. The form does not change, so setNative has to drop the cache when the coordinates
// change.
void VLPointArray::makeHeldObj() const {
  // No coordinates: no object, as for any value that holds nothing.
  if (form == Form::Native && !obj && kept > 0) {
    obj = newCoordinateList(kept, coords);
    Tcl_IncrRefCount(obj);
  }
}

void VLPointArray::toListed() {
  // Must come before the two assignments: the list is built from kept and only in the Native form,
  // so clearing them first would lose the points.
  makeHeldObj();
  form = Form::Listed;
  kept = 0;
}

// The two halves of a write to the object itself: first the list becomes the sole truth, then
// objWritten reads the coordinates back from it.
void VLPointArray::objTakesOver() { toListed(); }
void VLPointArray::objWritten() { readObj(); }

// Chooses the form from the object: Native without one, Read when the whole list fits in maxKept
// and is numeric, otherwise Listed with kept at 0, where the accessors must consult the list.
void VLPointArray::readObj() {
  kept = 0;
  if (!obj) {
    form = Form::Native;
    return;
  }
  form = Form::Listed;
  Tcl_Obj** elems = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, obj, &n, &elems) != TCL_OK || n > maxKept) return;
  // Collected apart and copied only after every element has converted, so coords never holds a
  // half-read list.
  int c[maxKept];
  for (int k = 0; k < n; ++k) {
    double d = 0;
    // A coordinate that is no number (or NaN) reads as the reader's default,
    // which the list alone can give.
    if (Tcl_GetDoubleFromObj(nullptr, elems[k], &d) != TCL_OK || std::isnan(d)) return;
    c[k] = truncateToInt(d);
  }
  for (int k = 0; k < n; ++k) coords[k] = c[k];
  kept = static_cast<unsigned char>(n);
  form = Form::Read;
}

// n must lie between 0 and maxKept. The old object is released because it would show the previous
// points, and unused places are zeroed.
void VLPointArray::setNative(int n, const int* c) {
  if (obj) Tcl_DecrRefCount(obj);
  obj = nullptr;
  form = Form::Native;
  kept = static_cast<unsigned char>(n);
  for (int k = 0; k < maxKept; ++k) coords[k] = k < n ? c[k] : 0;
}

int VLPointArray::listedCount() const {
  int n = 0;
  if (!obj || Tcl_ListObjLength(nullptr, obj, &n) != TCL_OK) return 0;
  // Halving drops an unpaired last coordinate: five elements are two points.
  return n / 2;
}

// The index counts coordinates, not points. It arrives as a long and is checked against INT_MAX
// before being narrowed for Tcl. A missing or non-numeric element gives dflt.
int VLPointArray::listedCoordinate(long index, int dflt) const {
  Tcl_Obj* e = nullptr;
  double d = 0;
  if (!obj || index < 0 || index > INT_MAX) return dflt;
  if (Tcl_ListObjIndex(nullptr, obj, static_cast<int>(index), &e) != TCL_OK || !e) return dflt;
  if (Tcl_GetDoubleFromObj(nullptr, e, &d) != TCL_OK) return dflt;
  return truncateToInt(d, dflt);
}

VLPoint VLPointArray::last() const {
  int n = count();
  return n > 0 ? getPoint(n - 1) : VLPoint(0, 0);
}

// Short arrays without a list are changed in the coordinates alone; the rest are edited as a list
// and read again. A negative index is ignored.
void VLPointArray::setPointOtherwise(int i, int x, int y) {
  if (i < 0) return;
  if (form == Form::Native && i < maxKept / 2) {
    // Points before i that are missing are (0, 0), as in the list below.
    int c[maxKept] = {0, 0, 0, 0};
    for (int k = 0; k < kept; ++k) c[k] = coords[k];
    c[2 * i] = x;
    c[2 * i + 1] = y;
    // The length never shrinks. Setting point 1 of an empty array to (5, 6) stores 0 0 5 6 with
    // four coordinates kept; setting point 0 of a two-point array leaves four.
    setNative(kept > 2 * i + 2 ? kept : 2 * i + 2, c);
    return;
  }
  toListed();
  setListedPoint(i, x, y);
  readObj();
}

// Works on the list only. The caller must have made the list authoritative with toListed and must
// call readObj afterwards.
void VLPointArray::setListedPoint(int i, int x, int y) {
  unshare();
  if (!obj) {
    // A null array: pad with (0, 0) points up to i, then the point.
    std::vector<Tcl_Obj*> objs;
    for (int k = 0; k < i; ++k) {
      objs.push_back(Tcl_NewIntObj(0));
      objs.push_back(Tcl_NewIntObj(0));
    }
    objs.push_back(Tcl_NewIntObj(x));
    objs.push_back(Tcl_NewIntObj(y));
    obj = Tcl_NewListObj(static_cast<int>(objs.size()), objs.data());
    Tcl_IncrRefCount(obj);
    return;
  }
  int len = 0;
  if (Tcl_ListObjLength(nullptr, obj, &len) != TCL_OK) return;  // not a list: unchanged
  // Adds one (0, 0) point per round. With two elements and i = 3 the length goes 2, 4, 6 and the
  // loop ends. Inserting at 2 * (len / 2) puts the zeros before an unpaired last coordinate, so
  // pairs stay aligned.
  while (len / 2 < i) {
    Tcl_Obj* zeros[2] = {Tcl_NewIntObj(0), Tcl_NewIntObj(0)};
    Tcl_ListObjReplace(nullptr, obj, 2 * (len / 2), 0, 2, zeros);
    Tcl_ListObjLength(nullptr, obj, &len);
  }
  Tcl_Obj* xy[2] = {Tcl_NewIntObj(x), Tcl_NewIntObj(y)};
  // An existing point has its two elements replaced. Otherwise i equals the number of points after
  // the padding, and the pair is inserted without replacing any.
  if (i < len / 2)
    Tcl_ListObjReplace(nullptr, obj, 2 * i, 2, 2, xy);
  else
    Tcl_ListObjReplace(nullptr, obj, 2 * i, 0, 2, xy);
}

void VLPointArray::remove(int first, int n) {
  if (first < 0) return;
  if (form == Form::Native) {
    int len = kept;
    if (len == 0) return;
    // Cuts the count to the points that exist. With two points, first 1 and n 5, 12 exceeds 4, so
    // n becomes 1. A first beyond the end makes n zero or negative, and nothing is removed.
    if (2L * (static_cast<long>(first) + n) > len) n = len / 2 - first;
    if (n <= 0) return;
    int c[maxKept] = {0, 0, 0, 0};
    int m = 0;
    for (int k = 0; k < len; ++k)
      if (k < 2 * first || k >= 2 * (first + n)) c[m++] = coords[k];
    setNative(m, c);
    return;
  }
  if (!obj) return;
  toListed();
  unshare();
  int len = 0;
  if (Tcl_ListObjLength(nullptr, obj, &len) == TCL_OK) {
    if (2L * (static_cast<long>(first) + n) > len) n = len / 2 - first;
    if (n > 0) Tcl_ListObjReplace(nullptr, obj, 2 * first, 2 * n, 0, nullptr);
  }
  // Needed even when nothing was removed, because toListed has discarded the kept coordinates.
  readObj();
}

// Builds a new array and leaves this one alone. Only whole points are carried over, and a
// coordinate that cannot be read counts as 0 before the offset is added.
VLPointArray VLPointArray::moved(const VLPoint& offset) const {
  VLPointArray r;
  int n = count();
  int dx = offset.x(), dy = offset.y();
  for (int i = 0; i < n; ++i) r.append(getX(i, 0) + dx, getY(i, 0) + dy);
  return r;
}

// Shows the first point only; an empty array gives "0 0".
std::string VLPointArray::toText() const {
  return std::to_string(getX(0, 0)) + " " + std::to_string(getY(0, 0));
}

void VLPointArray::print(const char* title) const {
  std::printf("%s\n", title ? title : "");
  int n = count();
  for (int i = 0; i < n; ++i) std::printf("(%d,%d)\n", getX(i, 0), getY(i, 0));
}

// ---------------------------------------------------------------------------
// Points

VLPoint::VLPoint(Tcl_Obj* o) : VLPointArray(o) {}
VLPoint::VLPoint(const VLValue& v) : VLPointArray(v) {}

// Keeps the direction and changes the length. For (3, 4) and n = 10 the length is 5 and the factor
// 2, giving 6.5 and 8.5 after the added half, which are cut to (6, 8).
VLPoint VLPoint::scaledToLength(int n) const {
  int px = x(), py = y();
  // The factors are widened to double before multiplying, since the squares of large coordinates
  // would overflow an int.
  double len = std::sqrt(static_cast<double>(px) * px + static_cast<double>(py) * py);
  if (len == 0.0) return VLPoint(0, 0);  // no direction to scale
  double f = n / len;
  return VLPoint(truncateToInt(px * f + 0.5), truncateToInt(py * f + 0.5));
}

// A square with this point at its centre. The second argument is a size, not a corner: (50, 50)
// with r = 3 gives origin (47, 47) and size (6, 6).
VLRegion VLPoint::regionAround(int r) const {
  return VLRegion(VLPoint(x() - r, y() - r), VLPoint(2 * r, 2 * r));
}

// ---------------------------------------------------------------------------
// Regions

VLRegion::VLRegion(Tcl_Obj* o) : VLPointArray(o) {}
VLRegion::VLRegion(const VLValue& v) : VLPointArray(v) {}

VLRegion regionFromCorners(const VLPoint& p, const VLPoint& q) {
  // Goes through a point array because the region constructor for two points reads the second as a
  // size.
  return VLRegion(VLPointArray(p, q));
}

// A region is stored as two points, origin and opposite corner. Setting one leaves the other in
// place, so setOrigin and setCorner both change the size.
void VLRegion::setOrigin(const VLPoint& p) { setPoint(0, p); }
void VLRegion::setCorner(const VLPoint& p) { setPoint(1, p); }
void VLRegion::setSize(const VLPoint& s) { setCorner(origin().plus(s)); }
void VLRegion::grow(const VLPoint& d) { setCorner(corner().plus(d)); }

void VLRegion::move(const VLPoint& d) {
  // The size is read before the origin changes, since it depends on both points. Moving (10,
  // 10)-(30, 20) by (5, 0) keeps size (20, 10) and ends at (15, 10)-(35, 20).
  VLPoint s = size();
  VLPoint o = origin().plus(d);
  setOrigin(o);
  setCorner(o.plus(s));
}

// d is the total growth, split over both sides. Origin (10, 10) and size (20, 20) grown by (4, 4)
// become origin (8, 8) and size (24, 24), so the centre stays.
VLRegion VLRegion::expandedBy(const VLPoint& d) const {
  return VLRegion(origin().plus(d.dividedBy(-2)), size().plus(d));
}

VLRegion VLRegion::shrunkBy(const VLPoint& d) const { return expandedBy(d.negated()); }

bool VLRegion::equals(const VLRegion& r) const {
  return origin().equals(r.origin()) && corner().equals(r.corner());
}

// Regions meet only if their extents overlap on both axes; overlap on one alone means they lie
// beside or above each other.
bool VLRegion::intersects(const VLRegion& r) const {
  VLPoint o = origin(), c = corner(), ro = r.origin(), rc = r.corner();
  return intervalsOverlap(o.x(), c.x(), ro.x(), rc.x()) &&
         intervalsOverlap(o.y(), c.y(), ro.y(), rc.y());
}

// Places content along one axis. For start 0, length 100 and content 40, centring gives start 30,
// AlignEnd gives 60, and AlignFill ignores content and takes all 100. Content longer than the
// space is not cut: centring 140 starts at -20.
void VLRegion::alignInterval(int start, int length, int content, int kind, int& outStart,
                             int& outLength) {
  switch (kind) {
    case AlignCenter:
      outStart = start + (length - content) / 2;
      outLength = content;
      break;
    case AlignStart:
      outStart = start;
      outLength = content;
      break;
    case AlignEnd:
      outStart = start + (length - content);
      outLength = content;
      break;
    case AlignFill:
      outStart = start;
      outLength = length;
      break;
    // An unknown kind ends the program, as there is no sensible interval to return.
    default:
      std::fprintf(stderr, "internal error: alignment kind %d out of range\n", kind);
      std::abort();
  }
}

// The axes are aligned independently, so a child may fill the width and still be centred
// vertically.
VLRegion VLRegion::alignedRegion(const VLPoint& childSize, int kindX, int kindY) const {
  VLPoint o = origin(), s = size();
  int x = 0, w = 0, y = 0, h = 0;
  alignInterval(o.x(), s.x(), childSize.x(), kindX, x, w);
  alignInterval(o.y(), s.y(), childSize.y(), kindY, y, h);
  return VLRegion(VLPoint(x, y), VLPoint(w, h));
}

// Finds where a ray from the centre leaves the region. With origin (0, 0), size (100, 50) and
// direction (10, 10), 10 * 100 exceeds 50 * 10, so it leaves through a horizontal side at offset
// (25, 25), the point (75, 50).
VLPoint VLRegion::borderPointTowards(const VLPoint& direction) const {
  int dx = direction.x(), dy = direction.y();
  // Without a direction the ray is taken to point towards positive x, which also keeps the
  // divisors below from both being zero.
  if (dx == 0 && dy == 0) dx = 10;
  VLPoint s = size();
  long w = s.x(), h = s.y();
  long adx = absInt(dx), ady = absInt(dy);
  long ox, oy;
  // A purely vertical ray always leaves through the top or bottom side and
  // a purely horizontal one through the left or right side, also for a
  // region of no (or negative) width or height, where the general test
  // below would divide by zero.
  bool throughTopOrBottom = adx == 0 ? true : ady == 0 ? false : ady * w > h * adx;
  if (throughTopOrBottom) {
    // Similar triangles: half the height is covered vertically, and the horizontal part is scaled
    // by dx / |dy|. Multiplying before dividing keeps precision, and dx passes on its sign.
    ox = dx * h / (2 * ady);
    oy = withSignOf(dy, static_cast<int>(h / 2));
  } else {
    ox = withSignOf(dx, static_cast<int>(w / 2));
    oy = dy * w / (2 * adx);
  }
  return center().plus(static_cast<int>(ox), static_cast<int>(oy));
}

// ---------------------------------------------------------------------------
// Free helpers

bool isEmptyString(const char* s) { return !s || *s == '\0'; }
int absInt(int a) { return a < 0 ? -a : a; }
int maxInt(int a, int b) { return a > b ? a : b; }
// Flips b when a is negative and returns it unchanged when a is zero or positive, so b is expected
// to be a magnitude: (-3, 25) gives -25.
int withSignOf(int a, int b) { return a < 0 ? -b : b; }
VLPoint maxPoint(const VLPoint& p, const VLPoint& q) { return p.maxWith(q); }
