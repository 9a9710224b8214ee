// The ::c command table in registration order: the generic commands, then
// per element type of the metamodel table its _new and _type commands, each
// followed by the start commands of the processors whose root is that type,
// and getFormattedText last.
#include "commands/commandTable.h"

#include <cstring>

#include "commands/typeCommands.h"
#include "commands/genericCommands.h"

namespace {

struct Table {
  std::vector<CommandEntry> entries;
  std::vector<std::string> modelScript;  // the names open to a model script

  void add(const CommandEntry& entry, bool openToModelScript) {
    entries.push_back(entry);
    if (openToModelScript) modelScript.emplace_back(entry.name);
  }
};

Table buildTable() {
  Table table;
#define WM_GENERIC_COMMAND(shortName, ...) \
  table.add({"::c::" #shortName, cmd_##shortName}, WM_MODEL_SCRIPT_COLUMN(__VA_ARGS__));
#include "commands/genericCommands.def"

  struct StartCommand {
    const char* rootType;
    CommandEntry entry;
  };
  static const StartCommand starts[] = {
#define WM_PROCESSOR(P, Root) {#Root, {"::c::startProcessor_" #P, cmd_startProcessor_##P}},
#include "model/processors.def"
  };

#define WM_TYPE(T, Abstract, Roles)                                  \
  table.add({"::c::" #T "_new", cmd_##T##_new}, true);               \
  table.add({"::c::" #T "_type", cmd_##T##_type}, true);             \
  for (const StartCommand& s : starts) {                             \
    if (std::strcmp(s.rootType, #T) == 0) table.add(s.entry, false); \
  }
#include "model/metamodel.def"

  table.add({"::c::getFormattedText", cmd_getFormattedText}, true);
  return table;
}

const Table& theTable() {
  static const Table table = buildTable();
  return table;
}

}  // namespace

const std::vector<CommandEntry>& commandTable() { return theTable().entries; }

const std::vector<std::string>& modelScriptCommands() { return theTable().modelScript; }
