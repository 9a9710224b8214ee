// What a processor needs of the error module to fail: the source
// position of its constructors, the fatal report and the fatal mode. Kept
// apart from runtime/err.h, whose C-style names (message, NOTE, WARNING,
// ERROR, DEADLY, ErrorCount, LineNum, ...) are global: the processor frame
// and the pointer lists include only this header, so those names do not
// reach the editor's code through them.
#ifndef WM_RUNTIME_FATAL_H
#define WM_RUNTIME_FATAL_H

#include <stdexcept>
#include <string>

// A source coordinate; line 0 stands for no position.
struct POSITION {
  int line;
  int col;
};

namespace rt {

enum class FatalMode { Exit, Throw };
void setFatalMode(FatalMode mode);
FatalMode fatalMode();

// Thrown in FatalMode::Throw. what() is the report's text (for example
// "RULE rule_7: root of subtree no. 1 can not be made a Field node ");
// line() is the whole line as printed on standard error, without its end.
class FatalError : public std::runtime_error {
 public:
  FatalError(const std::string& text, const std::string& line)
      : std::runtime_error(text), line_(line) {}
  const std::string& line() const { return line_; }

 private:
  std::string line_;
};

// Reports text as DEADLY at pos (may be null); never returns (exit or
// FatalError, by the fatal mode).
[[noreturn]] void deadly(const char* text, POSITION* pos);

// A copy of `text` that stays valid while the reports are kept (it is
// released together with the report list). For report texts built at run
// time.
const char* keepText(const std::string& text);

}  // namespace rt

#endif
