// Value layer: every piece of data that crosses between the core and Tcl.
//
// A value holds at most one reference-counted Tcl object. Copies share the
// object (one reference more); every writing operation first makes the object
// private (copy on write). A value without an object reads as the zero of its
// class: 0, 0.0, false, "", the empty list. Reading never fails.
//
// Points, regions and short point arrays keep their coordinates as plain
// integers and make their Tcl object only when one is asked for (see
// VLPointArray); to the rest of the value layer they are values like any
// other.
//
// An error the core reports is thrown as a VLString holding the message; a
// failed cast throws std::bad_cast, a fatal report of the generator runtime
// rt::FatalError (runtime/fatal.h), and the standard library's exceptions
// (std::bad_alloc, std::out_of_range, ...) may come through too. The
// command frame (tcl/commandFrame.h) catches every exception and makes it
// the command's error result.
//
// This header also carries the object handles (VLVoidPointer,
// VLObjectPointer, the Tcl object type "voidpointer"); the live-object
// registry and the temporary strings are in tcl/Tclinter_Object.h, and the
// evaluation of commands and scripts in tcl/scriptEval.h; both are included
// at the end, so including this header gives the whole value layer.
#ifndef WM_TCL_BASICTYPES_H
#define WM_TCL_BASICTYPES_H

#include <tcl.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "tcl/intMath.h"

class Tclinter_Object;
class VLList;
class VLPoint;
class VLRegion;

// ---------------------------------------------------------------------------
// Globals of the shell

// The one interpreter of the editor. Null until the application
// initialisation reaches the value layer; written only by initValueLayer.
extern Tcl_Interp* theInterpreter;

// Set to 1 by markProgramExiting when the process ends, never cleared. While
// it is set, value destructors leave their Tcl objects alone.
extern int programExiting;

// Stores the interpreter in theInterpreter. Always TCL_OK.
int initValueLayer(Tcl_Interp* interp);

// Tcl's own subsystems (objects, number parsing, encodings, thread data) must
// be started before a Tcl object is read, and global values are built during
// static initialisation, before main. So the first value that is made starts
// them (ensureTclLibrary, through Tcl_FindExecutable with no name), whatever
// runs first. initTclLibrary(argv0) is the program's own start: it also tells
// Tcl where the program lies ([info nameofexecutable], the system encoding),
// also when values were made before it.
void initTclLibrary(const char* argv0);
namespace vlDetail {
extern bool tclLibraryStarted;
void startTclLibrary();
}  // namespace vlDetail
inline void ensureTclLibrary() {
  if (!vlDetail::tclLibraryStarted) vlDetail::startTclLibrary();
}

// Sets programExiting. Registered with atexit and as a Tcl exit handler.
void markProgramExiting();

// ---------------------------------------------------------------------------
// Root classes

class VLObject {
 public:
  virtual ~VLObject() = default;
};

class VLValue : public VLObject {
 public:
  // Every value starts Tcl when nothing has yet (see ensureTclLibrary): all
  // that a value later does with Tcl comes after its construction. The
  // constructors and the destructor that every temporary value runs are
  // defined here, so that they are inlined where values are made by the
  // thousand.
  VLValue() : obj(nullptr) { ensureTclLibrary(); }
  VLValue(Tcl_Obj* o) : obj(o) {  // null allowed; takes one reference
    ensureTclLibrary();
    if (obj) Tcl_IncrRefCount(obj);
  }
  VLValue(const char* text);  // a new string object
  VLValue(const VLValue& other) : VLObject(), obj(other.held()) {
    if (obj) Tcl_IncrRefCount(obj);
  }
  // While the program exits the value leaves its object alone.
  virtual ~VLValue() {
    if (!programExiting && obj) Tcl_DecrRefCount(obj);
  }
  VLValue& operator=(const VLValue& other);

  // The held object; for a null value a new empty object with no reference
  // (the receiver owns it). Never null.
  virtual Tcl_Obj* getTclObj() const;
  // Replaces the held object (null allowed), managing the references.
  virtual void setTclObj(Tcl_Obj* o);

  // Copy on write: takes a private duplicate when the object is shared.
  void unshare();
  // A null value gets a new empty object; an object is unshared.
  void makeWritable();

