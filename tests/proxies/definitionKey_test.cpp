// getDefinitionKey: one key per element, kept in the element's property
// "KEY"; a property the core did not write for that element yields a new key.
#include "proxyFixture.h"
#include "shell/tcl/drawing.h"
#include "shell/tcl/tclProc.h"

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

TEST_F(DefinitionKeyProperty, ForeignPropertiesGiveAFreshKey) {
  DefTableKey ka = getDefinitionKey(pa);
  std::string hb = handleText(&b);
  // A forged pointer, a text that is no pointer, and a key copied from
  // another element: none is taken, each gets a new key and no crash.
  const std::string bogus[] = {"0xdeadbeef", "garbage", "", handleText(ka), "0x0"};
  for (const auto& text : bogus) {
    SCOPED_TRACE(text);
    int before = sets();
    tclEval("::vlProperty::set " + hb + " KEY {" + text + "}");
    DefTableKey kb = getDefinitionKey(pb);
    EXPECT_NE(kb, ka);
    EXPECT_NE(handleText(kb), text);
    EXPECT_EQ(sets(), before + 2);  // ours above, and the new key
    EXPECT_EQ(getDefinitionKey(pb), kb);
  }
  EXPECT_EQ(getDefinitionKey(pa), ka);
}

}  // namespace
