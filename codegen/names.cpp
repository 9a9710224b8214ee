// codegen/names.cpp -- the checks of model names that become file names,
// link addresses or PHP identifiers of the generated site, the form each
// name of the model must have (model/nameForms.def), the files a run writes (one
// target each), and the file of a web target.
#include <tcl.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "codegen/frame.h"
#include "codegen/nameForms.h"
#include "codegen/utilities.h"
#include "runtime/keyProperties.h"
#include "model/buildDepth.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"
#include "tcl/drawing.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {
// The names the forms keep (model/nameForms.def), by their list.
enum class Reserved {
  PhpVariable,
  PageVariable,
  SetUpVariable,
  SitePrefix,
  SiteField,
  SiteFieldPrefix,
  SiteFile,
  Device
};
struct ReservedName {
  Reserved list;
  const char* name;
};
const ReservedName reservedNames[] = {
#define WM_RESERVED_NAME(List, name) {Reserved::List, #name},
#include "model/nameForms.def"
};

// Whether the name is one of the list's.
bool isReserved(Reserved list, const std::string& name) {
  for (const ReservedName& r : reservedNames)
    if (r.list == list && name == r.name) return true;
  return false;
}

// The name as a file system that ignores case compares it: each character
// through Tcl's Unicode tables to upper case and back to lower case, so
// that an A with diaeresis and an a with one, or the Kelvin sign and "K",
// give one key.
std::string caseFolded(std::string text) {
  text.resize(static_cast<size_t>(Tcl_UtfToUpper(text.data())));
  text.resize(static_cast<size_t>(Tcl_UtfToLower(text.data())));
  return text;
}

// The characters that Unicode's canonical composition joins to the one
// before them (Unicode 14: the second characters of its primary
// composites, with Hangul's vowel and final jamo): a name holding one may
// be the decomposed form of another, which a file system that normalizes
// names (macOS's) takes for the same file.
const unsigned long composingCharacters[][2] = {
    {0x0300, 0x0304},   {0x0306, 0x030C},   {0x030F, 0x030F},   {0x0311, 0x0311},
    {0x0313, 0x0314},   {0x031B, 0x031B},   {0x0323, 0x0328},   {0x032D, 0x032E},
    {0x0330, 0x0331},   {0x0338, 0x0338},   {0x0342, 0x0342},   {0x0345, 0x0345},
    {0x0653, 0x0655},   {0x093C, 0x093C},   {0x09BE, 0x09BE},   {0x09D7, 0x09D7},
    {0x0B3E, 0x0B3E},   {0x0B56, 0x0B57},   {0x0BBE, 0x0BBE},   {0x0BD7, 0x0BD7},
    {0x0C56, 0x0C56},   {0x0CC2, 0x0CC2},   {0x0CD5, 0x0CD6},   {0x0D3E, 0x0D3E},
    {0x0D57, 0x0D57},   {0x0DCA, 0x0DCA},   {0x0DCF, 0x0DCF},   {0x0DDF, 0x0DDF},
    {0x102E, 0x102E},   {0x1161, 0x1175},   {0x11A8, 0x11C2},   {0x1B35, 0x1B35},
    {0x3099, 0x309A},   {0x110BA, 0x110BA}, {0x11127, 0x11127}, {0x1133E, 0x1133E},
    {0x11357, 0x11357}, {0x114B0, 0x114B0}, {0x114BA, 0x114BA}, {0x114BD, 0x114BD},
    {0x115AF, 0x115AF}, {0x11930, 0x11930}};

bool holdsComposingCharacter(const std::string& name) {
  for (size_t i = 0; i < name.size();) {
    size_t length = 0;
    const unsigned long code = codePointAt(name, i, length);
    for (const auto& range : composingCharacters)
      if (length && code >= range[0] && code <= range[1]) return true;
    i += length ? length : 1;
  }
  return false;
}

// What a run has given an element: its owner, the name as claimed, and
// whether other elements may claim the same name too (an image that
// several elements show is one file).
struct Claim {
  StructureObject* owner;
  std::string key;
  bool shared;
};

// The files the run has given an element so far, by their names folded
// (file systems and servers may not tell case apart).
std::map<std::string, Claim> claimedFiles;

// The generated functions the run has defined so far, by their names
// folded (PHP compares function names without case, and each definition
// is skipped when a function of its name exists).
std::map<std::string, Claim> claimedFunctions;

}  // namespace

void forgetClaims() {
  claimedFiles.clear();
  claimedFunctions.clear();
}

