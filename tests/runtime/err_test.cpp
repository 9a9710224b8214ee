// Error reports: format, severities, order, the error limit, the listing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "runtime/err.h"
#include "runtime/source.h"
#include "tests/common/tempFile.h"

namespace {

// Drives the report functions through their global state and compares what they print, count and
// keep with literal text. Tests on the fixture have a fatal report thrown as rt::FatalError, so
// they can go on to inspect the counts and the kept reports. The ErrExit tests take no fixture:
// they need the exiting mode, and each call runs in a death-test child process. Because counts,
// limit, output mode and LineNum are shared by the whole program, the fixture resets them on both
// sides of a test.
class Err : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorInit(1, 1, 1);
    for (int& c : ErrorCount) c = 0;
    // The error limit follows LineNum, so a value left by another test would shift the count at
    // which the limit tests stop.
    LineNum = 1;
    rt::setFatalMode(rt::FatalMode::Throw);
  }
  // Exit mode has to be back afterwards, since the ErrExit tests set no mode themselves and expect
  // the process to end.
  void TearDown() override {
    ErrorInit(1, 1, 1);
    for (int& c : ErrorCount) c = 0;
    LineNum = 1;
    rt::setFatalMode(rt::FatalMode::Exit);
  }
};

// For reports that return only: if message() throws, the capture is never closed and the next
// CaptureStderr fails.
std::string report(int severity, const char* text, int grammar, POSITION* pos) {
  testing::internal::CaptureStderr();
  message(severity, text, grammar, pos);
  return testing::internal::GetCapturedStderr();
}

// The listing was written through the same stream, so it stands at its end; the rewind is also
// what C requires between writing and reading.
std::string readAll(FILE* f) {
  std::rewind(f);
  std::string s;
  int c;
  while ((c = std::fgetc(f)) != EOF) s += static_cast<char>(c);
  return s;
}

// A grammar number is printed only when both it and GrammarLine are nonzero: 5 with setting 1
// gives " AG=5", 5 with setting 0 gives nothing. A null position prints as 0:0.
TEST_F(Err, ReportFormatSeveritiesAndGrammarLine) {
  POSITION at = {3, 14};
  struct Case {
    int severity;
    int grammar;
    int grammarSetting;
    POSITION* pos;
    const char* want;
  } cases[] = {
      {ERROR, 0, 1, nullptr, "\".\", line 0:0 ERROR: text\n"},
      {NOTE, 0, 1, &at, "\".\", line 3:14 NOTE: text\n"},
      {WARNING, 5, 1, &at, "\".\", line 3:14 WARNING: text AG=5\n"},
      {WARNING, 5, 0, &at, "\".\", line 3:14 WARNING: text\n"},
      {ERROR, 0, 1, &at, "\".\", line 3:14 ERROR: text\n"},
  };
  for (const Case& c : cases) {
    GrammarLine = c.grammarSetting;
    EXPECT_EQ(report(c.severity, "text", c.grammar, c.pos), c.want);
  }
  // The counts add up over the whole table: one NOTE, two WARNINGs, two ERRORs.
  EXPECT_EQ(ErrorCount[NOTE], 1);
  EXPECT_EQ(ErrorCount[WARNING], 2);
  EXPECT_EQ(ErrorCount[ERROR], 2);
  EXPECT_EQ(ErrorCount[DEADLY], 0);
}

TEST_F(Err, FileNameIsTheSourceBuffersName) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "x\n", 2), 2);
  // With the write end closed, a reader meets end of file after the two bytes instead of waiting
  // for more.
  close(fds[1]);
  initBuf("stdin", fds[0]);
  EXPECT_EQ(report(ERROR, "Syntax error", 0, nullptr), "\"stdin\", line 0:0 ERROR: Syntax error\n");
  close(finlBuf());
}

TEST_F(Err, DeadlyInTheEditorFormPrintsThenThrows) {
  testing::internal::CaptureStderr();
  try {
    message(DEADLY, "HeadVoidPtrList: empty list", 0, nullptr);
    ADD_FAILURE() << "returned";
  } catch (const rt::FatalError& e) {
    // The exception carries the bare text; position and severity appear only in the printed line.
    EXPECT_STREQ(e.what(), "HeadVoidPtrList: empty list");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\".\", line 0:0 DEADLY: HeadVoidPtrList: empty list\n");
  // The job's reports are dropped with it: the next command starts clean.
  EXPECT_EQ(rt::reportCount(), 0);
  EXPECT_EQ(ErrorCount[DEADLY], 0);
}

