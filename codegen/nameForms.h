// codegen/nameForms.h -- the form a name of the model must have for the
// generated site to take it (model/nameForms.def), asked of a text before
// it becomes the name: the properties pane refuses what Generate would;
// and the name the generated site gives its session.
#ifndef WM_CODEGEN_NAMEFORMS_H
#define WM_CODEGEN_NAMEFORMS_H

#include <string>

#include "model/Framework.h"
#include "model/modelGen.h"

namespace codeGen {

// Why the generator would refuse the text as the element's role (its
// message, which names the kind of element and the text); "" when the text
// has the role's form, or the role takes any text.
std::string nameRefusal(StructureObject* element, const std::string& role, const std::string& text);

// The site's own name of its session cookie, which also marks the sessions
// the site started: "wm" and a hash of the application's name and its
// database's name, host, port and user, so that two sites on one host (two
// databases) share no session, and a run of the same model gives the same.
std::string siteSessionName(MEWebApplication* app);

}  // namespace codeGen

#endif
