// model/referenceTargets.h -- what a reference may refer to and whether the
// site needs it, from the metamodel's reference rows (model/metamodel.def):
// the checks that a model file's model::ref and the code generator make of
// every reference.
#ifndef WM_MODEL_REFERENCETARGETS_H
#define WM_MODEL_REFERENCETARGETS_H

class LanguageElementTypeDescriptor;
class LanguageObject;

namespace wm {

// The type a reference role of the element refers to, as the Target column
// gives it (the role found in the element's class or a supertype's): null
// for an AnyElement reference and for a name that is no reference of the
// element.
LanguageElementTypeDescriptor* referenceTarget(LanguageObject* element, const char* role);

// The type the generated site takes in the reference: the Site column
// where it has one, else the Target (null as referenceTarget).
// The pane offers and ::editor::set takes no other.
LanguageElementTypeDescriptor* siteTarget(LanguageObject* element, const char* role);

// What the generated site needs of a reference, the Need column of its row
// (no for a name that is no reference of the element).
enum class SiteNeed { yes, no, warn, pagedList };
SiteNeed siteNeed(LanguageObject* element, const char* role);

// Whether the generated site needs the reference set where the element
// stands: its Need is yes, or pagedList and the element's data source is a
// LimitDataSource. The code generator's check at the start of a run names
// it when it is not set.
bool siteNeeds(LanguageObject* element, const char* role);

// The element's reference role (its own or a supertype's) that names a
// callee of the kind, the Calls column ("dataSource", "node"), or null.
const char* calleeRole(LanguageObject* element, const char* kind);

// Refuses a target of the element's reference role that is no element of
// the role's target type (or a subtype of it), naming the element and the
// role: `Formular "entry": its reference action names DBColumn "author",
// which is not a WebNode`; a Site beside the Target (a frame reference's
// global frame beside a page's frame) passes too. A null target passes. A
// model file's model::ref makes this check.
void checkReferenceTarget(LanguageObject* element, const char* role, LanguageObject* target);

// The same check against the site's type alone (siteTarget), which the
// code generator makes of every reference the site needs.
void checkSiteTarget(LanguageObject* element, const char* role, LanguageObject* target);

}  // namespace wm

#endif
