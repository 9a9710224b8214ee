// The model-building process as the editor sees it: how a child ended,
// in words, whatever its status or signal.
#include "tests/model/modelTestEnv.h"

#include "app/modelLoad.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// How /bin/sh running the script under the limits ended, and what it
// wrote to its error output, as ::modelFile::native::wait gives them.
std::string endOf(const std::string& script, int megabytes) {
  static bool registered = false;
  if (!registered) {
    wm::registerModelChildCommands(theInterpreter);
    registered = true;
  }
  tclEval("set child [::modelFile::native::start /bin/sh [list -c {" + script + "}] " +
          std::to_string(megabytes) + " 5]");
  return tclEval(
      "while {[set end [::modelFile::native::wait $child 50]] eq {}} {}\n"
      "::modelFile::native::stop $child\n"
      "list [dict get $end end] [string trim [dict get $end errors]]");
}

}  // namespace

// Each end the model-building process has, and those of any other
// program: a status of no meaning of its own, signals by name.
TEST(ModelChild, SaysHowItEndedInWords) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"echo model", "built {}"},
      {"echo refused >&2; exit 1", "failed refused"},
      {"exit 3", "memory {}"},
      {"echo unable to lock >&2; exit 4", "panic {unable to lock}"},
      {"exit 9", "{status 9} {}"},
      {"kill -SEGV $$", "{signal SIGSEGV} {}"},
      {"kill -TERM $$", "{signal SIGTERM} {}"},
      {"kill -XCPU $$", "time {}"},
      // What it writes past its memory ends it, whatever it does.
      {"exec yes", "memory {}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(endOf(c.first, 16), c.second);
  }
}
