// Texts of the processor frame's construction failures.
#include "runtime/frame.h"

namespace rt {

const char* ruleChildText(const char* rule, int k, const char* symbol) {
  // The joined string is a temporary and a report stores only the pointer, so keepText must hold
  // the copy.
  return keepText(std::string("RULE ") + rule + ": root of subtree no. " + std::to_string(k) +
                  " can not be made a " + symbol + " node ");
}

const char* listElementText(const char* listRule) {
  return keepText(std::string("a ") + listRule + " list element node can not be generated ");
}

namespace {
RunWatch runWatch = nullptr;
unsigned watchCount = 0;
}  // namespace

void setRunWatch(RunWatch watch) {
  runWatch = watch;
  // A new watch gets a full interval, whatever count an earlier run left.
  watchCount = 0;
}

void watchPoint() {
  // Units 1 to 1023 return here, unit 1024 calls the watch; without one, nothing is counted.
  if (!runWatch || ++watchCount % watchEvery != 0) return;
  runWatch();
}

void watchNow() {
  if (runWatch) runWatch();
}

}  // namespace rt
