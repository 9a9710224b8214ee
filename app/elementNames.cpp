// The element names the views and the editor's windows show, computed from
// the model directly: the commands ::vlDraw::getSimpleName (which
// ::vlDraw::getShortName answers too), ::vlDraw::getFullName and
// ::vlDraw::getRelativeName, under the names the core calls. A view asks
// for one name per entry it draws. tests/app/nameOracle.tcl reads the same
// names through ::wm::attr and the ::c commands, the reference the tests
// compare them with.
//
// What a reading through the ::c commands does on the way is kept: a
// handle that is no handle, names no live object or no structure object
// reads like the null handle (the ::c commands fail on it and the failure
// is caught); a role object has no name of its own; only the exact texts
// "0x0" and "" are the unset reference "###"; the walk up stops after 1000
// steps.
#include "app/elementNames.h"

#include <cstring>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "model/buildDepth.h"
#include "model/modelGen.h"
#include "tcl/coreError.h"
#include "tcl/objCommands.h"
#include "tcl/tclProc.h"

namespace {

// At most this many steps up from an element.
constexpr int maxAncestorSteps = 1000;

// Whether the objects of a class are structure objects, asked once per class
// with dynamic_cast (several hundred instructions through the model classes'
// virtual base) and kept for the program's life: a class does not change,
// and there are a few hundred of them at most.
bool isStructureClass(Tclinter_Object* object) {
  static std::unordered_map<const std::type_info*, bool> known;
  const std::type_info* type = &typeid(*object);
  auto found = known.find(type);
  if (found != known.end()) return found->second;
  bool structure = dynamic_cast<StructureObject*>(object) != nullptr;
  known.emplace(type, structure);
  return structure;
}

// The live structure object that a handle argument names, or null. Every
// class derives from Tclinter_Object once and along one line (through
// StructureObject, ChangeHandler or LanguageElementTypeDescriptor), so the
// registered address of a structure object is the base of its one
// StructureObject and static_cast reaches it.
StructureObject* structureOf(Tcl_Obj* arg) {
  void* p = nullptr;
  if (getVoidPointerFromObj(nullptr, arg, &p) != TCL_OK || !p) return nullptr;
  if (!Tclinter_Object::isRegistered(p)) return nullptr;
  auto* object = static_cast<Tclinter_Object*>(p);
  return isStructureClass(object) ? static_cast<StructureObject*>(object) : nullptr;
}

// The role object of the element with the role name, as ::wm::role finds it
// (scripts/base/access.tcl):
// none for a role object; the first of getSubElements otherwise. Every model
// element (a LanguageObject) is a GeneratedLanguageObject, the only class
// derived from LanguageObject, so it asks findRole without a dynamic_cast.
RelationObject* roleOf(StructureObject* element, const char* name) {
  if (element->isRelationObject()) return nullptr;
  if (element->isLanguageObject())
    return static_cast<GeneratedLanguageObject*>(element)->findRole(name);
  VLList roles = element->getSubElements();
  for (int i = 0; i < roles.length(); ++i) {
    auto* role = dynamic_cast<RelationObject*>(VLObjectPointer(roles.element(i)).get());
    if (role && std::strcmp(role->getRole(), name) == 0) return role;
  }
  return nullptr;
}

// The value of the element's "name" attribute, as ::wm::attr reads it (the
// null value for none; a containment role holds no value). A role that is
// no containment role is an attribute role: AggregateRelation and
// ObservedType are the two classes derived from RelationObject.
VLValue nameValueOf(StructureObject* element) {
  RelationObject* found = roleOf(element, "name");
  if (!found || found->isAggregate()) return VLValue();
  return static_cast<ObservedType*>(found)->getValue();
}

// A list that keeps its first Inline items in itself and the rest on the
// heap: the walks below are a few steps long, and a view asks for a name
// per entry it draws.
template <class T, std::size_t Inline>
class ShortList {
 public:
  void push(T item) {
    if (count < Inline)
      head[count] = item;
    else
      rest.push_back(item);
    ++count;
  }
  void pop() {
    --count;
    if (count >= Inline) rest.pop_back();
  }
  T& operator[](std::size_t i) { return i < Inline ? head[i] : rest[i - Inline]; }
  const T& operator[](std::size_t i) const { return i < Inline ? head[i] : rest[i - Inline]; }
  T& back() { return (*this)[count - 1]; }
  std::size_t size() const { return count; }

