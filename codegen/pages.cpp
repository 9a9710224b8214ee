// codegen/pages.cpp -- the visits that give the generated site its pages:
// the zones (which carry both passes to their pages and actions, depth
// first), the web pages, their frames, the global frame (GlobalFrame.php)
// and the frame reference that includes it.
#include <string>

#include "codegen/frame.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "codegen/utilities.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {
// The page's formal parameters, each read from the request (by GET or in a
// post, noted for the addresses of the page's lists) into the variable of
// its name and checked by its column type (the error page, 400,
// naming the parameter, for a value its type can't take, or the field of a
// form of the page that sent it by its name, as that form's checks name
// it); one missing, or empty where its type has no empty value, is absent.
// Under the mark of a form whose assignment gives it a value, it is not
// read by its name: the assignment gives it.
WovNode parameterReads(MEWebPage* page) {
  WovNode reads = _WovNULL;
  AggregateRelation* params = page->get_formalParameter();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor()) {
    auto* param = dynamic_cast<MEWebNodeFormalParam*>(p);
    if (!param) continue;
    const std::string name = textOf(param->get_name());
    const char* kept = keepText(name.c_str());
    const ColumnCheck check =
        columnCheckOf(dynamic_cast<StructureObject*>(param->get_type()->getFirst()));
    WovNode read = WovLine(WovPageParamAssign(kept, check.kind, assigningFormsOf(param)));
    WovNode fields = paramFieldNames(param);
    if (*check.kind)
      read = WovSeq(read, fields == _WovNULL
                              ? WovValueCheck(WovAsIs(kept), kept, check.kind, check.limit)
                              : WovNamedValueCheck(WovPageFieldName(kept, fields), kept, check.kind,
                                                   check.limit));
    reads = WovSeq(reads, read);
  }
  return reads;
}

// Whether the application holds other global frames beside this one: a
// look along the frame's role up to a second global frame, so that each of
// many frames does not walk all of them.
bool beside(MEGlobalFrame* frame) {
  auto* role = dynamic_cast<AggregateRelation*>(frame->getParent());
  if (!role) return false;
  int frames = 0;
  for (VirtualLanguageObject* e = role->getFirst(); !e->isEOLObject() && frames < 2;
       e = e->getSuccessor())
    if (dynamic_cast<MEGlobalFrame*>(e)) ++frames;
  return frames > 1;
}
}  // namespace

VirtualLanguageObject* firstShownIn(VirtualLanguageObject* element) {
  if (auto* frame = dynamic_cast<MEFrame*>(element)) return frame->get_components()->getFirst();
  if (auto* frame = dynamic_cast<MEGlobalFrame*>(element))
    return frame->get_components()->getFirst();
  if (auto* table = dynamic_cast<METable*>(element)) return table->get_rows()->getFirst();
  if (auto* row = dynamic_cast<METableRow*>(element)) return row->get_cells()->getFirst();
  if (auto* cell = dynamic_cast<METableCell*>(element)) return cell->get_content()->getFirst();
  return nullptr;
}

VirtualLanguageObject* numberingStart(StructureObject* element) {
  for (StructureObject* p = element->getParent(); p; p = p->getParent()) {
    if (auto* page = dynamic_cast<MEWebPage*>(p)) return page->get_frame()->getFirst();
    if (dynamic_cast<MEGlobalFrame*>(p)) {
      auto* frames = dynamic_cast<AggregateRelation*>(p->getParent());
      return frames ? frames->getFirst() : nullptr;
    }
  }
  return nullptr;
}

rt::Remote<FrameShowing> frameShowing("frameShowing");

namespace {
// The frame's name as a PHP literal, or _WovNULL outside a global frame
// (then marking it as one whose file counts its showings).
WovNode showingFrame() {
  if (!frameShowing.provided()) return _WovNULL;
  frameShowing->marked = true;
  return WovAsIs(keepText(phpLiterals({frameShowing->frame}).c_str()));
}
}  // namespace

