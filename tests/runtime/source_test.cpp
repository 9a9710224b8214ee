// The source buffer and the scanner utilities.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "runtime/source.h"
#include "runtime/tabsize.h"
#include "tests/common/tempFile.h"

namespace {

// Reads the whole input the way a scanner does: take the visible text up to
// the sentinel, then refill at the sentinel. Returns the pieces.
std::vector<std::string> pieces(const std::string& text) {
  initBuf("in", testfiles::tempReader(text));
  std::vector<std::string> out;
  for (int guard = 0; guard < 10000; ++guard) {
    std::string piece = TEXTSTART();
    if (piece.empty()) break;
    out.push_back(piece);
    refillBuf(SrcBuffer->charend);
  }
  close(finlBuf());
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& p : v) s += p;
  return s;
}

TEST(Source, EmptyInputIsEmptyText) {
  initBuf("empty", testfiles::tempReader(""));
  EXPECT_EQ(*TEXTSTART(), '\0');
  EXPECT_EQ(SrcBuffer->charend, SrcBuffer->TextStart);
  EXPECT_STREQ(SrcBuffer->name, "empty");
  close(finlBuf());
  EXPECT_EQ(SrcBuffer, nullptr);
}

TEST(Source, PiecesEndAfterCompleteLinesAndAMissingLineEndIsAdded) {
  EXPECT_EQ(joined(pieces("one\ntwo\nthree")), "one\ntwo\nthree\n");
  EXPECT_EQ(joined(pieces("cr only\r")), "cr only\r");
  EXPECT_EQ(joined(pieces("a\n")), "a\n");
  std::vector<std::string> p = pieces("a\n");
  ASSERT_EQ(p.size(), 1u);
}

TEST(Source, LongLinesGrowTheReadArea) {
  std::string longLine(10000, 'x');
  std::string text = "short\n" + longLine + "\nend\n";
  std::vector<std::string> p = pieces(text);
  EXPECT_EQ(joined(p), text);
  for (const std::string& s : p) {
    char last = s.back();
    EXPECT_TRUE(last == '\n') << "a piece ends inside a line";
  }
  // The line was read in several steps: the read area grew.
  initBuf("in", testfiles::tempReader(text));
  unsigned biggest = SrcBuffer->readsiz;
  for (int i = 0; i < 5 && *TEXTSTART(); ++i) {
    refillBuf(SrcBuffer->charend);
    if (SrcBuffer->readsiz > biggest) biggest = SrcBuffer->readsiz;
  }
  EXPECT_GT(biggest, 4096u);
  close(finlBuf());
}

TEST(Source, LineCompletePiecesOverManyReads) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "line number " + std::to_string(i) + "\n";
  std::vector<std::string> p = pieces(text);
  EXPECT_GT(p.size(), 1u);
  EXPECT_EQ(joined(p), text);
  for (const std::string& s : p) EXPECT_EQ(s.back(), '\n');
}

TEST(Source, CarriageReturnsEndLinesWhenThereIsNoLf) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "cr line " + std::to_string(i) + "\r";
  std::vector<std::string> p = pieces(text);
  // Every piece ends after a CR; the text ends with its line end, so none
  // is added.
  EXPECT_GT(p.size(), 1u);
  EXPECT_TRUE(joined(p) == text);
  for (const std::string& s : p) EXPECT_EQ(s.back(), '\r');
}

TEST(Source, AnExactBlockWithoutLineEndGetsOne) {
  std::string text(4096, 'y');
  EXPECT_EQ(joined(pieces(text)), text + "\n");
  std::string two(8192, 'z');
  EXPECT_EQ(joined(pieces(two)), two + "\n");
}

TEST(Source, AuxNulRefillsAndSetsTheLineStart) {
  initBuf("in", testfiles::tempReader("ab\ncd"));
  char* p = SrcBuffer->charend;
  char* q = auxNUL(p, 0);
  EXPECT_EQ(q, TEXTSTART());
  EXPECT_EQ(StartLine, q - 1);
  EXPECT_STREQ(q, "cd\n");
  char x[] = "x";
  EXPECT_EQ(auxEOF(x, 1), x);
  close(finlBuf());
}

TEST(SourceExit, MisuseEndsTheProgram) {
  EXPECT_EXIT(finlBuf(), testing::ExitedWithCode(1), "finlBuf: module never initialized\n");
  EXPECT_EXIT(refillBuf(nullptr), testing::ExitedWithCode(1),
              "refillBuf: module never initialized\n");
  EXPECT_EXIT(
      {
        initBuf("in", testfiles::tempReader("ab\n"));
        refillBuf(SrcBuffer->charend + 1);
      },
      testing::ExitedWithCode(1), "refillBuf: invalid argument\n");
}

TEST(TabSize, TabsAdvanceToTheNextStop) {
  // A tab at column c (1..8): p is the distance from the line-start pointer
  // (one before column 1) to the position after the tab, c + 1.
  for (int c = 1; c <= 8; ++c) {
    EXPECT_EQ(TabSize(c + 1), 8 - c) << c;
    EXPECT_EQ((c + 1) + TabSize(c + 1), 9) << c;  // next character at column 9
  }
  EXPECT_EQ(TabSize(10), 7);  // a tab at column 9 moves to 17
}

}  // namespace