namespace {
// Claims the key (folded) of the claims for the element: a key another
// element claimed already ends the run naming both, its "what" (file,
// function) and why the case does not tell them apart; a shared claim
// meets only a shared one of the very same key without an error.
void claim(std::map<std::string, Claim>& claims, const char* what, const char* why,
           StructureObject* owner, const char* kind, const std::string& name,
           const std::string& key, bool shared = false) {
  auto [at, fresh] = claims.emplace(caseFolded(key), Claim{owner, key, shared});
  if (fresh || at->second.owner == owner || (shared && at->second.shared && at->second.key == key))
    return;
  StructureObject* other = at->second.owner;
  throw VLString((std::string(kind) + " \"" + name + "\": its " + what + " " + key +
                  " is also the " + what + " of " + wm::elementLabel(other) + "; " + why)
                     .c_str());
}

const char* const fileCase = "file names are compared without case";

// A file name that may be the decomposed form of another ends the run.
void checkComposed(const char* kind, const std::string& name) {
  if (holdsComposingCharacter(name))
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name holds a character that joins the one before it (a "
                    "decomposed form, which some file systems take for the composed one); "
                    "write the composed character")
                       .c_str());
}

// The parts of a file name after its first ".", in lower case, without
// the blanks at their ends (which some systems drop, as they drop a last
// dot).
std::vector<std::string> extensionsOf(const std::string& name) {
  std::vector<std::string> parts;
  size_t at = name.find('.');
  while (at != std::string::npos) {
    const size_t next = name.find('.', at + 1);
    std::string part =
        name.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    while (!part.empty() && part.back() == ' ') part.pop_back();
    for (char& c : part)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    parts.push_back(part);
    at = next;
  }
  return parts;
}

// What web servers run in place of serving it (PHP and its kin, CGI and
// server-side includes, other servers' pages) and the settings files they
// read from the folder of the files they serve.
const std::set<std::string> serverRunExtensions = {
    "php", "php3", "php4", "php5", "php7", "php8",  "phtml", "pht",  "phps", "phar",
    "inc", "cgi",  "fcgi", "pl",   "py",   "shtml", "asp",   "aspx", "jsp"};
const std::set<std::string> serverSettingsFiles = {"php.ini", "web.config"};
}  // namespace

void claimFile(StructureObject* owner, const char* kind, const std::string& name,
               const std::string& file) {
  checkComposed(kind, name);
  claim(claimedFiles, "file", fileCase, owner, kind, name, file);
}

namespace {
// An image is copied into the site under its own name and served as it is.
void checkImageForm(const char* kind, const std::string& image) {
  checkFileName(kind, image);
  std::string why;
  if (image[0] == '.')
    why =
        "starts with \".\" (the site's own list of its files and a web server's settings "
        "have such names)";
  for (const std::string& part : extensionsOf(image))
    if (why.empty() && serverRunExtensions.count(part))
      why = "ends in ." + part + ", which a web server runs";
  if (why.empty() && serverSettingsFiles.count(caseFolded(image)))
    why = "is that of a web server's settings file";
  if (!why.empty())
    throw VLString((std::string(kind) + " \"" + image + "\": the image's name " + why +
                    "; an image is served as it is")
                       .c_str());
  checkComposed(kind, image);
}

// A role's name is a word of the role lists: the lists are the names joined
// by blanks and printed into PHP literals, so an empty name, a blank (which
// would split "chief editor" into two roles), a control character, a quote,
// "\" or "$" would let the list name other roles than the model's.
void checkRoleName(const char* kind, const std::string& name) {
  bool bad = name.empty();
  for (unsigned char c : name)
    bad = bad || c <= ' ' || c == 127 || c == '\'' || c == '"' || c == '\\' || c == '$';
  if (bad)
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name can not be a role name (it is empty, or holds a blank, a "
                    "control character, a quote, \"\\\" or \"$\")")
                       .c_str());
}
}  // namespace

namespace {
// The kinds of picture (model/imageKinds.def): their extensions and
// whether they are web pictures.
struct ImageKind {
  const char* extensions;
  bool web;
};
const ImageKind imageKinds[] = {
#define WM_IMAGE_KIND(kind, What, Extensions, Signatures, Web, Tk, Mime) {Extensions, Web != 0},
#include "model/imageKinds.def"
};

// The web pictures' extensions, blank-separated, in the table's order.
std::vector<std::string> webPictureExtensions() {
  std::vector<std::string> all;
  for (const ImageKind& row : imageKinds) {
    if (!row.web) continue;
    std::string list = row.extensions;
    for (size_t at = 0; at < list.size();) {
      const size_t end = std::min(list.find(' ', at), list.size());
      if (end > at) all.push_back(list.substr(at, end - at));
      at = end + 1;
    }
  }
  return all;
}

// An image is served as a picture only under a web picture's extension
// (after its last ".", in any case of ASCII letters); the generator copies
// it only when its bytes are of that kind too.
void checkPictureName(const char* kind, const std::string& image) {
  const size_t dot = image.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : image.substr(dot + 1);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string listed;
  for (const std::string& known : webPictureExtensions()) {
    if (dot != std::string::npos && extension == known) return;
    listed += (listed.empty() ? "." : ", .") + known;
  }
  throw VLString((std::string(kind) + " \"" + image +
                  "\": the image's name does not end in a web picture's extension (" + listed + ")")
                     .c_str());
}
}  // namespace

