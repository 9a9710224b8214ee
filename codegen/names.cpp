// codegen/names.cpp -- the checks of model names that become file names or
// PHP identifiers of the generated site, and the file of a web target.
#include <string>

#include "codegen/frame.h"
#include "runtime/keyProperties.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"

namespace codeGen {

namespace {
// The files a run writes under fixed names.
const char *const fixedFiles[] = {"navigationbar", "dbinit", "connect", "GlobalFrame", "globals"};
}  // namespace

void checkFileName(const char *kind, const std::string &name) {
  bool bad = name.empty() || name == "." || name == "..";
  for (unsigned char c : name) bad = bad || c == '/' || c == '\\' || c < 32 || c == 127;
  if (bad)
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name can not be a file name (it is empty, \".\" or \"..\", or "
                    "holds \"/\", \"\\\" or a control character)")
                       .c_str());
  // Tcl's file join takes a part that starts with "~" for a user's home
  // folder and drops the output folder before it.
  if (name[0] == '~')
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name can not be a file name (it starts with \"~\")")
                       .c_str());
}

void checkTargetFileName(const char *kind, const std::string &name) {
  checkFileName(kind, name);
  for (const char *fixed : fixedFiles)
    if (name == fixed)
      throw VLString((std::string(kind) + " \"" + name + "\": its file " + name +
                      ".php is one that the code generator writes itself")
                         .c_str());
}

void keepTargetFile(const VLObjectPointer &target, const char *kind, const std::string &name,
                    const char *method, WovNode (*reach)(WovNode), VLString &file) {
  DefTableKey key = getDefinitionKey(target);
  ResetWovNode(PropFormMethod, key, WovAsIs(method));
  checkTargetFileName(kind, name);
  file = VLString((name + ".php").c_str());
  WovNode fileName = WovAsIs(keepText(file));
  ResetWovNode(PropFileName, key, fileName);
  ResetWovNode(PropTargetCode, key, reach(fileName));
}

bool isIdentifier(const std::string &name) {
  bool good = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name)
    good = good &&
           ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  return good;
}

void checkIdentifier(const char *kind, const std::string &name) {
  if (!isIdentifier(name))
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name can not be a PHP name (letters, digits and \"_\", not "
                    "starting with a digit)")
                       .c_str());
}

std::string identifierOf(const char *kind, const VLObjectPointer &element) {
  const std::string name = nameOf(element);
  checkIdentifier(kind, name);
  return name;
}

}  // namespace codeGen
