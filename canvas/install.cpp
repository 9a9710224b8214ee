// The canvas layer's commands installed under the procedures' names, and
// the commands' tables emptied and counted.
#include "canvas/install.h"

#include "canvas/layer.h"

namespace canvasLayer {

namespace {

// ::canvasLayer::installNative: each command of the table takes its name
// (over a procedure a layer defined there: the recording layer's, or the
// flow's of scripts/common.tcl, which the canvas layer sources); answers
// the names.
int installNativeCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, nullptr);
    return TCL_ERROR;
  }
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

// The table of the commands a word names (forms, measured or fonts;
// measuredBytes and formsBytes are the tables of measured sizes and of
// forms too, counted in bytes);
// null, with a message, for any other word.
const char* const tableNames[] = {"forms",     "measured",    "fonts",      "measuredBytes",
                                  "shortCuts", "directTexts", "formsBytes", nullptr};

bool tableOf(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], int& table) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv,
                     "forms|measured|fonts|measuredBytes|shortCuts|directTexts|formsBytes");
    return false;
  }
  return Tcl_GetIndexFromObj(interp, objv[1], tableNames, "table", 0, &table) == TCL_OK;
}

// ::canvasLayer::forgetNative forms|measured|fonts|shortCuts|directTexts
// (or one of the counts in bytes, which empties its table):
// empties the commands' table of item forms, of measured sizes or of the
// flow's fonts, as the layer empties its own (or a count of calls taken).
int forgetNativeCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  int table = 0;
  if (!tableOf(interp, objc, objv, table)) return TCL_ERROR;
  switch (table) {
    case 0:
    case 6: layer.clearForms(); break;
    case 1:
    case 3: layer.measured.clear(); break;
    case 4: layer.shortCutsTaken = 0; break;
    case 5: layer.directTextsTaken = 0; break;
    default: layer.flowFonts.clear(); break;
  }
  return TCL_OK;
}

// ::canvasLayer::nativeCount forms|measured|fonts|measuredBytes|shortCuts|
// directTexts|formsBytes: the number of entries in one of the commands'
// tables, the bytes its measured sizes or its forms count, or the calls the
// drawing proxies' short cuts answered or the texts the flow's direct calls
// took over (items.cpp, flow.cpp) since the count was last emptied.
int nativeCountCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Layer& layer = *static_cast<Layer*>(data);
  int table = 0;
  if (!tableOf(interp, objc, objv, table)) return TCL_ERROR;
  std::size_t n = table == 0   ? layer.forms.size()
                  : table == 1 ? layer.measured.size()
                  : table == 2 ? layer.flowFonts.size()
                  : table == 4 ? layer.shortCutsTaken
                  : table == 5 ? layer.directTextsTaken
                  : table == 6 ? layer.formsBytes
                               : layer.measured.currentBytes + layer.measured.beforeBytes;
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
  return TCL_OK;
}