 private:
  T head[Inline] = {};
  std::vector<T> rest;
  std::size_t count = 0;
};

// The ancestors of an element that the full name's walk visits, innermost
// first (none for the null element).
using Ancestors = ShortList<StructureObject*, 32>;

void collectAncestors(StructureObject* element, Ancestors& out) {
  if (!element) return;
  StructureObject* current = element->getParent();
  for (int depth = 0; depth < maxAncestorSteps && current; ++depth) {
    out.push(current);
    current = current->getParent();
  }
}

// One of the names a full name is joined from: the text of a name value,
// with the value's object, or a class name (no object). The object is the
// one the name's role holds, and its text stays while nothing edits the
// model (nothing does while a name is made); an answer that is a whole
// name is that object.
struct NameSegment {
  const char* text = "";
  std::size_t length = 0;
  Tcl_Obj* value = nullptr;
};
using NameSegments = ShortList<NameSegment, 8>;

// The segment of the element's name ("" for none).
NameSegment nameSegment(StructureObject* element) {
  VLValue name = nameValueOf(element);
  NameSegment segment;
  segment.text = name.getString();
  segment.length = std::strlen(segment.text);
  if (segment.length > 0) segment.value = name.getTclObj();
  return segment;
}

// ::vlDraw::getSimpleName: the name, else the class name (never empty).
NameSegment simpleSegment(StructureObject* element) {
  NameSegment segment = nameSegment(element);
  if (segment.length > 0) return segment;
  segment.text = element->getClassName();
  segment.length = std::strlen(segment.text);
  return segment;
}

// A full name as its segments, outermost first: the names of the given
// ancestors of the element (its lowest ones, or all of them) that are no
// role objects and have a name, then the element's simple name.
void collectSegments(StructureObject* element, const Ancestors& ancestors, NameSegments& segments) {
  for (std::size_t k = ancestors.size(); k-- > 0;) {
    if (ancestors[k]->isRelationObject()) continue;
    NameSegment segment = nameSegment(ancestors[k]);
    if (segment.length > 0) segments.push(segment);
  }
  segments.push(simpleSegment(element));
}

// The text of the segments joined by dots, from byte `at` of segment `first`
// on: the last segment's object when that is all of it, else a new object.
Tcl_Obj* joinedFrom(const NameSegments& segments, std::size_t first, std::size_t at) {
  if (first + 1 == segments.size() && at == 0 && segments[first].value)
    return segments[first].value;
  const NameSegment& start = segments[first];
  Tcl_Obj* text = Tcl_NewStringObj(start.text + at, static_cast<int>(start.length - at));
  for (std::size_t k = first + 1; k < segments.size(); ++k) {
    Tcl_AppendToObj(text, ".", 1);
    Tcl_AppendToObj(text, segments[k].text, static_cast<int>(segments[k].length));
  }
  return text;
}

// ::vlDraw::getFullName: the simple name after the names of the named
// ancestors that are no role objects, outermost first, joined by dots; ""
// for the null element.
Tcl_Obj* fullName(StructureObject* element) {
  if (!element) return Tcl_NewObj();
  Ancestors ancestors;
  collectAncestors(element, ancestors);
  NameSegments segments;
  collectSegments(element, ancestors, segments);
  return joinedFrom(segments, 0, 0);
}

// The parts of a name given as its segments: the text between the dots of
// the segments joined by dots, from the first part on.
class PartWalk {
 public:
  explicit PartWalk(const NameSegments& segments) : segments(segments) { findEnd(); }
  bool atEnd() const { return segment >= segments.size(); }
  // The current part is the name's last.
  bool atLast() const { return segment + 1 == segments.size() && end == current().length; }
  bool samePart(const PartWalk& other) const {
    return end - at == other.end - other.at &&
           std::memcmp(current().text + at, other.current().text + other.at, end - at) == 0;
  }
  void advance() {
    if (end < current().length) {
      at = end + 1;
    } else {
      ++segment;
      at = 0;
    }
    findEnd();
  }
  // The name from the current part to its end.
  Tcl_Obj* rest() const { return joinedFrom(segments, segment, at); }

