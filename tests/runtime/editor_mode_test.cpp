// Programs that link the editor's core report fatal failures by throwing.
#include <gtest/gtest.h>

#include "runtime/err.h"

TEST(EditorFatalMode, IsThrowInEditorPrograms) {
  EXPECT_EQ(rt::fatalMode(), rt::FatalMode::Throw);
  testing::internal::CaptureStderr();
  EXPECT_THROW(message(DEADLY, "find: malloc failure", 0, nullptr), rt::FatalError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\".\", line 0:0 DEADLY: find: malloc failure\n");
}
