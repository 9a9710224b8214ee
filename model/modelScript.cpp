// Model scripts in the core: making the elements of a saved model's lines,
// and writing those lines for a model in one walk.
#include "model/modelScript.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/referenceTargets.h"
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

// The role objects of an element in the order of its role handles.
std::vector<RelationObject*> rolesOf(GeneratedLanguageObject* element) {
  VLList handles = element->getSubElements();
  std::vector<RelationObject*> roles;
  int n = handles.length();
  roles.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    void* p = VLVoidPointer(handles.element(i)).getPointer();
    roles.push_back(dynamic_cast<RelationObject*>(static_cast<Tclinter_Object*>(p)));
  }
  return roles;
}

// The text of each value a new element of the class starts with, by role
// position (empty for the other roles). Made once per class from a new
// element, kept for the program's run (one entry per element type).
const std::vector<std::string>& defaultsOf(GeneratedLanguageObject* element) {
  static std::unordered_map<std::string, std::vector<std::string>> known;
  const char* name = element->getClassName();
  auto found = known.find(name);
  if (found != known.end()) return found->second;
  std::vector<std::string> values;
  GeneratedLanguageObject* fresh = wm::newElementOfType(name);
  if (fresh) {
    for (RelationObject* r : rolesOf(fresh)) {
      ObservedType* t = dynamic_cast<ObservedType*>(r);
      values.push_back(t ? t->getValue().getString() : "");
    }
    delete fresh;
  }
  return known.emplace(name, std::move(values)).first->second;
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

std::string wm::modelScript(GeneratedLanguageObject* root) {
  struct Entry {
    GeneratedLanguageObject* element;
    int depth;
    int parent;  // index of the parent's entry, -1 for the root
    const char* role;
    std::vector<Tcl_Obj*> values;  // role value pairs that differ from a new element's
    int var = 0;                   // n of e(n), 0 for an element without a name
  };
  struct Ref {
    int element;
    const char* role;
    LanguageObject* target;
  };
  struct Pending {
    GeneratedLanguageObject* element;
    int depth;
    int parent;
    const char* role;
  };
  std::vector<Entry> entries;
  std::vector<Ref> refs;
  std::unordered_map<const StructureObject*, int> index;
  // Parent before child, children in their roles' order: a loop over an
  // explicit stack (the next one at its top), as deep as the tree is wide.
  std::vector<Pending> stack{{root, 0, -1, ""}};
  std::vector<Pending> children;
  while (!stack.empty()) {
    Pending p = stack.back();
    stack.pop_back();
    int at = static_cast<int>(entries.size());
    index.emplace(p.element, at);
    entries.push_back({p.element, p.depth, p.parent, p.role, {}});
    const std::vector<std::string>& defaults = defaultsOf(p.element);
    std::vector<RelationObject*> roles = rolesOf(p.element);
    children.clear();
    for (std::size_t i = 0; i < roles.size(); ++i) {
      RelationObject* r = roles[i];
      const char* name = r->getRole();
      if (AggregateRelation* a = dynamic_cast<AggregateRelation*>(r)) {
        for (VirtualLanguageObject* v = a->getFirst(); !v->isEOLObject(); v = v->getSuccessor())
          if (GeneratedLanguageObject* e = dynamic_cast<GeneratedLanguageObject*>(v))
            children.push_back({e, p.depth + 1, at, name});
      } else if (ObservedRef* ref = dynamic_cast<ObservedRef*>(r)) {
        if (LanguageObject* target = ref->getRef()) refs.push_back({at, name, target});
      } else if (ObservedType* t = dynamic_cast<ObservedType*>(r)) {
        VLValue value = t->getValue();
        if (i >= defaults.size() || defaults[i] != value.getString()) {
          Tcl_Obj* key = Tcl_NewStringObj(name, -1);
          Tcl_Obj* text = value.getTclObj();
          Tcl_IncrRefCount(key);
          Tcl_IncrRefCount(text);
          entries.back().values.push_back(key);
          entries.back().values.push_back(text);
        }
      }
    }
    for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
  }

  // Named: the root, every parent, and both ends of a reference inside the
  // model; numbered in the order of the lines.
  std::vector<char> named(entries.size(), 0);
  named[0] = 1;
  for (const Entry& e : entries)
    if (e.parent >= 0) named[static_cast<std::size_t>(e.parent)] = 1;
  for (const Ref& r : refs) {
    auto t = index.find(r.target);
    if (t == index.end()) continue;
    named[static_cast<std::size_t>(t->second)] = 1;
    named[static_cast<std::size_t>(r.element)] = 1;
  }
  int n = 0;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (named[i]) entries[i].var = ++n;
  auto var = [&](int i) {
    return "$e(" + std::to_string(entries[static_cast<std::size_t>(i)].var) + ")";
  };

  std::string out;
  Tcl_Obj* newWord = Tcl_NewStringObj("model::new", -1);
  Tcl_IncrRefCount(newWord);
  std::vector<Tcl_Obj*> words;
  for (Entry& e : entries) {
    words.clear();
    Tcl_Obj* cls = Tcl_NewStringObj(e.element->getClassName(), -1);
    Tcl_Obj* role = Tcl_NewStringObj(e.role, -1);
    Tcl_IncrRefCount(cls);
    Tcl_IncrRefCount(role);
    std::string call;
    if (e.parent < 0) {
      words.push_back(newWord);
    } else {
      call = "model::add " + var(e.parent) + " ";
      words.push_back(role);
    }
    words.push_back(cls);
    words.insert(words.end(), e.values.begin(), e.values.end());
    call += listText(words);
    Tcl_DecrRefCount(cls);
    Tcl_DecrRefCount(role);
    for (Tcl_Obj* o : e.values) Tcl_DecrRefCount(o);
    e.values.clear();
    out.append(2 * static_cast<std::size_t>(e.depth > 20 ? 20 : e.depth), ' ');
    if (e.var) {
      out += "set e(" + std::to_string(e.var) + ") [" + call + "]\n";
    } else {
      out += call;
      out += '\n';
    }
  }
  Tcl_DecrRefCount(newWord);
  if (!refs.empty()) out += "\n# References.\n";
  for (const Ref& r : refs) {
    Tcl_Obj* role = Tcl_NewStringObj(r.role, -1);
    Tcl_IncrRefCount(role);
    std::string roleWord = listText({role});
    Tcl_DecrRefCount(role);
    auto t = index.find(r.target);
    if (t == index.end()) {
      out += "# (the " + roleWord + " of a " +
             entries[static_cast<std::size_t>(r.element)].element->getClassName() +
             " referred to an element outside the model)\n";
      continue;
    }
    out += "model::ref " + var(r.element) + " " + roleWord + " " + var(t->second) + "\n";
  }
  out += "\nset ::vlAccess::rootNode " + var(0) + "\n";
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
  return guarded(interp, objc, objv, 1, 1, "root", [&] {
    GeneratedLanguageObject* root = elementOf(objv[1]);
    if (!root) throw VLString("not a model element");
    std::string text = wm::modelScript(root);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
    return TCL_OK;
  });
}

}  // namespace

int wm::registerModelScriptCommands(Tcl_Interp* interp) {
  return createObjCommands(interp, {{"::modelFile::native::new", newCmd},
                                    {"::modelFile::native::add", addCmd},
                                    {"::modelFile::native::ref", refCmd},
                                    {"::modelFile::native::script", scriptCmd}});
}
