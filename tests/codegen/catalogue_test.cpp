// The code generator's template catalogue on the engine: which rows cut to
// the empty node, separators and fragments as printed, every row compiles
// and leaves the indentation as it found it.
#include <gtest/gtest.h>

#include <string>

#include "codegen/templates.h"
#include "tests/runtime/templates/wovTestNodes.h"

namespace {

using wovtest::a;
using wovtest::at;
using wovtest::b;
using wovtest::text;

TEST(WovRules, EmptyShortCutOnlyForSequenceRows) {
  // The sequence rows of two empty nodes are the empty node (a catalogue
  // constructor serves as a function pointer too); the other rows are not.
  using Join = WovNode (*)(WovNode, WovNode);
  for (Join join : {Join(WovCommaSeq), Join(WovSeq), Join(WovSemicolonSeq), Join(WovRuleSeq)})
    EXPECT_EQ(join(_WovNULL, _WovNULL), _WovNULL);
  for (Join join : {Join(WovConcat), Join(WovAmpSeq)})
    EXPECT_NE(join(_WovNULL, _WovNULL), _WovNULL);
  EXPECT_EQ(WovOptional(_WovNULL), _WovNULL);
  EXPECT_NE(WovPlain(_WovNULL), _WovNULL);
  EXPECT_NE(WovSeq(a(), _WovNULL), _WovNULL);
  // A row without arguments is one static node.
  EXPECT_EQ(WovContentTypeHeader(), WovContentTypeHeader());
  EXPECT_EQ(WovTodoWebApplication(), WovTodoWebApplication());
}

TEST(WovRules, SeparatorsAndFragments) {
  wovtest::expectPrinted({
      {"comma, empty left", WovCommaSeq(_WovNULL, b()), 0, "b"},
      {"comma, both", WovCommaSeq(a(), b()), 0, "a, b"},
      {"seq, empty right", WovSeq(a(), _WovNULL), 0, "a"},
      {"amp, empty right", WovAmpSeq(a(), _WovNULL), 0, "a&amp;"},
      {"concat at 0", WovConcat(a(), b()), 0, "a\nb"},
      {"concat at 3", WovConcat(a(), b()), 3, "a\n   b"},
      {"rule at 0", WovRuleSeq(a(), b()), 0, "a\n\n<hr>\n\nb"},
      {"rule, empty right", WovRuleSeq(a(), _WovNULL), 0, "a"},
      {"semicolon", WovSemicolonSeq(a(), b()), 0, "a;b"},
      {"eol of empty", WovEol(_WovNULL), 0, "\n"},
      {"line at 3", WovLine(a()), 3, "a\n   "},
      {"request assign", WovRequestAssign("id"), 0, "$id = wm_request('id');"},
      {"echo variable at 0", WovEchoVariable(WovAsIs("x")), 0, "<?php\n   echo wm_html($x);\n?>\n"},
      {"echo variable at 3", WovEchoVariable(WovAsIs("x")), 3,
       "<?php\n      echo wm_html($x);\n   ?>\n   "},
      {"numb", WovNumb(-5), 0, "-5"},
      {"assign", WovAssign(a(), b()), 0, "$a = b;\n"},
      {"php block", WovPhpBlock(a()), 0, "<?php\na?>\n"},
      {"row param", WovRowParam("id", 2), 0, "id=\".rawurlencode((string)$row[2]).\""},
      {"string splice", WovStringSplice(WovVariable(a())), 0, "\".$a.\""},
  });
}

TEST(WovNotation, EveryCatalogueRowCompiles) {
  for (size_t k = 0; k < kWovCatalogueSize; ++k) {
    SCOPED_TRACE(kWovCatalogue[k]->name);
    EXPECT_NO_THROW(wovCompile(*kWovCatalogue[k]));
  }
  EXPECT_EQ(wovFindTemplate("WebPage"), &kWovWebPage);
  EXPECT_EQ(wovFindTemplate("NoSuch"), nullptr);
}

// Every template leaves the indentation as it found it.
TEST(WovNotation, EveryRowKeepsTheIndentation) {
  for (size_t k = 0; k < kWovCatalogueSize; ++k) {
    const WovTemplate& row = *kWovCatalogue[k];
    SCOPED_TRACE(row.name);
    int steps = 0;
    for (const char* p = row.text; *p; ++p)
      if (*p == '%' && p[1]) {
        ++p;
        steps += *p == '+' ? 1 : *p == '-' ? -1 : 0;
      }
    EXPECT_EQ(steps, 0);
  }
}

// The functions of dbinit.php that make the schema's tables, and the site's
// library, are each the text of one row: no page or included file carries
// dbinit's functions, and dbinit.php holds them once.
TEST(WovCatalogue, PhpFilesTextsAreEachOneRows) {
  const struct {
    const char *definition, *row;
  } cases[] = {
      {"function wm_make_missing_tables(", "DbInitScript"},
      {"function createDBScheme(", "DbInitScript"},
      {"function wm_schema_tables(", "DbInitScript"},
      {"function wm_gate(", "SiteHelpers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.definition);
    std::string rows;
    for (size_t k = 0; k < kWovCatalogueSize; ++k) {
      const std::string text = kWovCatalogue[k]->text;
      const size_t at = text.find(c.definition);
      if (at == std::string::npos) continue;
      rows += std::string(kWovCatalogue[k]->name) + " ";
      EXPECT_EQ(text.find(c.definition, at + 1), std::string::npos) << "twice in one row";
    }
    EXPECT_EQ(rows, std::string(c.row) + " ");
  }
}

}  // namespace
