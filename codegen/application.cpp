// codegen/application.cpp -- the visits that carry a run: the root (first
// pass, library, the output directory, second pass), the web application
// (the order of its children fixes the order of the generated files,
// globals.php last), its roles, and the writing of a generated file (into a
// folder beside the output folder, moved in when the run succeeds).
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "codegen/frame.h"
#include "runtime/keyProperties.h"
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

namespace fs = std::filesystem;

// The site's name of its session, for siteHelpers.
std::string sessionName = "wm";

// The folder the files of the run go into when it ends, while a run that
// writes files lasts (StagedOutput); "" otherwise.
std::string siteFolder;

[[noreturn]] void outputFolderFault(const std::string &what, const std::error_code &error) {
  throw VLString((what + ": " + error.message()).c_str());
}

// The folder a run writes into: a new folder beside the output folder
// (".NAME.new-XXXXXX" in its parent), whose files replace those of the
// output folder when the run has written them all. A run that ends early
// removes it, so that a refused run leaves no part of a site behind.
class StagedOutput {
 public:
  explicit StagedOutput(const std::string &target) : target_(fs::path(target).lexically_normal()) {
    if (target_.filename().empty()) target_ = target_.parent_path();
    std::error_code error;
    fs::create_directories(target_, error);
    if (error)
      outputFolderFault("the output folder \"" + target_.string() + "\" can not be made", error);
    probe();
    fs::path parent = target_.parent_path();
    std::string pattern = (parent / ("." + target_.filename().string() + ".new-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
      outputFolderFault("the site can not be written beside \"" + target_.string() + "\"",
                        std::error_code(errno, std::generic_category()));
    staged_ = pattern;
    siteFolder = target_.string();
  }
  ~StagedOutput() {
    siteFolder.clear();
    std::error_code ignored;
    if (!staged_.empty()) fs::remove_all(staged_, ignored);
  }
  StagedOutput(const StagedOutput &) = delete;
  StagedOutput &operator=(const StagedOutput &) = delete;

  std::string folder() const { return staged_.string(); }

  // A folder that takes no files fails before anything is written, naming
  // a file of the run as its writing would (globals.php: every run writes
  // it); the probe leaves the folder as it was. A link of that name is
  // never followed (the run replaces the link itself): the folder is asked
  // then; nor does a FIFO of that name hold the probe.
  void probe() const {
    const std::string path = (target_ / "globals.php").string();
    struct stat st;
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    errno = 0;
    bool takes;
    if (existed && S_ISLNK(st.st_mode)) {
      takes = ::access(target_.c_str(), W_OK | X_OK) == 0;
    } else {
      const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
      const int fd = ::open(path.c_str(), flags, 0666);
      takes = fd >= 0;
      if (takes) ::close(fd);
    }
    if (!takes)
      throw VLString(("output file '" + path + "' can't be opened: " + strerror(errno)).c_str());
    if (!existed) ::unlink(path.c_str());
  }

  // Moves every file written into the output folder, over the files of
  // the same name there: by rename, so that each is a new file there (the
  // editor's stale-file sweep, scripts/generator/siteFolders.tcl, tells the files of
  // a run so). Only a plain file or a link is replaced: a folder (or a
  // device, a socket ...) of a written file's name ends the run before any
  // file moves, and stays as it is.
  void commit() {
    std::error_code error;
    std::vector<fs::path> written;
    for (const fs::directory_entry &entry : fs::directory_iterator(staged_, error)) {
      const fs::path to = target_ / entry.path().filename();
      if (!userFiles::takesFile(to.string()))
        throw VLString(("the file \"" + to.string() +
                        "\" can not be written: the output folder holds something of that name "
                        "that is no plain file (a folder?), which a generation never replaces")
                           .c_str());
      written.push_back(entry.path());
    }
    if (error) outputFolderFault("the files of the run", error);
    for (const fs::path &from : written) {
      const fs::path to = target_ / from.filename();
      if (auto moved = userFiles::moveFile(from.string(), to.string()); !moved)
        throw VLString(
            ("the file \"" + to.string() + "\" can not be written: " + moved.message).c_str());
    }
  }

 private:
  fs::path target_;
  fs::path staged_;
};
}  // namespace

const char *keepText(const char *text) { return wovGlobalStore().keep(std::string(text)); }

void writeGeneratedFile(const char *name, WovNode text) {
  if (outputDir->isEmpty()) return;
  VLString path = tclProc::fileJoin(*outputDir, VLString(name));
  WovOutFile(path.getString(), text);
}

bool copyImage(const VLObjectPointer &element, const std::string &image) {
  std::string why;
  if (!siteFolder.empty() && !userFiles::takesFile((fs::path(siteFolder) / image).string()))
    why =
        "is the name of a folder (or of something else that is no plain file) in the output "
        "folder, which a generation never replaces";
  else
    why = tclProc::copyFile(tclProc::fileJoin(*appImagePath, VLString(image.c_str())), *outputDir)
              .getString();
  if (why.empty()) return true;
  tclProc::vlMessage::add(
      element, 1,
      VLString(("the image \"" + image + "\" " + why + ": its text is shown instead").c_str()));
  return false;
}

// The whole run: the library, the first pass over the application, one
// question for the output directory, the second pass. The properties and
// template nodes of the previous run are gone before anything is visited.
// The second pass writes beside the output directory; its files go in only
// when it has ended without an error.
void _VS1pcodeGen_Root(NODEPTR node, const rt::Out &) {
  WovStartRun();
  collectedRoles = _WovNULL;
  forgetHandedFields();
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
  StagedOutput staged(target.getString());
  n->outputDir = VLString(staged.folder().c_str());
  Visit(VS2MAP, child<Sym::codeGen_Root_webApp>(n));
  staged.commit();
}

// First pass: the style sheet before the pages (their headings read its
// class names), the navigation bar not at all.
void _VS1pcodeGen_WebApplication(NODEPTR node, const rt::Out &) {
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

std::string siteSessionName(MEWebApplication *app) {
  std::string text = textOf(app->get_name());
  if (auto *db = dynamic_cast<MEDataBase *>(app->get_database()->getFirst()))
    for (const std::string &part : {textOf(db->get_name()), textOf(db->get_hostName()),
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
  return WovSeq(WovSessionName(keepText(sessionName.c_str())), WovSiteHelpers());
}

// Second pass: every generated file, in the order of the visits.
void _VS2pcodeGen_WebApplication(NODEPTR node, const rt::Out &) {
  ElementVisit<_TPpcodeGen_WebApplication> n(node, rt::laterVisit);
  rt::Provide<VLString> imagePath(appImagePath, &n->appImagePath);
  rt::Provide<WovNode> styleSheet(appStyleSheetFile, &n->appStyleSheetFile);
  rt::Provide<WovNode> meta(appMetaFile, &n->appMetaFile);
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
void _VS1pcodeGen_WebRole(NODEPTR node, const rt::Out &out) {
  ElementVisit<_TPpcodeGen_WebRole> n(node);
  Visit(VS1MAP, child<Sym::codeGen_WebRole_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_WebRole_color>(n));
  VLString name(n->element->get_name()->getValue());
  out.put<WovNode>(
      0, WovSingleQuoted(WovAsIs(keepText(wovPhpSingleQuoted(name.getString()).c_str()))));
}

}  // namespace codeGen