  // The string form ("" for null); the text belongs to the object.
  const char* getString() const;
  bool isEmpty() const;
  void setString(const char* text);
  // Makes this value's object the result of theInterpreter.
  void setResult() const;

 protected:
  // For the writers: unshares and returns the object to write in place, or
  // null when the value holds none and the writer makes a new one.
  Tcl_Obj* writableObj();
  // Holds a new object (the value holds none), taking one reference.
  void adopt(Tcl_Obj* fresh);

  // The held object as it stands. A point array that keeps its coordinates
  // as integers makes its object first, so every reader of the object
  // (copies into other value classes, the string form) sees its contents.
  Tcl_Obj* held() const {
    if (coordinatesKept) makeHeldObj();
    return obj;
  }
  // Called before the value layer itself writes the held object of a point
  // array: from then on the object is its contents.
  void beforeObjWrite() {
    if (coordinatesKept) objTakesOver();
  }
  // Called after the value layer replaced or rewrote the held object of a
  // point array: it reads its coordinates from the new contents.
  void afterObjWrite() {
    if (coordinatesKept) objWritten();
  }
  virtual void makeHeldObj() const {}
  virtual void objTakesOver() {}
  virtual void objWritten() {}

  mutable Tcl_Obj* obj;
  // Set by VLPointArray's constructors alone (never copied from another
  // value): this value may keep its contents outside obj.
  bool coordinatesKept = false;

  friend class VLPointArray;
};

// ---------------------------------------------------------------------------
// Scalars

class VLInt : public VLValue {
 public:
  VLInt();
  VLInt(int v);
  VLInt(Tcl_Obj* o);
  VLInt(const VLValue& v);
  VLInt(const VLInt& v);
  VLInt& operator=(const VLInt&) = default;
  int get() const;
  operator int() const;
  void set(int v);
  // The number in decimal.
  virtual std::string toText() const;
};

class VLLong : public VLValue {
 public:
  VLLong();
  VLLong(long v);
  VLLong(int v);
  VLLong(Tcl_Obj* o);
  VLLong(const VLValue& v);
  VLLong(const VLLong& v);
  VLLong& operator=(const VLLong&) = default;
  long get() const;
  operator long() const;
  void set(long v);
};

class VLBoolean : public VLValue {
 public:
  VLBoolean();  // false, and holds an object
  VLBoolean(bool v);
  VLBoolean(int v);
  VLBoolean(Tcl_Obj* o);
  VLBoolean(const VLValue& v);
  VLBoolean(const VLBoolean& v);
  VLBoolean(const char*) = delete;  // would silently read as a pointer test
  VLBoolean& operator=(const VLBoolean&) = default;
  bool get() const;
  operator bool() const;
  void set(bool v);
};

class VLDouble : public VLValue {
 public:
  VLDouble();
  VLDouble(double v);
  VLDouble(int v);
  VLDouble(Tcl_Obj* o);
  VLDouble(const VLValue& v);
  VLDouble(const VLDouble& v);
  VLDouble& operator=(const VLDouble&) = default;
  double get() const;
  operator double() const;
  void set(double v);
};

// ---------------------------------------------------------------------------
// Strings (also the thrown error value)

class VLString : public VLValue {
 public:
  VLString() {}
  VLString(const char* text);
  VLString(int v);  // an integer object
  VLString(Tcl_Obj* o) : VLValue(o) {}
  VLString(const VLValue& v) : VLValue(v) {}
  VLString(const VLString& v) : VLValue(v) {}
  VLString(const VLString& first, const VLString& second);  // concatenation
  VLString& operator=(const VLString&) = default;

  // A new heap copy of the text; the caller releases it with free().
  operator char*() const;
  char* newCopy() const;

  const char* getString() const;
  bool equals(const VLString& other) const;
  bool operator==(const VLString& other) const;
  bool operator==(const char* other) const;
  bool operator!=(const VLString& other) const { return !(*this == other); }
  void set(const char* text);
  void append(const char* text);
  int length() const;  // characters, not bytes
  // count characters from character index first; a range reaching outside
  // the text is cut to the part inside it.
  VLString substring(int first, int count) const;
};

// ---------------------------------------------------------------------------
// Lists

