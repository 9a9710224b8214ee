// The canvas layer's commands installed under the procedures' names, and
// the commands' tables emptied and counted.
#include "canvas/install.h"

#include "canvas/layer.h"
#include "canvas/words.h"

namespace canvasLayer {

namespace {

// The namespace a qualified name lies in ("::a::b" for "::a::b::c").
std::string qualifiersOf(const char* name) {
  std::string text(name);
  std::size_t at = text.rfind("::");
  return at == std::string::npos || at == 0 ? std::string("::") : text.substr(0, at);
}

// Whether the names of canvas/scriptNames.def are there for the commands:
// every procedure defined, every setting set, the namespace of every kept
// variable made. False, with a message naming the first that is not (and
// what the commands need it for).
bool scriptNamesThere(Tcl_Interp* interp) {
  enum Kind { procedure, setting, kept };
  struct Name {
    Kind kind;
    const char* name;
    const char* what;
  };
  static const Name names[] = {
#define CANVAS_PROCEDURE(id, name, what) {procedure, name, what},
#define CANVAS_SETTING(id, name, what) {setting, name, what},
#define CANVAS_KEPT(id, name, what) {kept, name, what},
#include "canvas/scriptNames.def"
  };
  static const char* const missing[] = {"the procedure \"%s\" is not defined",
                                        "the variable \"%s\" is not set",
                                        "the namespace of the variable \"%s\" does not exist"};
  for (const Name& n : names) {
    Tcl_CmdInfo info;
    bool there = n.kind == procedure ? Tcl_GetCommandInfo(interp, n.name, &info) != 0
                 : n.kind == setting
                     ? Tcl_GetVar2Ex(interp, n.name, nullptr, TCL_GLOBAL_ONLY) != nullptr
                     : Tcl_FindNamespace(interp, qualifiersOf(n.name).c_str(), nullptr,
                                         TCL_GLOBAL_ONLY) != nullptr;
    if (there) continue;
    Ref message(Tcl_ObjPrintf("cannot install the canvas layer's commands: "));
    Tcl_AppendPrintfToObj(message.get(), missing[n.kind], n.name);
    Tcl_AppendPrintfToObj(message.get(), " (%s)", n.what);
    Tcl_SetObjResult(interp, message.get());
    Tcl_SetErrorCode(interp, "WM", "CANVAS", "INSTALL", n.name, nullptr);
    return false;
  }
  return true;
}

// ::canvasLayer::installNative: each command of the table takes its name
// (over a procedure a layer defined there: the recording layer's, or the
// flow's of scripts/layers/common/flow.tcl, which the canvas layer sources); answers
// the names.
int installNativeCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, nullptr);
    return TCL_ERROR;
  }
  if (!scriptNamesThere(interp)) return TCL_ERROR;
  struct Command {
    const char* name;
    Tcl_ObjCmdProc* function;
  };
  static const Command commands[rowCount] = {
#define CANVAS_NATIVE(space, name, function, usage) {"::" #space "::" #name, function},
#include "canvas/canvasNative.def"
  };
  Ref names(Tcl_NewListObj(0, nullptr));
  for (int r = 0; r < rowCount; ++r) {
    Tcl_ListObjAppendElement(nullptr, names.get(), Tcl_NewStringObj(commands[r].name, -1));
    Tcl_CmdInfo info;
    if (Tcl_GetCommandInfo(interp, commands[r].name, &info)) {
      if (info.objProc == commands[r].function && info.objClientData == &layer) continue;
    }
    Tcl_CreateObjCommand(interp, commands[r].name, commands[r].function, &layer, nullptr);
  }
  Tcl_SetObjResult(interp, names.get());
  return TCL_OK;
}

