// Golden texts of the template catalogue: each file of tests/codegen/golden
// holds cases (a template, its arguments, an indentation) and the exact bytes
// each prints. PHP cases also pass php -l; markup cases, in a minimal page
// (PHP ones after php has run them), pass xmllint as well-formed.
//
// Case format:
//   === <Template> [indent=<n>] [check=php|phpexpr|xml|phpxml]
//   $<k> <text>          a node argument is a WovAsIs leaf of the text, a text
//                        argument the text, an int argument its number;
//                        @NULL is _WovNULL; \n \t \\ \xHH are escapes;
//                        every argument of the row has its line
//   prelude <php>        php code run before a phpxml case
//   ---
//   <the bytes printed>
//   <<<
// WM_GOLDEN_UPDATE=1 rewrites the expected bytes from the printed ones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "codegen/templates.h"
#include "patterns/treeLayout/dotTemplates.h"

namespace {

// Prints templates and compares the bytes with golden files, then lets php and xmllint judge the
// printed text. A family's file is parsed into cases; each case is matched to its template row,
// built into a node, printed at its indentation, compared or written back, and passed to the tools
// its check names. Further tests ask whether each row has a case and whether its text is UTF-8,
// and run generated PHP behind stubbed database functions to compare its output. The indentation
// and the text store are global, so a family has to leave the indentation at zero, and WovFree
// comes after the last print.
struct Case {
  std::string header, name, check, prelude;
  // In columns; printAt turns it into steps of three.
  int indent = 0;
  std::vector<std::string> args;  // escaped form
  // Keeps an argument written as empty apart from one that has no line at all; both have an empty
  // text in args.
  std::vector<bool> given;        // which of the args a line names
  std::string expected;
};

// Turns the escapes of a case line into bytes. A character with no special meaning after the
// backslash stands for itself, which is how a doubled backslash becomes one.
std::string unescape(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (s[i] != '\\' || i + 1 == s.size()) {
      r += s[i];
      continue;
    }
    char c = s[++i];
    if (c == 'n')
      r += '\n';
    else if (c == 't')
      r += '\t';
    else if (c == 'x' && i + 2 < s.size() + 1) {
      // Reads up to two hex digits after the x, so \xc3\xbc becomes the two bytes of a UTF-8 "ü".
      // Text that is no hex number makes stoi throw.
      r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      // Moves to the second digit; the loop's own increment then goes on to the next character.
      i += 2;
    } else
      r += c;
  }
  return r;
}

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty text, which
// runFamily reports with the path.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Walks the text with one position that moves from header to arguments to expected bytes. Text
// between the cases is skipped, and a case without its --- or <<< line throws with its header.
std::vector<Case> parse(const std::string& text) {
  std::vector<Case> cases;
  size_t pos = 0;
  while ((pos = text.find("=== ", pos)) != std::string::npos) {
    Case c;
    size_t eol = text.find('\n', pos);
    // The whole line after the marker is kept, options included, because update mode finds the
    // case again by it.
    c.header = text.substr(pos + 4, eol - pos - 4);
    std::istringstream words(c.header);
    words >> c.name;
    for (std::string w; words >> w;) {
      // An option is known by its prefix, and the order of options is free; words with another
      // prefix are passed over.
      if (w.rfind("indent=", 0) == 0) c.indent = std::stoi(w.substr(7));
      if (w.rfind("check=", 0) == 0) c.check = w.substr(6);
    }
    pos = eol + 1;
    // Compares at the start of a line and includes the newline, so an argument line that merely
    // contains dashes does not end the list.
    while (text.compare(pos, 4, "---\n") != 0) {
      eol = text.find('\n', pos);
      if (eol == std::string::npos) throw std::runtime_error("no --- after " + c.header);
      std::string line = text.substr(pos, eol - pos);
      // A bare "$1" is only two characters long and is not taken, so build reports it as missing.
      // An empty argument needs the blank after its number.
      if (line.size() > 2 && line[0] == '$') {
        // One digit is read, which limits a case to $1 through $9.
        size_t k = static_cast<size_t>(line[1] - '0');
        // Grows both vectors together. When $3 comes before $2, the place of $2 exists but stays
        // marked as not given.
        if (c.args.size() < k) c.args.resize(k), c.given.resize(k);
        // Drops "$k " and keeps the rest unchanged, further blanks included. Escapes stay as
        // written, because build compares the raw text with @NULL first.
        c.args[k - 1] = line.size() > 3 ? line.substr(3) : "";
        c.given[k - 1] = true;
      } else if (line.rfind("prelude ", 0) == 0) {
        c.prelude = line.substr(8);
      }
      pos = eol + 1;
    }
    pos += 4;
    // The newline before <<< belongs to the marker and not to the expected bytes. A template that
    // prints nothing therefore has one empty line here, and text that ends in a newline is
    // followed by an empty line.
    size_t end = text.find("\n<<<\n", pos);
    if (end == std::string::npos) throw std::runtime_error("no <<< after " + c.header);
    c.expected = text.substr(pos, end - pos);
    // Skips the five characters of the end marker. The next search starts behind the expected
    // bytes, so a "=== " inside them opens no case.
    pos = end + 5;
    cases.push_back(c);
  }
  return cases;
}

// A row of the catalogue, or one of the tree layout's DOT rows (their cases
// are in graphs.golden).
const WovTemplate* findRow(const std::string& name) {
  // The catalogue is asked first, so it wins if a DOT row has the same name.
  if (const WovTemplate* row = wovFindTemplate(name.c_str())) return row;
  for (const WovTemplate* row : kDotTemplates)
    if (name == row->name) return row;
  return nullptr;
}

