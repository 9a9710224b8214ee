// Model scripts in the core: making the elements of a saved model's lines,
// and writing those lines for a model in one walk.
#include "model/modelScript.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/modelSteps.h"
#include "model/referenceTargets.h"
#include "tcl/coreError.h"
#include "tcl/objCommands.h"

namespace {

using Factory = GeneratedLanguageObject* (*)();

// The element types by name, from the metamodel table.
const std::unordered_map<std::string, Factory>& factories() {
  static const std::unordered_map<std::string, Factory> table = {
#define WM_TYPE(T, Abstract, Roles) {#T, []() -> GeneratedLanguageObject* { return new ME##T(); }},
#include "model/metamodel.def"
  };
  return table;
}

std::string quoted(const char* text) { return std::string("\"") + text + "\""; }

// The element a handle names, or null when it names no model element.
GeneratedLanguageObject* elementOf(Tcl_Obj* handle) {
  return dynamic_cast<GeneratedLanguageObject*>(VLObjectPointer(handle).get());
}

const char* classNameOf(Tcl_Obj* handle) {
  if (StructureObject* o = dynamic_cast<StructureObject*>(VLObjectPointer(handle).get()))
    return o->getClassName();
  return "";
}

// The role objects of an element in the order of its role handles (which
// name role objects only), into roles.
void rolesOf(GeneratedLanguageObject* element, std::vector<RelationObject*>& roles) {
  VLList handles = element->getSubElements();
  int n = handles.length();
  roles.clear();
  roles.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    void* p = VLVoidPointer(handles.element(i)).getPointer();
    roles.push_back(static_cast<RelationObject*>(static_cast<Tclinter_Object*>(p)));
  }
}

// A role of a class, by its position among the class's roles: what it
// holds, and for a value the text a new element starts with.
struct RoleRow {
  enum Kind : char { elements, reference, value } kind;
  std::string initial;
};

// The rows of the element's class, made once per class from a new element,
// kept for the program's run (one entry per element type).
const std::vector<RoleRow>& rowsOf(GeneratedLanguageObject* element) {
  static std::unordered_map<const LanguageElementTypeDescriptor*, std::vector<RoleRow>> known;
  const LanguageElementTypeDescriptor* type = element->getTypeId();
  auto found = known.find(type);
  if (found != known.end()) return found->second;
  std::vector<RoleRow> rows;
  GeneratedLanguageObject* fresh = wm::newElementOfType(element->getClassName());
  if (fresh) {
    std::vector<RelationObject*> roles;
    rolesOf(fresh, roles);
    for (RelationObject* r : roles) {
      if (dynamic_cast<AggregateRelation*>(r))
        rows.push_back({RoleRow::elements, ""});
      else if (dynamic_cast<ObservedRef*>(r))
        rows.push_back({RoleRow::reference, ""});
      else
        rows.push_back({RoleRow::value, static_cast<ObservedType*>(r)->getValue().getString()});
    }
    delete fresh;
  }
  return known.emplace(type, std::move(rows)).first->second;
}

// Whether the text holds a character a saved model never holds raw: a
// carriage return (reading a file turns it, alone or before a line feed,
// into a line feed) or a ^Z (where Tcl stops reading a file); or more
// brackets than a line's parse of the reader takes raw, in braces or not
// (app/modelRead.cpp).
bool needsEscapes(const char* text, int length) {
  std::size_t n = static_cast<std::size_t>(length);
  return std::memchr(text, '\r', n) || std::memchr(text, '\x1a', n) ||
         std::count(text, text + n, '[') > 100;
}

