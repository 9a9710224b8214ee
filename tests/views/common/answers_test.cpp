// The checks of the scripts' numeric answers (views/common/answers.h): lists
// of numbers whatever their elements' Tcl types, point arrays whatever form
// they keep, and the error of an answer that is none.
#include "views/common/answers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A list of the given element objects.
VLList listOf(std::vector<Tcl_Obj*> elements) {
  // Tcl_NewListObj copies the element pointers and takes a reference to each, so the vector may go
  // away afterwards and the new objects live on with the list.
  return VLList(Tcl_NewListObj(static_cast<int>(elements.size()), elements.data()));
}

TEST(ViewAnswers, NumberListsWhateverTheElementsTypes) {
  struct Case {
    const char* what;
    VLValue answer;
    // Both bounds are inclusive and count elements: with 2 and 2 the text "1 2" passes and "1 2 3"
    // does not, while an empty answer passes only where least is 0.
    int least, most;
    bool numbers;
  };
  const Case cases[] = {
      {"text", VLValue("1 2"), 2, 2, true},
      {"integers", listOf({Tcl_NewIntObj(1), Tcl_NewIntObj(-2)}), 2, 2, true},
      {"wide integer", listOf({Tcl_NewWideIntObj(Tcl_WideInt(1) << 40)}), 1, 1, true},
      {"double and integer", listOf({Tcl_NewDoubleObj(1.5), Tcl_NewIntObj(2)}), 0, 8, true},
      {"NaN", listOf({Tcl_NewDoubleObj(std::nan("")), Tcl_NewIntObj(2)}), 0, 8, false},
      {"word", listOf({Tcl_NewIntObj(1), Tcl_NewStringObj("abc", -1)}), 0, 8, false},
      {"too many", VLValue("1 2 3"), 2, 2, false},
      {"too few", VLValue(""), 2, 2, false},
      {"none at all", VLValue(""), 0, 8, true},
      {"no list", VLValue("{1 2"), 0, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(viewBox::isNumberList(c.answer, c.least, c.most), c.numbers);
    // Read as a point array, the answer checks the same.
    EXPECT_EQ(viewBox::isNumberList(VLPointArray(c.answer), c.least, c.most), c.numbers);
  }
}

TEST(ViewAnswers, PointArraysWhateverTheFormTheyKeep) {
  struct Case {
    const char* what;
    // Points and regions become a VLPointArray as the table is built, so the check gets that type
    // in every row.
    VLPointArray answer;
    int least, most;
    bool numbers;
  };
  // A region counts as four numbers, origin then size: the same one passes with bounds 4 and 4 and
  // fails with 2 and 2.
  const Case cases[] = {
      {"kept point", VLPoint(3, 4), 2, 2, true},
      {"kept region as a size", VLRegion(VLPoint(0, 0), VLPoint(3, 4)), 2, 2, false},
      {"kept region", VLRegion(VLPoint(0, 0), VLPoint(3, 4)), 4, 4, true},
      {"empty point", VLPoint(), 0, 0, true},
      {"empty point as a size", VLPoint(), 2, 2, false},
      {"read point", VLPoint(VLList("1.5 2")), 2, 2, true},
      {"read point of three", VLPoint(VLList("1 2 3")), 2, 2, false},
      {"point of a NaN", VLPoint(VLList("NaN 1")), 2, 2, false},
      {"listed points", VLPointArray(VLList("1 2 3 4 5 6")), 6, 6, true},
      {"listed with a word", VLPointArray(VLList("1 2 x 4 5 6")), 6, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(viewBox::isNumberList(c.answer, c.least, c.most), c.numbers);
    // Its object checks the same.
    EXPECT_EQ(viewBox::isNumberList(static_cast<const VLValue&>(c.answer), c.least, c.most),
              c.numbers);
  }
}

TEST(ViewAnswers, AnAnswerOfNoNumbersFailsTheRun) {
  EXPECT_EQ(viewBox::checkedSize(VLPoint(VLList("1 2"))).x(), 1);
  // The first and last have the right count but an element that is no usable number; the middle
  // one is all numbers, but one too many.
  for (const char* bad : {"abc def", "1 2 3", "NaN 1"}) {
    SCOPED_TRACE(bad);
    // Stays empty when nothing is thrown, so the comparison after the try block also fails for a
    // bad answer that was accepted.
    std::string message;
    try {
      viewBox::checkedSize(VLPoint(VLList(bad)));
    } catch (const VLString& e) {
      message = e.getString();
    }
    // The message ends with the answer's own text, so "1 2 3" gives "Error while executing
    // command: 1 2 3".
    EXPECT_EQ(message, std::string("Error while executing command: ") + bad);
  }
}

}  // namespace
