// getDefinitionKey: one key per element, kept in the element's property
// "KEY"; a property that holds no key the core made for that element fails
// the reading, the null pointer yields a new key.
#include "tests/tcl/proxyFixture.h"
#include "tcl/definitionKey.h"
#include "tcl/tclProc.h"

namespace {

class DefinitionKeyProperty : public RecordingTest {
 protected:
  static int sets() { return std::stoi(tclResult("llength [::rec::calls vlProperty::set]")); }
  Thing a, b;
  VLObjectPointer pa{&a}, pb{&b};
};

TEST_F(DefinitionKeyProperty, FirstCallMakesTheKeyLaterCallsReturnIt) {
  DefTableKey k1 = getDefinitionKey(pa);
  ASSERT_NE(k1, nullptr);
  EXPECT_EQ(sets(), 1);
  EXPECT_EQ(getDefinitionKey(pa), k1);
  EXPECT_EQ(sets(), 1);
  DefTableKey k2 = getDefinitionKey(pb);
  EXPECT_NE(k2, k1);
  EXPECT_EQ(tclResult("::vlProperty::get " + handleText(&a) + " KEY 0x0"), handleText(k1));
}

TEST_F(DefinitionKeyProperty, ForeignPropertiesAreRefused) {
  DefTableKey ka = getDefinitionKey(pa);
  std::string hb = handleText(&b);
  // A text that is no pointer, a forged pointer and a key copied from
  // another element: none is taken, the reading fails with the text, and
  // no key is made.
  const std::string bogus[] = {"garbage", "0xdeadbeef", handleText(ka)};
  for (const auto& text : bogus) {
    SCOPED_TRACE(text);
    tclEval("::vlProperty::set " + hb + " KEY {" + text + "}");
    int before = sets();
    try {
      getDefinitionKey(pb);
      ADD_FAILURE() << "no error";
    } catch (const VLString& e) {
      EXPECT_EQ(std::string(e.getString()), "Invalid pointer value: " + text);
    }
    EXPECT_EQ(sets(), before);
  }
  // The null pointer stands for no key: a new one is made and kept.
  tclEval("::vlProperty::set " + hb + " KEY 0x0");
  DefTableKey kb = getDefinitionKey(pb);
  ASSERT_NE(kb, nullptr);
  EXPECT_NE(kb, ka);
  EXPECT_EQ(getDefinitionKey(pb), kb);
  EXPECT_EQ(getDefinitionKey(pa), ka);
}

}  // namespace
