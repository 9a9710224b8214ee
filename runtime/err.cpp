// Error reports.
#include "runtime/err.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "runtime/source.h"

POSITION NoCoord = {0, 0};
POSITION curpos = {0, 0};
int LineNum = 1;
int ErrorCount[4] = {0, 0, 0, 0};
int ImmediateOutput = 1;
int GrammarLine = 1;
int ErrorLimit = 1;

namespace {

// Indexed by severity, so the order has to follow the codes from NOTE to DEADLY.
const char* const key[] = {"NOTE", "WARNING", "ERROR", "DEADLY"};

// Msgtext is kept as a pointer, not copied. The text must live as long as the report; keepText
// makes such a copy for texts built at run time.
struct msg {
  int severity;
  POSITION loc;
  int grammar;
  const char* Msgtext;
  msg* forward;
  msg* back;
};

// The list is a ring closed by this sentinel, which points at itself when there are no reports.
// Linking a report in therefore needs no null tests.
msg reports = {DEADLY, {0, 0}, 0, "", &reports, &reports};
// Stands in when malloc fails; being static, it must not be passed to free.
msg emergency = {DEADLY, {0, 0}, 0, "", nullptr, nullptr};

// Texts kept for reports (keepText), released with the list.
struct KeptText {
  KeptText* prev;
  char text[1];
};
KeptText* keptTexts = nullptr;

rt::FatalMode fatal = rt::FatalMode::Exit;

// Also releases the texts of keepText, so no pointer obtained from it may be used afterwards.
void dropReports() {
  msg* m = reports.forward;
  while (m != &reports) {
    msg* next = m->forward;
    if (m != &emergency) std::free(m);
    m = next;
  }
  reports.forward = reports.back = &reports;
  while (keptTexts) {
    KeptText* prev = keptTexts->prev;
    std::free(keptTexts);
    keptTexts = prev;
  }
}

const char* fileName() { return SrcBuffer ? SrcBuffer->name : "."; }

// The first snprintf only measures, the second writes. fmt must take a string, two ints and two
// strings, in that order.
std::string format(const char* fmt, const char* file, POSITION* pos, const char* word,
                   const char* text) {
  int n = std::snprintf(nullptr, 0, fmt, file, pos->line, pos->col, word, text);
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(&s[0], s.size() + 1, fmt, file, pos->line, pos->col, word, text);
  return s;
}

[[noreturn]] void endJob(const std::string& text, const std::string& line) {
  if (fatal == rt::FatalMode::Throw) {
    // Everything is cleared before the throw, so whoever catches it starts with no reports and
    // zero counts. The exception gets its texts from strings that do not depend on the dropped
    // reports.
    dropReports();
    for (int& c : ErrorCount) c = 0;
    throw rt::FatalError(text, line);
  }
  std::exit(1);
}

}  // namespace