// The complaint about the code comes first, then the report itself goes out as DEADLY and so
// throws.
TEST_F(Err, InvalidSeverityBecomesDeadly) {
  testing::internal::CaptureStderr();
  EXPECT_THROW(message(7, "boom", 0, nullptr), rt::FatalError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Invalid severity code 7 for \"boom\"\n\".\", line 0:0 DEADLY: boom\n");
}

TEST(ErrExit, DeadlyAndInvalidSeverityExitWithStatus1) {
  EXPECT_EXIT(message(DEADLY, "NewKey: memory exhausted", 0, nullptr), testing::ExitedWithCode(1),
              "^\"\\.\", line 0:0 DEADLY: NewKey: memory exhausted\n$");
  EXPECT_EXIT(message(-1, "x", 0, nullptr), testing::ExitedWithCode(1),
              "^Invalid severity code -1 for \"x\"\n\"\\.\", line 0:0 DEADLY: x\n$");
}

TEST(ErrExit, ErrorLimitFollowsLineNum) {
  // LineNum 1: the limit is 10; the eleventh ERROR stops.
  EXPECT_EXIT(
      {
        for (int i = 1; i <= 10; ++i) message(ERROR, "e", 0, nullptr);
        std::fputs("ten survived\n", stderr);
        message(ERROR, "e", 0, nullptr);
        std::fputs("not reached\n", stderr);
      },
      testing::ExitedWithCode(1),
      "ten survived\n\"\\.\", line 0:0 ERROR: e\n\"\\.\", line 0:0 DEADLY: Too many ERRORs\n$");
  // LineNum 200: the limit is 20.
  EXPECT_EXIT(
      {
        LineNum = 200;
        POSITION p;
        p.line = 7;
        p.col = 2;
        for (int i = 1; i <= 20; ++i) message(ERROR, "e", 0, &p);
        std::fputs("twenty survived\n", stderr);
        message(NOTE, "n", 0, &p);
        message(ERROR, "e", 0, &p);
      },
      testing::ExitedWithCode(1),
      "twenty survived\n\"\\.\", line 7:2 NOTE: n\n\"\\.\", line 7:2 ERROR: e\n\"\\.\", line 7:2 "
      "DEADLY: Too many ERRORs\n$");
}

// The eleventh ERROR is itself printed before the limit report. The capture holds all eleven,
// hence the search for the last two lines.
TEST_F(Err, ErrorLimitInTheEditorForm) {
  testing::internal::CaptureStderr();
  for (int i = 1; i <= 10; ++i) message(ERROR, "e", 0, nullptr);
  try {
    message(ERROR, "e", 0, nullptr);
    ADD_FAILURE() << "returned";
  } catch (const rt::FatalError& e) {
    EXPECT_STREQ(e.what(), "Too many ERRORs");
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\".\", line 0:0 ERROR: e\n\".\", line 0:0 DEADLY: Too many ERRORs\n"),
            std::string::npos);
  // Without the limit the count just grows.
  ErrorLimit = 0;
  testing::internal::CaptureStderr();
  for (int i = 1; i <= 30; ++i) message(ERROR, "e", 0, nullptr);
  testing::internal::GetCapturedStderr();
  // Exactly 30, not 41: the throw above also cleared the eleven counted before it.
  EXPECT_EQ(ErrorCount[ERROR], 30);
  // The limit is tested after every report, whatever its severity.
  ErrorLimit = 1;
  POSITION at = {2, 3};
  testing::internal::CaptureStderr();
  try {
    // The 30 counted ERRORs already exceed the limit of 1, so even a NOTE sets it off, and the
    // fatal report takes the NOTE's position.
    message(NOTE, "a note", 0, &at);
    ADD_FAILURE() << "returned";
  } catch (const rt::FatalError& e) {
    EXPECT_STREQ(e.what(), "Too many ERRORs");
    EXPECT_EQ(e.line(), "\".\", line 2:3 DEADLY: Too many ERRORs");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\".\", line 2:3 NOTE: a note\n\".\", line 2:3 DEADLY: Too many ERRORs\n");
}

