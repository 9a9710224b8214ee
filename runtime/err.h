// Error reports: severities, source positions and the report list shared by
// every processor and by pathc.
//
// A fatal report (DEADLY, too many ERRORs, no storage for a report) ends the
// current job. What "ends" means is one setting per program (setFatalMode):
//   FatalMode::Exit  - the process exits with status 1 (pathc; the default);
//   FatalMode::Throw - the report is printed exactly as in Exit mode, the
//                      stored reports and counters are dropped, and
//                      rt::FatalError is thrown carrying the report's text.
//                      The editor sets this mode at start-up; its command
//                      frame catches every C++ exception and returns the
//                      message as the command's error result, and the
//                      processor run frames release their trees while the
//                      exception passes (see frame.h, RunScope).
#ifndef WM_RUNTIME_ERR_H
#define WM_RUNTIME_ERR_H

#include <cstdio>

#include "runtime/fatal.h"

// Severities of a report.
enum { NOTE = 0, WARNING = 1, ERROR = 2, DEADLY = 3 };

extern POSITION NoCoord;   // {0, 0}
extern POSITION curpos;    // position of the current token (kept by a scanner)
extern int LineNum;        // source line being read; 1 at start
extern int ErrorCount[4];  // reports made, by severity

// Settings, all 1 at start.
extern int ImmediateOutput;
extern int GrammarLine;
extern int ErrorLimit;

// Records one report and prints it (settings permitting). Does not return
// for a fatal report. `source` may be null (NoCoord is used). The text is
// not copied: it must stay valid while the report is kept (literals, texts
// finished in an obstack, or rt::keepText).
void message(int severity, const char* Msgtext, int grammar, POSITION* source);

// Sets the three settings and empties the report list.
void ErrorInit(int immediate, int grammar, int limit);

// 1 when p lies before q (line first, then column), else 0.
int earlier(POSITION* p, POSITION* q);

// Writes the source listing `name` (or the bare reports without a file) with
// the reports of severity >= cutoff; `erronly` prints only lines with reports.
void lisedit(const char* name, FILE* stream, int cutoff, int erronly);

namespace rt {

// Walks the stored reports in list (position) order; for tests and
// listings.
struct Report {
  int severity;
  POSITION loc;
  int grammar;
  const char* Msgtext;
};
int reportCount();
Report reportAt(int i);  // 0-based, in list order

}  // namespace rt

#endif