class VLList : public VLValue {
 public:
  VLList() {}
  explicit VLList(const char* text) : VLValue(text) {}
  VLList(Tcl_Obj* o) : VLValue(o) {}
  VLList(const VLValue& v) : VLValue(v) {}
  VLList(const VLList& v) : VLValue(v) {}
  VLList(const VLValue& first, const VLList& rest);
  VLList& operator=(const VLList&) = default;

  void append(Tcl_Obj* element);
  void append(int v);
  void append(double v);
  void append(const char* text);
  void append(const VLValue& v);
  void append(const char* key, int v);
  void append(const char* key, double v);
  void append(const char* key, const char* text);
  // Key and an object handle (voidpointer object); see Tclinter_Object.h.
  void append(const char* key, const void* pointer);
  void append(const char* key, const Tclinter_Object* object);
  void appendList(const VLList& other);

  int length() const;
  VLValue element(int i) const;
  static VLList concat(const VLList& a, const VLList& b);

 private:
  void appendObj(Tcl_Obj* element);
};

VLList buildList();
VLList buildList(const VLValue& e1);
VLList buildList(const VLValue& e1, const VLValue& e2);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8,
                 const VLValue& e9);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8,
                 const VLValue& e9, const VLValue& e10);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8,
                 const VLValue& e9, const VLValue& e10, const VLValue& e11);
VLList buildList(const VLValue& e1, const VLValue& e2, const VLValue& e3, const VLValue& e4,
                 const VLValue& e5, const VLValue& e6, const VLValue& e7, const VLValue& e8,
                 const VLValue& e9, const VLValue& e10, const VLValue& e11, const VLValue& e12);

// ---------------------------------------------------------------------------
// Numbers as Tcl holds them

// The object types whose values stand for their texts while they have
// none: "int", "wideInt" (null where Tcl's int is wide) and "double".
struct NumberObjTypes {
  const Tcl_ObjType* integer;
  const Tcl_ObjType* wide;
  const Tcl_ObjType* real;
};
const NumberObjTypes& numberObjTypes();

// Whether the object reads as a number, as Tcl_GetDoubleFromObj reads it:
// an integer object is one and a double one unless it is a NaN, without
// asking Tcl (coordinates and flow states are read by the hundred
// thousand); any other object is asked.
inline bool readsAsNumber(Tcl_Obj* o) {
  const NumberObjTypes& types = numberObjTypes();
  const Tcl_ObjType* type = o->typePtr;
  if (type) {
    if (type == types.integer || (types.wide && type == types.wide)) return true;
    if (type == types.real && !std::isnan(o->internalRep.doubleValue)) return true;
  }
  double number;
  return Tcl_GetDoubleFromObj(nullptr, o, &number) == TCL_OK;
}

// ---------------------------------------------------------------------------
// Points and regions

// A sequence of points (x y x y ...). Up to two points (a point, a region)
// are kept as integers: they are made, copied, read and changed without Tcl,
// and the Tcl object, the list of the coordinates, is made the first time
// something asks for it (getTclObj, the string form, a copy into another
// value class) and kept until the coordinates change. A value made from a Tcl
// object keeps that object and, when it is a list of at most four numbers,
// also its coordinates as they read; any other object (more points, a
// malformed list, an element that is no number) is read and written through
// the list as it is.
class VLPointArray : public VLValue {
 public:
  // The constructors, copies and plain coordinate reads and writes below
  // are defined in this header: points are made, read and dropped by the
  // hundred thousand in a run, mostly as temporaries the compiler can then
  // keep in registers.
  VLPointArray() { coordinatesKept = true; }
  VLPointArray(int x, int y) : kept(2), coords{x, y, 0, 0} { coordinatesKept = true; }
  VLPointArray(int x1, int y1, int x2, int y2) : kept(4), coords{x1, y1, x2, y2} {
    coordinatesKept = true;
  }
  inline VLPointArray(const VLPoint& p1, const VLPoint& p2);
  VLPointArray(Tcl_Obj* o);
  // A point array given as a plain value (also a point or region seen as
  // one) keeps its coordinates; any other value is read as a Tcl object.
  VLPointArray(const VLValue& v);
  VLPointArray(const VLPointArray& v) : VLValue() {
    coordinatesKept = true;
    copyFrom(v);
  }
  VLPointArray& operator=(const VLPointArray& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }

