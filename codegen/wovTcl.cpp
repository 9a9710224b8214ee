// Printing template trees into Tcl values and into the scripts' code-output
// window: the window's lines are collected from the printed text and sent
// one by one as "<window> addline <line>".
#include "codegen/wovTcl.h"

#include <cstring>

#include "runtime/templates/wovOutFile.h"
#include "tcl/tclProc.h"

namespace {

// The window being printed into (one reference held), null otherwise.
Tcl_Obj* codeWindow = nullptr;

struct PendingLine {
  Tcl_Obj* line = nullptr;  // one reference held
};

int sendLine(Tcl_Obj* line) {
  try {
    Tcl_Obj* result = evalGlobal(tclProc::command::addLine(VLValue(codeWindow), VLValue(line)));
    int n = 0;
    if (Tcl_GetIntFromObj(nullptr, result, &n) != TCL_OK) n = 0;
    return n;
  } catch (const VLString&) {
    tclProc::log::error(VLString("Error in CodeOutputWindow.fw"));
    return -1;
  }
}

PendingLine& pendingOf(WovOutput* out) { return *static_cast<PendingLine*>(out->state); }

void appendPending(PendingLine& p, const char* bytes, int len) {
  if (!p.line) {
    p.line = Tcl_NewStringObj("", 0);
    Tcl_IncrRefCount(p.line);
  }
  Tcl_AppendToObj(p.line, bytes, len);
}

void flushPending(PendingLine& p) {
  Tcl_Obj* line = p.line ? p.line : Tcl_NewStringObj("", 0);
  if (!p.line) Tcl_IncrRefCount(line);
  p.line = nullptr;
  sendLine(line);
  Tcl_DecrRefCount(line);
}

// Every piece of the text, also an empty one, goes to the pending line;
// each line end sends it.
void lineString(WovOutput* out, const char* s) {
  PendingLine& p = pendingOf(out);
  for (;;) {
    const char* nl = std::strchr(s, '\n');
    if (!nl) {
      appendPending(p, s, static_cast<int>(std::strlen(s)));
      return;
    }
    appendPending(p, s, static_cast<int>(nl - s));
    flushPending(p);
    s = nl + 1;
  }
}

// A line end sends the pending line only when there is one.
void lineChar(WovOutput* out, char c) {
  PendingLine& p = pendingOf(out);
  if (c == '\n') {
    if (p.line) flushPending(p);
    return;
  }
  appendPending(p, &c, 1);
}

}  // namespace

VLString WovOutVLString(WovNode root) {
  VLString text(WovOutString(root));
  WovOutStringReset();
  return text;
}

WovNode WovOutCodeWindow(WovNode root, const char* title, const VLObjectPointer& object,
                         const VLList& list) {
  codeWindow = evalGlobal(tclProc::command::newCodeWindow(VLString(title), object, list));
  Tcl_IncrRefCount(codeWindow);
  PendingLine pending;
  WovOutput* out = WovNewOutput(&pending, lineString);
  out->printChar = lineChar;
  auto finish = [&]() {
    if (pending.line) Tcl_DecrRefCount(pending.line);
    Tcl_DecrRefCount(codeWindow);
    codeWindow = nullptr;
    WovFreeOutput(out);
  };
  try {
    WovProcess(out, root);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return root;
}

WovNode WovOutDestWithList(const char* title, WovNode root, const VLList& list) {
  WovNode node = WovEol(root);
  VLString dest(evalGlobal(tclProc::command::getParam("dest")));
  if (dest.isEmpty()) {
    VLObjectPointer rootObject(tclProc::vlAccess::getRootNode());
    WovOutCodeWindow(node, title, rootObject, list);
  } else {
    WovOutFile(dest.getString(), node);
  }
  return node;
}

WovNode WovOutDest(const char* title, WovNode root) {
  return WovOutDestWithList(title, root, VLList());
}
