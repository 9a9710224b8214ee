// codegen/application.cpp -- the visits that carry a run: the root (first
// pass, library, the output directory, second pass), the web application
// (the order of its children fixes the order of the generated files,
// globals.php last), its roles, and the writing of a generated file (into a
// staging folder on the output folder's device, moved in when the run
// succeeds).
#include <cstdint>
#include <string>
#include <string_view>
#include <tcl.h>

#include "codegen/frame.h"
#include "codegen/nameForms.h"
#include "codegen/runFiles.h"
#include "runtime/keyProperties.h"
#include "runtime/siteRun.h"
#include "runtime/templates/wovOutFile.h"
#include "runtime/userFiles.h"
#include "codegen/templates.h"
#include "codegen/utilities.h"
#include "model/roleValues.h"

namespace codeGen {

rt::Remote<VLString> outputDir("outputDir");
rt::Remote<VLString> pageFile("pageFile");
rt::Remote<WovNode> appStyleSheetFile("appStyleSheetFile");
rt::Remote<WovNode> appMetaFile("appMetaFile");
rt::Remote<VLString> appImagePath("appImagePath");
rt::Remote<VLObjectPointer> enclosingHandle("enclosingHandle");

namespace {
// The quoted role names the roles list collects in the first pass, for
// globals.php in the second.
WovNode collectedRoles = nullptr;

// The site's name of its session, for siteHelpers.
std::string sessionName = "wm";

// The file of the site's library (its name one of the site's reserved file
// names, model/nameForms.def).
const char* const siteLibraryFile = "siteHelpers.php";

// The site folder's lock file has a name the site keeps for itself.
constexpr bool isPhpFileOf(std::string_view file, std::string_view stem) {
  return file.size() == stem.size() + 4 && file.substr(0, stem.size()) == stem &&
         file.substr(stem.size()) == ".php";
}
constexpr bool reservedSiteFile(std::string_view file) {
#define WM_RESERVED_NAME(List, name) \
  if (std::string_view(#List) == "SiteFile" && isPhpFileOf(file, #name)) return true;
#include "model/nameForms.def"
  return false;
}
static_assert(reservedSiteFile(siteRun::lockName), "the lock file's name is a SiteFile name");

// Whether the name is one of a text file a generation writes: NAME.php
// (a page, an action, a global frame, the meta file, the site's own files)
// or NAME.css (the style sheet), NAME of the form of a file name.
bool generatedTextFile(const std::string& name) {
  for (const char* extension : {".php", ".css"}) {
    const std::size_t length = std::char_traits<char>::length(extension);
    if (name.size() <= length || name.compare(name.size() - length, length, extension) != 0)
      continue;
    try {
      checkFileName("", name.substr(0, name.size() - length));
      return true;
    } catch (const VLString&) {
      return false;
    }
  }
  return false;
}

// What a generation writes, for the site run's records: the names above,
// the bounds of model/siteLimits.def.
siteRun::Writes generationWrites() {
#define WM_SITE_LIMIT(name, bytes) [[maybe_unused]] const std::uint64_t name = bytes;
#include "model/siteLimits.def"
  return siteRun::Writes{generatedTextFile, textFileLimit, imageLimit,
                         keptRunLimit,      keptSiteLimit, stateLimit};
}

// The staging of the run, while a run that writes files lasts
// (StagedOutput); none otherwise.
siteRun::Staging* staging = nullptr;

// A name of a file as the system has it (its bytes, a name in any bytes
// kept as the file commands keep it: tcl/fileNames.cpp), and a text of the
// system's bytes as the scripts show it.
std::string systemBytes(const char* text) {
  Tcl_DString bytes;
  Tcl_UtfToExternalDString(nullptr, text, -1, &bytes);
  std::string out(Tcl_DStringValue(&bytes), static_cast<std::size_t>(Tcl_DStringLength(&bytes)));
  Tcl_DStringFree(&bytes);
  return out;
}
VLString shown(const std::string& bytes) {
  Tcl_DString text;
  Tcl_ExternalToUtfDString(nullptr, bytes.data(), static_cast<int>(bytes.size()), &text);
  VLString out(Tcl_DStringValue(&text));
  Tcl_DStringFree(&text);
  return out;
}

// The messages of the run's staging and commit, for the messages pane (the
// error output for the command line): about no element.
void tell(const siteRun::Report& report) {
  for (const std::string& text : report.notes)
    tclProc::vlMessage::add(VLObjectPointer(), 0, shown(text));
  for (const std::string& text : report.warnings)
    tclProc::vlMessage::add(VLObjectPointer(), 1, shown(text));
  for (const std::string& name : report.removed)
    tclProc::vlMessage::add(VLObjectPointer(), 0,
                            shown("Removed " + name + ": this generation no longer writes it"));
}

// The folder a run writes into (runtime/siteRun.h: on the output folder's
// device, where no visitor names it), whose files replace those of the
// output folder when the run has written them all. A run that ends early
// removes it, so that a refused run leaves no part of a site behind.
class StagedOutput {
 public:
  explicit StagedOutput(const std::string& target) : staging_(generationWrites()) {
    siteRun::Report report;
    userFiles::Outcome opened = staging_.open(target, report);
    tell(report);
    if (!opened) throw shown(opened.message);
    staging = &staging_;
  }
  ~StagedOutput() { staging = nullptr; }
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  // The staging folder as the scripts name it.
  VLString folder() const { return shown(staging_.folder()); }

  // Moves every file written into the output folder (siteRun::Staging::
  // commit): a folder (or a device, a socket ...) of a written file's name
  // ends the run before any file moves, and stays as it is.
  void commit() {
    siteRun::Report report;
    userFiles::Outcome committed = staging_.commit(report);
    tell(report);
    if (!committed) throw shown(committed.message);
  }

 private:
  siteRun::Staging staging_;
};
}  // namespace

const char* keepText(const char* text) { return wovGlobalStore().keep(std::string(text)); }

namespace {
// The path of the name in the folder, joined as a path is: a name alone
// without a folder, no second slash after one that ends the folder.
std::string pathIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

// A file of the run: a new file of the staging folder, written by the site
// run (siteRun::Staging::write) through the file module's forms on the
// folder it holds open (the commit syncs them all before any moves in);
// outside a run (no staging folder) as WovOutFile writes any file, through
// the file module too.
void writeGeneratedFile(const char* name, WovNode text) {
  if (outputDir->isEmpty()) return;
  if (!staging) {
    WovOutFile(tclProc::fileJoin(*outputDir, VLString(name)).getString(), text);
    return;
  }
  if (auto wrote = staging->write(systemBytes(name), wovText(text)); !wrote)
    throw VLString(("output file '" + std::string(shown(staging->folder()).getString()) + "/" +
                    name + "' can't be written: " + wrote.message)
                       .c_str());
}

bool copyImage(const VLObjectPointer& element, const std::string& image) {
  std::string why;
  if (staging) staging->namesImage(systemBytes(image.c_str()));
  if (staging && !userFiles::takesFile(pathIn(staging->site(), systemBytes(image.c_str()))))
    why =
        "is the name of a folder (or of something else that is no plain file) in the output "
        "folder, which a generation never replaces";
  else if (auto named = staging ? staging->stillNamed() : userFiles::Outcome{}; !named)
    why = "can not be copied (" + named.message + ")";
  else
    why = tclProc::copyFile(tclProc::fileJoin(*appImagePath, VLString(image.c_str())), *outputDir)
              .getString();
  if (why.empty() && staging) {
    // (A copier that writes nothing, as the recording layer's, leaves
    // nothing to move in.)
    if (auto noted = staging->note(systemBytes(image.c_str()));
        !noted && noted.fault != userFiles::Fault::missing)
      why = "can not be copied (" + noted.message + ")";
  }
  if (why.empty()) return true;
  tclProc::vlMessage::add(
      element, 1,
      VLString(("the image \"" + image + "\" " + why + ": its text is shown instead").c_str()));
  return false;
}

userFiles::Outcome writeRunFile(const std::string& directory, const std::string& name,
                                std::string_view bytes) {
  if (staging && directory == staging->folder()) return staging->write(name, bytes);
  return userFiles::replaceFile(pathIn(directory, name), bytes, userFiles::Rights::kept,
                                userFiles::Links::replace);
}

// The whole run: the library, the first pass over the application, one
// question for the output directory, the second pass. The properties and
// template nodes of the previous run are gone before anything is visited.
// The second pass writes beside the output directory; its files go in only
// when it has ended without an error.
void _VS1pcodeGen_Root(NODEPTR node, const rt::Out&) {
  WovStartRun();
  collectedRoles = _WovNULL;
  forgetHandedFields();
  forgetNamedOnce();
  forgetLinkMarks();
  forgetFormNotes();
  forgetClaims();
  ElementVisit<_TPpcodeGen_Root> n(node);
  checkModelReferences(n->element);
  rt::Provide<VLString> file(pageFile, &n->pageFile);
  rt::Provide<VLString> dir(outputDir, &n->outputDir);
  // The library's check functions first: the forms hand them to their
  // actions in the application's first pass.
  Visit(VS1MAP, child<Sym::codeGen_Root_library>(n));
  Visit(VS1MAP, child<Sym::codeGen_Root_webApp>(n));
  n->pageFile = VLString("");
  const VLString target = tclProc::outputDirectory::getOutputDirectory();
  if (target.isEmpty()) {
    n->outputDir = target;
    Visit(VS2MAP, child<Sym::codeGen_Root_webApp>(n));
    return;
  }
  StagedOutput staged(siteRun::siteFolderPath(systemBytes(target.getString())));
  n->outputDir = staged.folder();
  Visit(VS2MAP, child<Sym::codeGen_Root_webApp>(n));
  staged.commit();
}

// First pass: the style sheet before the pages (their headings read its
// class names), the navigation bar not at all.
void _VS1pcodeGen_WebApplication(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_WebApplication> n(node);
  rt::Provide<WovNode> styleSheet(appStyleSheetFile, &n->appStyleSheetFile);
  rt::Provide<WovNode> meta(appMetaFile, &n->appMetaFile);
  VLString styleSheetFile, metaFile;
  sessionName = siteSessionName(n->element);
  Visit(VS1MAP, child<Sym::codeGen_WebApplication_name>(n));                         // name
  Visit(VS1MAP, child<Sym::codeGen_WebApplication_styleSheet>(n), &styleSheetFile);  // style sheet
  Visit(VS1MAP, child<Sym::codeGen_WebApplication_webZone>(n));                      // web zone
  Visit(VS1MAP, child<Sym::codeGen_WebApplication_frames>(n));                  // global frames
  Visit(VS1MAP, child<Sym::codeGen_WebApplication_meta>(n), &metaFile);         // meta information
  Visit(VS1MAP, child<Sym::codeGen_WebApplication_database>(n));                // database
  WovNode roles = childTemplate<Sym::codeGen_WebApplication_roles>(VS1MAP, n);  // roles
  Visit(VS1MAP, child<Sym::codeGen_WebApplication_linksExtern>(n));  // external link targets
  Visit(VS1MAP, child<Sym::codeGen_WebApplication_imagePath>(n));    // image path
  collectedRoles = orNull(roles);
  // The style sheet's address stands in an HTML attribute of every page.
  n->appStyleSheetFile = escapeHtml(urlOf(styleSheetFile.getString()).c_str());
  n->appMetaFile = WovAsIs(keepText(metaFile));
}

std::string siteSessionName(MEWebApplication* app) {
  std::string text = textOf(app->get_name());
  if (auto* db = dynamic_cast<MEDataBase*>(app->get_database()->getFirst()))
    for (const std::string& part : {textOf(db->get_name()), textOf(db->get_hostName()),
                                    std::string(VLString(db->get_port()->getValue()).getString()),
                                    textOf(db->get_userName())})
      text += std::string(1, '\0') + part;
  // FNV-1a, 64 bits: the same on every machine and every run.
  unsigned long long hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char name[24];
  snprintf(name, sizeof name, "wm%016llx", hash);
  return name;
}

WovNode siteHelpers() {
  return WovSeq(WovSessionName(keepText(sessionName.c_str())),
                WovSeq(WovSiteHelpersInclude(siteLibraryFile), WovSiteGate()));
}

// Second pass: every generated file, in the order of the visits.
void _VS2pcodeGen_WebApplication(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_WebApplication> n(node, rt::laterVisit);
  rt::Provide<VLString> imagePath(appImagePath, &n->appImagePath);
  rt::Provide<WovNode> styleSheet(appStyleSheetFile, &n->appStyleSheetFile);
  rt::Provide<WovNode> meta(appMetaFile, &n->appMetaFile);
  // The site's library, which every page, action, connect.php and dbinit.php
  // includes: a file that is no page.
  writeGeneratedFile(siteLibraryFile, WovIncludedFile(WovPhpBlock(WovSiteHelpers())));
  Visit(VS1MAP,
        child<Sym::codeGen_WebApplication_navigationBar>(n));  // navigation bar: navigationbar.php
  Visit(VS2MAP, child<Sym::codeGen_WebApplication_styleSheet>(n));  // style sheet: its .css file
  Visit(VS2MAP, child<Sym::codeGen_WebApplication_meta>(n));  // meta information: its .dat.php file
  Visit(VS2MAP,
        child<Sym::codeGen_WebApplication_database>(n));  // database: dbinit.php, connect.php
  n->appImagePath = VLString(n->element->get_imagePath()->getValue());
  Visit(VS2MAP, child<Sym::codeGen_WebApplication_frames>(n));   // global frames: GlobalFrame.php
  Visit(VS2MAP, child<Sym::codeGen_WebApplication_webZone>(n));  // web zone: the pages and actions
  writeGeneratedFile(
      "globals.php",
      WovIncludedFile(WovPhpBlock(WovArrayAssign(WovAsIs("WebRolle_Array"), collectedRoles))));
}

// A role: its name as a single-quoted PHP literal.
void _VS1pcodeGen_WebRole(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_WebRole> n(node);
  Visit(VS1MAP, child<Sym::codeGen_WebRole_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_WebRole_color>(n));
  VLString name(n->element->get_name()->getValue());
  out.put<WovNode>(
      0, WovSingleQuoted(WovAsIs(keepText(wovPhpSingleQuoted(name.getString()).c_str()))));
}

}  // namespace codeGen