 private:
  const NameSegment& current() const { return segments[segment]; }
  // end: the dot that ends the current part, or its segment's end.
  void findEnd() {
    if (atEnd()) return;
    const NameSegment& p = current();
    const void* dot = std::memchr(p.text + at, '.', p.length - at);
    end = dot ? static_cast<std::size_t>(static_cast<const char*>(dot) - p.text) : p.length;
  }

  const NameSegments& segments;
  std::size_t segment = 0, at = 0, end = 0;
};

// ::vlDraw::getRelativeName: the referenced element's full name without the
// leading parts it shares with the full name of the element that names it;
// its last part always stays. The ancestors both walks reach (the same
// objects, from the top down) give both names the same leading parts, and
// neither name ends among them, so those parts are passed over without
// reading their names; the rest of the two names is compared part by part.
Tcl_Obj* relativeName(Tcl_Obj* referenced, Tcl_Obj* from) {
  if (isUnsetHandle(referenced)) return Tcl_NewStringObj("###", 3);
  StructureObject* target = structureOf(referenced);
  if (!target) return Tcl_NewObj();
  StructureObject* here = structureOf(from);
  Ancestors targetUp, hereUp;
  collectAncestors(target, targetUp);
  collectAncestors(here, hereUp);
  while (targetUp.size() > 0 && hereUp.size() > 0 && targetUp.back() == hereUp.back()) {
    targetUp.pop();
    hereUp.pop();
  }
  NameSegments targetSegments, hereSegments;
  collectSegments(target, targetUp, targetSegments);
  if (here) collectSegments(here, hereUp, hereSegments);
  PartWalk t(targetSegments), h(hereSegments);
  while (!t.atLast() && !h.atEnd() && t.samePart(h)) {
    t.advance();
    h.advance();
  }
  return t.rest();
}

// The simple name's object: the name value's, or a new one.
Tcl_Obj* simpleName(StructureObject* element) {
  if (!element) return Tcl_NewObj();
  NameSegment segment = simpleSegment(element);
  if (segment.value) return segment.value;
  return Tcl_NewStringObj(segment.text, static_cast<int>(segment.length));
}

// Runs a command's work; no C++ exception leaves it into the interpreter.
template <class Work>
int guarded(Tcl_Interp* interp, Work work) {
  try {
    work();
    return TCL_OK;
  } catch (const CoreError& error) {
    setCoreErrorResult(interp, error);
  } catch (const VLString& error) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(error.getString(), -1));
  } catch (const std::exception& e) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(e.what(), -1));
  } catch (...) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj("unknown exception", -1));
  }
  return TCL_ERROR;
}

// getSimpleName element (also under the name ::vlDraw::getShortName).
int simpleNameCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "element");
    return TCL_ERROR;
  }
  return guarded(interp, [&] { Tcl_SetObjResult(interp, simpleName(structureOf(objv[1]))); });
}

// getFullName element: "" for the null handle or one of no live object.
int fullNameCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "element");
    return TCL_ERROR;
  }
  return guarded(interp, [&] { Tcl_SetObjResult(interp, fullName(structureOf(objv[1]))); });
}

// getRelativeName referenced from
int relativeNameCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "referenced from");
    return TCL_ERROR;
  }
  return guarded(interp, [&] { Tcl_SetObjResult(interp, relativeName(objv[1], objv[2])); });
}

// missingRequired: where the last processor run that failed with the core's
// subelementMissing ("Required subelement is missing") found the empty
// role, as the user reads it:
// "guestbook (WebApplication): its required navigationBar is empty"; "" when
// the runs since the last start found none, or the element is gone.
int missingRequiredCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  return guarded(interp, [&] {
    AggregateRelation* role = wm::lastMissingRequired();
    if (!role) {
      Tcl_SetObjResult(interp, Tcl_NewObj());
      return;
    }
    StructureObject* owner = role->getParent();
    if (!owner) {
      Tcl_SetObjResult(interp, Tcl_NewObj());
      return;
    }
    // The name may be the model's own value object: the text is a copy,
    // the name cut as messages cut names.
    Tcl_Obj* name = fullName(owner);
    Tcl_IncrRefCount(name);
    const std::string shown = wm::shownName(Tcl_GetString(name));
    Tcl_Obj* text = Tcl_NewStringObj(shown.c_str(), static_cast<int>(shown.size()));
    Tcl_DecrRefCount(name);
    Tcl_AppendStringsToObj(text, " (", owner->getClassName(), "): its required ", role->getRole(),
                           " is empty", static_cast<char*>(nullptr));
    Tcl_SetObjResult(interp, text);
  });
}

