// codegen/names.cpp -- the checks of model names that become file names,
// link addresses or PHP identifiers of the generated site, the files a run
// writes (one target each), and the file of a web target.
#include <map>
#include <set>
#include <string>

#include "codegen/frame.h"
#include "runtime/keyProperties.h"
#include "model/buildDepth.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"
#include "tcl/drawing.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {
// The files a run writes under fixed names.
const char *const fixedFiles[] = {"navigationbar", "dbinit", "connect", "GlobalFrame", "globals"};

std::string lowerCase(std::string text) {
  for (char &c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The files the run has given an element so far, by their names in lower
// case (file systems and servers may not tell case apart): the element.
std::map<std::string, StructureObject *> claimedFiles;

// The generated functions the run has defined so far, by their names in
// lower case (PHP compares function names without case, and each
// definition is skipped when a function of its name exists): the element.
std::map<std::string, StructureObject *> claimedFunctions;

// The variables that PHP or the site's own code uses where a model's
// variables stand (a page's or action's code, a generated function's
// parameters): a model variable of such a name would be refused by PHP
// ($this, $GLOBALS) or would replace what the site relies on.
const std::set<std::string> reservedVariables = {
    // PHP's own
    "this", "GLOBALS", "_SERVER", "_GET", "_POST", "_FILES", "_COOKIE", "_SESSION", "_REQUEST",
    "_ENV", "argc", "argv", "http_response_header", "php_errormsg",
    // the site's: the connection, the paging, the lists, the forms, the role check
    "link", "offset", "maxElements", "website", "back", "forward", "result", "row", "i",
    "idColumns", "columns", "columnName", "intersection", "params", "condresult", "keys", "key",
    "values", "options", "fileData", "permission_list", "ben_rollen", "web_rollen", "result1"};
}  // namespace

void forgetClaims() {
  claimedFiles.clear();
  claimedFunctions.clear();
}

namespace {
// Claims the key (in lower case) of the claims for the element: a key
// another element claimed already ends the run naming both, its "what"
// (file, function) and why the case does not tell them apart.
void claim(std::map<std::string, StructureObject *> &claims, const char *what, const char *why,
           StructureObject *owner, const char *kind, const std::string &name,
           const std::string &key) {
  auto [at, fresh] = claims.emplace(lowerCase(key), owner);
  if (fresh || at->second == owner) return;
  StructureObject *other = at->second;
  throw VLString((std::string(kind) + " \"" + name + "\": its " + what + " " + key +
                  " is also the " + what + " of " + wm::elementLabel(other) + " (" +
                  tclProc::vlDraw::getFullName(other).getString() + "); " + why)
                     .c_str());
}
}  // namespace

void claimFile(StructureObject *owner, const char *kind, const std::string &name,
               const std::string &file) {
  claim(claimedFiles, "file", "file names are compared without case", owner, kind, name, file);
}

std::string urlOf(const std::string &file) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : file) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void checkLinkName(const char *kind, const std::string &name) {
  bool bad = !name.empty() && (name[0] == '.' || name[0] == '-');
  for (unsigned char c : name)
    bad = bad || c <= ' ' || c == 127 || c == '#' || c == '?' || c == '%' || c == '&' || c == '/' ||
          c == '\\';
  if (bad)
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name can not stand in a link (it holds a blank, \"#\", \"?\", "
                    "\"%\", \"&\", \"/\", \"\\\" or a control character, or starts with \".\" "
                    "or \"-\")")
                       .c_str());
}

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
    if (lowerCase(name) == lowerCase(fixed))
      throw VLString((std::string(kind) + " \"" + name + "\": its file " + name +
                      ".php is one that the code generator writes itself")
                         .c_str());
}

void keepTargetFile(const VLObjectPointer &target, const char *kind, const std::string &name,
                    const char *method, WovNode (*reach)(WovNode), bool byAddress, VLString &file) {
  DefTableKey key = getDefinitionKey(target);
  ResetWovNode(PropFormMethod, key, WovAsIs(method));
  checkTargetFileName(kind, name);
  checkLinkName(kind, name);
  file = VLString((name + ".php").c_str());
  claimFile(dynamic_cast<StructureObject *>(target.get()), kind, name, file.getString());
  WovNode fileName = WovAsIs(keepText(file));
  WovNode address = WovAsIs(keepText(urlOf(file.getString()).c_str()));
  ResetWovNode(PropFileName, key, address);
  ResetWovNode(PropTargetCode, key, reach(byAddress ? address : fileName));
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

void checkVariableName(const char *kind, const std::string &name) {
  checkIdentifier(kind, name);
  bool reserved = reservedVariables.count(name) != 0;
  for (const char *prefix : {"wm_", "navigationbar_", "navelementsarr"})
    reserved = reserved || name.rfind(prefix, 0) == 0;
  if (reserved)
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name is one that PHP or the generated site uses itself ($" + name +
                    ")")
                       .c_str());
}

std::string variableOf(const char *kind, const VLObjectPointer &element) {
  const std::string name = nameOf(element);
  checkVariableName(kind, name);
  return name;
}

std::string functionOf(const std::string &name) { return "wmf_" + name; }

void claimFunction(StructureObject *owner, const char *kind, const std::string &name) {
  claim(claimedFunctions, "function", "PHP compares function names without case", owner, kind, name,
        functionOf(name));
}

}  // namespace codeGen