// The commands' tables and counts, by the word that names them: what
// ::canvasLayer::forgetNative empties and ::canvasLayer::nativeCount counts.
// A count in bytes empties its table; a count of calls (shortCuts: the
// calls the drawing proxies' short cuts answered, items.cpp; directTexts:
// the texts the flow's direct calls took over, flow.cpp) starts again.
struct Table {
  const char* name;  // first: Tcl_GetIndexFromObjStruct reads it
  void (*forget)(Layer&);
  std::size_t (*count)(const Layer&);
};
const Table tables[] = {
    {"forms", [](Layer& l) { l.clearForms(); }, [](const Layer& l) { return l.forms.size(); }},
    {"measured", [](Layer& l) { l.measured.clear(); },
     [](const Layer& l) { return l.measured.size(); }},
    {"fonts", [](Layer& l) { l.flowFonts.clear(); },
     [](const Layer& l) { return l.flowFonts.size(); }},
    {"measuredBytes", [](Layer& l) { l.measured.clear(); },
     [](const Layer& l) { return l.measured.currentBytes + l.measured.beforeBytes; }},
    {"shortCuts", [](Layer& l) { l.shortCutsTaken = 0; },
     [](const Layer& l) { return l.shortCutsTaken; }},
    {"directTexts", [](Layer& l) { l.directTextsTaken = 0; },
     [](const Layer& l) { return l.directTextsTaken; }},
    {"formsBytes", [](Layer& l) { l.clearForms(); }, [](const Layer& l) { return l.formsBytes; }},
    {nullptr, nullptr, nullptr},
};

// The table a command's one word names; null, with a message, for any
// other word.
const Table* tableOf(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    std::string names;
    for (const Table* t = tables; t->name; ++t)
      names += (t == tables ? "" : "|") + std::string(t->name);
    Tcl_WrongNumArgs(interp, 1, objv, names.c_str());
    return nullptr;
  }
  int at = 0;
  if (Tcl_GetIndexFromObjStruct(interp, objv[1], tables, sizeof *tables, "table", 0, &at) !=
      TCL_OK) {
    return nullptr;
  }
  return &tables[at];
}

// ::canvasLayer::forgetNative table: empties one of the commands' tables,
// as the layer empties its own (or starts a count of calls again).
int forgetNativeCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const Table* table = tableOf(interp, objc, objv);
  if (!table) return TCL_ERROR;
  table->forget(*static_cast<Layer*>(data));
  return TCL_OK;
}

// ::canvasLayer::nativeCount table: the number of entries in one of the
// commands' tables, the bytes it counts, or the calls counted.
int nativeCountCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const Table* table = tableOf(interp, objc, objv);
  if (!table) return TCL_ERROR;
  std::size_t n = table->count(*static_cast<const Layer*>(data));
  Tcl_SetObjResult(interp, Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(n)));
  return TCL_OK;
}

void deleteLayer(ClientData data, Tcl_Interp*) {
  auto* layer = static_cast<Layer*>(data);
  dropShortCuts(*layer);
  delete layer;
}

}  // namespace

}  // namespace canvasLayer

int registerCanvasItemCommands(Tcl_Interp* interp) {
  using namespace canvasLayer;
  if (Tcl_Eval(interp, "namespace eval ::canvasLayer {}") != TCL_OK) return TCL_ERROR;
  auto* layer = new Layer(interp);
  Tcl_SetAssocData(interp, "wm::canvasLayer", deleteLayer, layer);
  installShortCuts(*layer);
  markFlowDirect();
  markMeasureDirect();
  Tcl_CreateObjCommand(interp, "::canvasLayer::installNative", installNativeCmd, layer, nullptr);
  Tcl_CreateObjCommand(interp, "::canvasLayer::forgetNative", forgetNativeCmd, layer, nullptr);
  Tcl_CreateObjCommand(interp, "::canvasLayer::nativeCount", nativeCountCmd, layer, nullptr);
  // The widgets' texts are cut at the same length (scripts/layers/common/textFit.tcl).
  Tcl_SetVar2Ex(interp, "::canvasLayer::drawnTextLength", nullptr, Tcl_NewIntObj(drawnTextLength),
                TCL_GLOBAL_ONLY);
  return TCL_OK;
}
