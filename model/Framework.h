// The model framework: the bases of every model element, the roles through
// which an element holds its sub-elements, values and references, the
// end-of-list marker, change handlers and type descriptors.
//
// Every failure is thrown as a VLString with a fixed text; a failing check
// throws before anything has changed.
#ifndef WM_MODEL_FRAMEWORK_H
#define WM_MODEL_FRAMEWORK_H

#include "tcl/BasicTypes.h"

#include <cstddef>
#include <set>
#include <vector>

class ChangeHandler;
class StructureObject;
class RelationObject;
class AggregateRelation;
class ObservedType;
class ObservedRef;
class VirtualLanguageObject;
class LanguageObject;
class GeneratedLanguageObject;
class EOLObject;
class LanguageElementTypeDescriptor;

// ---------------------------------------------------------------------------
// Type descriptors

// One element type: its name, abstract flag and its place in the type
// hierarchy. Made once at start-up (initLanguageElementTypes), never changed
// or destroyed afterwards.
class LanguageElementTypeDescriptor : public Tclinter_Object {
 public:
  LanguageElementTypeDescriptor(const char* name, int isAbstract);
  ~LanguageElementTypeDescriptor() override;

  virtual const char* getNameOfType();
  int getIsAbstract() const { return isAbstract; }

  // Appends s to the supertypes and this descriptor to s's subtypes.
  void addSupertype(LanguageElementTypeDescriptor* s);
  void addSubtype(LanguageElementTypeDescriptor* s);

  // True when d is this descriptor or reached through the supertypes.
  bool isSubtypeOf(const LanguageElementTypeDescriptor* d) const;
  // This descriptor, then each supertype's (subtype's) own answer in link
  // order: a depth-first walk in pre-order, as handles.
  VLList getSupertypes();
  VLList getSubtypes();

  const std::vector<LanguageElementTypeDescriptor*>& directSupertypes() const { return supertypes; }
  const std::vector<LanguageElementTypeDescriptor*>& directSubtypes() const { return subtypes; }

 private:
  std::vector<LanguageElementTypeDescriptor*> supertypes;
  std::vector<LanguageElementTypeDescriptor*> subtypes;
  const char* name;
  int isAbstract;
};

// ---------------------------------------------------------------------------
// Change handlers

// A Tcl command kept by the core and run on every change at or below the
// structure objects it is attached to. The command value is run as Tcl runs
// a kept script object: a pure list is one command with its words as they
// are, any other value is a script; no arguments are added.
class ChangeHandler : public Tclinter_Object {
 public:
  explicit ChangeHandler(const VLValue& command);
  ~ChangeHandler() override;

  // Runs the command at global level and answers the interpreter's result.
  // Throws the core's scriptFailed, "Error while executing command: " and
  // the interpreter's result, when the command fails.
  VLValue execute();

  const VLValue& getCommand() const { return command; }
  // True while the handler's command runs.
  bool isRunning() const { return running; }

 private:
  VLValue command;
  bool running;
};

// ---------------------------------------------------------------------------
// Structure objects

class StructureObject : public Tclinter_Object {
 public:
  StructureObject();
  explicit StructureObject(StructureObject* parent);
  ~StructureObject() override;

  virtual bool isVirtualLanguageObject();
  virtual bool isRelationObject();
  virtual bool isLanguageObject();
  virtual bool isEOLObject();
  virtual VLList getSubElements();
  virtual StructureObject* getParent();
  virtual const char* getClassName() = 0;
  virtual VLString getInfo();

  // True when this object is other or is reached from other by parents.
  bool isAncestorOf(StructureObject* other);
  StructureObject* getRoot();

  // While one lives, changes run no change handlers and walk up no
  // ancestors: for a tree being built that nothing observes yet (a model
  // being read, not yet the editor's), whose every insertion would
  // otherwise walk up to its root.
  struct Unobserved {
    Unobserved();
    ~Unobserved();
    Unobserved(const Unobserved&) = delete;
    Unobserved& operator=(const Unobserved&) = delete;
  };

  void addChangeHandler(ChangeHandler* h);
  // Removes every entry of h; an unattached handler is ignored.
  void removeChangeHandler(ChangeHandler* h);
  // Runs the handlers of this object, then of each ancestor up to the top.
  // The first failing handler ends the propagation (its error is thrown);
  // the change that caused it stays made.
  //
  // Handlers may edit the model and the handler lists while they run: a
  // handler attached during a walk runs in it, one removed during a walk
  // does not run any more in it, and no entry is skipped. A handler whose
  // command is running is not started again by the propagations its own
  // edits cause (the other handlers are), so a handler that changes what
  // it watches cannot recurse without bound.
  void propagateChange();