  Tcl_Obj* getTclObj() const override;
  void setTclObj(Tcl_Obj* o) override;

  int count() const { return form == Form::Listed ? listedCount() : kept / 2; }
  // How many coordinates the array keeps as integers, each read as a number
  // (made from numbers, or read from a list of numbers); -1 when it is read
  // through its list (more points, an element that is no number).
  int keptCoordinates() const { return form == Form::Listed ? -1 : kept; }
  // The coordinates the array was made from as integers (not read from a
  // list made elsewhere, whose words may have texts of their own), into
  // c: their number (at most four), or -1 for an array of any other form.
  int ownCoordinates(int (&c)[4]) const {
    if (form != Form::Native) return -1;
    for (int k = 0; k < kept; ++k) c[k] = coords[k];
    return kept;
  }
  int getX(int i, int dflt) const {
    if (form == Form::Listed) return listedCoordinate(2L * i, dflt);
    return i >= 0 && i < maxKept / 2 && 2 * i < kept ? coords[2 * i] : dflt;
  }
  int getY(int i, int dflt) const {
    if (form == Form::Listed) return listedCoordinate(2L * i + 1, dflt);
    return i >= 0 && i < maxKept / 2 && 2 * i + 1 < kept ? coords[2 * i + 1] : dflt;
  }
  inline VLPoint getPoint(int i) const;
  inline VLPoint first() const;
  VLPoint last() const;
  void setPoint(int i, int x, int y) {
    if (form == Form::Native && i >= 0 && i < maxKept / 2 && 2 * i <= kept) {
      setNativePoint(i, x, y);
      return;
    }
    setPointOtherwise(i, x, y);
  }
  inline void setPoint(int i, const VLPoint& p);
  void append(int x, int y) { setPoint(count(), x, y); }
  inline void append(const VLPoint& p);
  void remove(int first, int n);
  VLPointArray moved(const VLPoint& offset) const;
  // x and y of point 0 as "x y".
  virtual std::string toText() const;
  void print(const char* title) const;

 protected:
  void makeHeldObj() const override;
  void objTakesOver() override;
  void objWritten() override;

 private:
  enum { maxKept = 4 };  // coordinates kept as integers: two points
  // Where the contents live.
  enum class Form : unsigned char {
    Native,  // coords; obj is null or the list made from them
    Read,    // obj (a list from elsewhere); coords are how it reads
    Listed,  // obj alone, read and written through Tcl's list calls
  };
  // Reads the held object's coordinates into coords when it is a list of at
  // most maxKept numbers (Read), else leaves it Listed.
  void readObj();
  // Native contents, the object made from them dropped.
  void setNative(int n, const int* c);
  // Takes the other array's contents (its object shared).
  void copyFrom(const VLPointArray& other) {
    if (other.obj) Tcl_IncrRefCount(other.obj);
    if (obj) Tcl_DecrRefCount(obj);
    obj = other.obj;
    form = other.form;
    kept = other.kept;
    for (int k = 0; k < maxKept; ++k) coords[k] = other.coords[k];
  }
  // setPoint of a Native array at a point i that is kept or the next one
  // (no gap to fill): the object made from the old contents is dropped.
  void setNativePoint(int i, int x, int y) {
    if (obj) {
      Tcl_DecrRefCount(obj);
      obj = nullptr;
    }
    coords[2 * i] = x;
    coords[2 * i + 1] = y;
    if (kept < 2 * i + 2) kept = static_cast<unsigned char>(2 * i + 2);
  }
  // Every other setPoint: a gap of (0, 0) points, more points than kept,
  // a listed array.
  void setPointOtherwise(int i, int x, int y);
  // For a change through the list: the object made, the form Listed.
  void toListed();
  // setPoint through Tcl's list calls (the form is Listed).
  void setListedPoint(int i, int x, int y);
  int listedCount() const;
  int listedCoordinate(long index, int dflt) const;

  Form form = Form::Native;
  unsigned char kept = 0;  // coordinates in coords (Native, Read)
  int coords[maxKept] = {0, 0, 0, 0};
};

