// The element names of scripts/common.tcl computed from the model directly:
// each command gives, for every argument, the answer of the procedure it
// stands for (::vlDraw::getSimpleName, which ::vlDraw::getShortName answers
// too, ::vlDraw::getFullName and ::vlDraw::getRelativeName). The procedures
// read each name through ::wm::attr and the ::c commands, two walks up the
// model per relative name; a view asks for one name per entry it draws.
//
// What the procedures do on the way is kept: a handle that is no handle,
// names no live object or no structure object reads like the null handle
// (the ::c commands they call fail and the failure is caught); a role
// object has no name of its own; only the exact texts "0x0" and "" are the
// unset reference "###"; the walk up stops after 1000 steps.
#include "shell/elementNames.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/modelGen.h"

namespace {

// At most this many steps up from an element, as the procedure walks.
constexpr int maxAncestorSteps = 1000;

// The live structure object that a handle argument names, or null.
StructureObject* structureOf(Tcl_Obj* arg) {
  void* p = nullptr;
  if (getVoidPointerFromObj(nullptr, arg, &p) != TCL_OK || !p) return nullptr;
  if (!Tclinter_Object::isRegistered(p)) return nullptr;
  return dynamic_cast<StructureObject*>(static_cast<Tclinter_Object*>(p));
}

// The role object of the element with the role name, as ::wm::role finds it:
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

// The text of the element's "name" attribute, as ::wm::attr reads it ("" for
// none; a containment role holds no value). A role that is no containment
// role is an attribute role: AggregateRelation and ObservedType are the two
// classes derived from RelationObject.
std::string nameOf(StructureObject* element) {
  RelationObject* found = roleOf(element, "name");
  if (!found || found->isAggregate()) return std::string();
  auto* role = static_cast<ObservedType*>(found);
  // The value's string form ("" for a value that holds no object yet; Tcl's
  // strings hold no NUL byte).
  return role->getValue().getString();
}

// ::vlDraw::getSimpleName: the name, else the class name.
std::string simpleName(StructureObject* element) {
  if (!element) return std::string();
  std::string name = nameOf(element);
  if (!name.empty()) return name;
  return element->getClassName();
}

// ::vlDraw::getFullName: the simple name after the names of the named
// ancestors that are no role objects, outermost first, joined by dots.
std::string fullName(StructureObject* element) {
  if (!element) return std::string();
  // The names innermost first, joined once at the end.
  std::vector<std::string> names{simpleName(element)};
  std::size_t length = names.back().size();
  StructureObject* current = element->getParent();
  for (int depth = 0; depth < maxAncestorSteps && current; ++depth) {
    if (!current->isRelationObject()) {
      std::string name = nameOf(current);
      if (!name.empty()) {
        length += name.size() + 1;
        names.push_back(std::move(name));
      }
    }
    current = current->getParent();
  }
  std::string full;
  full.reserve(length);
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (name != names.rbegin()) full += '.';
    full += *name;
  }
  return full;
}

// Whether the argument reads as the unset reference: the texts "0x0", "".
bool isUnsetText(Tcl_Obj* arg) {
  int length = 0;
  const char* text = Tcl_GetStringFromObj(arg, &length);
  return length == 0 || (length == 3 && std::strcmp(text, "0x0") == 0);
}

// The number of parts of a name split at its dots (none for "").
std::size_t partCount(const std::string& name) {
  if (name.empty()) return 0;
  std::size_t n = 1;
  for (char c : name)
    if (c == '.') ++n;
  return n;
}

// ::vlDraw::getRelativeName: the referenced element's full name without the
// leading parts it shares with the full name of the element that names it;
// its last part always stays.
std::string relativeName(Tcl_Obj* referenced, Tcl_Obj* from) {
  if (isUnsetText(referenced)) return "###";
  const std::string target = fullName(structureOf(referenced));
  const std::string here = fullName(structureOf(from));
  const std::size_t targetParts = partCount(target);
  const std::size_t hereParts = partCount(here);
  // at and hereAt: where the part under comparison begins in each name.
  std::size_t i = 0, at = 0, hereAt = 0;
  while (i + 1 < targetParts && i < hereParts) {
    std::size_t end = target.find('.', at);
    std::size_t hereEnd = here.find('.', hereAt);
    if (hereEnd == std::string::npos) hereEnd = here.size();
    if (end - at != hereEnd - hereAt || target.compare(at, end - at, here, hereAt, end - at) != 0)
      break;
    ++i;
    at = end + 1;
    hereAt = hereEnd + 1;
  }
  return target.substr(at);
}

void setResult(Tcl_Interp* interp, const std::string& text) {
  Tcl_SetObjResult(interp, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
}

// Runs a command's work; no C++ exception leaves it into the interpreter.
template <class Work>
int guarded(Tcl_Interp* interp, Work work) {
  try {
    work();
    return TCL_OK;
  } catch (const VLString& error) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(error.getString(), -1));
  } catch (const std::exception& e) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(e.what(), -1));
  } catch (...) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj("unknown exception", -1));
  }
  return TCL_ERROR;
}

// getSimpleName element (also in the place of ::vlDraw::getShortName).
int simpleNameCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "element");
    return TCL_ERROR;
  }
  return guarded(interp, [&] { setResult(interp, simpleName(structureOf(objv[1]))); });
}

// getFullName element: "" for the null handle or one of no live object.
int fullNameCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "element");
    return TCL_ERROR;
  }
  return guarded(interp, [&] { setResult(interp, fullName(structureOf(objv[1]))); });
}

// getRelativeName referenced from
int relativeNameCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "referenced from");
    return TCL_ERROR;
  }
  return guarded(interp, [&] { setResult(interp, relativeName(objv[1], objv[2])); });
}

// The commands under the given namespace's names of the procedures.
void createNameCommands(Tcl_Interp* interp, const std::string& space) {
  Tcl_CreateObjCommand(interp, (space + "::getSimpleName").c_str(), simpleNameCmd, nullptr,
                       nullptr);
  Tcl_CreateObjCommand(interp, (space + "::getFullName").c_str(), fullNameCmd, nullptr, nullptr);
  Tcl_CreateObjCommand(interp, (space + "::getRelativeName").c_str(), relativeNameCmd, nullptr,
                       nullptr);
}

// install: the commands take the names of the ::vlDraw procedures they
// stand for (whatever command has a name now is replaced).
int installCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  createNameCommands(interp, "::vlDraw");
  Tcl_CreateObjCommand(interp, "::vlDraw::getShortName", simpleNameCmd, nullptr, nullptr);
  return TCL_OK;
}

}  // namespace

int registerElementNameCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::wm::names {}") != TCL_OK) return TCL_ERROR;
  createNameCommands(interp, "::wm::names");
  Tcl_CreateObjCommand(interp, "::wm::names::install", installCmd, nullptr, nullptr);
  return TCL_OK;
}
