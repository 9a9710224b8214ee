// The tree layout's two contacts with the rest of the program: the call of
// the scripts' procedure TreeBuilder::runDot and the error value it throws.
#pragma once

#include <string>

namespace wm {

// Evaluates {TreeBuilder::runDot <dotText>} at global level and returns the
// result text (dot's plain output).
std::string runDotThroughScripts(const std::string& dotText);

// Throws the system's error value with the message.
[[noreturn]] void throwTreeLayoutError(const std::string& message);

}  // namespace wm