// A Tcl list of the words, as the list command makes it; but a word that
// holds a carriage return, a ^Z or many brackets is written with
// backslashes (\r, \u001a, \[), never in braces, so that the file has none
// raw.
std::string listText(const std::vector<Tcl_Obj*>& words) {
  bool escaped = false;
  for (Tcl_Obj* w : words) {
    int length = 0;
    const char* text = Tcl_GetStringFromObj(w, &length);
    if (needsEscapes(text, length)) escaped = true;
  }
  if (!escaped) {
    Tcl_Obj* list = Tcl_NewListObj(static_cast<int>(words.size()), words.data());
    Tcl_IncrRefCount(list);
    std::string text = Tcl_GetString(list);
    Tcl_DecrRefCount(list);
    return text;
  }
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    int length = 0;
    const char* text = Tcl_GetStringFromObj(words[i], &length);
    int flags = 0;
    int needed = Tcl_ScanCountedElement(text, length, &flags);
    if (i) flags |= TCL_DONT_QUOTE_HASH;
    if (needsEscapes(text, length)) flags |= TCL_DONT_USE_BRACES;
    // Escaped, a character takes two at most.
    std::size_t room = static_cast<std::size_t>(needed > 2 * length + 2 ? needed : 2 * length + 2);
    std::string element(room + 1, '\0');
    element.resize(
        static_cast<std::size_t>(Tcl_ConvertCountedElement(text, length, &element[0], flags)));
    if (i) out += ' ';
    // Out of braces a ^Z is written as its escape (Tcl leaves it raw).
    for (char c : element) {
      if (c == '\x1a') {
        out += "\\u001a";
      } else {
        out += c;
      }
    }
  }
  return out;
}

}  // namespace

GeneratedLanguageObject* wm::newElementOfType(const char* type) {
  auto found = factories().find(type);
  return found == factories().end() ? nullptr : found->second();
}

GeneratedLanguageObject* wm::newElement(const char* type, int objc, Tcl_Obj* const objv[]) {
  if (objc % 2)
    throw VLString(
        ("model::new " + std::string(type) + ": the values must come in role value pairs").c_str());
  GeneratedLanguageObject* element = newElementOfType(type);
  if (!element) throw VLString(("unknown element type " + quoted(type)).c_str());
  try {
    for (int i = 0; i < objc; i += 2) {
      const char* name = Tcl_GetString(objv[i]);
      RelationObject* role = element->findRole(name);
      if (!role)
        throw VLString(("a " + std::string(type) + " has no role " + quoted(name)).c_str());
      if (role->isAggregate())
        throw VLString(
            ("the role " + quoted(name) + " of a " + type + " holds elements, not a value")
                .c_str());
      static_cast<ObservedType*>(role)->setValue(VLValue(objv[i + 1]));
    }
  } catch (...) {
    delete element;
    throw;
  }
  return element;
}

GeneratedLanguageObject* wm::addElement(StructureObject* parent, const char* name, const char* type,
                                        int objc, Tcl_Obj* const objv[]) {
  GeneratedLanguageObject* owner = dynamic_cast<GeneratedLanguageObject*>(parent);
  RelationObject* found = owner ? owner->findRole(name) : nullptr;
  AggregateRelation* role =
      found && found->isAggregate() ? static_cast<AggregateRelation*>(found) : nullptr;
  if (!role)
    throw VLString(("a " + std::string(parent ? parent->getClassName() : "") +
                    " holds no elements in " + quoted(name))
                       .c_str());
  GeneratedLanguageObject* element = newElement(type, objc, objv);
  try {
    role->insertAtEnd(element);
  } catch (...) {
    // A check failed before the insertion: the element is no one's. (A
    // failing change handler leaves it inserted.)
    if (!element->getParent()) delete element;
    throw;
  }
  return element;
}

void wm::setReference(GeneratedLanguageObject* element, ObservedRef* role, Tcl_Obj* target) {
  LanguageObject* object = ObservedRef::toObject(VLValue(target));
  checkReferenceTarget(element, role->getRole(), object);
  role->setRef(object);
}

