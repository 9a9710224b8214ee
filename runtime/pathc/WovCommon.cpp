// pathc's text functions on a stream: the literal printers and number
// printers of the output templates (runtime/templates/wovCommon.cpp) and the Tcl words.
#include <string>

#include "runtime/pathc/pathc.h"

namespace {
// Runs print with an output object that writes to the stream.
template <class F>
void onStream(FILE *fp, F print) {
  WovOutput *o = WovNewOutput(
      fp, [](WovOutput *out, const char *s) { fputs(s, static_cast<FILE *>(out->state)); });
  print(o);
  WovFreeOutput(o);
}
}  // namespace

void CWovOutstr(FILE *fp, const char *s) {
  onStream(fp, [s](WovOutput *o) { CWovOutstr(o, s); });
}
void CWovOutchar(FILE *fp, int c) {
  onStream(fp, [c](WovOutput *o) { CWovOutchar(o, c); });
}
void PWovOutstr(FILE *fp, const char *s) {
  onStream(fp, [s](WovOutput *o) { PWovOutstr(o, s); });
}
void WovOutId(FILE *fp, int index) {
  onStream(fp, [index](WovOutput *o) { WovOutId(o, index); });
}
void _WovPrintInt(FILE *fp, int v) {
  onStream(fp, [v](WovOutput *o) { _WovPrintInt(o, v); });
}
void _WovPrintLong(FILE *fp, long v) {
  onStream(fp, [v](WovOutput *o) { _WovPrintLong(o, v); });
}
void _WovPrintDouble(FILE *fp, double v) {
  onStream(fp, [v](WovOutput *o) { _WovPrintDouble(o, v); });
}
void _WovPrintChar(FILE *fp, char v) {
  onStream(fp, [v](WovOutput *o) { _WovPrintChar(o, v); });
}

void TclWordOut(FILE *fp, const char *s, size_t len) {
  fputs(wovTclWord(std::string(s, len)).c_str(), fp);
}
void TclBracedWordOut(FILE *fp, const char *s, size_t len) {
  fputs(wovTclBracedWord(std::string(s, len)).c_str(), fp);
}
