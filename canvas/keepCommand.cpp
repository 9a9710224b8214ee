// The command ::canvasLayer::kept: its subcommands (keep.h lists them),
// each over the record, the reconciler, the marks or the state, and its
// registration.
#include "canvas/keep.h"

#include "canvas/keepGrid.h"
#include "canvas/keepReconcile.h"
#include "canvas/keepRecord.h"
#include "canvas/keepState.h"

#include <string_view>
#include <vector>

namespace canvasKeep {
namespace {

// Carries out each call of `::canvasLayer::kept`: it finds the subcommand by name, checks the
// arguments and hands the work to the record, the reconciler, the marks or the state. One Keep,
// made at registration and passed in as the command's client data, holds what calls share, and the
// canvas's path picks the record in it. A redraw runs from `begin` to `end`, with `take` or `made`
// for its items in between. Items go through a Making, which is first given the words and then,
// when nothing was taken over, the id of the item made.
int keptCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Keep& keep = *static_cast<Keep*>(data);
  // The subcommands, by name (keep.h says what each does): the record's, then
  // the state's.
  // clang-format off
#define KEPT_SUBCOMMANDS(X)                                                              \
  X(clear) X(begin) X(end) X(take) X(record) X(made) X(touched) X(knows) X(itemsOf)      \
  X(forget) X(count) X(near)                                                             \
  X(put) X(get) X(drop) X(forgetState) X(drag)
  // clang-format on
  enum Subcommand {
// The enum and the name table are expanded from one list, so the index found for a name is its
// enum value: `clear` is 0 in both, `made` 5.
#define KEPT_SUBCOMMAND(name) sub_##name,
    KEPT_SUBCOMMANDS(KEPT_SUBCOMMAND)
#undef KEPT_SUBCOMMAND
  };
  // Static because Tcl_GetIndexFromObj may remember the table's address in the word it looked up;
  // the null ends the table.
  static const char* const subcommands[] = {
#define KEPT_SUBCOMMAND(name) #name,
      KEPT_SUBCOMMANDS(KEPT_SUBCOMMAND)
#undef KEPT_SUBCOMMAND
          nullptr};
#undef KEPT_SUBCOMMANDS
  if (objc < 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "subcommand canvas ?arg ...?");
    return TCL_ERROR;
  }
  int which = 0;
  // Flags of 0 let a unique beginning stand for a name: `kn` is `knows`, while `t` fails between
  // `take` and `touched`. A full name wins over a longer one, so `forget` is not confused with
  // `forgetState`.
  if (Tcl_GetIndexFromObj(interp, objv[1], subcommands, "subcommand", 0, &which) != TCL_OK) {
    return TCL_ERROR;
  }
  Tcl_Obj* canvas = objv[2];
  const char* name = Tcl_GetString(canvas);
  // The bounds count every word of the call, so 3 means nothing after the canvas. When they are
  // not met, the message is already in the interpreter and the caller just returns TCL_ERROR.
  auto usage = [&](int least, int most, const char* words) {
    if (objc >= least && objc <= most) return true;
    Tcl_WrongNumArgs(interp, 3, objv, words);
    return false;
  };
  switch (which) {
    case sub_clear:
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      restartRecord(keep, name);
      return TCL_OK;
    case sub_begin: {
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      bool keeping = false;
      if (begin(keep, canvas, keeping) != TCL_OK) return TCL_ERROR;
      Tcl_SetObjResult(interp, Tcl_NewBooleanObj(keeping));
      return TCL_OK;
    }
    case sub_end:
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      return end(keep, canvas);
    case sub_take:
    case sub_made: {
      if (!usage(4, which == sub_take ? 5 : 4, which == sub_take ? "words ?after?" : "words")) {
        return TCL_ERROR;
      }
      Tcl_Obj** words = nullptr;
      Tcl_Obj** after = nullptr;
      int n = 0, nAfter = 0;
      if (!listWords(interp, objv[3], words, n)) return TCL_ERROR;
      if (objc > 4 && !listWords(interp, objv[4], after, nAfter)) return TCL_ERROR;
      // `words` points into this list's own storage, so the list is held while the canvas command
      // runs.
      Tcl_Obj* hold = objv[3];
      Tcl_IncrRefCount(hold);
      Making making;
      Tcl_Obj* id = making.reuse(interp, canvas, words, n, after, nAfter);
      int code = TCL_OK;
      if (id) {
        Tcl_SetObjResult(interp, id);
      } else if (which == sub_take) {
        Tcl_ResetResult(interp);
      } else {
        std::vector<Tcl_Obj*> call = {canvas, Tcl_NewStringObj("create", -1)};
        call.insert(call.end(), words, words + n);
        code = evalWords(interp, call);
        // Only an item really made is recorded. Its id is the result the canvas's `create` left.
        if (code == TCL_OK) making.made(interp, Tcl_GetObjResult(interp));
      }
      Tcl_DecrRefCount(hold);
      return code;
    }
    case sub_record: {
      if (!usage(5, 6, "id words ?after?")) return TCL_ERROR;
      Tcl_Obj** words = nullptr;
      Tcl_Obj** after = nullptr;
      int n = 0, nAfter = 0;
      if (!listWords(interp, objv[4], words, n)) return TCL_ERROR;
      if (objc > 5 && !listWords(interp, objv[5], after, nAfter)) return TCL_ERROR;
      Making making;
      // When the canvas records no items, describe() answers false and the id is ignored without
      // an error.
      if (making.describe(interp, canvas, words, n, after, nAfter)) making.made(interp, objv[3]);
      return TCL_OK;
    }
    case sub_touched: {
      Record* r = recordOf(keep, name);
      for (int i = 3; r && i < objc; ++i) {
        Tcl_WideInt id = 0;
        if (Tcl_GetWideIntFromObj(interp, objv[i], &id) != TCL_OK) return TCL_ERROR;
        // The mark keeps later redraws from taking the item over. During a redraw an item of the
        // drawing before is also passed over at once: with firstNew 40, item 12 is, and item 45 is
        // only marked.
        r->touched.insert(id);
        // Items made by the redraw have the higher ids.
        if (r->keeping && id < r->firstNew) passOver(*r, id);
      }
      return TCL_OK;
    }
    case sub_knows: {
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      Record* r = recordOf(keep, name);
      // Answers 0 during a redraw, and also when the path now leads to no widget or to another one
      // than the record's.
      bool knows = r && !r->keeping && r->widget && r->widget == widgetOf(interp, name);
      Tcl_SetObjResult(interp, Tcl_NewBooleanObj(knows));
      return TCL_OK;
    }
    case sub_itemsOf: {
      if (!usage(4, 4, "handles")) return TCL_ERROR;
      Tcl_Obj** handles = nullptr;
      int n = 0;
      if (!listWords(interp, objv[3], handles, n)) return TCL_ERROR;
      Record* r = recordOf(keep, name);
      Tcl_Obj* out = Tcl_NewListObj(0, nullptr);
      // The test for empty slots must come before find(), which takes its mask from the table's
      // size and would index into nothing.
      for (int i = 0; r && !r->byOwner.slots.empty() && i < n; ++i) {
        int length = 0;
        const char* s = Tcl_GetStringFromObj(handles[i], &length);
        std::string_view owner(s, static_cast<std::size_t>(length));
        auto same = [&](std::size_t k) { return r->owner(r->items[k]) == owner; };
        // An unknown owner gets an empty slot, whose `first` is none, so it adds nothing. The walk
        // starts at `first`, not `head`, to cover the whole chain.
        const Index::Slot& slot = r->byOwner.find(hashOf(owner), same);
        for (std::size_t k = slot.first; k != none; k = r->byOwner.next[k]) {
          Tcl_ListObjAppendElement(nullptr, out, Tcl_NewWideIntObj(r->items[k].id));
        }
      }
      Tcl_SetObjResult(interp, out);
      return TCL_OK;
    }
    case sub_forget:
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      forget(keep, name);
      return TCL_OK;
    case sub_near: {
      if (!usage(7, 7, "insertion|insertionRegion x y reach")) return TCL_ERROR;
      static const char* const kinds[] = {"insertion", "insertionRegion", nullptr};
      int kind = 0;
      double x = 0, y = 0, reach = 0;
      if (Tcl_GetIndexFromObj(interp, objv[3], kinds, "mark", 0, &kind) != TCL_OK ||
          Tcl_GetDoubleFromObj(interp, objv[4], &x) != TCL_OK ||
          Tcl_GetDoubleFromObj(interp, objv[5], &y) != TCL_OK ||
          Tcl_GetDoubleFromObj(interp, objv[6], &reach) != TCL_OK) {
        return TCL_ERROR;
      }
      Record* r = recordOf(keep, name);
      // While a redraw is under way the answer is an empty list, as for a canvas without a record.
      Tcl_SetObjResult(interp, r && !r->keeping
                                   ? marksNear(*r, kind ? regionMark : insertionMark, x, y, reach)
                                   : Tcl_NewListObj(0, nullptr));
      return TCL_OK;
    }
    case sub_put:
    case sub_get:
    case sub_drop: {
      if (!usage(which == sub_put ? 6 : 4, which == sub_put ? 6 : 5,
                 which == sub_put ? "table key value" : "table ?keys?")) {
        return TCL_ERROR;
      }
      int table = 0;
      if (Tcl_GetIndexFromObj(interp, objv[3], stateTableNames, "table", 0, &table) != TCL_OK) {
        return TCL_ERROR;
      }
      if (which == sub_put) {
        Record* r = stateFor(keep, canvas);
        if (!r) return TCL_ERROR;
        return putState(interp, r->state, table, objv[4], objv[5]);
      }
      // `get` and `drop` share one reader, the last argument telling it to remove what it answers.
      // Null keys ask for every entry.
      return readState(interp, entryOf(keep, canvas), table, objc > 4 ? objv[4] : nullptr,
                       which == sub_drop);
    }
    case sub_forgetState: {
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      if (Record* r = entryOf(keep, canvas)) r->state.clear();
      return TCL_OK;
    }
    case sub_drag: {
      if (!usage(3, 4, "?value?")) return TCL_ERROR;
      // Only setting goes through stateFor(), whose failure is an error; asking about a canvas
      // without an entry just answers empty.
      Record* r = objc > 3 ? stateFor(keep, canvas) : entryOf(keep, canvas);
      if (objc > 3) {
        if (!r) return TCL_ERROR;
        // An empty value is stored as null, which is how "no drag" is kept.
        r->state.drag.reset(Tcl_GetCharLength(objv[3]) ? objv[3] : nullptr);
      }
      if (r && r->state.drag.get()) Tcl_SetObjResult(interp, r->state.drag.get());
      return TCL_OK;
    }
    // This is `count`, the one subcommand without a case label; a name added to the list without
    // its own case would end up here too.
    default: {
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      Record* r = recordOf(keep, name);
      Tcl_SetObjResult(interp,
                       Tcl_NewWideIntObj(r ? static_cast<Tcl_WideInt>(r->items.size()) : 0));
      return TCL_OK;
    }
  }
}

}  // namespace

int registerCommands(Tcl_Interp* interp) {
  // Comes first, so that a failure returns before anything is allocated.
  if (Tcl_Eval(interp, "namespace eval ::canvasLayer {}") != TCL_OK) return TCL_ERROR;
  auto* keep = new Keep(interp);
  lastInterp = nullptr;  // keepOf() asks again
  // Ties the Keep to the interpreter, whose deletion calls deleteKeep. The command itself has no
  // delete procedure, so removing it leaves the Keep in place for C++ callers.
  Tcl_SetAssocData(interp, assocName, deleteKeep, keep);
  Tcl_CreateObjCommand(interp, "::canvasLayer::kept", keptCmd, keep, nullptr);
  return TCL_OK;
}

}  // namespace canvasKeep