class VLPoint : public VLPointArray {
 public:
  VLPoint() {}
  VLPoint(int x, int y) : VLPointArray(x, y) {}
  // (a, b), or (b, a) when flag is true
  VLPoint(bool flag, int a, int b) : VLPointArray(flag ? b : a, flag ? a : b) {}
  VLPoint(Tcl_Obj* o);
  VLPoint(const VLValue& v);
  VLPoint(const VLPoint& v) : VLPointArray(v) {}
  VLPoint& operator=(const VLPoint&) = default;

  int x() const { return getX(0, 0); }
  int y() const { return getY(0, 0); }
  int coord(bool flag) const { return flag ? y() : x(); }       // y when flag, else x
  int otherCoord(bool flag) const { return flag ? x() : y(); }  // x when flag, else y
  VLPoint plus(const VLPoint& p) const { return VLPoint(x() + p.x(), y() + p.y()); }
  VLPoint plus(int dx, int dy) const { return VLPoint(x() + dx, y() + dy); }
  VLPoint plusOriented(bool flag, int a, int b) const { return plus(VLPoint(flag, a, b)); }
  VLPoint minus(const VLPoint& p) const { return VLPoint(x() - p.x(), y() - p.y()); }
  VLPoint negated() const { return VLPoint(-x(), -y()); }
  // Integer division truncating towards zero; dividing by 0 gives (0, 0).
  VLPoint dividedBy(int n) const {
    if (n == 0) return VLPoint(0, 0);
    return VLPoint(x() / n, y() / n);
  }
  VLPoint maxWith(const VLPoint& p) const {
    int px = p.x(), py = p.y(), ox = x(), oy = y();
    return VLPoint(ox > px ? ox : px, oy > py ? oy : py);
  }
  // The vector scaled to length n, rounded; the point (0, 0) stays (0, 0).
  VLPoint scaledToLength(int n) const;
  bool equals(const VLPoint& p) const { return x() == p.x() && y() == p.y(); }
  bool isZero() const { return x() == 0 && y() == 0; }
  VLRegion regionAround(int r) const;
};

class VLRegion : public VLPointArray {
 public:
  VLRegion() {}
  VLRegion(const VLPoint& origin, const VLPoint& size)
      : VLPointArray(origin.x(), origin.y(), origin.x() + size.x(), origin.y() + size.y()) {}
  VLRegion(Tcl_Obj* o);
  VLRegion(const VLValue& v);
  VLRegion(const VLRegion& v) : VLPointArray(v) {}
  VLRegion& operator=(const VLRegion&) = default;

  VLPoint origin() const { return getPoint(0); }
  VLPoint corner() const { return getPoint(1); }
  VLPoint size() const { return VLPoint(getX(1, 0) - getX(0, 0), getY(1, 0) - getY(0, 0)); }
  VLPoint center() const { return origin().plus(size().dividedBy(2)); }
  VLPoint topLeft() const { return origin(); }
  VLPoint bottomRight() const { return corner(); }
  VLPoint topRight() const { return VLPoint(getX(1, 0), getY(0, 0)); }
  VLPoint bottomLeft() const { return VLPoint(getX(0, 0), getY(1, 0)); }
  VLPoint topCenter() const { return VLPoint(center().x(), getY(0, 0)); }
  void setOrigin(const VLPoint& p);
  void setCorner(const VLPoint& p);
  void setSize(const VLPoint& s);
  void grow(const VLPoint& d);
  void move(const VLPoint& d);
  VLRegion expandedBy(const VLPoint& d) const;
  VLRegion shrunkBy(const VLPoint& d) const;
  bool equals(const VLRegion& r) const;
  bool intersects(const VLRegion& r) const;

  // Alignment kinds of alignedRegion / alignInterval.
  enum { AlignCenter = 0, AlignStart = 1, AlignEnd = 2, AlignFill = 3 };
  // Places an interval of length content inside (start, length) by kind
  // (0 centre, 1 start, 2 end, 3 fill). Any other kind stops the program.
  static void alignInterval(int start, int length, int content, int kind, int& outStart,
                            int& outLength);
  VLRegion alignedRegion(const VLPoint& childSize, int kindX, int kindY) const;
  // Where a ray from the centre in direction d leaves the region.
  VLPoint borderPointTowards(const VLPoint& d) const;
};

