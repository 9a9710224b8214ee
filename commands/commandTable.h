// The table of the ::c commands: full names and handlers in registration
// order. The generic commands come from commands/genericCommands.def, the
// per-type ones from the metamodel table (commands/), ::c::getFormattedText
// last; app/commands.h registers it.
#ifndef WM_COMMANDS_COMMANDTABLE_H
#define WM_COMMANDS_COMMANDTABLE_H

#include <string>
#include <vector>

#include "tcl/objCommands.h"

// An entry: its name is "::c::" and the short name.
using CommandEntry = ObjCommand;

// Every entry, in registration order.
const std::vector<CommandEntry>& commandTable();

// The full names of the entries a model script may call, in the table's
// order: the generic rows whose last column is the word modelScript, every
// type's _new and _type (they build a model) and getFormattedText; never a
// processor's start (it writes files). The model-building process's sandbox
// is made of these and nothing else of ::c (app/commands.cpp hands them to
// the scripts as ::c::modelScriptCommands).
const std::vector<std::string>& modelScriptCommands();

// The generic table's last column read as a truth: empty (the row says
// nothing) is closed, modelScript open, any other word fails to compile.
#define WM_MODEL_SCRIPT_COLUMN(...) ::wm::commandColumn::open_##__VA_ARGS__
namespace wm::commandColumn {
constexpr bool open_ = false;
constexpr bool open_modelScript = true;
}  // namespace wm::commandColumn

#endif