void claimImage(StructureObject* owner, const char* kind, const std::string& image) {
  claim(claimedFiles, "file", fileCase, owner, kind, image, image, true);
}

std::string urlOf(const std::string& file) {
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

void checkLinkName(const char* kind, const std::string& name) {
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

namespace {
// Whether the character at i of the name is a letter or a digit, of ASCII
// or beyond it as Tcl's Unicode tables know them (those the case of file
// names is compared by); length is the character's length in bytes.
bool isLetterOrDigit(const std::string& name, size_t i, size_t& length) {
  const unsigned long code = codePointAt(name, i, length);
  if (!length) return false;
  if (code < 0x80)
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9');
  return code <= 0xFFFF && Tcl_UniCharIsAlnum(static_cast<int>(code));
}

}  // namespace

void checkFileName(const char* kind, const std::string& name) {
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
  checkComposed(kind, name);
  // Some file systems drop a last dot or blank, so that the name is taken
  // for another one.
  if (name.back() == '.' || name.back() == ' ')
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name can not be a file name (it ends in \".\" or a blank, which "
                    "some file systems drop)")
                       .c_str());
  // What a file name may be: letters and digits, with "_", "-" and "."
  // between them.
  size_t last = 0;
  for (size_t i = 0; i < name.size();) {
    size_t length = 0;
    const bool letter = isLetterOrDigit(name, i, length);
    const bool inside = i > 0 && (name[i] == '_' || name[i] == '-' || name[i] == '.');
    if (!letter && !inside)
      throw VLString((std::string(kind) + " \"" + name +
                      "\": the name can not be a file name (letters and digits, with \"_\", "
                      "\"-\" and \".\" between them)")
                         .c_str());
    last = i;
    i += length ? length : 1;
  }
  size_t length = 0;
  if (!isLetterOrDigit(name, last, length))
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name can not be a file name (letters and digits, with \"_\", \"-\" "
                    "and \".\" between them)")
                       .c_str());
  // The names Windows keeps for its devices, whatever their case and
  // extension: a file of such a name can not be made there.
  const std::string stem = caseFolded(name.substr(0, name.find('.')));
  if (isReserved(Reserved::Device, stem))
    throw VLString((std::string(kind) + " \"" + name + "\": the name can not be a file name (" +
                    stem + " names a device on Windows, with any extension)")
                       .c_str());
}

void checkTargetFileName(const char* kind, const std::string& name) {
  checkFileName(kind, name);
  for (const ReservedName& fixed : reservedNames)
    if (fixed.list == Reserved::SiteFile && caseFolded(name) == caseFolded(fixed.name))
      throw VLString((std::string(kind) + " \"" + name + "\": its file " + name +
                      ".php is one that the code generator writes itself")
                         .c_str());
}

std::string targetFileOf(const std::string& name) { return name + ".php"; }

void keepTargetFile(const VLObjectPointer& target, const char* kind, const std::string& name,
                    const char* method, WovNode (*reach)(WovNode), bool byAddress, VLString& file) {
  DefTableKey key = getDefinitionKey(target);
  ResetWovNode(PropFormMethod, key, WovAsIs(method));
  checkNameForms(dynamic_cast<StructureObject*>(target.get()));
  file = VLString(targetFileOf(name).c_str());
  claimFile(dynamic_cast<StructureObject*>(target.get()), kind, name, file.getString());
  WovNode fileName = WovAsIs(keepText(file));
  WovNode address = WovAsIs(keepText(urlOf(file.getString()).c_str()));
  ResetWovNode(PropFileName, key, address);
  ResetWovNode(PropTargetCode, key, reach(byAddress ? address : fileName));
}

bool isIdentifier(const std::string& name) {
  bool good = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name)
    good = good &&
           ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  return good;
}