VLRegion regionFromCorners(const VLPoint& p, const VLPoint& q);

// The point array's members that need the point class.
inline VLPointArray::VLPointArray(const VLPoint& p1, const VLPoint& p2)
    : VLPointArray(p1.x(), p1.y(), p2.x(), p2.y()) {}
inline VLPoint VLPointArray::getPoint(int i) const { return VLPoint(getX(i, 0), getY(i, 0)); }
inline VLPoint VLPointArray::first() const { return getPoint(0); }
inline void VLPointArray::setPoint(int i, const VLPoint& p) { setPoint(i, p.x(), p.y()); }
inline void VLPointArray::append(const VLPoint& p) { append(p.x(), p.y()); }

// ---------------------------------------------------------------------------
// Free helpers

bool isEmptyString(const char* s);
int absInt(int a);
int maxInt(int a, int b);
int withSignOf(int a, int b);  // -b when a < 0, else b
VLPoint maxPoint(const VLPoint& p, const VLPoint& q);

// ---------------------------------------------------------------------------
// Object handles: the Tcl object type "voidpointer"

extern const Tcl_ObjType voidPointerType;

// A new voidpointer object, no string form yet, no reference taken.
Tcl_Obj* newVoidPointerObj(const void* p);
// The string form a voidpointer object of p gets ("0x" and the address in
// lowercase hex), written into out; answers its length.
constexpr std::size_t handleTextSize = 2 + 2 * sizeof(void*) + 1;
std::size_t writeHandleText(const void* p, char (&out)[handleTextSize]);
// Stores p in the unshared object o, which becomes a voidpointer object.
void setVoidPointerObj(Tcl_Obj* o, const void* p);
// Reads the pointer, converting o when needed. TCL_ERROR when the text is no
// pointer (with a message in interp's result when interp is not null).
int getVoidPointerFromObj(Tcl_Interp* interp, Tcl_Obj* o, void** out);
// Whether the word reads as the unset reference: the texts "0x0" and "".
// A handle that has no text yet reads as "0x0" exactly when it holds no
// object, so its text is not made for the test.
bool isUnsetHandle(Tcl_Obj* word);
int voidPointerSetFromAny(Tcl_Interp* interp, Tcl_Obj* o);
void voidPointerUpdateString(Tcl_Obj* o);
void voidPointerDupInternalRep(Tcl_Obj* src, Tcl_Obj* dup);

class VLVoidPointer : public VLValue {
 public:
  VLVoidPointer() {}
  VLVoidPointer(std::nullptr_t);
  VLVoidPointer(const void* p);
  VLVoidPointer(const char*) = delete;  // a text is not a pointer: use a VLValue
  VLVoidPointer(Tcl_Obj* o) : VLValue(o) {}
  VLVoidPointer(const VLValue& v) : VLValue(v) {}
  VLVoidPointer(const VLVoidPointer& v) : VLValue(v) {}
  VLVoidPointer& operator=(const VLVoidPointer&) = default;

  // Throws "Invalid pointer value: <text>" when the text is no pointer.
  void* getPointer() const;
  void setPointer(const void* p);
  bool isNull() const;
};

// The handle of a live Tclinter_Object (or null). Made from Tcl data it is
// checked: "Not a valid object pointer: <text>" for a pointer that names no
// live object.
class VLObjectPointer : public VLVoidPointer {
 public:
  VLObjectPointer() {}
  VLObjectPointer(std::nullptr_t) : VLVoidPointer(nullptr) {}
  VLObjectPointer(const Tclinter_Object* p);                       // no check
  VLObjectPointer(Tcl_Obj* o);                                     // checked
  VLObjectPointer(const VLValue& v);                               // checked
  VLObjectPointer(const VLObjectPointer& v) : VLVoidPointer(v) {}  // no check
  VLObjectPointer& operator=(const VLObjectPointer& other);

  bool isValid() const;
  void checkValid() const;
  Tclinter_Object* get() const;
};

#include "tcl/Tclinter_Object.h"
#include "tcl/scriptEval.h"

#endif
