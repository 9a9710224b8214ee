// What the runtime's tests share: fatal reports that throw while a test runs,
// a frame's tree store set up and freed around each test, and the check of
// one fatal report.
#ifndef WM_TESTS_RUNTIME_FRAMETEST_H
#define WM_TESTS_RUNTIME_FRAMETEST_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/fatal.h"

namespace rttest {

// Fatal reports throw while the test runs and end the program again after.
class ThrowingTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::setFatalMode(rt::FatalMode::Throw); }
  void TearDown() override { rt::setFatalMode(rt::FatalMode::Exit); }
};

// A frame's tree store set up before each test and freed after it, and
// the trace of its visits emptied before (Init and Free are the frame's
// InitTree and FreeTree).
template <void (*Init)(), void (*Free)(), std::vector<std::string>* Trace>
class FrameTest : public ThrowingTest {
 protected:
  void SetUp() override {
    ThrowingTest::SetUp();
    Init();
    Trace->clear();
  }
  void TearDown() override {
    Free();
    ThrowingTest::TearDown();
  }
};

// The call ends in the fatal report `text`: thrown with the line the editor
// prints, and that line on standard error.
inline void expectFatalReport(const std::function<void()>& call, const std::string& text) {
  const std::string line = "\".\", line 0:0 DEADLY: " + text;
  testing::internal::CaptureStderr();
  try {
    call();
    ADD_FAILURE() << "no fatal report: " << text;
  } catch (const rt::FatalError& e) {
    EXPECT_EQ(std::string(e.what()), text);
    EXPECT_EQ(e.line(), line);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), line + "\n");
}

}  // namespace rttest

#endif