WovNode shownName(const std::string& name) {
  return WovFormName(WovAsIs(keepText(name.c_str())), showingFrame());
}
WovNode shownNameHtml(const std::string& name) {
  return WovFormNameHtml(WovAsIs(keepText(name.c_str())), showingFrame());
}

WovNode refusal(const std::string& errorPage) {
  if (errorPage.empty()) return WovRefusalForbidden();
  return WovRefusalToPage(WovAsIs(keepText(urlOf(errorPage + ".php").c_str())));
}

void _VS1pcodeGen_RootWebZone(NODEPTR node, const rt::Out&) {
  Visit(VS1MAP,
        child<Sym::codeGen_RootWebZone_webTargets>(static_cast<_TPpcodeGen_RootWebZone*>(node)));
}
void _VS2pcodeGen_RootWebZone(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_RootWebZone> n(node);
  Visit(VS2MAP, child<Sym::codeGen_RootWebZone_webTargets>(n));  // web targets
  Visit(VS1MAP, child<Sym::codeGen_RootWebZone_errorLink>(n));
  Visit(VS1MAP, child<Sym::codeGen_RootWebZone_roles>(n));
  Visit(VS1MAP, child<Sym::codeGen_RootWebZone_setSize>(n));
}

// A zone's name stands in the links of its pages.
void _VS1pcodeGen_SubWebZone(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_SubWebZone> n(node);
  checkNameForms(n->element);
  Visit(VS1MAP, child<Sym::codeGen_SubWebZone_webTargets>(n));
}
void _VS2pcodeGen_SubWebZone(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_SubWebZone> n(node);
  Visit(VS1MAP, child<Sym::codeGen_SubWebZone_name>(n));
  Visit(VS2MAP, child<Sym::codeGen_SubWebZone_webTargets>(n));  // web targets
  VisitChildren<Sym::codeGen_SubWebZone_errorLink, Sym::codeGen_SubWebZone_globalparams,
                Sym::codeGen_SubWebZone_roles, Sym::codeGen_SubWebZone_setSize,
                Sym::codeGen_SubWebZone_position>(VS1MAP, n);
}

// First pass: the page's file name, checked, and what the links, forms and
// redirects to it need.
void _VS1pcodeGen_WebPage(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_WebPage> n(node);
  rt::Provide<VLString> file(pageFile, &n->pageFile);
  VisitChildren<Sym::codeGen_WebPage_name, Sym::codeGen_WebPage_formalParameter,
                Sym::codeGen_WebPage_title, Sym::codeGen_WebPage_frame,
                Sym::codeGen_WebPage_styleSheetBlock, Sym::codeGen_WebPage_position>(VS1MAP, n);
  warnPagedLists(n->element);
  keepTargetFile(n->elementHandle, "Web page", textOf(n->element->get_name()), "GET",
                 WovRedirectWithParams<WovNode>, true, n->pageFile);
}

// Second pass: the page's text, written under its file name.
void _VS2pcodeGen_WebPage(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_WebPage> n(node, rt::laterVisit);
  rt::Provide<VLString> file(pageFile, &n->pageFile);
  WovNode content = _WovNULL, framed = _WovNULL;
  Visit(VS2MAP, child<Sym::codeGen_WebPage_frame>(n), &content, &framed);
  const std::string errorPage = tclProc::getErrorLink(n->elementHandle).getString();
  VLString roles = tclProc::getRoleList(n->elementHandle);
  const std::string title = textOf(n->element->get_title());
  WovNode className = GetWovNode(
      PropClassName, getDefinitionKey(handleOf(n->element->get_styleSheetBlock())), WovAsIs(""));
  WovNode body = WovPageBody(orNull(framed), className);
  WovNode check =
      WovPermissionCheck(WovAsIs(keepText(roles)), refusal(errorPage), WovContentTypeHeader());
  WovNode head = WovSeq(parameterReads(n->element),
                        GetWovNode(PropFormCode, getDefinitionKey(n->elementHandle), _WovNULL));
  WovNode page = WovWebPage(escapeHtml(title.c_str()), orNull(*appStyleSheetFile),
                            orNull(*appMetaFile), body, check, head, siteHelpers());
  out.put<WovNode>(0, page);
  writeGeneratedFile(n->pageFile.getString(), page);
}