// Turns the case's texts into typed arguments by the row's letters: n is a node, i, h and d are
// numbers, and any other letter is a text. The letters end with a zero, so their count is the
// number of arguments the case must give.
WovNode build(const Case& c) {
  const WovTemplate* row = findRow(c.name);
  if (!row) throw std::runtime_error("no template Wov" + c.name);
  std::vector<WovArg> args;
  for (size_t k = 0; row->types[k]; ++k) {
    // An argument left out would print as empty text: a case written for
    // fewer arguments than its row now takes is told, not printed.
    if (k >= c.given.size() || !c.given[k])
      throw std::runtime_error(c.header + ": $" + std::to_string(k + 1) +
                               " is missing (@NULL gives none)");
    const std::string& raw = c.args[k];
    char letter = row->types[k];
    if (letter == 'n') {
      // Tested before the escapes are resolved, so "\@NULL" still gives the literal text @NULL.
      if (raw == "@NULL") {
        args.emplace_back(_WovNULL);
        continue;
      }
      // The unescaped string is a temporary that ends with this statement, so its text goes
      // through the global store before the node takes it.
      args.emplace_back(WovAsIs(wovGlobalStore().keep(unescape(raw))));
    } else if (letter == 'i' || letter == 'h' || letter == 'd') {
      // stoi stops at the first character that is no digit and reports how far it came. "12" uses
      // 2 of 2 characters and passes, while "12px" uses 2 of 4 and is refused.
      size_t used = 0;
      int number = 0;
      try {
        number = std::stoi(raw, &used);
      } catch (const std::exception&) {
        // stoi throws when there are no digits or the number does not fit an int; both end in the
        // message below, which names the argument.
        used = 0;
      }
      if (used == 0 || used != raw.size())
        throw std::runtime_error(c.header + ": $" + std::to_string(k + 1) +
                                 " must be a number, not \"" + raw + "\"");
      args.emplace_back(number);
    } else {
      args.emplace_back(wovGlobalStore().keep(unescape(raw)));
    }
  }
  // wovMake takes an initializer list: up to nine arguments.
  auto at = [&args](size_t k) { return args[k]; };
  // An initializer list has its length fixed in the source, so each argument count needs its own
  // call.
  switch (args.size()) {
    case 0:
      return wovMake(*row, {});
    case 1:
      return wovMake(*row, {at(0)});
    case 2:
      return wovMake(*row, {at(0), at(1)});
    case 3:
      return wovMake(*row, {at(0), at(1), at(2)});
    case 4:
      return wovMake(*row, {at(0), at(1), at(2), at(3)});
    case 5:
      return wovMake(*row, {at(0), at(1), at(2), at(3), at(4)});
    case 6:
      return wovMake(*row, {at(0), at(1), at(2), at(3), at(4), at(5)});
    case 7:
      return wovMake(*row, {at(0), at(1), at(2), at(3), at(4), at(5), at(6)});
    case 8:
      return wovMake(*row, {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
    // This is the case of nine. parse takes one digit after the $, so a row with a tenth argument
    // is reported as missing before this point.
    default:
      return wovMake(*row, {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8)});
  }
}

// Builds and prints under the raised indentation, then lowers it by the same number of steps.
// indent=6 runs for k = 0 and 3, so two steps; an indent that is no multiple of three is rounded
// up, 4 giving two steps as well.
std::string printAt(const Case& c) {
  for (int k = 0; k < c.indent; k += 3) IndentIncr();
  std::string s = wovText(build(c));
  for (int k = 0; k < c.indent; k += 3) IndentDecr();
  return s;
}

// ---------------------------------------------------------------- tools
bool toolThere(const char* probe) { return std::system(probe) == 0; }

// Writes one file for a tool to read. It has no destructor: the caller removes the whole directory
// at the end, so a file stays readable after its Temp is gone.
struct Temp {
  std::string path;
  explicit Temp(const std::string& dir, const std::string& text, const char* suffix) {
    // The name is the same for each case, so a later case overwrites the file of an earlier one
    // with the same suffix.
    path = dir + "/case" + suffix;
    // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
    // before a tool is started.
    std::ofstream(path, std::ios::binary) << text;
  }
};

std::string tempDir() {
  // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/wm_golden_XXXXXX";
  const char* d = mkdtemp(pattern);
  return d ? d : "/tmp";
}

// Runs the command, gives its exit status and its standard output.
int run(const std::string& command, std::string& out) {
  // Cleared first, so callers may reuse the string and it holds only this command's output.
  out.clear();
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose gives the wait status, in which 0 means a normal exit with code 0. Callers compare it
  // with 0 only, since an exit code of 1 does not come back as 1.
  return pclose(p);
}

// rfind with position 0 tries only the start of the text and does not search the rest.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string minimalPage(const std::string& markup) {
  // A complete document is passed on unchanged, because a second root around it would not be
  // well-formed. Fragments are wrapped, so bare text or several sibling elements are accepted too.
  if (startsWith(markup, "<?xml") || startsWith(markup, "<!DOCTYPE")) return markup;
  return "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><div>" + markup +
         "</div></body></html>\n";
}

void checkPhp(const Case& c, const std::string& printed, const std::string& dir) {
  std::string file = printed;
  // An expression alone is no statement, so it is assigned to a variable. Code without an opening
  // tag gets one, since php would otherwise treat it as plain text and find no error in it; text
  // with its own tags is taken as printed.
  if (c.check == "phpexpr")
    file = "<?php $wm_value = " + printed + ";\n";
  else if (printed.find("<?php") == std::string::npos)
    file = "<?php\n" + printed + "\n";
  Temp t(dir, file, ".php");
  std::string out;
  // -l parses the file without running it. The messages are led into the output so that a failure
  // shows them beside the file.
  int rc = run("php -l " + t.path + " 2>&1", out);
  EXPECT_EQ(rc, 0) << "php -l of Wov" << c.header << ":\n" << out << "\n" << file;
}

void checkXml(const Case& c, const std::string& markup, const std::string& dir) {
  Temp t(dir, minimalPage(markup), ".xhtml");
  std::string out;
  // --noout suppresses the copy of the document, so the output holds only messages, and --nonet
  // keeps xmllint from fetching a DTD over the network.
  int rc = run("xmllint --noout --nonet " + t.path + " 2>&1", out);
  EXPECT_EQ(rc, 0) << "xmllint of Wov" << c.header << ":\n" << out << "\n" << minimalPage(markup);
}

// The site's functions, which the printed code calls, defined before it.
std::string siteHelpers() {
  // The session name given here is also the wm_site value in the prelude called session;
  // GeneratedCodeBehaves relies on the two being equal for roles to count.
  return "<?php " + wovText(WovSessionName("wm0123456789abcdef")) + wovText(WovSiteHelpers()) +
         wovText(WovSiteGate()) + " ?>";
}

