// codegen/references.cpp -- the check of the model at the start of a code
// generator run, before any file is written: the references the generated
// site can not do without where they stand (the metamodel's Need,
// wm::siteNeeds) are set (those
// that are not are named in one run, the first ones each on a line of its
// own), the roles the site does not use yet
// are warned of, every reference stays inside the model and names an
// element of the type the site takes (wm::siteTarget) where it needs it, and
// of the type a model file takes (wm::referenceTarget) elsewhere,
// no global frame includes itself, every name has the form the site takes
// it in (model/nameForms.def; those that lack it are named with the unset
// references, as is a call with fewer values than its function has
// parameters and a value that names a parameter out of its place), every image is claimed as a file
// of the run and the database's port is one.
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/frame.h"
#include "codegen/utilities.h"
#include "model/buildDepth.h"
#include "model/referenceTargets.h"
#include "model/roleValues.h"

namespace codeGen {

namespace {

// The roles the editor offers whose elements the generated site does nothing
// with yet: each element in one is named with a warning, so that a model
// does not rely on it unawares. A row holds for the type and its subtypes.
struct UnusedRole {
  LanguageElementTypeDescriptor* const* owner;
  const char* role;
  const char* what;
};
const UnusedRole unusedRoles[] = {
    {&MESubWebZone::typeId, "globalparams",
     "the generated site does not read a zone's parameters (globalparams) yet: they stay empty"},
};

// Warns of the elements the site leaves unused in the element's role.
void warnUnused(StructureObject* element, AggregateRelation* role) {
  auto* object = dynamic_cast<LanguageObject*>(element);
  if (!object || role->getFirst()->isEOLObject()) return;
  for (const UnusedRole& r : unusedRoles)
    if (std::string(role->getRole()) == r.role && object->getTypeId()->isSubtypeOf(*r.owner))
      tclProc::vlMessage::add(VLObjectPointer(element), 1, VLString(r.what));
}

// The range of a database's port, the row of the table of number ranges.
struct NumberRange {
  Tcl_WideInt lowest, highest;
};
constexpr NumberRange portRange = [] {
  NumberRange range{0, -1};
#define WM_NUMBER_RANGE(Type, role, Lowest, Highest)                              \
  if (std::string_view(#Type) == "DataBase" && std::string_view(#role) == "port") \
    range = {Lowest, Highest};
#include "model/numberRanges.def"
  return range;
}();
static_assert(portRange.lowest <= portRange.highest,
              "model/numberRanges.def has no row of DataBase.port");

// The database's port is written into connect.php as a number: one the
// stored text does not give (out of range, no number) is refused rather
// than written as another. Empty or 0 stands for the default port.
void checkPort(MEDataBase* db) {
  VLValue value = db->get_port()->getValue();
  const std::string text = value.getString();
  Tcl_WideInt port = 0;
  Tcl_Obj* number = Tcl_NewStringObj(text.c_str(), static_cast<int>(text.size()));
  Tcl_IncrRefCount(number);
  const bool whole = text.empty() || Tcl_GetWideIntFromObj(nullptr, number, &port) == TCL_OK;
  Tcl_DecrRefCount(number);
  if (!whole || port < portRange.lowest || port > portRange.highest)
    throw VLString((wm::elementLabel(db) + ": the port \"" + text +
                    "\" is not a whole number from " + std::to_string(portRange.lowest) + " to " +
                    std::to_string(portRange.highest))
                       .c_str());
}

// Ends the run with the text, noting the element it names first as the one
// the run failed at.
[[noreturn]] void fail(StructureObject* at, const std::string& text) {
  wm::noteFailedElement(at);
  throw VLString(text.c_str());
}

// The global frame the element lies in, or null.
MEGlobalFrame* enclosingGlobalFrame(StructureObject* element) {
  for (StructureObject* p = element->getParent(); p; p = p->getParent())
    if (auto* frame = dynamic_cast<MEGlobalFrame*>(p)) return frame;
  return nullptr;
}

// Refuses a global frame that reaches itself through the frame references
// inside it, naming the frames of the cycle. A walk with an explicit stack.
void checkFrameCycles(const std::vector<MEGlobalFrame*>& frames,
                      const std::map<MEGlobalFrame*, std::vector<MEGlobalFrame*>>& includes) {
  enum { unseen, open, done };
  std::map<MEGlobalFrame*, int> state;
  const std::vector<MEGlobalFrame*> none;
  for (MEGlobalFrame* start : frames) {
    if (state[start] != unseen) continue;
    // Each entry: a frame on the current path and the next of its includes.
    std::vector<std::pair<MEGlobalFrame*, size_t>> path{{start, 0}};
    state[start] = open;
    while (!path.empty()) {
      auto& [frame, next] = path.back();
      auto found = includes.find(frame);
      const std::vector<MEGlobalFrame*>& targets = found == includes.end() ? none : found->second;
      if (next == targets.size()) {
        state[frame] = done;
        path.pop_back();
        continue;
      }
      MEGlobalFrame* target = targets[next++];
      if (state[target] == open) {
        std::string cycle;
        bool inCycle = false;
        for (auto& step : path) {
          inCycle = inCycle || step.first == target;
          if (inCycle) cycle += wm::elementLabel(step.first) + " -> ";
        }
        cycle += wm::elementLabel(target);
        fail(target, wm::elementLabel(target) + " includes itself through its frame references (" +
                         cycle + ")");
      }
      if (state[target] == unseen) {
        state[target] = open;
        path.push_back({target, 0});
      }
    }
  }
}

// A type with its article: "a DataSource", "an ActionHandler".
std::string aType(LanguageElementTypeDescriptor* type) {
  if (!type) return "an element";
  const std::string name = type->getNameOfType();
  return (!name.empty() && std::strchr("AEIOU", name[0]) ? "an " : "a ") + name;
}

// What the check refused of an element, in model order: a reference the
// site needs that is not set (its role), or a text naming what is wrong.
struct Refusal {
  StructureObject* element;
  const char* role;  // null for a refusal of its own text
  std::string text;
};

// A refusal's line: an unset reference in the words of its row in the
// language reference, its role and the type it refers to.
std::string lineOf(const Refusal& refusal) {
  if (!refusal.role) return refusal.text;
  auto* owner = dynamic_cast<LanguageObject*>(refusal.element);
  return wm::elementLabel(refusal.element) + ": its " + refusal.role +
         " is not set (it refers to " + aType(wm::siteTarget(owner, refusal.role)) + ")";
}

// At most this many refusals are named one by one; the rest are counted.
constexpr std::size_t refusalsNamed = 20;

// Ends the run, when anything was refused, with one error of all of it, a
// line of its own for each refusal (each names its element), and notes each
// element with its line: the first is the one the run failed at.
void endIfRefused(const std::vector<Refusal>& found) {
  if (found.empty()) return;
  std::string text;
  for (std::size_t k = 0; k < found.size() && k < refusalsNamed; ++k) {
    const std::string line = lineOf(found[k]);
    text += (k == 0 ? "" : "\n") + line;
    wm::noteFailedPart(found[k].element, line);
  }
  if (found.size() > refusalsNamed) {
    const std::string more =
        "and " + std::to_string(found.size() - refusalsNamed) +
        " more the site refuses (references not set, names it can not take, calls of too few "
        "values, values out of their place)";
    text += "\n" + more;
    wm::noteFailedPart(nullptr, more);
  }
  fail(found[0].element, text);
}
}  // namespace

void checkModelReferences(StructureObject* root) {
  std::vector<StructureObject*> pending{root};
  std::vector<MEGlobalFrame*> frames;
  std::map<MEGlobalFrame*, std::vector<MEGlobalFrame*>> includes;
  std::vector<Refusal> refused;
  while (!pending.empty()) {
    StructureObject* element = pending.back();
    pending.pop_back();
    if (auto* frame = dynamic_cast<MEGlobalFrame*>(element)) frames.push_back(frame);
    // Every name the site takes as a file, a link or a PHP name has its
    // form (model/nameForms.def): one that lacks it is named with the
    // unset references, all in one run. An image is copied into the
    // output folder under its own name, as the one file of every element
    // that shows it. Each is checked where it stands, so that an error
    // names the element; past the refusals named one by one, a refusal is
    // only counted, so that no error is worded (an unnamed element's label
    // walks the elements beside it) for a line never shown.
    bool formed = true;
    if (refused.size() >= refusalsNamed) {
      formed = nameFormsHold(element);
      if (!formed) refused.push_back({element, nullptr, ""});
    } else {
      try {
        checkNameForms(element);
      } catch (const VLString& why) {
        refused.push_back({element, nullptr, why.getString()});
        formed = false;
      }
    }
    // A call passes its values by their order: one with fewer values than
    // its function has parameters is named with the rest, and so is each
    // value that names a parameter out of its place; one of more values
    // is warned of.
    const std::string count = callCountRefusal(element);
    if (!count.empty())
      refused.push_back({element, nullptr, count});
    else
      warnCallValues(element);
    const std::size_t worded = refused.size() < refusalsNamed ? refusalsNamed - refused.size() : 0;
    for (PlaceRefusal& misplaced : callPlaceRefusals(element, worded))
      refused.push_back({misplaced.value, nullptr, std::move(misplaced.text)});
    warnUnhandedParams(element);
    try {
      if (auto* image = dynamic_cast<MEImageFragment*>(element); image && formed)
        claimImage(element, "Image fragment", textOf(image->get_imageName()));
      if (auto* link = dynamic_cast<MEActionConnection*>(element); link && formed) {
        const std::string image = textOf(link->get_imageName());
        if (!image.empty()) claimImage(element, "Action connection image", image);
      }
      if (auto* db = dynamic_cast<MEDataBase*>(element)) checkPort(db);
    } catch (const VLString&) {
      wm::noteFailedElement(element);
      throw;
    }
    VLList roles = element->getSubElements();
    std::vector<StructureObject*> children;
    for (int i = 0, n = roles.length(); i < n; ++i) {
      Tclinter_Object* object = VLObjectPointer(roles.element(i)).get();
      if (auto* role = dynamic_cast<AggregateRelation*>(object)) {
        warnUnused(element, role);
        for (VirtualLanguageObject* e = role->getFirst(); !e->isEOLObject(); e = e->getSuccessor())
          children.push_back(e);
        continue;
      }
      auto* ref = dynamic_cast<ObservedRef*>(object);
      if (!ref) continue;
      LanguageObject* target = ref->getRef();
      auto* owner = dynamic_cast<LanguageObject*>(element);
      if (!target) {
        if (wm::siteNeeds(owner, ref->getRole())) refused.push_back({element, ref->getRole(), ""});
        continue;
      }
      if (target->getRoot() != root)
        fail(element, wm::elementLabel(element) + ": its reference " + ref->getRole() + " names " +
                          wm::elementLabel(target) + ", which is not part of the model");
      // Another type than the site's is refused where the site needs the
      // reference; where it works without it, the generated code leaves it
      // out with a warning.
      try {
        if (wm::siteNeeds(owner, ref->getRole()))
          wm::checkSiteTarget(owner, ref->getRole(), target);
        else
          wm::checkReferenceTarget(owner, ref->getRole(), target);
      } catch (const VLString&) {
        wm::noteFailedElement(element);
        throw;
      }
      auto* included = dynamic_cast<MEGlobalFrame*>(target);
      MEGlobalFrame* including =
          included && dynamic_cast<MEFrameRef*>(element) ? enclosingGlobalFrame(element) : nullptr;
      if (including) includes[including].push_back(included);
    }
    // Children in model order: the first is taken next.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  endIfRefused(refused);
  checkFrameCycles(frames, includes);
}

}  // namespace codeGen