// Reports sort by line, then column; equal positions keep their order of arrival, and a report
// without a position counts as 0:0 and comes first.
TEST_F(Err, ReportsAreKeptInPositionOrder) {
  ImmediateOutput = 0;
  POSITION a = {3, 1}, b = {1, 5}, c = {1, 2};
  message(ERROR, "first at 3:1", 0, &a);
  message(NOTE, "at 1:5", 0, &b);
  message(WARNING, "second at 3:1", 0, &a);
  message(NOTE, "at 1:2", 0, &c);
  message(NOTE, "no position", 0, nullptr);
  const char* want[] = {"no position", "at 1:2", "at 1:5", "first at 3:1", "second at 3:1"};
  ASSERT_EQ(rt::reportCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(rt::reportAt(i).Msgtext, want[i]);
  EXPECT_EQ(rt::reportAt(3).loc.line, 3);
  EXPECT_EQ(rt::reportAt(3).severity, ERROR);
}

// The fatal report has no position, so it is listed ahead of the earlier warning at 4:1.
TEST_F(Err, WithoutImmediateOutputAFatalReportPrintsTheListing) {
  ImmediateOutput = 0;
  POSITION at = {4, 1};
  message(WARNING, "kept", 0, &at);
  testing::internal::CaptureStderr();
  EXPECT_THROW(message(DEADLY, "stop", 0, nullptr), rt::FatalError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "line 0:0 DEADLY: stop\nline 4:1 WARNING: kept\n");
}

// The order is strict: equal positions give 0 both ways. The line outweighs the column, so 2:6 is
// earlier than 3:1.
TEST_F(Err, Earlier) {
  POSITION p = {2, 5}, q = {2, 5}, r = {2, 6}, s = {3, 1};
  EXPECT_EQ(earlier(&p, &q), 0);
  EXPECT_EQ(earlier(&q, &p), 0);
  EXPECT_EQ(earlier(&p, &r), 1);
  EXPECT_EQ(earlier(&r, &s), 1);
  EXPECT_EQ(earlier(&s, &r), 0);
}

// With erronly set, only source lines that have reports are shown, behind an eight-character
// number prefix; the caret for column 2 then follows 8 + 1 = 9 blanks. Without it the whole source
// is listed and the caret follows one blank. The same kept reports serve every call, as listing
// does not use them up.
TEST_F(Err, ListingWithAndWithoutTheSource) {
  testfiles::TempFile src("a\nbb\nccc\n");
  const char* name = src.name();
  ImmediateOutput = 0;
  POSITION at = {2, 2};
  message(ERROR, "bad", 0, &at);
  message(NOTE, "general", 0, nullptr);

  struct Case {
    const char* file;
    int erronly;
    const char* want;
  } cases[] = {
      {name, 1, "*** NOTE: general\n     2 |bb\n         ^\n*** ERROR: bad\n"},
      {name, 0, "*** NOTE: general\na\nbb\n ^\n*** ERROR: bad\nccc\n"},
      {nullptr, 1, "line 0:0 NOTE: general\nline 2:2 ERROR: bad\n"},
  };
  for (const Case& c : cases) {
    FILE* out = std::tmpfile();
    lisedit(c.file, out, 0, c.erronly);
    EXPECT_EQ(readAll(out), c.want) << (c.file ? c.file : "no file") << " " << c.erronly;
    std::fclose(out);
    // Each listing must release its source buffer, whether or not it opened a file.
    EXPECT_EQ(SrcBuffer, nullptr);
  }
  // Reports below the cutoff are left out.
  FILE* out = std::tmpfile();
  lisedit(nullptr, out, ERROR, 1);
  EXPECT_EQ(readAll(out), "line 2:2 ERROR: bad\n");
  std::fclose(out);
  // An unreadable file: the system's message, then the bare reports.
  out = std::tmpfile();
  testing::internal::CaptureStderr();
  lisedit("/nonexistent/wm_listing", out, 0, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "/nonexistent/wm_listing: No such file or directory\n");
  EXPECT_EQ(readAll(out), "line 0:0 NOTE: general\nline 2:2 ERROR: bad\n");
  std::fclose(out);
}

// Here the caret shares the report's line, unlike the column 2 case above, where it has its own.
// The source's last line lacks a newline and the listing supplies one.
TEST_F(Err, CaretAfterALongLineStandsUnderTheColumn) {
  testfiles::TempFile src("0123456789012345678901234\nlast");
  ImmediateOutput = 0;
  POSITION at = {1, 25};
  message(ERROR, "x", 0, &at);
  FILE* out = std::tmpfile();
  lisedit(src.name(), out, 0, 0);
  // "*** ERROR: x" is 12 long; the caret at column 25 follows 12 dashes.
  EXPECT_EQ(readAll(out), "0123456789012345678901234\n*** ERROR: x------------^\nlast\n");
  std::fclose(out);
}

}  // namespace