// A handle's object for the element.
Tcl_Obj* handleObj(StructureObject* element) {
  return newVoidPointerObj(static_cast<const Tclinter_Object*>(element));
}

// failedAt: the element the last processor run that failed noted it failed
// at, else the element whose required role it found empty; "" for none.
int failedAtCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  return guarded(interp, [&] {
    StructureObject* element = wm::lastFailedElement();
    AggregateRelation* empty = element ? nullptr : wm::lastMissingRequired();
    if (empty) element = empty->getParent();
    Tcl_SetObjResult(interp, element ? handleObj(element) : Tcl_NewObj());
  });
}

// noteFailedAt element: notes the element as the one the running processor
// fails at, unless the run noted one already (wm::noteFailedElement): the
// code generator's scripts name so an element inside the one being
// visited, whose visit would note itself as it is left. Anything but a
// live model element notes nothing.
int noteFailedAtCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "element");
    return TCL_ERROR;
  }
  return guarded(interp, [&] {
    if (StructureObject* element = structureOf(objv[1])) wm::noteFailedElement(element);
    Tcl_ResetResult(interp);
  });
}

// failedParts: the parts of the last failed run's error, {element text}
// each in their order, the element "" for a part about none
// (wm::lastFailedParts).
int failedPartsCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  return guarded(interp, [&] {
    Tcl_Obj* parts = Tcl_NewListObj(0, nullptr);
    for (const auto& [element, text] : wm::lastFailedParts()) {
      Tcl_Obj* pair[2] = {element ? handleObj(element) : Tcl_NewObj(),
                          Tcl_NewStringObj(text.c_str(), static_cast<int>(text.size()))};
      Tcl_ListObjAppendElement(nullptr, parts, Tcl_NewListObj(2, pair));
    }
    Tcl_SetObjResult(interp, parts);
  });
}

// label element: the element as messages name it (wm::elementLabel); ""
// for the null handle or one of no live object.
int labelCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "element");
    return TCL_ERROR;
  }
  return guarded(interp, [&] {
    StructureObject* element = structureOf(objv[1]);
    const std::string label = element ? wm::elementLabel(element) : "";
    Tcl_SetObjResult(interp, Tcl_NewStringObj(label.c_str(), static_cast<int>(label.size())));
  });
}

// shown name: the name as a message, the status line or a window title
// shows it, cut as the labels of elements cut theirs (wm::shownName).
int shownCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "name");
    return TCL_ERROR;
  }
  return guarded(interp, [&] {
    const std::string shown = wm::shownName(Tcl_GetString(objv[1]));
    Tcl_SetObjResult(interp, Tcl_NewStringObj(shown.c_str(), static_cast<int>(shown.size())));
  });
}

}  // namespace

int registerElementNameCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::wm::names {}") != TCL_OK) return TCL_ERROR;
  createObjCommands(interp, {{"::vlDraw::getSimpleName", simpleNameCmd},
                             {"::vlDraw::getShortName", simpleNameCmd},
                             {"::vlDraw::getFullName", fullNameCmd},
                             {"::vlDraw::getRelativeName", relativeNameCmd},
                             {"::wm::names::missingRequired", missingRequiredCmd},
                             {"::wm::names::failedAt", failedAtCmd},
                             {"::wm::names::noteFailedAt", noteFailedAtCmd},
                             {"::wm::names::failedParts", failedPartsCmd},
                             {"::wm::names::label", labelCmd},
                             {"::wm::names::shown", shownCmd}});
  // They answer from their words alone: the core's proxies call them
  // directly while they have their names (a layer may put a procedure of
  // its own there).
  tclProc::callDirectly("::vlDraw::getSimpleName", simpleNameCmd);
  tclProc::callDirectly("::vlDraw::getShortName", simpleNameCmd);
  tclProc::callDirectly("::vlDraw::getFullName", fullNameCmd);
  tclProc::callDirectly("::vlDraw::getRelativeName", relativeNameCmd);
  return TCL_OK;
}