  // The attached handlers in order (removed entries of a running walk are
  // left out).
  std::vector<ChangeHandler*> getChangeHandlers() const;
  // True while a walk over this object's handlers is under way.
  bool handlersRunning() const { return walks != 0; }

  // Elements, roles and end markers come from a store of their own: the
  // memory of a destroyed one serves the next one of its size, so that a
  // model opened after the one before was freed takes the same addresses
  // again (a handle's text names an address, and the canvas's tags name
  // elements and roles by theirs, which Tk keeps for good: new addresses
  // at every open would make its table grow). The sanitizer build leaves
  // the store out, so that a freed object touched again is caught.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

 protected:
  void setParentPointer(StructureObject* p) { parent = p; }

 private:
  void runOwnHandlers();
  void compactHandlers();

  friend class AggregateRelation;

  std::vector<ChangeHandler*> handlers;
  StructureObject* parent;
  std::size_t heldElements = 0;  // the elements in the roles of this object
  unsigned walks;                // walks over handlers under way on this object
  bool hasHoles;                 // entries removed during a walk (null entries)
};

// ---------------------------------------------------------------------------
// Roles

class RelationObject : public StructureObject {
 public:
  RelationObject(StructureObject* owner, const char* role);

  bool isRelationObject() override;
  virtual bool isAggregate() = 0;
  virtual const char* getRole();

 private:
  const char* role;
};

// The containment role: an ordered list of sub-elements of one accepted type
// with a multiplicity mark and an end-of-list marker. The list is linked
// through the elements themselves (an element stands in at most one role),
// so every step of a walk and every insertion or removal is constant time.
class AggregateRelation : public RelationObject {
 public:
  AggregateRelation(StructureObject* owner, const char* role,
                    LanguageElementTypeDescriptor* acceptedType, char multiplicity);
  // Destroys the elements it holds (in list order, each with what it holds)
  // and its end marker; no change handler runs.
  ~AggregateRelation() override;

  VLList getSubElements() override;
  const char* getClassName() override;
  VLString getInfo() override;
  bool isAggregate() override;

  // The first element, or the end marker of an empty role.
  VirtualLanguageObject* getFirst();
  EOLObject* getEOL() { return eol; }
  LanguageElementTypeDescriptor* getAcceptedType() { return acceptedType; }
  char getMultiplicity() const { return multiplicity; }

  bool maxMultiplicityIsOne() const;           // '?', '!', '%'
  bool minMultiplicityIsOne() const;           // '%'
  bool minProcessorMultiplicityIsOne() const;  // '!', '%'

  // Throws "Can't find element!" unless e stands in this role.
  void find(LanguageObject* e);
  // The element behind (before) e, or the end marker.
  VirtualLanguageObject* getSuccessor(LanguageObject* e);
  VirtualLanguageObject* getPredecessor(LanguageObject* e);

  // Inserts e directly before the element existing of this role.
  void insertBefore(LanguageObject* e, LanguageObject* existing);
  void insertAtEnd(LanguageObject* e);
  // Inserts e before the element before (at the end when before is null),
  // after the checks: e has no parent, e is not an ancestor of this role,
  // e's type is accepted. Then propagates the change from this role.
  void insertAt(LanguageObject* e, LanguageObject* before);
  // Throws "Unexpected type: need <accepted>, got <type>".
  void checkType(LanguageObject* e);
  // Takes e out of the list, clears its parent, propagates from this role.
  void remove(LanguageObject* e);

  std::size_t size() const { return count; }

 private:
  friend class LanguageObject;
  // Takes e out of the list and clears its parent; nothing else.
  void unlink(LanguageObject* e);

  char multiplicity;
  LanguageObject* head;
  LanguageObject* tail;
  std::size_t count;
  LanguageElementTypeDescriptor* acceptedType;
  EOLObject* eol;
};

// The attribute role: one named value of a fixed value class.
class ObservedType : public RelationObject {
 public:
  // Takes over value, which stays the role's value object for its life.
  ObservedType(StructureObject* owner, const char* role, char nullAllowed, VLValue* value);
  // Runs when the element that owns the role is destroyed, or for roles
  // that tests or tools make and drop; the value object goes with it.
  ~ObservedType() override;