std::string wm::modelScript(GeneratedLanguageObject* root, const std::string& head) {
  // One walk makes each element's words while the element is at hand (its
  // line but the variable names, which wait for the references); the lines
  // are then put together from these records alone, so that the model is
  // read once, whatever its size.
  struct Entry {
    const StructureObject* element;  // compared, never read, after the walk
    int depth;
    int parent;         // index of the parent's entry, -1 for the root
    std::size_t words;  // where its words begin in `words`
    int var = 0;        // n of e(n), 0 for an element without a name
  };
  struct Ref {
    int element;
    const char* role;
    const char* className;  // of the referring element
    LanguageObject* target;
  };
  struct Pending {
    GeneratedLanguageObject* element;
    int depth;
    int parent;
    const char* role;
  };
  std::vector<Entry> entries;
  std::string words;  // each entry's words, one after the other
  std::vector<Ref> refs;
  // The elements something refers to, by the index of their entry: only
  // these can be a reference's target inside the model.
  std::unordered_map<const StructureObject*, int> referred;
  // Parent before child, children in their roles' order: a loop over an
  // explicit stack (the next one at its top), as deep as the tree is wide.
  std::vector<Pending> stack{{root, 0, -1, ""}};
  std::vector<Pending> children;
  std::vector<Tcl_Obj*> line;
  std::vector<RelationObject*> roles;
  Tcl_Obj* newWord = Tcl_NewStringObj("model::new", -1);
  Tcl_IncrRefCount(newWord);
  while (!stack.empty()) {
    Pending p = stack.back();
    stack.pop_back();
    int at = static_cast<int>(entries.size());
    if (!p.element->getReferers().empty()) referred.emplace(p.element, at);
    entries.push_back({p.element, p.depth, p.parent, words.size()});
    const char* className = p.element->getClassName();
    const std::vector<RoleRow>& rows = rowsOf(p.element);
    rolesOf(p.element, roles);
    line.clear();
    line.push_back(p.parent < 0 ? newWord : Tcl_NewStringObj(p.role, -1));
    line.push_back(Tcl_NewStringObj(className, -1));
    for (Tcl_Obj* o : line) Tcl_IncrRefCount(o);
    children.clear();
    for (std::size_t i = 0; i < roles.size() && i < rows.size(); ++i) {
      RelationObject* r = roles[i];
      const char* name = r->getRole();
      switch (rows[i].kind) {
        case RoleRow::elements: {
          AggregateRelation* a = static_cast<AggregateRelation*>(r);
          for (VirtualLanguageObject* v = a->getFirst(); !v->isEOLObject(); v = v->getSuccessor())
            if (GeneratedLanguageObject* e = v->asGenerated())
              children.push_back({e, p.depth + 1, at, name});
          break;
        }
        case RoleRow::reference:
          if (LanguageObject* target = static_cast<ObservedRef*>(r)->getRef())
            refs.push_back({at, name, className, target});
          break;
        case RoleRow::value: {
          VLValue value = static_cast<ObservedType*>(r)->getValue();
          if (rows[i].initial != value.getString()) {
            line.push_back(Tcl_NewStringObj(name, -1));
            line.push_back(value.getTclObj());
            Tcl_IncrRefCount(line[line.size() - 2]);
            Tcl_IncrRefCount(line.back());
          }
          break;
        }
      }
    }
    words += listText(line);
    for (Tcl_Obj* o : line) Tcl_DecrRefCount(o);
    for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
  }
  Tcl_DecrRefCount(newWord);

  // Named: the root, every parent, and both ends of a reference inside the
  // model; numbered in the order of the lines.
  std::vector<char> named(entries.size(), 0);
  named[0] = 1;
  for (const Entry& e : entries)
    if (e.parent >= 0) named[static_cast<std::size_t>(e.parent)] = 1;
  std::vector<int> targets;  // per reference, its target's entry, -1 outside the model
  targets.reserve(refs.size());
  for (const Ref& r : refs) {
    auto t = referred.find(r.target);
    targets.push_back(t == referred.end() ? -1 : t->second);
    if (targets.back() < 0) continue;
    named[static_cast<std::size_t>(t->second)] = 1;
    named[static_cast<std::size_t>(r.element)] = 1;
  }
  int n = 0;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (named[i]) entries[i].var = ++n;
  auto appendVar = [&](std::string& out, int i) {
    out += "$e(";
    out += std::to_string(entries[static_cast<std::size_t>(i)].var);
    out += ')';
  };

  std::string out;
  out.reserve(head.size() + words.size() + 24 * entries.size() + 48 * refs.size() + 64);
  out += head;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    std::size_t end = i + 1 < entries.size() ? entries[i + 1].words : words.size();
    out.append(2 * static_cast<std::size_t>(e.depth > 20 ? 20 : e.depth), ' ');
    if (e.var) {
      out += "set e(";
      out += std::to_string(e.var);
      out += ") [";
    }
    if (e.parent >= 0) {
      out += "model::add ";
      appendVar(out, e.parent);
      out += ' ';
    }
    out.append(words, e.words, end - e.words);
    if (e.var) out += ']';
    out += '\n';
  }
  if (!refs.empty()) out += "\n# References.\n";
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const Ref& r = refs[i];
    Tcl_Obj* role = Tcl_NewStringObj(r.role, -1);
    Tcl_IncrRefCount(role);
    std::string roleWord = listText({role});
    Tcl_DecrRefCount(role);
    if (targets[i] < 0) {
      out += "# (the " + roleWord + " of a " + r.className +
             " referred to an element outside the model)\n";
      continue;
    }
    out += "model::ref ";
    appendVar(out, r.element);
    out += ' ';
    out += roleWord;
    out += ' ';
    appendVar(out, targets[i]);
    out += '\n';
  }
  out += "\nset ::vlAccess::rootNode ";
  appendVar(out, 0);
  out += '\n';
  return out;
}