void checkRunMarkup(const Case& c, const std::string& printed, const std::string& dir) {
  // The helpers come first, because both the prelude and the printed markup may call them. The
  // prelude has its own pair of tags, so the printed text starts in markup mode as it would in a
  // page.
  std::string file = siteHelpers() + "<?php " + c.prelude + " ?>" + printed;
  Temp t(dir, file, ".php");
  std::string out;
  // Warnings go to the error stream and are dropped there, because mixed into the output they
  // would be judged as markup. A fatal error still shows through the exit status.
  int rc = run(
      "cd " + dir + " && php -d display_errors=stderr -d log_errors=0 " + t.path + " 2>/dev/null",
      out);
  EXPECT_EQ(rc, 0) << "php run of Wov" << c.header << ":\n" << out;
  checkXml(c, out, dir);
}

// Runs one golden file from reading to clean-up. In the normal mode the printed bytes must equal
// the expected ones; in update mode they replace them in a copy of the file that is written back
// at the end.
void runFamily(const char* family) {
  std::string path = std::string(WM_GOLDEN_DIR) + "/" + family + ".golden";
  std::string text = readFile(path);
  ASSERT_FALSE(text.empty()) << path;
  std::vector<Case> cases = parse(text);
  ASSERT_FALSE(cases.empty());
  // Only the presence of the variable counts, so WM_GOLDEN_UPDATE=0 rewrites the file as well.
  bool update = std::getenv("WM_GOLDEN_UPDATE") != nullptr;
  bool needsPhp = false, needsXml = false;
  for (const Case& c : cases) {
    // Searched as a part of the word, so phpxml asks for both tools and phpexpr for php.
    needsPhp = needsPhp || c.check.find("php") != std::string::npos;
    needsXml = needsXml || c.check.find("xml") != std::string::npos;
  }
  // The tools are demanded only when a case of this family uses them, and before the first case,
  // so a missing one gives a single clear message.
  if (needsPhp) {
    ASSERT_TRUE(toolThere("php -v >/dev/null 2>&1")) << "php is needed: apt-get install php-cli";
  }
  if (needsXml) {
    ASSERT_TRUE(toolThere("xmllint --version >/dev/null 2>&1"))
        << "xmllint is needed: apt-get install libxml2-utils";
  }
  std::string dir = tempDir();
  std::string rewritten = text;
  for (const Case& c : cases) {
    SCOPED_TRACE("Wov" + c.header);
    std::string printed = printAt(c);
    if (update) {
      // The newline belongs to the search, so a header is not found as the beginning of a longer
      // one. The search runs afresh for each case, since earlier replacements have shifted the
      // positions.
      size_t at = rewritten.find("=== " + c.header + "\n");
      // The first match is taken, so two cases with one header would both write into the first; an
      // option or another indentation has to tell them apart.
      ASSERT_NE(at, std::string::npos) << "headers must be unique";
      // Skips the marker line, so from is the first byte of the expected text; the end below is
      // the newline before <<<, as in parse.
      size_t from = rewritten.find("---\n", at) + 4;
      size_t to = rewritten.find("\n<<<\n", from);
      rewritten.replace(from, to - from, printed);
    } else {
      EXPECT_EQ(printed, c.expected);
    }
    // The tools also run in update mode, so newly written bytes have to pass the same checks.
    if (c.check == "php" || c.check == "phpexpr") checkPhp(c, printed, dir);
    if (c.check == "xml") checkXml(c, printed, dir);
    if (c.check == "phpxml") {
      checkPhp(c, printed, dir);
      checkRunMarkup(c, printed, dir);
    }
  }
  // Written once after the loop, so an ASSERT that leaves the loop early leaves the golden file as
  // it was.
  if (update) std::ofstream(path, std::ios::binary) << rewritten;
  std::string ignored;
  run("rm -rf " + dir, ignored);
  // Shows that raised and lowered steps balance, in printAt as well as in the templates; a
  // remainder would shift the output of the next family.
  EXPECT_EQ(wovIndentation(), 0);
  WovFree();
}

// Every catalogue row and every DOT row has at least one golden case.
TEST(WovGolden, EveryTemplateHasACase) {
  // All the families are joined into one text, since a template's case may stand in any of them. A
  // file that cannot be read adds nothing, and its templates are then reported one by one.
  std::string all;
  for (const char* f : {"generic", "pages", "content", "forms", "database", "graphs"})
    all += readFile(std::string(WM_GOLDEN_DIR) + "/" + f + ".golden");
  std::vector<const WovTemplate*> rows(kWovCatalogue, kWovCatalogue + kWovCatalogueSize);
  rows.insert(rows.end(), kDotTemplates, kDotTemplates + kDotTemplatesSize);
  for (const WovTemplate* row : rows) {
    // The name must be followed by a newline or a blank, so the case of a longer name does not
    // count for a shorter one that begins it.
    std::string name = row->name;
    EXPECT_TRUE(all.find("=== " + name + "\n") != std::string::npos ||
                all.find("=== " + name + " ") != std::string::npos)
        << "no golden case for Wov" << name;
  }
}

// The site shows as a picture the media types of the web pictures' rows of
// model/imageKinds.def, and no other: each type of each row, and one of no
// row, asked of the site's library.
TEST(WovGolden, PictureKindsAreTheWebRowsOfTheTable) {
  ASSERT_TRUE(toolThere("php -v >/dev/null 2>&1")) << "php is needed: apt-get install php-cli";
  struct Kind {
    const char* mime;
    bool web;
  };
  // The table's rows become the entries of this array, and a media type that is expected to show
  // as a file is added by hand.
  const Kind kinds[] = {
#define WM_IMAGE_KIND(kind, What, Extensions, Signatures, Web, Tk, Mime) {Mime, Web != 0},
#include "model/imageKinds.def"
      {"text/html", false},
  };
  // The PHP program and its expected output grow in the same loop, so their lines stay in the same
  // order.
  std::string code = "<?php", expected;
  for (const Kind& k : kinds) {
    // One row can hold several media types separated by blanks; each gets its own line in the
    // program.
    std::istringstream types(k.mime);
    for (std::string type; types >> type;) {
      code +=
          " echo '" + type + " ', wm_picture_kind('" + type + "') ? 'picture' : 'file', \"\\n\";";
      expected += type + (k.web ? " picture\n" : " file\n");
    }
  }
  std::string dir = tempDir();
  Temp t(dir, siteHelpers() + code + " ?>", ".php");
  std::string out;
  // Error output is merged in on purpose: a warning from the library then breaks the comparison
  // instead of going unseen.
  run("php -d display_errors=stderr " + t.path + " 2>&1", out);
  EXPECT_EQ(out, expected);
  std::string ignored;
  run("rm -rf " + dir, ignored);
  WovFree();
}