void message(int severity, const char* Msgtext, int grammar, POSITION* source) {
  const char* file = fileName();
  if (Msgtext == nullptr) Msgtext = "";
  if (severity < NOTE || severity > DEADLY) {
    std::fprintf(stderr, "Invalid severity code %d for \"%s\"\n", severity, Msgtext);
    // Besides ending the job, this keeps the index into key and ErrorCount in range.
    severity = DEADLY;
  }
  if (source == nullptr) source = &NoCoord;
  std::string line = format("\"%s\", line %d:%d %s: %s", file, source, key[severity], Msgtext);
  if (ImmediateOutput) {
    std::fputs(line.c_str(), stderr);
    if (grammar > 0 && GrammarLine)
      std::fprintf(stderr, " AG=%d\n", grammar);
    else
      std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  ErrorCount[severity]++;

  bool stop = false;
  // Copied because endJob may free the text Msgtext points to before it builds the exception.
  std::string stopText = Msgtext;
  msg* m = static_cast<msg*>(std::malloc(sizeof(msg)));
  if (m == nullptr) {
    std::fputs("No storage for error report at", stderr);
    m = &emergency;
    stop = true;
  }
  m->severity = severity;
  m->loc = *source;
  m->grammar = grammar;
  m->Msgtext = Msgtext;
  // Searching from the back stops at the last report that is not later than the new one, so
  // reports of equal position keep their order of arrival.
  msg* at = reports.back;
  while (at != &reports && earlier(&m->loc, &at->loc)) at = at->back;
  m->forward = at->forward;
  m->back = at;
  at->forward->back = m;
  at->forward = m;

  if (ErrorLimit && ErrorCount[ERROR] > LineNum / 20 + 10) {
    std::string tooMany =
        format("\"%s\", line %d:%d %s: %s", file, source, "DEADLY", "Too many ERRORs");
    std::fprintf(stderr, "%s\n", tooMany.c_str());
    std::fflush(stderr);
    stop = true;
    line = tooMany;
    stopText = "Too many ERRORs";
  }
  if (severity != DEADLY && !stop) return;

  if (!ImmediateOutput) {
    // Standard input cannot be read again by name, so its reports are listed without source lines.
    // lisedit sets up a buffer of its own, hence the saved SrcBuffer.
    if (SrcBuffer && SrcBuffer->fd != 0) {
      SrcBuf* saved = SrcBuffer;
      lisedit(saved->name, stderr, 0, 1);
      SrcBuffer = saved;
    } else {
      lisedit(nullptr, stderr, 0, 1);
    }
  }
  endJob(stopText, line);
}

void ErrorInit(int immediate, int grammar, int limit) {
  ImmediateOutput = immediate;
  GrammarLine = grammar;
  ErrorLimit = limit;
  dropReports();
}

int earlier(POSITION* p, POSITION* q) {
  if (p->line != q->line) return p->line < q->line;
  return p->col < q->col;
}

namespace {

// Next report at or after m (in list order) of severity >= cutoff.
msg* nextReport(msg* m, int cutoff) {
  while (m != &reports && m->severity < cutoff) m = m->forward;
  return m;
}

void printCaret(FILE* stream, msg* m, int erronly) {
  std::string t = std::string("*** ") + key[m->severity] + ": " + m->Msgtext;
  long l = static_cast<long>(t.size());
  // s is the number of characters before the caret; 8 is the width of the line number prefix. In
  // column 40 with the prefix s is 47, so a text of 12 characters is followed by 35 dashes and the
  // caret. A text longer than s goes below the caret instead.
  long s = m->loc.col - 1 + (erronly ? 8 : 0);
  if (l > s) {
    for (long i = 0; i < s; ++i) std::fputc(' ', stream);
    std::fputs("^\n", stream);
    std::fprintf(stream, "%s\n", t.c_str());
  } else {
    std::fputs(t.c_str(), stream);
    for (long i = 0; i < s - l; ++i) std::fputc('-', stream);
    std::fputs("^\n", stream);
  }
}

}  // namespace

void lisedit(const char* name, FILE* stream, int cutoff, int erronly) {
  msg* m = nextReport(reports.forward, cutoff);
  int fd = -1;
  if (name != nullptr && *name != '\0') {
    fd = open(name, O_RDONLY);
    if (fd < 0) std::perror(name);
  }
  if (fd < 0) {
    for (; m != &reports; m = nextReport(m->forward, cutoff))
      std::fprintf(stream, "line %d:%d %s: %s\n", m->loc.line, m->loc.col, key[m->severity],
                   m->Msgtext);
    return;
  }
  initBuf(name, fd);
  char* p = TEXTSTART();
  LineNum = 1;
  // Reports without a line sort first and are printed ahead of the source text.
  while (m != &reports && m->loc.line == 0) {
    std::fprintf(stream, "*** %s: %s\n", key[m->severity], m->Msgtext);
    m = nextReport(m->forward, cutoff);
  }
  for (;;) {
    if (m == &reports && (erronly || *p == '\0')) break;
    // The line of this report has already been passed, so its caret goes out before the next line
    // is read.
    if (m != &reports && m->loc.line < LineNum) {
      printCaret(stream, m, erronly);
      m = nextReport(m->forward, cutoff);
      continue;
    }
    // One source line, up to and including its end (LF, CR or CR LF).
    char* q = p;
    while (*q != '\0' && *q != '\n' && *q != '\r') ++q;
    if (*q != '\0') {
      if (*q == '\r' && q[1] == '\n') ++q;
      ++q;
      bool show = !erronly || (m != &reports && m->loc.line == LineNum);
      if (show) {
        if (erronly) std::fprintf(stream, "%6d |", LineNum);
        std::fwrite(p, 1, static_cast<std::size_t>(q - p), stream);
      }
      p = q;
      // The text in the buffer is used up. If p is at a NUL even after the refill, the next turn
      // takes that as the end of the file.
      if (*p == '\0') {
        refillBuf(p);
        p = TEXTSTART();
      }
    } else {
      if (erronly) std::fprintf(stream, "%6d |", LineNum);
      std::fputs("(End-of-file)\n", stream);
      // p stays at the NUL while LineNum counts on, so a report behind the last line is still
      // reached.
      p = q;
    }
    LineNum++;
  }
  close(finlBuf());
}

namespace rt {

void setFatalMode(FatalMode mode) { fatal = mode; }
FatalMode fatalMode() { return fatal; }

void deadly(const char* text, POSITION* pos) {
  message(DEADLY, text, 0, pos);
  std::abort();  // message does not return for DEADLY
}

const char* keepText(const std::string& text) {
  // sizeof(KeptText) already includes one character of text, which leaves room for the NUL.
  KeptText* k = static_cast<KeptText*>(std::malloc(sizeof(KeptText) + text.size()));
  if (k == nullptr) {
    std::fputs("memory exhausted\n", stderr);
    std::exit(1);
  }
  std::memcpy(k->text, text.c_str(), text.size() + 1);
  k->prev = keptTexts;
  keptTexts = k;
  return k->text;
}

int reportCount() {
  int n = 0;
  for (msg* m = reports.forward; m != &reports; m = m->forward) ++n;
  return n;
}

// i counts from 0 in order of position. An i past the end yields the sentinel: DEADLY, position
// 0:0 and an empty text.
Report reportAt(int i) {
  msg* m = reports.forward;
  while (i-- > 0 && m != &reports) m = m->forward;
  return Report{m->severity, m->loc, m->grammar, m->Msgtext};
}

}  // namespace rt
