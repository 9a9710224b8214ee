#include "patterns/treeLayout/DotCall.h"

#include <stdexcept>

namespace wm {

// Until the shell's evaluation of command lists is available this is the one
// place that would call the scripts; it reports that no runner is set.
std::string runDotThroughScripts(const std::string&) {
    throwTreeLayoutError("TreeBuilder: no interpreter to run TreeBuilder::runDot");
}

void throwTreeLayoutError(const std::string& message) { throw std::runtime_error(message); }

}  // namespace wm