  VLList getSubElements() override;
  const char* getClassName() override;
  VLString getInfo() override;
  bool isAggregate() override;

  virtual VLValue getValue();
  // Shares the new value's object, then propagates the change. No check.
  virtual void setValue(const VLValue& v);

  // "VLString", "VLPoint", "VLInt", "VLBoolean", or "VLPointer" for a
  // reference role.
  VLString getTypeName();
  char getNullAllowed() const { return nullAllowed; }

 protected:
  VLValue* value;

 private:
  char nullAllowed;
  const char* typeName;
};

// The reference role: names another model element or none, and keeps that
// element's referrer set.
class ObservedRef : public ObservedType {
 public:
  ObservedRef(StructureObject* owner, const char* role, char nullAllowed, VLObjectPointer* value);
  // Leaves the referrer set of its target.
  ~ObservedRef() override;

  // Checks the value (a handle of a model element or null) before any
  // change, then moves the reference.
  void setValue(const VLValue& v) override;

  static LanguageObject* toObject(const VLValue& v);
  LanguageObject* getRef();
  void setRef(LanguageObject* target);

 private:
  friend class LanguageObject;
  // The target is being destroyed: the reference reads as unset from now on
  // (no change handler runs, the dying target is not touched).
  void forgetTarget();
};

// ---------------------------------------------------------------------------
// Language objects

class VirtualLanguageObject : public StructureObject {
 public:
  VirtualLanguageObject();
  explicit VirtualLanguageObject(StructureObject* parent);

  bool isVirtualLanguageObject() override;
  // The element as a model class's object (model/modelGen.h), null for any
  // other (the end marker): the tree builders take every element of a role
  // this way, without a dynamic_cast through the model classes' virtual base.
  virtual GeneratedLanguageObject* asGenerated() { return nullptr; }
  virtual void insertBefore(LanguageObject* e) = 0;
  virtual VirtualLanguageObject* getSuccessor() = 0;
  virtual VirtualLanguageObject* getPredecessor() = 0;
};

class LanguageObject : public VirtualLanguageObject {
 public:
  LanguageObject();
  // A destroyed element leaves the containment role that holds it, and every
  // reference that names it reads as unset afterwards (it can be set again
  // as any other); no change handler runs. Its own roles and what they hold
  // go with the model class's part (model/modelGen.h).
  ~LanguageObject() override;

  bool isLanguageObject() override;
  VLString getInfo() override;
  void insertBefore(LanguageObject* e) override;
  VirtualLanguageObject* getSuccessor() override;
  VirtualLanguageObject* getPredecessor() override;
  virtual LanguageElementTypeDescriptor* getTypeId() = 0;

  void addReferer(ObservedRef* r);
  void removeReferer(ObservedRef* r);
  void setParent(StructureObject* p) { setParentPointer(p); }

  // Whether the element stands in a containment role.
  bool canExtract();
  // Removes the element from its role; "Node is not extractable" else.
  void extract();
  // Handles of the reference roles that name this element.
  VLList getRefererList();
  const std::set<ObservedRef*>& getReferers() const { return referers; }

 private:
  friend class AggregateRelation;
  std::set<ObservedRef*> referers;
  // Neighbours in the containment role the element stands in.
  LanguageObject* prevInRole;
  LanguageObject* nextInRole;
};

// Destroys a free element (one that stands in no role: a model's root, an
// element taken out of its model) and every element below it, the deepest
// first, in a loop over a list, so that no nesting deepens the stack. What
// the editor keeps per element goes with it (its script properties, its
// definition-table key); references to the elements read as unset, and no
// change handler runs. Throws, destroying nothing, "Node is part of a
// tree" for an element in a role and "Node is in use: its change handlers
// run" while a change propagates through the tree. Answers how many
// elements were destroyed.
std::size_t destroyTree(LanguageObject* top);

class EOLObject : public VirtualLanguageObject {
 public:
  explicit EOLObject(AggregateRelation* role);

  bool isEOLObject() override;
  const char* getClassName() override;
  void insertBefore(LanguageObject* e) override;
  VirtualLanguageObject* getSuccessor() override;
  VirtualLanguageObject* getPredecessor() override;
};

#endif