void checkIdentifier(const char* kind, const std::string& name) {
  if (!isIdentifier(name))
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name can not be a PHP name (letters, digits and \"_\", not "
                    "starting with a digit)")
                       .c_str());
}

std::string identifierOf(const char* kind, const VLObjectPointer& element) {
  const std::string name = nameOf(element);
  checkIdentifier(kind, name);
  return name;
}

void checkVariableName(const char* kind, const std::string& name) {
  checkIdentifier(kind, name);
  bool reserved = isReserved(Reserved::PhpVariable, name) ||
                  isReserved(Reserved::PageVariable, name) || isReserved(Reserved::SiteField, name);
  for (const ReservedName& prefix : reservedNames)
    reserved = reserved ||
               ((prefix.list == Reserved::SitePrefix || prefix.list == Reserved::SiteFieldPrefix) &&
                name.rfind(prefix.name, 0) == 0);
  if (reserved)
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name is one that PHP or the generated site uses itself ($" + name +
                    ")")
                       .c_str());
}

// The key PHP files a request field of the name under, as its reading of a
// request does: blanks before it dropped, blanks and dots made "_", the
// name ended by a "[" that a "]" closes later (an array's), else that "["
// and every blank, dot and "[" after it made "_" too.
std::string requestKey(const std::string& name) {
  const std::size_t start = name.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  std::string key = name.substr(start);
  const std::size_t open = key.find('[');
  if (open != std::string::npos && key.find(']', open + 1) != std::string::npos) key.resize(open);
  for (std::size_t k = 0; k < key.size(); ++k)
    if (key[k] == ' ' || key[k] == '.' || (key[k] == '[' && k >= open)) key[k] = '_';
  return key;
}

namespace {
// A form field's name is the request field the browser sends: none that the
// site or PHP reads itself (a field named Submit would send the button's
// word in place of what the visitor typed). A field whose value a
// parameter hands on (any element that refers to it) is besides the PHP
// variable of its name.
void checkFieldName(const char* kind, const std::string& name, StructureObject* element) {
  // By the key PHP files the field under (" wm_token" and "wm.token" are
  // "wm_token"); PHP's upload reads MAX_FILE_SIZE in any case.
  const std::string key = requestKey(name);
  bool reserved =
      isReserved(Reserved::SiteField, key) || caseFolded(name) == caseFolded("MAX_FILE_SIZE");
  for (const ReservedName& prefix : reservedNames)
    reserved =
        reserved || (prefix.list == Reserved::SiteFieldPrefix && key.rfind(prefix.name, 0) == 0);
  if (reserved)
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name is a request field that the generated site or PHP reads itself")
                       .c_str());
  auto* field = dynamic_cast<LanguageObject*>(element);
  if (field && !field->getReferers().empty()) checkVariableName(kind, name);
}

// A CSS class name, as the style sheet's selector and the class attributes
// take it: a letter or "_", after a "-" or not, then letters, digits, "-"
// and "_".
void checkCssClass(const char* kind, const std::string& name) {
  const size_t start = !name.empty() && name[0] == '-' ? 1 : 0;
  bool good =
      start < name.size() && !(name[start] >= '0' && name[start] <= '9') && name[start] != '-';
  for (char c : name)
    good = good && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-');
  if (!good)
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name is no CSS class name (letters, digits, \"-\" and \"_\", "
                    "starting with a letter or \"_\", or with \"-\" and one of them)")
                       .c_str());
}

// A check function's own parameter: "$" and a PHP name that PHP does not
// take for its own ($this, $GLOBALS ...: no parameter of a function).
void checkConditionParameter(const char* kind, const std::string& name) {
  const std::string bare = name.empty() ? "" : name.substr(1);
  if (name.empty() || name[0] != '$' || !isIdentifier(bare) ||
      isReserved(Reserved::PhpVariable, bare))
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name is no PHP variable of a function's own (\"$\" and a name of "
                    "letters, digits and \"_\", not starting with a digit, nor one of PHP's, "
                    "$this, $GLOBALS, $_GET ...)")
                       .c_str());
}

// The name of an SQL function a computation calls, written bare into the
// statement.
void checkSqlFunction(const char* kind, const std::string& name) {
  if (!isIdentifier(name))
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the name is not the name of an SQL function (letters, digits and "
                    "\"_\", not starting with a digit)")
                       .c_str());
}

// A declaration's property: letters, digits, "-" and "_", at least one.
void checkCssProperty(const char* kind, const std::string& name) {
  bool good = !name.empty();
  for (char c : name)
    good = good && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-');
  if (!good)
    throw VLString((std::string(kind) + " \"" + name +
                    "\": the attribute is no CSS name (letters, digits, \"-\" and \"_\")")
                       .c_str());
}
}  // namespace

