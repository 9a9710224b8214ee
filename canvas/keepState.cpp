// The subcommands of ::canvasLayer::kept that keep a canvas's state (put,
// get and drop; keep.h), and the state's entry for a canvas.
#include "canvas/keepState.h"

#include "canvas/keepRecord.h"

namespace canvasKeep {
namespace {

// The id an item table's key names; false for a key that is no integer as
// Tcl writes it (no item's).
bool itemKey(Tcl_Obj* key, Tcl_WideInt& id) { return canonicalInteger(key, id); }

}  // namespace

// The entry of a canvas to keep a state in, made when it has none; null,
// with a message, when there is no such canvas (an entry that no command
// takes with it would stay for good).
Record* stateFor(Keep& keep, Tcl_Obj* canvas) {
  if (Record* r = entryOf(keep, canvas)) return r;
  const char* name = Tcl_GetString(canvas);
  if (!widgetOf(keep.interp, name)) {
    Tcl_SetObjResult(keep.interp, Tcl_ObjPrintf("no canvas \"%s\"", name));
    Tcl_SetErrorCode(keep.interp, "WM", "CANVAS", "NONE", nullptr);
    return nullptr;
  }
  return &entryFor(keep, name);
}

int putState(Tcl_Interp* interp, State& state, int table, Tcl_Obj* key, Tcl_Obj* value) {
  if (table == table_targetAreas) {
    state.areas[Tcl_GetString(key)].reset(value);
    return TCL_OK;
  }
  Tcl_WideInt id = 0;
  if (!itemKey(key, id)) {
    Tcl_SetObjResult(interp,
                     Tcl_ObjPrintf("expected an item id but got \"%s\"", Tcl_GetString(key)));
    Tcl_SetErrorCode(interp, "WM", "CANVAS", "ITEM", nullptr);
    return TCL_ERROR;
  }
  state.byItem[table].put(id, value);
  return TCL_OK;
}

// get and drop: {key value ...} of the keys (null: every key) the table
// holds; with drop the entries go.
int readState(Tcl_Interp* interp, Record* r, int table, Tcl_Obj* keys, bool drop) {
  Tcl_Obj** asked = nullptr;
  int n = 0;
  if (keys && !listWords(interp, keys, asked, n)) return TCL_ERROR;
  Ref out(Tcl_NewListObj(0, nullptr));
  auto answer = [&](Tcl_Obj* key, Tcl_Obj* value) {
    Tcl_ListObjAppendElement(nullptr, out.get(), key);
    Tcl_ListObjAppendElement(nullptr, out.get(), value);
  };
  if (r && table == table_targetAreas) {
    auto& areas = r->state.areas;
    if (!keys) {
      for (const auto& entry : areas) {
        answer(Tcl_NewStringObj(entry.first.data(), static_cast<int>(entry.first.size())),
               entry.second.get());
      }
      if (drop) areas.clear();
    }
    for (int i = 0; i < n; ++i) {
      auto found = areas.find(Tcl_GetString(asked[i]));
      if (found == areas.end()) continue;
      answer(asked[i], found->second.get());
      if (drop) areas.erase(found);
    }
  } else if (r) {
    ItemTable& items = r->state.byItem[table];
    if (!keys) {
      for (const ItemTable::Entry& entry : items.entries()) {
        if (entry.value.get()) answer(Tcl_NewWideIntObj(entry.id), entry.value.get());
      }
      if (drop) items.clear();
    }
    for (int i = 0; i < n; ++i) {
      Tcl_WideInt id = 0;
      if (!itemKey(asked[i], id)) continue;
      Ref value;
      if (drop) {
        if (!items.drop(id, value)) continue;
      } else {
        value.reset(items.get(id));
        if (!value.get()) continue;
      }
      answer(asked[i], value.get());
    }
  }
  Tcl_SetObjResult(interp, out.get());
  return TCL_OK;
}

bool keepSelectionOptions(Tcl_Interp* interp, Tcl_Obj* canvas, Tcl_Obj* id, Tcl_Obj* options) {
  Keep* keep = keepOf(interp);
  if (!keep) return true;
  Record* r = stateFor(*keep, canvas);
  return r && putState(interp, r->state, table_selectionOptions, id, options) == TCL_OK;
}

}  // namespace canvasKeep