// The names passed in these six tests are the files that EveryTemplateHasACase reads; a new family
// needs an entry in both places, or its cases count as present without being run.
TEST(WovGolden, Generic) { runFamily("generic"); }
TEST(WovGolden, PagesAndActions) { runFamily("pages"); }
TEST(WovGolden, NavigationContentLists) { runFamily("content"); }
TEST(WovGolden, Forms) { runFamily("forms"); }
TEST(WovGolden, Database) { runFamily("database"); }
TEST(WovGolden, StyleSheetsAndGraphs) { runFamily("graphs"); }

// Whether the text is well-formed UTF-8 (no ISO 8859-1 byte on its own).
bool isUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte decides the length. Continuation bytes on their own, C0, C1 and values above
    // F4 cannot start a character and give 0. "ü" is C3 BC, so length 2, while a lone FC is
    // refused.
    size_t n = c < 0x80                   ? 1
               : (c >= 0xC2 && c <= 0xDF) ? 2
               : (c >= 0xE0 && c <= 0xEF) ? 3
               : (c >= 0xF0 && c <= 0xF4) ? 4
                                          : 0;
    // Besides a bad lead byte this catches a character cut off at the end of the text, before the
    // loop below would read past it.
    if (n == 0 || i + n > text.size()) return false;
    // Each following byte must have the bits 10 at its top: BC & C0 is 80 and passes, while a
    // plain letter such as 72 gives 40 and fails.
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// The German texts are UTF-8, like the pages that declare it; so is every
// row's text.
TEST(WovGolden, GermanTextsAreUtf8) {
  // The text is printed with placeholder arguments, because only the fixed German words of the
  // template matter here.
  std::string handler = wovText(WovErrorHandler(WovAsIs("err"), WovAsIs("err")));
  EXPECT_NE(handler.find("f\xc3\xbcr die"), std::string::npos);
  std::string db =
      wovText(WovDbInitScript(WovAsIs("d"), WovAsIs("h"), WovAsIs("1"), WovAsIs("t"), WovAsIs("u"),
                              WovAsIs("p"), WovAsIs("s"), _WovNULL, _WovNULL));
  EXPECT_NE(db.find("sp\xc3\xa4ter"), std::string::npos);
  // The literal is split because a hex escape in C++ takes as many hex digits as follow. Without
  // the split, the b and e of "berpr" and the f of "fen" would become part of the escape.
  EXPECT_NE(db.find("\xc3\xbc"
                    "berpr\xc3\xbc"
                    "fen"),
            std::string::npos);
  for (size_t k = 0; k < kWovCatalogueSize; ++k)
    EXPECT_TRUE(isUtf8(kWovCatalogue[k]->text))
        << "Wov" << kWovCatalogue[k]->name << " is not UTF-8";
  WovFree();
}

}  // namespace

