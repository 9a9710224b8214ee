// The ::c command table in registration order: the 43 generic commands, then
// per element type of the metamodel table its _new and _type commands, each
// followed by the start commands of the processors whose root is that type,
// and getFormattedText last.
#include "commands/commandTable.h"

#include <cstring>

#include "commands/typeCommands.h"
#include "commands/genericCommands.h"

namespace {

std::vector<CommandEntry> buildTable() {
  std::vector<CommandEntry> table;
#define WM_GENERIC_COMMAND(shortName) table.push_back({"::c::" #shortName, cmd_##shortName});
#include "commands/genericCommands.def"

  struct StartCommand {
    const char* rootType;
    CommandEntry entry;
  };
  static const StartCommand starts[] = {
#define WM_PROCESSOR(P, Root) {#Root, {"::c::startProcessor_" #P, cmd_startProcessor_##P}},
#include "model/processors.def"
  };

#define WM_TYPE(T, Abstract, Roles)                                 \
  table.push_back({"::c::" #T "_new", cmd_##T##_new});              \
  table.push_back({"::c::" #T "_type", cmd_##T##_type});            \
  for (const StartCommand& s : starts) {                            \
    if (std::strcmp(s.rootType, #T) == 0) table.push_back(s.entry); \
  }
#include "model/metamodel.def"

  table.push_back({"::c::getFormattedText", cmd_getFormattedText});
  return table;
}

}  // namespace

const std::vector<CommandEntry>& commandTable() {
  static const std::vector<CommandEntry> table = buildTable();
  return table;
}
