// languageReference -- writes the reference of the modelling language that
// users read (Markdown), expanded from the metamodel (model/metamodel.def)
// and the processors' tree builders (model/builderTable.inc: the builder rows
// the build writes from their grammars), with a worked example model
// taken from a model file:
//     languageReference EXAMPLE.tcl OUTPUT.md
// The build runs it (LANGUAGE.md in the build folder); nothing in it is
// written by hand but the words around the tables.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/roleKinds.h"

namespace {

// One row of the metamodel's types. Chains of supertypes are walked by passing `supertype` back to
// typeNamed, and "" ends the walk because typeNamed then finds nothing and returns null.
struct Type {
  // The name is also the anchor of the type's section: writeType puts it in the `id`, and typeLink
  // points at it, so both have to use it unchanged.
  const char* name;
  int isAbstract;
  const char* supertype;  // "" for none
};

// Built by including the metamodel with the two type macros defined to give one row each. The
// `Roles` argument is dropped here, so the role macros inside it need no definition yet. The order
// of the rows is the order of the sections and of the list of types in the output.
const Type types[] = {
#define WM_TYPE(Type, Abstract, Roles) {#Type, Abstract, ""},
#define WM_SUBTYPE(Type, Abstract, Supertype, Roles) {#Type, Abstract, #Supertype},
#include "model/metamodel.def"
};

// kind: 'c' containment, 'a' attribute, 'r' reference.
struct Role {
  // The type that declares the role, not each subtype that inherits it; writeType finds inherited
  // roles by walking the supertypes. The rows below are filled by position, so a field added or
  // moved here has to be added or moved in every role macro too.
  const char* type;
  // Strings that do not apply to a kind of role are "" and not null, which is why the code can
  // call strcmp on them or look at their first character without testing the pointer.
  const char* name;
  char kind;
  char mark;             // containments: '%' '!' '?' '*'
  const char* accepted;  // containments: the accepted type
  // Read by multiplicity for attributes only; how many a reference takes is decided by `need`
  // instead.
  int nullAllowed;       // attributes and references
  const char* valueClass;
  const char* target;  // references: the type referred to, or "AnyElement"
  const char* site;    // references: the narrower type the site takes, or ""
  const char* words;   // choice attributes: the words, separated by blanks
  // Searched by calleeOf, which finds the sibling reference that a `pagedList` role depends on.
  const char* calls;   // references: the kind of callee it names, or ""
  const char* need;    // references: what the site needs of it (yes, no, warn, pagedList)
};

// The same metamodel a second time, now with `Roles` expanded, so that each role macro inside a
// type becomes a row with its own trailing comma. WM_CODE replaces the value class by "PhpCode",
// which gives such roles their own wording in accepted. An empty macro argument, such as a
// reference without a narrower site, becomes "" when it is turned into a string.
const Role roles[] = {
#define WM_TYPE(Type, Abstract, Roles) Roles
#define WM_SUBTYPE(Type, Abstract, Supertype, Roles) Roles
#define WM_CONTAINMENT(Type, role, mark, AcceptedType) \
  {#Type, #role, 'c', mark, #AcceptedType, 0, "", "", "", "", "", ""},
#define WM_ATTRIBUTE(Type, role, nullAllowed, ValueClass) \
  {#Type, #role, 'a', 0, "", nullAllowed, #ValueClass, "", "", "", "", ""},
#define WM_CHOICE(Type, role, nullAllowed, ValueClass, Words) \
  {#Type, #role, 'a', 0, "", nullAllowed, #ValueClass, "", "", Words, "", ""},
#define WM_CODE(Type, role, nullAllowed, ValueClass) \
  {#Type, #role, 'a', 0, "", nullAllowed, "PhpCode", "", "", "", "", ""},
#define WM_REFERENCE(Type, role, nullAllowed, Target, Site, Reads, Opens, Calls, Need) \
  {#Type, #role, 'r', 0, "", nullAllowed, "", #Target, #Site, "", #Calls, #Need},
#include "model/metamodel.def"
};

// What a processor's tree builder takes of a type: 'R' the rule itself
// (what is empty), 'L' a value or reference, 'F' the one element of a
// required role, 'S' the elements of a role, 'Y' a keyword of the drawing.
struct Shown {
  // Type and processor together tie a child's row to its rule: writeType matches on both names and
  // does not rely on the rows standing next to each other.
  const char* type;
  const char* processor;
  char how;
  const char* what;
};

// A rule gives its own 'R' row and then the rows of its children, and WM_NODE only passes on what
// it wraps. The kind of a child is worked out by wm::childKind from processor, type and role, so
// it isn't written in the table itself.
const Shown shown[] = {
#define WM_RULE(Type, Processor, Children) {#Type, #Processor, 'R', ""}, Children
#define WM_CHILD(Processor, Type, role) \
  {#Type, #Processor, static_cast<char>(wm::childKind(#Processor, #Type, #role)), #role},
#define WM_SYMBOL(Processor, Type, symbol) {#Type, #Processor, 'Y', #symbol},
#define WM_NODE(Processor, Type, rule, ...) __VA_ARGS__
#define WM_BUILDER_TABLE "builders/all.def"
#include "model/builderTable.inc"
};

// The processors, as the user meets them.
const char* processorWords(const std::string& p) {
  // Built once, at the first call. The keys are the processors' names as WM_RULE turns them into
  // strings, so a renamed processor needs its key changed here as well.
  static const std::map<std::string, const char*> words = {
      {"codeGen", "the code generator"},
      {"rootView", "the overview"},
      {"webPageView", "the web page view"},
      {"webActionView", "the web action view"},
      {"globalFrameView", "the global frame view"},
      {"dataBaseView", "the database view"},
      {"stylesheetView", "the style-sheet view"},
      {"navigationBarView", "the navigation bar view"},
      {"metaInformation", "the meta information view"},
      {"dbSelectView", "the select-option view"},
      {"sspDlg", "the style-sheet pair dialog"},
      {"fcDlg", "the form condition dialog"},
  };
  auto it = words.find(p);
  // A processor without an entry gives "" rather than null, so the caller can stream the result
  // without a test; its code name is still printed after it.
  return it == words.end() ? "" : it->second;
}

// Declared ahead of its definition because calleeOf, just below, already walks the supertypes with
// it.
const Type* typeNamed(const std::string& name);

// For example `[WebPage](#WebPage)`. It does not check that the type exists; the link leads
// somewhere only if writeType writes a section of that name.
std::string typeLink(const char* type) { return std::string("[") + type + "](#" + type + ")"; }

// The reference role of the type, or of a supertype, that names a callee of
// the kind ("" for none).
std::string calleeOf(const char* type, const char* kind) {
  // Goes from the type upwards, so a reference declared by the type itself wins over one of a
  // supertype; within one type the first in table order is taken.
  for (const Type* t = typeNamed(type); t; t = typeNamed(t->supertype))
    for (const Role& r : roles)
      if (r.kind == 'r' && std::strcmp(r.type, t->name) == 0 && std::strcmp(r.calls, kind) == 0)
        return r.name;
  return "";
}

// Gives the start of the "how many" cell; writeType appends the result of noteOf to it, so the
// text has to read on after a semicolon and carries no full stop.
std::string multiplicity(const Role& r) {
  // Containments and attributes return from inside the switch. Only references leave it, through
  // the default, and go on to the tests of `need`.
  switch (r.kind) {
    case 'c':
      switch (r.mark) {
        case '%':
          return "exactly one";
        case '!':
          return "exactly one to generate the site (may be missing while you model)";
        case '?':
          return "at most one";
        // Takes '*' and also any mark not listed above.
        default:
          return "any number";
      }
    case 'a':
      return r.nullAllowed ? "one value (may be left unset)" : "one value";
    default:
      break;
  }
  // A reference: what the generated site needs of it.
  if (std::strcmp(r.need, "yes") == 0)
    return "exactly one (to be set: Generate names it while it is not, and the views show ### "
           "until it is)";
  if (std::strcmp(r.need, "warn") == 0)
    return "at most one (may be left unset: Generate then puts a comment in its place and warns, "
           "naming the element)";
  // The sentence names the role that chooses the data source, so it is looked up from the type
  // that declares this role. A reference declared only in a subtype of that type would not be
  // found, because calleeOf walks upwards.
  if (std::strcmp(r.need, "pagedList") == 0)
    return "at most one (to be set where `" + calleeOf(r.type, "dataSource") + "` names a " +
           typeLink("LimitDataSource") +
           ", whose rows the list pages: Generate names it while it is not; else it may be left "
           "unset)";
  // Reached for "no", and equally for any other `need` that is not tested above.
  return "at most one (may be left unset)";
}

std::string kindOf(const Role& r) {
  if (r.kind == 'c') return "holds elements";
  if (r.kind == 'r') return "refers to an element";
  return "value";
}

// A choice's words as the pane offers them: `left`, `right` or `top`.
std::string wordsOf(const Role& r) {
  // Reading with `>>` splits at blanks and skips runs of them, so extra blanks between the words
  // do no harm and an empty string gives no words.
  std::istringstream in(r.words);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back("`" + w + "`");
  std::string out;
  // The first word gets no separator, the last gets " or ", those between get a comma. With two
  // words, i = 1 is already the last, which gives "`a` or `b`"; with one, the test for i == 0
  // comes first and no separator appears.
  for (std::size_t i = 0; i < words.size(); ++i)
    out += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  return out;
}

// The order of the tests matters: containments first, then references with a narrower site, then
// other references, and what is left is a value. For values the fixed words come before the value
// class, as a choice has both.
std::string accepted(const Role& r) {
  if (r.kind == 'c') return typeLink(r.accepted);
  // The site takes a narrower type than the model file may hold, so both are named. What happens
  // to an element of the wider type depends on `need`: a reference the site must have is refused,
  // any other is left out with a warning.
  if (r.kind == 'r' && *r.site)
    return typeLink(r.site) + " (a file may hold any " + typeLink(r.target) +
           (std::strcmp(r.need, "yes") == 0
                ? ", which Generate refuses)"
                : ", which the site leaves out with a warning at Generate)");
  // "AnyElement" stands for no type in particular, so it is written as words and not as a link.
  if (r.kind == 'r')
    return std::strcmp(r.target, "AnyElement") == 0 ? "any element" : typeLink(r.target);
  // A blank in the list means at least two words: "left right" gives "one of `left` or `right`",
  // while "top" gives "the word `top`".
  if (*r.words) return (std::strchr(r.words, ' ') ? "one of " : "the word ") + wordsOf(r);
  static const std::map<std::string, const char*> classes = {{"VLString", "text"},
                                                             {"VLPoint", "point (x y)"},
                                                             {"VLInt", "whole number"},
                                                             {"VLBoolean", "yes/no (1 or 0)"},
                                                             {"PhpCode",
                                                              "PHP code, which the generated site "
                                                              "runs as it stands (`site/try` asks "
                                                              "before it serves such a site)"}};
  auto it = classes.find(r.valueClass);
  // A value class without an entry is printed under its own name, so a new class in the metamodel
  // still shows up in the table, though without a friendly word.
  return it == classes.end() ? r.valueClass : it->second;
}

// What the generated site makes of a role, where its row says more than how
// many it takes: the form of a name the site takes, from the generator's
// table of them (model/nameForms.def), then what else the site makes of
// it.
struct FormNote {
  // The key by which a name form's row, or a placeholder such as {Image} in another note, finds
  // this text.
  const char* form;
  const char* note;
};
// The table of name forms is included three times in this program, each time with one macro
// defined to pick out one sort of row: the notes here, the reserved names and the forms of roles
// below.
const FormNote formNotes[] = {
#define WM_NAME_FORM_NOTE(Form, note) {#Form, note},
#include "model/nameForms.def"
};
struct ReservedName {
  // Several rows share one list name; reservedList gathers them in table order.
  const char* list;
  const char* name;
};
const ReservedName reservedNames[] = {
#define WM_RESERVED_NAME(List, name) {#List, #name},
#include "model/nameForms.def"
};
struct NameForm {
  const char* type;
  const char* role;
  // The type of the element around the named one, or "Any" when the form holds wherever the
  // element stands. noteOf turns it into "in a ..." or leaves it out.
  const char* within;
  const char* form;
};
// The row's `kind` is not kept, as the reference does not print it.
const NameForm nameForms[] = {
#define WM_NAME_FORM(Type, role, Within, kind, Form) {#Type, #role, #Within, #Form},
#include "model/nameForms.def"
};
// The bounds of what a model brings in (model/siteLimits.def).
struct SiteLimit {
  const char* name;
  unsigned long long bytes;
};
const SiteLimit siteLimits[] = {
#define WM_SITE_LIMIT(name, bytes) {#name, bytes},
#include "model/siteLimits.def"
};

// A bound in words: in MiB or KiB where it is a whole number of them.
std::string limitWords(const char* name) {
  // MiB is tried before KiB because every whole number of MiB is also a whole number of KiB:
  // 3145728 gives "3 MiB" and not "3072 KiB". 2048 gives "2 KiB", and 1536, whole in neither,
  // gives "1536 bytes".
  for (const SiteLimit& l : siteLimits) {
    if (std::strcmp(l.name, name) != 0) continue;
    const unsigned long long mib = 1024ULL * 1024, kib = 1024;
    if (l.bytes % mib == 0) return std::to_string(l.bytes / mib) + " MiB";
    if (l.bytes % kib == 0) return std::to_string(l.bytes / kib) + " KiB";
    return std::to_string(l.bytes) + " bytes";
  }
  // A name the table does not hold puts this text in the document, where a misspelt placeholder
  // can be seen, instead of stopping the run.
  return std::string("(no bound ") + name + ")";
}

// The names of a list of reserved names, each as code: `a`, `b`, `c`.
std::string reservedList(const std::string& list) {
  // Gives "" when no row belongs to the list. As expanded tries this last, a placeholder it does
  // not know disappears from the text without a message.
  std::string out;
  for (const ReservedName& r : reservedNames)
    if (list == r.list) out += std::string(out.empty() ? "`" : ", `") + r.name + "`";
  return out;
}

// The kinds of picture (model/imageKinds.def): the web pictures' extensions
// (`.png`, `.gif`, ...) and the kinds the views draw (GIF, PNG and PPM), as
// a note names them where it says {pictures:web} and {pictures:drawn}.
struct PictureKind {
  const char* what;
  // Separated by blanks and without the dot, which pictureWords adds.
  const char* extensions;
  bool web, drawn;
};
const PictureKind pictureKinds[] = {
#define WM_IMAGE_KIND(kind, What, Extensions, Signatures, Web, Tk, Mime) \
  {What, Extensions, Web, Tk},
#include "model/imageKinds.def"
};

// With `web` it lists every extension of the web kinds, each as code and parted by commas alone.
// Otherwise it lists the names of the drawn kinds with " and " before the last, as in "GIF, PNG
// and PPM". One kind may add several extensions but only one name.
std::string pictureWords(bool web) {
  std::vector<std::string> words;
  for (const PictureKind& k : pictureKinds) {
    if (!web) {
      if (k.drawn) words.push_back(k.what);
      continue;
    }
    if (!k.web) continue;
    std::istringstream extensions(k.extensions);
    for (std::string e; extensions >> e;) words.push_back("`." + e + "`");
  }
  std::string text;
  for (size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : !web && i + 1 == words.size() ? " and " : ", ") + words[i];
  return text;
}

// A note with its placeholders written out: another form's note ({Image}),
// the bounds ({limit:NAME}) in words, the kinds of picture ({pictures:web},
// {pictures:drawn}) and the lists of reserved names ({List}).
std::string expanded(const std::string& text) {
  std::string out;
  // The loop has no step of its own: `at` moves behind the closing brace at the end of each round,
  // and the break ends it when no complete placeholder is left.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find('{', at);
    // Without an opening brace `close` becomes npos too, so the one test below covers both cases:
    // no placeholder left, and a brace that is never closed. In both, the rest is copied as it
    // stands.
    const std::size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    const std::string name = text.substr(open + 1, close - open - 1);
    // Forms are looked up before the prefixes and the lists, so a form's name hides a reserved
    // list of the same name.
    const FormNote* form = nullptr;
    for (const FormNote& f : formNotes)
      if (name == f.form) form = &f;
    // A form's note is expanded in its turn, so notes may be nested. They must not name one
    // another in a circle, since the recursion ends only at a note that names no further form.
    // `substr(6)` below cuts off "limit:", leaving for example "imageLimit" for limitWords.
    if (form)
      out += expanded(form->note);
    else if (name.rfind("pictures:", 0) == 0)
      out += pictureWords(name == "pictures:web");
    else if (name.rfind("limit:", 0) == 0)
      out += limitWords(name.substr(6).c_str());
    else
      out += reservedList(name);
    at = close + 1;
  }
  return out;
}

// A form's note, written out.
std::string formNote(const std::string& form) {
  // A form without a note gives "", and noteOf then still writes the separator before it.
  for (const FormNote& f : formNotes)
    if (form == f.form) return expanded(f.note);
  return "";
}

struct RoleNote {
  // Compared with the type that declares the role, so a note on a supertype's role is repeated in
  // the section of each subtype that inherits it.
  const char* type;
  const char* role;
  // May hold the placeholders that expanded writes out. The text lands inside a cell of a Markdown
  // table, so it must hold no line break and no vertical bar, either of which would break the row.
  const char* note;
};
// Shared by the root zone's and the sub-zones' rows of roleNotes, so that both sections say the
// same.
const char* const zoneRoles =
    "the roles a visitor needs one of to see the zone's pages and actions; a zone inside a zone "
    "takes the inner zone's roles (the outer zone's no longer count), and a zone without roles "
    "takes those of the nearest zone around it that has any";
// An image's name: besides its form, how the site takes its file; the
// bounds ({limit:imageLimit}, {limit:imageRunLimit}) are the table's.
const char* const imageName =
    "not the name of another file of the site, nor of another image but for case (compared over "
    "all of Unicode); an image that is not a regular file in the model file's folder or below, "
    "is larger than {limit:imageLimit}, or whose bytes are not a picture of the kind its "
    "extension names, is not copied and is shown as its text, with a warning, and so is every "
    "image past {limit:imageRunLimit} of images one generation copies; the views draw the "
    "same file ({pictures:drawn}; the others as their text)";
const char* const blockName =
    "every block, the default list's too, is written as a class that pages, paragraphs, "
    "headings, tables and forms choose in their `styleSheetBlock`, so a block named `body` is "
    "not taken for the `body` element";
// A value of a call, where the value's parameter is said.
const char* const valueNamesPlace =
    "the parameter of what the call calls that the value is passed to: a call passes its values "
    "in their order, the first to the first parameter, so the parameter names the value's place. "
    "Chosen in the properties pane, it moves the value to that place in the same step of undo "
    "(the value that stood there takes the place the value leaves; past the call's last value, "
    "the value goes last), and each other value of the call that names a place it does not stand "
    "at goes there too, unless a value that names it stands there; `::editor::set` and model "
    "files move nothing. The generator refuses a value that names a parameter out of its place "
    "(past the call's parameters too, or one another value names as well: a parameter takes one "
    "value) or one of another data source or definition, naming the value and the parameters, "
    "and a call of fewer values than parameters, naming the call and both counts; a value that "
    "names none goes to the parameter at its place. Each value is "
    "checked as the parameter at its place takes it (a file goes only to a `DBBlob` one); a "
    "paged list passes the page's offset and its rows in place of its values";
// The rows are searched by type and role, so their order counts only among rows for the same role,
// which are all appended. In the bytes written as hexadecimal escapes, an escape runs on for as
// long as hexadecimal digits follow; the letter after each one ends it, which a changed example
// has to keep in mind.
const RoleNote roleNotes[] = {
    {"WebApplication", "imagePath",
     "the folder of the images, absolute or counted from the model file's folder: an image "
     "is the file `imageName` in this folder, for the views as for the site, taken only from "
     "the model file's folder or below (a link followed only where the file stays inside)"},
    {"ImageFragment", "imageName", imageName},
    {"ActionConnection", "imageName", imageName},
    {"StyleSheet", "name",
     "the style sheet's file is NAME.css, not that of another file of the site but for case"},
    {"MetaInformation", "name",
     "the meta information's file is NAME.dat.php, not that of another file of the site but "
     "for case"},
    {"RootWebZone", "roles", zoneRoles},
    {"SubWebZone", "roles", zoneRoles},
    {"LinkTarget", "name",
     "a web page's or web action's file is NAME.php: no two pages or actions (in any zones) "
     "whose names differ only in case (compared over all of Unicode, as file systems that "
     "ignore case compare them: `\xC3\x84rger` and `\xC3\xA4rger`, the Kelvin sign and `K`), "
     "nor one whose file is another the generator writes (the meta information's NAME.dat, a "
     "global frame's GlobalFrame.NAME): the generator refuses them naming both elements"},
    {"GlobalFrame", "name",
     "a model's one global frame is GlobalFrame.php; beside others, each is written to "
     "GlobalFrame.NAME.php"},
    {"CustomStyleSheetBlock", "name", blockName},
    {"HtmlStyleSheetBlock", "name", blockName},
    {"DBColumn", "name", "any text; a list's action links carry a column of any name"},
    {"FormularConstantSelectOption", "values",
     "the options' values separated by commas: each a quoted PHP string ("
     "`'it\\'s'` or `\"it's\"`, without `$` in double quotes), a number (`42`, `-2.5`) or a bare "
     "word taken as its text (`red`, `dark blue`); anything else (an unbalanced quote, a call, a "
     "variable, an empty value between two commas) the generator refuses naming the element. "
     "Each option sends its value exactly, blanks included"},
    {"FormularCheckboxElement", "value",
     "what the checkbox sends when checked; where its field goes to a truth value (a "
     "`DBBoolean` column), empty (the checkbox then sends 1, and 0 is stored when it is not "
     "checked) or one the column takes (`0`, `1`, `true`, `false`): the generator refuses any "
     "other naming the field"},
    {"ListOutputActualParam", "columnRef",
     "the column whose value, from the row of the link, the parameter carries: one the list "
     "fetches (the generator refuses one that is not, or none, naming the parameter)"},
    {"DataSourceActualParam", "formalParam", valueNamesPlace},
    {"FormularConditionActualParam", "formalparam", valueNamesPlace},
    {"ConstantExpression", "value",
     "written as its column stores it (the column it is the value of, in an insert or update, or "
     "is compared with, else its own `type`); one that column's type takes, else one its own "
     "type takes, and as a limit's `minRow` or `maxRow` a whole number: the properties pane "
     "refuses any other at once, in the words the generator uses (`the Boolean column \"done\" "
     "takes 0, 1, true or false, not \"yes\"`), and the generator refuses one that a later "
     "change of a type or a column left, naming the constant"},
    {"StyleSheet", "default", blockName},
    {"ListOutputElement", "maxNumberOfElements",
     "over a limit data source, the rows a page shows: at least 1 (the generator refuses less)"},
};

// What a type's entry says of the type itself, after its place among the
// types.
struct TypeNote {
  // Matched with the type's own name only; unlike a role's note, it is not passed on to subtypes.
  const char* type;
  // Written out as it stands, without expanded, so placeholders in braces would appear literally.
  // Links to other types are therefore spelled by hand in the form typeLink produces.
  const char* note;
};
// How rows are chosen, said where a filter, an update and a delete are
// described: the language gives a table no key of its own.
const char* const rowsByValues =
    "It chooses rows by their values alone: a table has no key of its own in the language (no id, "
    "no counting column), so every row whose values meet its condition is chosen, and two rows "
    "alike in the columns it compares are one to it (two jobs of one title, chosen by their title, "
    "are both listed, both changed and both removed by one link). A model keeps rows apart by "
    "comparing a column whose values it keeps unique: one whose value the visitor chooses and "
    "knows to keep apart (a job's number), as nothing in the language makes a new value or "
    "refuses one already stored without PHP code of the model (a form condition's body that "
    "asks the database); or several columns joined with `AND` (a job's title and its employer), "
    "apart as far as their combination is. Each column compared costs, on every link that "
    "chooses a row so, a `ListOutputActualParam`, a parameter of the action and of the filter, "
    "update or delete, the value its operation passes, and a comparison (with the `AND` that "
    "joins it): some eleven elements and six references.";
const TypeNote typeNotes[] = {
    {"DataSourceProjectionFilter", rowsByValues},
    {"DataSourceUpdate", rowsByValues},
    {"DataSourceDelete", rowsByValues},
    {"ListOutputElement",
     "A list shows every column its data source fetches, unless a projection filter "
     "([DataSourceProjectionFilter](#DataSourceProjectionFilter)) chooses them: a public list of a "
     "table that holds e-mail addresses publishes them."},
    {"ActionConnection",
     "Each row of its list gets a link to the action, in place of the cell of the column its "
     "parameters carry: the image `imageName` with the row's value as its alternative text, or "
     "without an image the action's name and the row's value as its text (`remove: Ann`), so "
     "that two links of a row read apart."},
    {"FormularFileElement",
     "A file field whose file its form hands over to be stored (a variable expression of one of "
     "the form's `actualParams` names the field) is required: a post without a file, or with an "
     "empty one, comes back with what was typed and a message beside the field, as a form's "
     "checks refuse."},
};

// Returns a pointer into the static table, valid for the whole run, or null for an unknown name
// and for "". The loops over supertypes depend on that null to stop, and on the metamodel having
// no circle of supertypes.
const Type* typeNamed(const std::string& name) {
  for (const Type& t : types)
    if (name == t.name) return &t;
  return nullptr;
}

// Whether the type is the other or one of its subtypes.
bool isKindOf(const char* type, const char* other) {
  // Starts at the type itself, so a type counts as a kind of itself; an unknown type is a kind of
  // nothing.
  for (const Type* t = typeNamed(type); t; t = typeNamed(t->supertype))
    if (std::strcmp(t->name, other) == 0) return true;
  return false;
}

// The notes of a role in the section of a type (which has it as its own or
// a supertype's): the form the rows of the name forms give it in that type
// (by where the element stands, when they differ), then the hand note of
// the role.
std::string noteOf(const Role& r, const Type& in) {
  // The rows are chosen by the section's type, not by the type that declares the role. An
  // inherited name can therefore have a form in one subtype's section and none, or another, in the
  // next.
  std::vector<const NameForm*> forms;
  for (const NameForm& f : nameForms)
    if (std::strcmp(f.role, r.name) == 0 && isKindOf(in.name, f.type)) forms.push_back(&f);
  // The rows of one form, each place once: "in a WebPage or a WebAction".
  std::vector<std::pair<std::string, std::string>> byForm;
  // Groups the rows by form in a vector searched from the front, which keeps the forms in table
  // order; a map would sort them by name.
  for (const NameForm* f : forms) {
    auto at = byForm.begin();
    while (at != byForm.end() && at->first != f->form) ++at;
    // insert returns an iterator to the new entry, which stays usable although the insertion may
    // have moved the vector's storage.
    if (at == byForm.end()) at = byForm.insert(byForm.end(), {f->form, ""});
    // "Any" replaces places gathered so far and blocks later ones. Otherwise the first place opens
    // with "in a " and later ones add " or a ", so rows for WebPage and WebAction give "in a
    // WebPage or a WebAction", each as a link.
    if (std::strcmp(f->within, "Any") == 0)
      at->second = "Any";
    else if (at->second != "Any")
      at->second += (at->second.empty() ? "in a " : " or a ") + typeLink(f->within);
  }
  std::string out;
  // Each form starts with "; " because the text continues the cell that multiplicity began. The
  // place goes before the note only when the form is limited to certain places.
  for (const auto& [form, places] : byForm)
    out += "; " + (places == "Any" ? "" : places + ": ") + formNote(form);
  // Said once after all the forms and before the hand notes, since it speaks of the forms only.
  if (!forms.empty()) out += " (the generator refuses any other naming the element)";
  for (const RoleNote& n : roleNotes)
    if (std::strcmp(n.type, r.type) == 0 && std::strcmp(n.role, r.name) == 0)
      out += "; " + expanded(n.note);
  return out;
}

// Where the editor edits a type's roles: every one in the properties pane,
// a value or a reference in its row, a role that holds elements in its list.
void writeEditedIn(std::ostream& out, const std::vector<std::pair<const Role*, const char*>>& all) {
  std::string rows, lists;
  for (const auto& entry : all) {
    // Refers to one of the two lists, so the line below serves both: containments go to the lists,
    // values and references to the rows, each in the order of the table above it.
    std::string& names = entry.first->kind == 'c' ? lists : rows;
    names += std::string(names.empty() ? "`" : ", `") + entry.first->name + "`";
  }
  out << "Edited in the properties pane:";
  if (!rows.empty()) out << " the rows " << rows;
  // The semicolon appears only after rows. A type with both reads "the rows `a`, `b`; the lists
  // `c`", one without rows goes straight on to "the lists `c`".
  if (!lists.empty()) out << (rows.empty() ? " " : "; ") << "the lists " << lists;
  out << ".\n\n";
}

// Writes one section in a fixed order: anchor and heading, the place among the types, the type's
// note, the table of roles, where they are edited, and what each processor shows.
void writeType(std::ostream& out, const Type& t) {
  // The anchor is written explicitly so that links do not depend on how a Markdown renderer
  // derives ids from headings.
  out << "<a id=\"" << t.name << "\"></a>\n\n### " << t.name << "\n\n";
  out << (t.isAbstract
              ? "An abstract type: no element is of this type itself, only of its subtypes."
              : "An element type.");
  // The supertype chain, nearest first.
  std::vector<const Type*> chain;
  // Kept in a vector because it is used twice: for the sentence that follows and for collecting
  // the inherited roles.
  for (const Type* s = typeNamed(t.supertype); s; s = typeNamed(s->supertype)) chain.push_back(s);
  if (!chain.empty()) {
    out << " A kind of";
    for (std::size_t i = 0; i < chain.size(); ++i)
      out << (i ? ", itself a kind of " : " ") << typeLink(chain[i]->name);
    out << ".";
  }
  // Direct subtypes only; those further down are reached through the sections of these.
  std::vector<const char*> subtypes;
  for (const Type& s : types)
    if (std::strcmp(s.supertype, t.name) == 0) subtypes.push_back(s.name);
  if (!subtypes.empty()) {
    out << " Its subtypes:";
    for (std::size_t i = 0; i < subtypes.size(); ++i)
      out << (i ? ", " : " ") << typeLink(subtypes[i]);
    out << ".";
  }
  for (const TypeNote& n : typeNotes)
    if (std::strcmp(n.type, t.name) == 0) out << " " << n.note;
  out << "\n\n";
  // Its roles, its own first, then each supertype's.
  std::vector<std::pair<const Role*, const char*>> all;
  std::vector<const Type*> owners{&t};
  owners.insert(owners.end(), chain.begin(), chain.end());
  // The outer loop runs over the owners, so the roles come out grouped by owner, nearest first.
  // With the loops the other way round they would be mixed in the order of the whole role table.
  for (const Type* owner : owners)
    for (const Role& r : roles)
      if (std::strcmp(r.type, owner->name) == 0)
        all.push_back({&r, owner == &t ? "" : owner->name});
  if (all.empty()) {
    out << "It has no roles.\n\n";
  } else {
    out << "| role | kind | accepts | how many |\n|---|---|---|---|\n";
    for (const auto& [r, from] : all) {
      out << "| `" << r->name << "`";
      if (*from) out << " (of " << from << ")";
      out << " | " << kindOf(*r) << " | " << accepted(*r) << " | " << multiplicity(*r)
          << noteOf(*r, t) << " |\n";
    }
    out << "\n";
    writeEditedIn(out, all);
  }
  // What each processor takes of it.
  bool any = false;
  // Every 'R' row of this type starts one line of the list, even when the processor takes nothing
  // from it; the inner loop then goes through the whole table for that processor's rows of the
  // same type.
  for (const Shown& rule : shown) {
    if (rule.how != 'R' || std::strcmp(rule.type, t.name) != 0) continue;
    if (!any) out << "Shown by:\n\n";
    any = true;
    std::vector<std::string> parts;
    int keywords = 0;
    for (const Shown& s : shown) {
      if (s.how == 'R' || std::strcmp(s.type, t.name) != 0 ||
          std::strcmp(s.processor, rule.processor) != 0)
        continue;
      // Keywords are only counted, and the count goes at the end of the line: two roles and one
      // keyword give "`a`, `b` (required), 1 keyword".
      if (s.how == 'Y') {
        ++keywords;
        continue;
      }
      std::string part = std::string("`") + s.what + "`";
      if (s.how == 'F') part += " (required)";
      parts.push_back(part);
    }
    out << "- " << processorWords(rule.processor) << " (`" << rule.processor << "`): ";
    // The rule has neither roles nor keywords, so the processor shows the element without taking
    // anything from within it.
    if (parts.empty() && keywords == 0) out << "the element itself";
    for (std::size_t i = 0; i < parts.size(); ++i) out << (i ? ", " : "") << parts[i];
    if (keywords)
      out << (parts.empty() ? "" : ", ") << keywords << (keywords == 1 ? " keyword" : " keywords");
    out << "\n";
  }
  // No rule names this type. For an abstract type that is explained by its subtypes, so the two
  // cases get different sentences.
  if (!any)
    out << (t.isAbstract ? "No processor shows the type itself; each shows its subtypes.\n"
                         : "No processor shows it.\n");
  out << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: languageReference EXAMPLE.tcl OUTPUT.md\n");
    return 1;
  }
  // Opened and checked before anything is written, so an unreadable example leaves an existing
  // output file as it was.
  std::ifstream exampleFile(argv[1]);
  if (!exampleFile) {
    std::fprintf(stderr, "languageReference: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream example;
  // Copies the whole file at once. An empty file inserts nothing, which sets the fail state of
  // `example`, but its str() still gives the empty string.
  example << exampleFile.rdbuf();
  // The document is put together in memory first; the output file is opened only when the text is
  // complete.
  std::ostringstream out;
  out << "# The modelling language\n\n"
         "This reference is made by the build from the editor's own tables of the language: "
         "every element type with its roles, its subtypes and what each view, dialog and the "
         "code generator shows of it.\n\n"
         "A model is a tree of elements. Each element has *roles*: a role that **holds "
         "elements** contains sub-elements of the accepted type (or of its subtypes); a "
         "**value** role holds a text, number, point or yes/no; a role that **refers to an "
         "element** names another element of the same model, of the type its row accepts (or of "
         "a subtype of it). \"How many\" tells how many a role "
         "takes: *exactly one* must be there for the views and the generator (when it is "
         "missing, the editor says which element's role is empty); *exactly one to generate* "
         "may be missing while you model, but the generator needs it; *at most one* and *any "
         "number* may stay empty. A reference that is not set yet shows as `###` in the views.\n\n"
         "Under *Shown by* each type lists the views and dialogs that draw it and what they "
         "take of it (in their order); *(required)* marks a role whose element they need.\n\n"
         "Every role of every element is edited in the properties pane beside the overview, "
         "which shows the element selected (a click on it in any view, or on its name in the "
         "pane of the element that holds it): a value in its row (an entry, or a menu of its "
         "choices), a reference in a menu of \"(none)\" and the elements it can take where it "
         "stands (an action link's parameter offers the parameters of the linked action and the "
         "columns of the listed table), and a role that holds elements in a list of them, with "
         "*Delete* beside each and *Add*, a menu of the types the role takes. The views take new "
         "elements on their insertion marks as well; what no view draws, such as the parameters "
         "of a list's action link (`actualParams` of an `ActionConnection`), is reached through "
         "the pane of the element that holds it. Each type's entry names its rows and lists.\n\n";
  // After the example a line break is added only if its text does not end in one, because the
  // closing fence has to start a line. The test for empty comes first, as back() must not be
  // called on an empty string. The example itself must hold no line of three backticks, which
  // would close the block early.
  out << "## A worked example: a to-do list\n\n"
         "The model below is a complete application: one table `task` with a column `title` and "
         "a Boolean column `done`, and three operations on it: the insert `addTask` (a new task "
         "is not done: its value for `done` is the constant 0), the update "
         "`markDone`, whose value for `done` is a constant typed as that column (`DBBoolean`, "
         "value 1), and the delete `removeTask`, both of the task whose title they are given: "
         "of every task of that title, since rows are told apart by their values alone (two tasks "
         "of one title are marked done and removed together; the entries of the update and the "
         "delete below say how a model keeps rows apart). "
         "The page `start` has a heading, a list of the tasks with two action links, \"done\" "
         "to the action `done` and \"remove\" to the action `remove` (each hands the row's "
         "`title` to its action's parameter: the `actualParams` of the `ActionConnection`), and "
         "a form that adds a task through the action `add`. Each action runs its operation and "
         "shows the page again. The form's field is required: its form condition names the "
         "library's condition definition `notEmpty`, whose PHP body refuses an empty value. "
         "Open the file in the editor (File > Open model...), double-click the page to see "
         "the list and the form, or try the site with `site/try examples/todo.tcl`. The same "
         "model can be built from File > New: the actions, the page and the table on the "
         "marks of the overview, the database view and the page view, their values, "
         "references and the constants' types in the properties pane, the action links' "
         "parameters in the pane's lists. A model made with File > New brings in its library "
         "the conditions nearly every form needs (a value is required, a whole number, a "
         "number, a date), each ready to be chosen in a form field's `condition` row and "
         "edited like any other condition definition; the example keeps its own.\n\n"
         "```tcl\n"
      << example.str() << (example.str().empty() || example.str().back() == '\n' ? "" : "\n")
      << "```\n\n";
  out << "## The element types\n\n";
  // The loop variable is a reference into the table, so comparing its address with the start of
  // the array tells the first type, the one without a comma before it.
  for (const Type& t : types) out << (&t == types ? "" : ", ") << typeLink(t.name);
  out << "\n\n";
  for (const Type& t : types) writeType(out, t);
  // Binary mode keeps the line ends as written on systems whose text mode would change them, so
  // the same input gives the same bytes.
  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  // Closed before the test because closing flushes the buffer: a write that fails only then, as on
  // a full disk, would be missed by an earlier test. A file that could not be opened is caught by
  // the same test.
  file.close();
  if (!file) {
    std::fprintf(stderr, "languageReference: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