void _VS1pcodeGen_Frame(NODEPTR node, const rt::Out&) {
  Visit(VS1MAP, child<Sym::codeGen_Frame_components>(static_cast<_TPpcodeGen_Frame*>(node)));
}
// The frame's content, and the content in the division every page's frame
// stands in.
void _VS2pcodeGen_Frame(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_Frame> n(node);
  WovNode content = childTemplate<Sym::codeGen_Frame_components>(VS2MAP, n);
  Visit(VS1MAP, child<Sym::codeGen_Frame_styleSheetBlock>(n));
  out.put<WovNode>(0, orNull(content));
  // "FIXME" is the class name every generated page gives this division, not
  // a to-do: sites' style sheets may select it, so it stays exactly as it
  // is (the frame's own style-sheet block is not used).
  out.put<WovNode>(1, WovDiv(WovAsIs("FIXME"), orNull(content)));
}

// First pass: the frame's file, GlobalFrame.php for a model's one global
// frame; beside others, each has a file of its own named after it.
void _VS1pcodeGen_GlobalFrame(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_GlobalFrame> n(node);
  Visit(VS1MAP, child<Sym::codeGen_GlobalFrame_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_GlobalFrame_setSize>(n));
  const std::string name = textOf(n->element->get_name());
  checkNameForms(n->element);
  std::string file = "GlobalFrame.php";
  if (beside(n->element)) file = "GlobalFrame." + name + ".php";
  claimFile(n->element, "Global frame", name, file);
  n->fileName = VLString(file.c_str());
  ResetWovNode(PropFileName, getDefinitionKey(n->elementHandle), WovAsIs(keepText(n->fileName)));
}
// Every component gets all its visits here, in list order. A frame whose
// forms or lists carry the showing's mark counts its showings on the page
// at the head of its file.
void _VS2pcodeGen_GlobalFrame(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_GlobalFrame> n(node, rt::laterVisit);
  FrameShowing showing;
  showing.frame = textOf(n->element->get_name());
  WovNode components = _WovNULL;
  {
    rt::Provide<FrameShowing> provided(frameShowing, &showing);
    components = childTemplate<Sym::codeGen_GlobalFrame_components>(VS1MAP, n);
  }
  WovNode start = _WovNULL;
  if (showing.marked)
    start = WovShowingStart(WovAsIs(keepText(phpLiterals({showing.frame}).c_str())));
  writeGeneratedFile(n->fileName.getString(),
                     WovIncludedFile(WovSeq(start, WovDiv(WovAsIs(""), orNull(components)))));
}

// The include of the referenced global frame's file. A reference to an
// object without a file (a page's frame) includes nothing: it stands as a
// comment, with a warning on the reference.
void _VS1pcodeGen_FrameRef(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FrameRef> n(node);
  Visit(VS1MAP, child<Sym::codeGen_FrameRef_styleSheetBlock>(n));
  Visit(VS1MAP, child<Sym::codeGen_FrameRef_frame>(n));
  WovNode file =
      GetWovNode(PropFileName, getDefinitionKey(handleOf(n->element->get_frame())), nullptr);
  if (file) {
    out.put<WovNode>(0, WovHtmlInclude(file));
    return;
  }
  tclProc::vlMessage::add(n->elementHandle, 1,
                          VLString("FrameRef failed!: the frame reference names no global frame"));
  out.put<WovNode>(0, WovAsIs("<?php /* FrameRef failed! */ ?>\n"));
}

}  // namespace codeGen