namespace {

// What generated code does when php runs it: the safe forms at work.
struct Behaviour {
  const char* what;
  WovNode code;
  const char* prelude;   // runs before the code
  const char* postlude;  // runs after it
  const char* output;    // what the run prints; "~text": the output holds the text
};

// Each case is one small PHP program made of helpers, prelude, generated code and postlude, run by
// the real php. Expected results are compared as output, so a stub or an echo has to make visible
// whatever a case wants to prove.
TEST(WovGolden, GeneratedCodeBehaves) {
  ASSERT_TRUE(toolThere("php -v >/dev/null 2>&1")) << "php is needed: apt-get install php-cli";
  // Stand in for the database functions, so no server is needed. mysql_query echoes the statement
  // it gets, which turns the SQL sent into output, and the escaping is done by addslashes.
  const char* stubs =
      "$link = 1; function mysql_real_escape_string($s, $l) { return addslashes($s); }"
      " function mysql_query($q, $l) { echo $q, \"\\n\"; return true; } function mysql_error() { "
      "return ''; }";
  // A visitor with the roles a and b, separated by a blank. wm_site equals the name in
  // siteHelpers; the cases with another mark or none expect the roles to be ignored.
  const char* session =
      "$_SESSION = array('user_nickname' => 'u', 'Rollen_liste' => 'a b', 'wm_site' => "
      "'wm0123456789abcdef');";
  // The content behind the permission check; seeing this word in the output means the check let
  // the visitor through.
  WovNode admitted = WovAsIs("echo 'admitted';");
  // A form "c" sending to t.php under the name, whose checks echo 'handed over'.
  auto form = [](const char* method, const char* name) {
    // The name under which the form hands over is fixed, while the form's own name comes from the
    // argument. With "other", a request that submits "mine" belongs to a different form, and its
    // checks must stay silent.
    return WovFormular(
        WovAsIs("c"), WovSeq(WovHandingForm(WovAsIs("t.php mine")), WovAsIs("echo 'handed over';")),
        WovAsIs(method), _WovNULL, _WovNULL, WovAsIs("t.php"), _WovNULL,
        WovFormName(WovAsIs(name), _WovNULL), WovFormNameHtml(WovAsIs(name), _WovNULL));
  };
  // The form "mine" submitted with the session's token, and whether its
  // checks ran (the page's output is caught).
  const char* submitMine =
      "$_SESSION = array('wm_token_key' => 's'); $_POST = array('Submit' => 'Submit', 'wm_form' => "
      "'mine', 'wm_token' => hash_hmac('sha256', session_id(), 's'));"
      " ob_start();";
  // Needs the ob_start at the end of the prelude: the page is caught and replaced by one word. The
  // comparison with === false matters, since strpos gives 0 for a match at the very start.
  const char* checksRan =
      "$page = ob_get_clean(); echo strpos($page, 'handed over') === false ? 'not run' : 'run';";
  // An action that echoes 'changed', with the checks of its calling form.
  auto action = [](WovNode checks) {
    // Only the body and the checks vary; "changed" in the output shows that the body was reached.
    return WovWebActionPage(_WovNULL, WovAsIs("echo 'changed';"), _WovNULL, _WovNULL, _WovNULL,
                            _WovNULL, checks, _WovNULL, _WovNULL);
  };
  // dbinit.php of two tables, the first with a column "a;b", on the port.
  auto dbinit = [](WovNode port) {
    // The semicolon inside the first table's column name is there to show that the script sends
    // each statement whole and does not split the text at semicolons.
    return WovDbInitScript(
        WovAsIs("d"), WovAsIs("h"), port, WovAsIs("t"), WovAsIs("u"), WovAsIs("p"),
        WovSeq(WovSchemaTable(WovAsIs("t"), WovAsIs("CREATE TABLE `t`(`a;b` Int)")),
               WovSchemaTable(WovAsIs("u"), WovAsIs("CREATE TABLE `u`(c Int)"))),
        WovSiteHelpers(), _WovNULL);
  };
// A macro and not a variable, because it is joined to neighbouring string literals, which works
// only between literals. The stubs echo host, character set and statements, so the expected output
// is the order of the calls.
#define DBINIT_STUBS                                                                        \
  " function mysql_pconnect($h, $u, $p) { echo $h, \"\\n\"; return 1; }"                    \
  " function mysql_set_charset($c, $l) { echo $c, \"\\n\"; return true; }"                  \
  " function mysql_select_db($d, $l) { return true; }"                                      \
  " function mysql_query($q, $l) { echo $q, \"\\n\"; return 1; } function mysql_error() { " \
  "return ''; }"
  // An action whose statements run in a transaction.
  auto statements = [](const char* code) {
    // Begin and commit are passed as the last two arguments, so the expected output shows whether
    // they enclose the statements.
    return WovWebActionPage(_WovNULL, WovAsIs(code), _WovNULL, _WovNULL, _WovNULL, _WovNULL,
                            _WovNULL, WovBeginStatements(), WovCommitStatements());
  };
  // The token is an HMAC of the session id under the session's key, the same computation the other
  // preludes write out. The error log goes to /dev/null to keep expected failures quiet.
  const char* withToken =
      "$_SESSION = array('wm_token_key' => 's');"
      " $_REQUEST = $_POST = array('wm_token' => hash_hmac('sha256', session_id(), 's'));"
      " ini_set('error_log', '/dev/null');";
  // Built as strings with names of their own because the cases keep only the pointer from c_str();
  // they have to live until the loop below has run.
  const std::string stubsWithToken = std::string(stubs) + withToken;
  // Run as the hand-over from the page of q.php form1 runs it (wm_run_action).
  const std::string handedByQ =
      std::string(withToken) + " $wm_handing_form = 'q.php form1'; wm_hand_over(array());";
  // The checks of the form p.php form1, which refuse every value.
  WovNode refusing = WovActionChecks(WovAsIs("function no($n, $v) { return array($n => 'nein'); }"),
                                     WovConditionCall(WovAsIs("no"), WovAsIs("'N', null")),
                                     WovAsIs("p.php form1"));
  // Each row is read as name, code, prelude, postlude and output. In the first, the value x' OR
  // '1'='1 arrives in the statement with its quotes escaped, so it stays one value, and the second
  // call with '1' and '2' shows that plain values are unchanged. Cases that expect a refusal often
  // echo 'passed' afterwards or look for the error page's text. For column ranges both sides of
  // the limit are tried: -2147483648 passes as int, -2147483649 is refused.
  Behaviour cases[] = {
      {"a query's parameters are data",
       WovQueryFunction(WovAsIs("select * from t where a='$a' and b='$b'"), WovAsIs("$a, $b"), "q",
                        _WovNULL),
       stubs, "q(\"x' OR '1'='1\", 'y\\\\'); q('1', '2');",
       "select * from t where a='x\\' OR \\'1\\'=\\'1' and b='y\\\\'\nselect * from t where a='1' "
       "and b='2'\n"},
      {"one shared role admits",
       WovPermissionCheck(WovAsIs("b c"), WovRefusalToPage(WovAsIs("err.php")), admitted), session,
       "", "admitted"},
      {"no shared role turns away",
       WovPermissionCheck(WovAsIs("c d"), WovRefusalToPage(WovAsIs("err.php")), admitted), session,
       "", ""},
      {"equal role lists admit",
       WovPermissionCheck(WovAsIs("a b"), WovRefusalToPage(WovAsIs("err.php")), admitted), session,
       "", "admitted"},
      {"roles compare as text: 10 is not 1e1",
       WovPermissionCheck(WovAsIs("1e1"), WovRefusalToPage(WovAsIs("err.php")), admitted),
       "$_SESSION = array('user_nickname' => 'u', 'Rollen_liste' => '10', 'wm_site' => "
       "'wm0123456789abcdef');",
       "", ""},
      {"roles compare as text: 0 is not 00",
       WovPermissionCheck(WovAsIs("00"), WovRefusalToPage(WovAsIs("err.php")), admitted),
       "$_SESSION = array('user_nickname' => 'u', 'Rollen_liste' => '0', 'wm_site' => "
       "'wm0123456789abcdef');",
       "", ""},
      {"roles another site gave count for nothing",
       WovPermissionCheck(WovAsIs("a"), WovRefusalForbidden(), admitted),
       "$_SESSION = array('user_nickname' => 'u', 'Rollen_liste' => 'a', 'wm_site' => "
       "'wmfedcba9876543210');",
       "", "~<p class='error'>Kein Zugang"},
      {"roles without the site's mark count for nothing",
       WovPermissionCheck(WovAsIs("a"), WovRefusalForbidden(), admitted),
       "$_SESSION = array('user_nickname' => 'u', 'Rollen_liste' => 'a');", "",
       "~<p class='error'>Kein Zugang"},
      {"without an error page a refused visitor gets the error page",
       WovPermissionCheck(WovAsIs("c d"), WovRefusalForbidden(), admitted), session, "",
       "~<p class='error'>Kein Zugang"},
      {"an open page admits everyone",
       WovPermissionCheck(WovAsIs(""), WovRefusalToPage(WovAsIs("err.php")), admitted), "", "",
       "admitted"},
      {"a navigation entry shows when one role is shared",
       WovNavigationBar(WovAsIs("$navelementsarr[0]=\"a.php\"; $navelementsarrname[0]=\"A\"; "
                                "$navelementsarruserlist[0]=\"b z\";"),
                        WovAsIs("left"), WovAsIs("nav")),
       session, "",
       "<ul class=\"navigationbar\" style=\"float: left; white-space: wrap\"><li style=\"display: "
       "left\">"
       "<a class=\"nav\" href=\"a.php\">A</a></li></ul><br clear='all'></br>\n"},
      {"a function defined twice is defined once",
       WovSeq(WovTableQueryFunction("t", "t"),
              WovSeq(WovAsIs("\n"), WovTableQueryFunction("t", "t"))),
       stubs, "t();", "select * from `t`\n"},
      {"only the submitted form runs its checks", form("POST", "other"), submitMine, checksRan,
       "not run"},
      {"the submitted form hands over", form("POST", "mine"), submitMine, checksRan, "run"},
      {"a form whose target is a page is sent by GET", form("GET", "mine"),
       "$_SERVER['REQUEST_METHOD'] = 'GET'; $_SESSION = array('wm_token_key' => 's');"
       " $_GET = array('Submit' => 'Submit', 'wm_form' => 'mine', 'wm_token' => "
       "hash_hmac('sha256', session_id(), 's')); ob_start();",
       checksRan, "run"},
      {"a GET naming a form that posts, with the token, is a plain visit", form("POST", "mine"),
       "$_SERVER['REQUEST_METHOD'] = 'GET'; $_SESSION = array('wm_token_key' => 's');"
       " $_GET = array('Submit' => 'Submit', 'wm_form' => 'mine', 'wm_token' => "
       "hash_hmac('sha256', session_id(), 's')); ob_start();",
       checksRan, "not run"},
      {"dbinit from the command line creates nothing without \"create\"",
       WovDbInitScript(WovAsIs("d"), WovAsIs("h"), WovAsIs(""), WovAsIs("t"), WovAsIs("u"),
                       WovAsIs("p"), WovAsIs("s"), WovSiteHelpers(), _WovNULL),
       "$_SERVER['REQUEST_METHOD'] = 'POST'; $_POST = array('action' => 'create'); $argv = "
       "array('dbinit.php');",
       "", "php dbinit.php create [TABLE ...]\n"},
      {"dbinit create from the command line: the model's port, then utf8mb4 and UTC; each table "
       "dropped and made by a statement of its own, a \";\" in a name left whole",
       dbinit(WovAsIs("3307")), "$argv = array('dbinit.php', 'create');" DBINIT_STUBS, "",
       "h:3307\nutf8mb4\nSET time_zone = '+00:00'\nDROP TABLE IF EXISTS `t`\nCREATE TABLE "
       "`t`(`a;b` Int)\nDROP TABLE IF EXISTS `u`\nCREATE TABLE `u`(c Int)\nDatenbankschema "
       "erfolgreich erstellt.\n"},
      {"dbinit create with the names of tables makes only those", dbinit(WovAsIs("")),
       "$argv = array('dbinit.php', 'create', 'u');" DBINIT_STUBS, "",
       "h\nutf8mb4\nSET time_zone = '+00:00'\nDROP TABLE IF EXISTS `u`\nCREATE TABLE `u`(c "
       "Int)\nDatenbankschema erfolgreich erstellt.\n"},
      {"dbinit create naming a table the schema does not have changes nothing", dbinit(WovAsIs("")),
       "$argv = array('dbinit.php', 'create', 'u', 'x');" DBINIT_STUBS, "",
       "Keine Tabelle des Schemas: x\n"},
      {"dbinit tables prints each table's statement as JSON", dbinit(WovAsIs("")),
       "$argv = array('dbinit.php', 'tables');", "",
       "{\"t\":\"CREATE TABLE `t`(`a;b` Int)\",\"u\":\"CREATE TABLE `u`(c Int)\"}\n"},
      {"a form without the session's token hands nothing over and shows the error page",
       form("POST", "mine"),
       "$_SESSION = array('wm_token_key' => 's');"
       " $good = hash_hmac('sha256', session_id(), 's'); $_POST = array('Submit' => 'Submit', "
       "'wm_form' "
       "=> 'mine',"
       " 'wm_token' => 'forged');",
       "", "~<h1>Fehler</h1>"},
      {"a post from the site's own page after its session ended asks again, handing nothing over",
       form("POST", "mine"),
       "$_SESSION = array(); $_SERVER['HTTP_HOST'] = 'h:81'; $_SERVER['HTTP_ORIGIN'] = "
       "'http://h:81'; $_POST = array('Submit' => 'Submit', 'wm_form' => 'mine', 'wm_token' => "
       "'old'); ob_start();",
       "$page = ob_get_clean(); echo strpos($page, 'handed over') === false ? 'not run' : 'run',"
       " strpos($page, 'nicht ausgef') === false ? '' : ', asked again';",
       "not run, asked again"},
      {"a post from the site's own page with a token of an earlier session of a live one asks "
       "again, handing nothing over",
       form("POST", "mine"),
       "$_SESSION = array('wm_token_key' => 's'); $_SERVER['HTTP_SEC_FETCH_SITE'] = "
       "'same-origin'; $_POST = array('Submit' => 'Submit', 'wm_form' => 'mine', 'wm_token' => "
       "hash_hmac('sha256', 'earlier', 's')); ob_start();",
       "$page = ob_get_clean(); echo strpos($page, 'handed over') === false ? 'not run' : 'run',"
       " strpos($page, 'nicht ausgef') === false ? '' : ', asked again';",
       "not run, asked again"},
      {"a form whose target is a page sent with a stale token gets the error page",
       form("GET", "mine"),
       "$_SERVER['REQUEST_METHOD'] = 'GET'; $_SESSION = array('wm_token_key' => 's');"
       " $_SERVER['HTTP_SEC_FETCH_SITE'] = 'same-origin';"
       " $_GET = array('Submit' => 'Submit', 'wm_form' => 'mine', 'wm_token' => 'old');",
       "", "~<h1>Fehler</h1>"},
      {"the same post from another origin gets the error page", form("POST", "mine"),
       "$_SESSION = array(); $_SERVER['HTTP_HOST'] = 'h:81'; $_SERVER['HTTP_ORIGIN'] = "
       "'http://h:82'; $_SERVER['HTTP_SEC_FETCH_SITE'] = 'cross-site'; $_POST = array('Submit' "
       "=> 'Submit', 'wm_form' => 'mine', 'wm_token' => 'old');",
       "", "~<h1>Fehler</h1>"},
      {"an action without the token changes nothing", action(_WovNULL),
       "$_SESSION = array('wm_token_key' => 's');"
       " $good = hash_hmac('sha256', session_id(), 's'); $_POST = array();",
       "", "~<h1>Fehler</h1>"},
      {"a HEAD of an action changes nothing, even with the token", action(_WovNULL),
       "$_SESSION = array('wm_token_key' => 's');"
       " $good = hash_hmac('sha256', session_id(), 's'); $_POST = array('wm_token' => $good);"
       " $_SERVER['REQUEST_METHOD'] = 'HEAD';",
       "", "~<h1>Fehler</h1>"},
      {"an action with the token runs", action(_WovNULL),
       "$_SESSION = array('wm_token_key' => 's');"
       " $good = hash_hmac('sha256', session_id(), 's'); $_POST = array('wm_token' => $good); "
       "$link = "
       "1;",
       "", "changed"},
      {"a token of another session id is refused", action(_WovNULL),
       "$_SESSION = array('wm_token_key' => 's');"
       " $_POST = array('wm_token' => hash_hmac('sha256', 'before', 's')); $link = 1;",
       "", "~<h1>Fehler</h1>"},
      {"an action refuses the values its calling form's checks fail, before any change",
       action(WovActionChecks(
           WovAsIs("function c($n, $v) { return $v === 'ok' ? array() : array($n => 'falsch'); }"),
           WovConditionCall(WovAsIs("c"), WovAsIs("'Name', wm_request('n')")),
           WovAsIs("p.php form1"))),
       "$_SESSION = array('wm_token_key' => 's');"
       " $good = hash_hmac('sha256', session_id(), 's'); $_POST = array('wm_token' => $good, 'n' "
       "=> array('ok')); $link = 1;",
       "", "~Fehler in Feld &#039;Name&#039;: falsch"},
      {"a multi-select's values are its strings",
       WovAsIs("var_export(array(wm_request_list('a'), wm_request_list('b')));"),
       "$_POST = array('a' => array('x', array('y'), 'z'), 'b' => 'y');", "",
       "array (\n  0 => \n  array (\n    0 => 'x',\n    1 => 'z',\n  ),\n  1 => NULL,\n)"},
      {"a stored image is shown as <img> by the kind of its bytes, anything else as a text",
       WovAsIs("echo wm_file_cell('data:text/html;base64,' . "
               "base64_encode(base64_decode('R0lGODlhAQABAIAAAAAAAP///"
               "yH5BAEAAAAALAAAAAABAAEAAAIBRAA7')), 'pic'), '|', "
               "wm_file_cell('data:image/png;base64,' . "
               "base64_encode('<html><body>x</body></html>'), 'pic');"),
       "", "",
       "<img src='data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///"
       "yH5BAEAAAAALAAAAAABAAEAAAIBRAA7' alt='pic'/>|Datei (text/html, 27 Bytes)"},
      {"an upload that brought no file is refused", WovAsIs("wm_upload('image'); echo 'stored';"),
       "$_FILES = array();", "", "~Feld &#039;image&#039; wurde nicht gespeichert"},
      {"text for XHTML: controls, U+FFFE and invalid UTF-8 become U+FFFD, null and arrays nothing",
       WovAsIs("echo wm_html(\"a\\x0Bb\\x00\\xEF\\xBF\\xBE<\\xFF'\\t\"), '|', wm_html(null), '|',"
               " wm_html(array('x')), '|', wm_html(7);"),
       "", "",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD\xEF\xBF\xBD&lt;\xEF\xBF\xBD&#039;\t|||7"},
      {"a request value that is an array or missing is absent",
       WovAsIs("var_export(array(wm_request('a'), wm_request('b'), wm_request('c')));"),
       "$_POST = array('a' => array('x'), 'b' => 'y');", "",
       "array (\n  0 => NULL,\n  1 => 'y',\n  2 => NULL,\n)"},
      {"a value as long as its column passes", WovValueCheck(WovAsIs("f"), "a", "text", 3),
       "$a = \"\\xC3\\xA4\\xC3\\xB6\\xC3\\xBC\";", "echo 'passed';", "passed"},
      {"a value longer than its column is refused naming the field",
       WovValueCheck(WovAsIs("f"), "a", "text", 3), "$a = 'abcd';", "echo 'passed';",
       "~Der Wert im Feld &#039;f&#039; ist zu lang"},
      {"invalid UTF-8 is refused", WovValueCheck(WovAsIs("f"), "a", "text", 0), "$a = \"a\\xFF\";",
       "echo 'passed';", "~ist kein g\xC3\xBCltiger UTF-8-Text"},
      {"integers within the column's range pass, an absent value too",
       WovAsIs("foreach (array('2147483647', '-2147483648', '+0', '007', null) as $v) {"
               " wm_value_ok('f', $v, 'int', 0); } wm_value_ok('g', '-9223372036854775808', "
               "'bigint', 0);"),
       "", "echo 'passed';", "passed"},
      {"an integer beyond the column's range is refused",
       WovValueCheck(WovAsIs("f"), "a", "int", 0), "$a = '-2147483649';", "echo 'passed';",
       "~liegt au\xC3\x9F"
       "erhalb des Bereichs"},
      {"a big integer beyond its range is refused", WovValueCheck(WovAsIs("f"), "a", "bigint", 0),
       "$a = '9223372036854775808';", "echo 'passed';",
       "~liegt au\xC3\x9F"
       "erhalb des Bereichs"},
      {"a text for an integer column is refused", WovValueCheck(WovAsIs("f"), "a", "int", 0),
       "$a = '1e3';", "echo 'passed';", "~ist keine ganze Zahl"},
      {"numbers pass, a text and an infinite number are refused",
       WovAsIs("foreach (array('2.5', '-1e3', '.5') as $v) { wm_value_ok('f', $v, 'number', 0); }"
               " echo 'passed'; wm_value_ok('f', '1e999', 'number', 0);"),
       "", "", "~passed<?xml"},
      {"a Float column takes a double's number only within its range",
       WovAsIs("wm_value_ok('f', '1e300', 'number', 0); echo 'passed'; wm_value_ok('f', '-1e300', "
               "'float', 0);"),
       "", "", "~passed<?xml"},
      {"a multi-select's choices are joined in the order sent",
       WovAsIs("var_export(array(wm_request_joined('a'), wm_request_joined('b')));"),
       "$_REQUEST = $_POST = array('a' => array('z', 'x'));", "",
       "array (\n  0 => 'z,x',\n  1 => NULL,\n)"},
      {"a choice holding \",\" is refused naming the field", WovAsIs("wm_request_joined('a');"),
       "$_REQUEST = $_POST = array('a' => array('x', 'y,z'));", "echo 'passed';",
       "~Fehler in Feld &#039;a&#039;"},
      {"an action's statements run in one transaction", statements("mysql_query('one', $link);"),
       stubsWithToken.c_str(), "", "START TRANSACTION\none\nCOMMIT\n"},
      {"a failing statement takes the action's statements back",
       statements("mysql_query('one', $link); wm_db_failed('x', 'failed');"),
       stubsWithToken.c_str(), "", "~</html>\nROLLBACK\n"},
      {"the checks of another form than the handing one do not run", action(refusing),
       handedByQ.c_str(), "", "changed"},
      {"called directly, the action runs every form's checks", action(refusing), withToken, "",
       "~Fehler in Feld &#039;N&#039;: nein"},
      {"a failing statement shows the error page, its message stays in the log",
       WovTableQueryFunction("t", "t"),
       "$link = 1; function mysql_query($q, $l) { return false; }"
       " function mysql_error() { return 'Table t does not exist'; } ini_set('error_log', "
       "'/dev/null');",
       "t(); echo 'went on';", "~<p class='error'>Die Datenbank hat die Anweisung nicht ausgef"},
      {"list cells are escaped",
       WovListOutputTable(_WovNULL, _WovNULL, WovAsIs("src"), WovAsIs("l"), _WovNULL,
                          WovAsIs("$columns = array(); $wm_linkHeaders = array();"), _WovNULL,
                          _WovNULL, _WovNULL),
       "function src() { return 1; } $wm_rows = array(array('<b>x</b>', \"a'b\"));"
       " function mysql_num_fields($r) { return 2; } function mysql_field_name($r, $i) { return $i "
       "? 'c&d' : 'n'; }"
       " function mysql_field_type($r, $i) { return 'string'; }"
       " function mysql_fetch_row($r) { global $wm_rows; return array_shift($wm_rows); }",
       "",
       "<table "
       "class='l'><th>n</th><th>c&amp;d</th><tr>\n<td>&lt;b&gt;x&lt;/b&gt;</td><td>a&#039;b</td></"
       "tr>\n</table>\n"},
      {"a column of two action links has a header over each of its cells",
       WovListOutputTable(_WovNULL, _WovNULL, WovAsIs("src"), WovAsIs("l"),
                          WovAsIs("echo '<td>a</td><td>b</td>';"),
                          WovAsIs("$columns = array('id'); $wm_linkHeaders = array('cancel');"),
                          _WovNULL, _WovNULL, _WovNULL),
       "function src() { return 1; } $wm_rows = array(array('7', 'x'));"
       " function mysql_num_fields($r) { return 2; } function mysql_field_name($r, $i) { return $i "
       "? 'c' : 'id'; }"
       " function mysql_field_type($r, $i) { return 'string'; }"
       " function mysql_fetch_row($r) { global $wm_rows; return array_shift($wm_rows); }",
       "",
       "<table class='l'><th>id</th><th>cancel</th><th>c</th><tr>\n<td>a</td><td>b</td><td>x</td></"
       "tr>\n</table>\n"},
      // A page parameter handed on: the value the page read, not the request's
      // text; an empty date the page took as absent stands for no date.
      {"a hidden row's empty date, which the page read as absent, is refused",
       WovGivenCheck(WovAsIs("day"), "day"),
       "$s = &wm_state(); $s['page_params'] = array('day' => null); $s['refusals'] = array();"
       " $_POST = array('day' => ''); $day = wm_request('day');",
       "echo wm_refused() ? 'refused' : 'taken';", "refused"},
      {"a hidden row's date that the page read is taken", WovGivenCheck(WovAsIs("day"), "day"),
       "$s = &wm_state(); $s['page_params'] = array('day' => '2024-03-01'); $s['refusals'] = "
       "array(); $_POST = array('day' => '2024-03-01'); $day = wm_request('day');",
       "echo wm_refused() ? 'refused' : 'taken';", "taken"},
      {"a hidden row's empty text, a value of the page, is taken",
       WovGivenCheck(WovAsIs("note"), "note"),
       "$s = &wm_state(); $s['page_params'] = array('note' => ''); $s['refusals'] = array();"
       " $_POST = array('note' => ''); $note = wm_request('note');",
       "echo wm_refused() ? 'refused' : 'taken';", "taken"},
  };
  std::string dir = tempDir();
  for (const Behaviour& b : cases) {
    SCOPED_TRACE(b.what);
    std::string code = wovText(b.code);
    // Whole pages bring their own opening tag and are taken as printed; bare code such as a query
    // function gets a pair of tags.
    if (code.find("<?php") == std::string::npos) code = "<?php " + code + " ?>";
    // The helpers must come first, since preludes call functions such as wm_hand_over and
    // wm_state. No character stands between the blocks, so nothing but the code's own output is
    // printed. When the generated code ends the script, the postlude does not run.
    std::string file =
        siteHelpers() + "<?php " + b.prelude + " ?>" + code + "<?php " + b.postlude + " ?>";
    Temp t(dir, file, ".php");
    std::string out;
    // Only standard output counts: warnings are dropped and the exit status is not looked at, so a
    // case has to show its result in what it prints.
    run("cd " + dir + " && php -d display_errors=stderr " + t.path + " 2>/dev/null", out);
    // The tilde itself is skipped in the search. For an empty expected text the first character is
    // the terminating zero, so the exact comparison applies and the run must print nothing.
    if (b.output[0] == '~')
      EXPECT_NE(out.find(b.output + 1), std::string::npos) << out << "\n" << file;
    else
      EXPECT_EQ(out, b.output) << file;
  }
  std::string ignored;
  run("rm -rf " + dir, ignored);
  WovFree();
}

}  // namespace
