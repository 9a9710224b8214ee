// ::codeGen::nameRefusal element role text: why the code generator would
// refuse the text as the element's role (codegen/nameForms.h), "" when it
// would take it. The properties pane asks it before it sets a text, so
// that it refuses what Generate would.
// ::codeGen::sessionName application: the name of the session cookie the
// application's site gives itself, which the scripts that generate a site
// for site/try and the site runs say (::generator::siteNames).
#include "app/nameRefusals.h"

#include "codegen/nameForms.h"
#include "tcl/commandFrame.h"

namespace {
using cmdframe::Obj;

WM_DEFINE_COMMAND(nameRefusal, 3, (Obj<StructureObject>, VLString, VLString),
                  [](StructureObject* element, const VLString& role, const VLString& text) {
                    return VLString(
                        codeGen::nameRefusal(element, role.getString(), text.getString()).c_str());
                  });
WM_DEFINE_COMMAND(sessionName, 1, (Obj<MEWebApplication>), [](MEWebApplication* application) {
  return VLString(codeGen::siteSessionName(application).c_str());
});
}  // namespace

int registerNameRefusalCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::codeGen {}") != TCL_OK) return TCL_ERROR;
  Tcl_CreateObjCommand(interp, "::codeGen::nameRefusal", cmd_nameRefusal, nullptr, nullptr);
  Tcl_CreateObjCommand(interp, "::codeGen::sessionName", cmd_sessionName, nullptr, nullptr);
  return TCL_OK;
}