std::string variableOf(const char* kind, const VLObjectPointer& element) {
  const std::string name = nameOf(element);
  checkVariableName(kind, name);
  return name;
}

std::string functionOf(const std::string& name) { return "wmf_" + name; }

void claimFunction(StructureObject* owner, const char* kind, const std::string& name) {
  claim(claimedFunctions, "function", "PHP compares function names without case", owner, kind, name,
        functionOf(name));
}

// ---------------------------------------------------------------- name forms

namespace {
enum class Form {
#define WM_NAME_FORM_NOTE(Form, note) Form,
#include "model/nameForms.def"
};

// A row's Within of Any: the row holds wherever the element stands.
struct MEAny {};

// Whether the element is of type T and stands in an element of type W.
template <class T, class W>
bool standsAs(StructureObject* element) {
  if (!dynamic_cast<T*>(element)) return false;
  if constexpr (std::is_same_v<W, MEAny>) {
    return true;
  } else {
    StructureObject* role = element->getParent();
    return role && dynamic_cast<W*>(role->getParent());
  }
}

struct NameForm {
  bool (*holds)(StructureObject*);
  const char* role;
  const char* kind;
  Form form;
  std::string (*read)(StructureObject*);
};

const NameForm nameForms[] = {
#define WM_NAME_FORM(Type, roleName, Within, kind, form)        \
  {standsAs<ME##Type, ME##Within>, #roleName, kind, Form::form, \
   [](StructureObject* e) { return textOf(dynamic_cast<ME##Type*>(e)->get_##roleName()); }},
#include "model/nameForms.def"
};

void checkForm(const NameForm& row, const std::string& text, StructureObject* element) {
  switch (row.form) {
    case Form::TargetFile:
      checkTargetFileName(row.kind, text);
      checkLinkName(row.kind, text);
      checkComposed(row.kind, text);
      break;
    case Form::File:
      checkFileName(row.kind, text);
      checkComposed(row.kind, text);
      break;
    case Form::Link:
      checkLinkName(row.kind, text);
      break;
    case Form::Identifier:
      checkIdentifier(row.kind, text);
      break;
    case Form::Variable:
      checkVariableName(row.kind, text);
      break;
    case Form::AnyImage:
      if (text.empty()) break;
      [[fallthrough]];
    case Form::Image:
      checkImageForm(row.kind, text);
      break;
    case Form::RoleName:
      checkRoleName(row.kind, text);
      break;
    case Form::AnyPicture:
      if (text.empty()) break;
      [[fallthrough]];
    case Form::Picture:
      checkPictureName(row.kind, text);
      break;
    case Form::Field:
      checkFieldName(row.kind, text, element);
      break;
    case Form::CssClass:
      checkCssClass(row.kind, text);
      break;
    case Form::ConditionParameter:
      checkConditionParameter(row.kind, text);
      break;
    case Form::SqlFunction:
      checkSqlFunction(row.kind, text);
      break;
    case Form::CssProperty:
      checkCssProperty(row.kind, text);
      break;
  }
}

// The first row of the element whose text lacks its form, with that text,
// or null when every row holds.
const NameForm* firstRefused(StructureObject* element, std::string& text, VLString& why) {
  for (const NameForm& row : nameForms) {
    if (!row.holds(element)) continue;
    text = row.read(element);
    try {
      checkForm(row, text, element);
    } catch (const VLString& refusal) {
      why = refusal;
      return &row;
    }
  }
  return nullptr;
}
}  // namespace

void checkNameForms(StructureObject* element) {
  std::string text;
  VLString why;
  const NameForm* row = firstRefused(element, text, why);
  if (!row) return;
  // An empty name tells no element from another of its kind: where it
  // stands does, after the name.
  const std::string unnamed = std::string(row->kind) + " \"\"";
  const std::string refusal = why.getString();
  if (!text.empty() || refusal.compare(0, unnamed.size(), unnamed) != 0) throw why;
  throw VLString(
      (unnamed + " (" + wm::elementLabel(element) + ")" + refusal.substr(unnamed.size())).c_str());
}

bool nameFormsHold(StructureObject* element) {
  std::string text;
  VLString why;
  return !firstRefused(element, text, why);
}

std::string nameRefusal(StructureObject* element, const std::string& role,
                        const std::string& text) {
  try {
    for (const NameForm& row : nameForms)
      if (row.role == role && row.holds(element)) checkForm(row, text, element);
  } catch (const VLString& refusal) {
    return refusal.getString();
  }
  return "";
}

}  // namespace codeGen