// ---------------------------------------------------------------------------
// The Tcl commands.

namespace {

int fail(Tcl_Interp* interp, const char* message) {
  Tcl_SetObjResult(interp, Tcl_NewStringObj(message, -1));
  return TCL_ERROR;
}

int answer(Tcl_Interp* interp, GeneratedLanguageObject* element) {
  Tcl_SetObjResult(interp, newVoidPointerObj(static_cast<Tclinter_Object*>(element)));
  return TCL_OK;
}

// Runs a command's body once the count of its words after the name is
// checked (at least least, at most most; -1 for no bound), turning what
// the body throws into the command's error.
template <class Body>
int guarded(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], int least, int most,
            const char* usage, Body body) {
  if (objc - 1 < least || (most >= 0 && objc - 1 > most)) {
    Tcl_WrongNumArgs(interp, 1, objv, usage);
    return TCL_ERROR;
  }
  try {
    return body();
  } catch (const CoreError& e) {
    setCoreErrorResult(interp, e);
    return TCL_ERROR;
  } catch (const VLString& e) {
    return fail(interp, e.getString());
  }
}

int newCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  return guarded(interp, objc, objv, 1, -1, "type ?role value ...?", [&] {
    return answer(interp, wm::newElement(Tcl_GetString(objv[1]), objc - 2, objv + 2));
  });
}

int addCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  return guarded(interp, objc, objv, 3, -1, "parent role type ?role value ...?", [&] {
    StructureObject* parent = dynamic_cast<StructureObject*>(VLObjectPointer(objv[1]).get());
    return answer(interp, wm::addElement(parent, Tcl_GetString(objv[2]), Tcl_GetString(objv[3]),
                                         objc - 4, objv + 4));
  });
}

int refCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  return guarded(interp, objc, objv, 3, 3, "element role target", [&] {
    GeneratedLanguageObject* element = elementOf(objv[1]);
    const char* name = Tcl_GetString(objv[2]);
    RelationObject* role = element ? element->findRole(name) : nullptr;
    if (!role || role->isAggregate())
      throw VLString(
          ("a " + std::string(classNameOf(objv[1])) + " has no reference " + quoted(name)).c_str());
    if (auto* ref = dynamic_cast<ObservedRef*>(role))
      wm::setReference(element, ref, objv[3]);
    else
      static_cast<ObservedType*>(role)->setValue(VLValue(objv[3]));
    Tcl_SetObjResult(interp, objv[3]);
    return TCL_OK;
  });
}

int scriptCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  return guarded(interp, objc, objv, 1, 2, "root ?head?", [&] {
    GeneratedLanguageObject* root = elementOf(objv[1]);
    if (!root) throw VLString("not a model element");
    std::string head;
    if (objc > 2) {
      int length = 0;
      const char* text = Tcl_GetStringFromObj(objv[2], &length);
      head.assign(text, static_cast<std::size_t>(length));
    }
    std::string text = wm::modelScript(root, head);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
    return TCL_OK;
  });
}

// ::model::steps: the model's count of its work so far (model/modelSteps.h).
int stepsCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  return guarded(interp, objc, objv, 0, 0, "", [&] {
    Tcl_SetObjResult(interp, Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(wm::modelSteps)));
    return TCL_OK;
  });
}

}  // namespace

int wm::registerModelScriptCommands(Tcl_Interp* interp) {
  return createObjCommands(interp, {{"::model::steps", stepsCmd},
                                    {"::modelFile::native::new", newCmd},
                                    {"::modelFile::native::add", addCmd},
                                    {"::modelFile::native::ref", refCmd},
                                    {"::modelFile::native::script", scriptCmd}});
}
