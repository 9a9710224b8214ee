// phpTemplate -- makes the text of a template row from a PHP file, so that
// PHP the site carries (its library, codegen/siteLibrary/*.php) is written as
// files of their own:
//     phpTemplate INPUT.php OUTPUT.inc MACRO [PRELUDE.php]
//     phpTemplate --no-prelude INPUT.php OUTPUT.inc MACRO
//     phpTemplate --join OUTPUT.php ONCE INPUT.php...
// writes "#define MACRO" and the text as C string literals, one per line of
// the file, in the notation of the templates (codegen/templates.def).
// The file's head, its "<?php" line to the first empty line, is left out.
// Every other line becomes the line's text ended by %n; its indentation, in
// steps of three blanks (the templates' step), becomes the %+ and %- before
// the %n that lead to the next line's step (the last line leads back to the
// first's, step 0). "%" becomes "%%"; backslash and quote are escaped; bytes
// beyond ASCII (UTF-8) become octal escapes. A tab, a line past 120 columns,
// an indentation that is no whole number of steps, a first line not at step 0
// or a file without the head fail the build naming the line.
// With --join it writes no text but one PHP file of the sources given, each
// held to the same rules: their lines after their heads in the order given,
// inside a block that defines their functions once a request (unless the
// function ONCE is defined), after a head that names them. A function two
// of them define, or a ONCE none defines, fails the build. The file so joined
// is the INPUT.php of the first form.
// The text starts with a prelude that defines the constants of the
// column-type table (model/columnTypes.def) the file uses, once a request:
// WM_INTEGER_BOUNDS, the bounds of every integer kind as a PHP array,
// 'int' => array('2147483647', '2147483648') (the largest value and the
// magnitude of the smallest, as digits); WM_LARGEST_<kind>, the largest
// magnitude of a number of the kind; WM_EARLIEST_<kind> and
// WM_LATEST_<kind>, the first and the last value of a date or time kind,
// as texts; and WM_PICTURE_KINDS, the media types of the web pictures of
// the picture kinds' table (model/imageKinds.def), which the site shows as
// pictures, as a PHP array. The file names them as they stand, so
// it runs under plain php after the prelude, which PRELUDE.php holds alone
// when it is given. A word of the file that starts with WM_ and is none of
// these constants fails the build. The bounds the site's library keeps on a
// request (WM_SITE_BOUND rows of model/siteLimits.def, the constants
// WM_<NAME>) the text holds as their numbers, each word replaced; PRELUDE.php
// defines them too. With --no-prelude the text is the file's
// alone (a file that uses none of the constants: codegen/mysqlCompat.php).
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const size_t kStep = 3;
const size_t kColumns = 120;

// The columns of a line of UTF-8: its characters (the bytes that start one).
size_t columns(const std::string& line) {
  size_t n = 0;
  for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

struct Line {
  size_t level = 0;
  std::string text;
};

int fail(const std::string& file, size_t lineNo, const std::string& why) {
  std::cerr << file << ":" << lineNo << ": " << why << "\n";
  return 1;
}

std::string literal(const std::string& text) {
  std::string out;
  char previous = 0;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '%') {
      out += "%%";
    } else if (c == '?' && previous == '?') {
      out += "\\?";
    } else if (u < 0x20 || u >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", u);
      out += buf;
    } else {
      out += c;
    }
    previous = c;
  }
  return out;
}

struct ColumnType {
  const char* kind;
  int bits;
  const char *largest, *earliest, *latest;
};
const ColumnType columnTypes[] = {
#define WM_DB_COLUMN_TYPE(Type, Display, Sql, Limit, Cast, Kind, Bits, Largest, Earliest, Latest, \
                          ...)                                                                    \
  {Kind, Bits, Largest, Earliest, Latest},
#include "model/columnTypes.def"
};

// The media types of the web pictures, blank-separated per kind.
struct PictureKind {
  const char* mime;
  bool web;
};
const PictureKind pictureKinds[] = {
#define WM_IMAGE_KIND(kind, What, Extensions, Signatures, Web, Tk, Mime) {Mime, Web != 0},
#include "model/imageKinds.def"
};

struct Constant {
  std::string name;
  std::string value;  // PHP
};

// The bounds of the site's library, written into its text as their numbers.
const Constant siteBounds[] = {
#define WM_SITE_BOUND(NAME, number) {"WM_" #NAME, #number},
#include "model/siteLimits.def"
};

// The constants of the column-type table, in the prelude's order.
std::vector<Constant> tableConstants() {
  std::vector<Constant> out;
  std::string bounds;
  for (const ColumnType& t : columnTypes) {
    if (t.bits <= 0) continue;
    const unsigned long long magnitude = 1ULL << (t.bits - 1);
    if (!bounds.empty()) bounds += ", ";
    bounds += std::string("'") + t.kind + "' => array('" + std::to_string(magnitude - 1) + "', '" +
              std::to_string(magnitude) + "')";
  }
  out.push_back({"WM_INTEGER_BOUNDS", "array(" + bounds + ")"});
  for (const ColumnType& t : columnTypes)
    if (*t.largest) out.push_back({std::string("WM_LARGEST_") + t.kind, t.largest});
  for (const ColumnType& t : columnTypes) {
    if (*t.earliest)
      out.push_back({std::string("WM_EARLIEST_") + t.kind, std::string("'") + t.earliest + "'"});
    if (*t.latest)
      out.push_back({std::string("WM_LATEST_") + t.kind, std::string("'") + t.latest + "'"});
  }
  std::string pictures;
  for (const PictureKind& k : pictureKinds) {
    if (!k.web) continue;
    std::istringstream types(k.mime);
    for (std::string type; types >> type;) {
      if (!pictures.empty()) pictures += ", ";
      pictures += "'" + type + "'";
    }
  }
  out.push_back({"WM_PICTURE_KINDS", "array(" + pictures + ")"});
  return out;
}

// The prelude's lines: the constants defined unless a text of the site's
// functions that ran before in the request defined them.
std::vector<Line> preludeLines(const std::vector<Constant>& constants) {
  std::vector<Line> out;
  out.push_back({0, "if (!defined('" + constants.front().name + "')) {"});
  for (const Constant& c : constants)
    out.push_back({1, "define('" + c.name + "', " + c.value + ");"});
  out.push_back({0, "}"});
  return out;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The line with each word that names a bound of the library replaced by
// its number.
std::string withBounds(std::string line) {
  for (const Constant& b : siteBounds) {
    size_t at = 0;
    while ((at = line.find(b.name, at)) != std::string::npos) {
      const size_t end = at + b.name.size();
      if ((at > 0 && isWordChar(line[at - 1])) || (end < line.size() && isWordChar(line[end]))) {
        at = end;
        continue;
      }
      line.replace(at, b.name.size(), b.value);
      at += b.value.size();
    }
  }
  return line;
}

// A word of the line that starts with WM_ (not the end of a longer name)
// and is no constant of the table; empty when there is none.
std::string unknownWord(const std::string& line, const std::vector<Constant>& constants) {
  size_t at = 0, found;
  while ((found = line.find("WM_", at)) != std::string::npos) {
    size_t end = found + 3;
    while (end < line.size() && isWordChar(line[end])) ++end;
    const std::string word = line.substr(found, end - found);
    at = end;
    if (found > 0 && isWordChar(line[found - 1])) continue;
    bool known = false;
    for (const Constant& c : constants) known = known || c.name == word;
    for (const Constant& b : siteBounds) known = known || b.name == word;
    if (!known) return word;
  }
  return "";
}

// Writes the text into the file; 0, or 1 after a message when it fails.
int writeFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) return fail(path, 0, "cannot be written");
  return 0;
}

// Reads the PHP file's lines after its head, each with its step, checked as
// the head of this file says (a word starting with WM_ is one of the
// constants); 0, or 1 after a message naming the line.
int readBody(const std::string& input, const std::vector<Constant>& constants,
             std::vector<Line>& lines) {
  std::ifstream in(input, std::ios::binary);
  if (!in) return fail(input, 0, "cannot be read");
  std::string raw;
  size_t lineNo = 0;
  bool inHead = true;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (lineNo == 1 && raw != "<?php")
      return fail(input, lineNo, "the file starts with a line \"<?php\"");
    if (columns(raw) > kColumns) return fail(input, lineNo, "a line past 120 columns");
    if (inHead) {
      if (raw.empty()) inHead = false;
      continue;
    }
    Line line;
    if (raw.find('\t') != std::string::npos)
      return fail(input, lineNo, "a tab (indent by three blanks)");
    size_t blanks = raw.find_first_not_of(' ');
    if (blanks == std::string::npos) {
      // An empty line keeps the step of the line before it.
      line.level = lines.empty() ? 0 : lines.back().level;
    } else {
      if (blanks % kStep != 0)
        return fail(input, lineNo,
                    "an indentation that is no whole number of steps of three blanks");
      line.level = blanks / kStep;
      line.text = raw.substr(blanks);
      const std::string unknown = unknownWord(line.text, constants);
      if (!unknown.empty())
        return fail(input, lineNo,
                    "a word the column-type table and the site's bounds have not: " + unknown);
    }
    if (lines.empty() && line.level != 0)
      return fail(input, lineNo, "the first line after the head stands at step 0");
    lines.push_back(line);
  }
  if (inHead) return fail(input, lineNo, "no empty line ends the file's head");
  if (lines.empty()) return fail(input, lineNo, "no line after the head");
  return 0;
}

// The name of the function a line at step 0 defines ("function NAME(" or
// "function &NAME("); empty for any other line.
std::string definedFunction(const Line& line) {
  const std::string word = "function ";
  if (line.level != 0 || line.text.compare(0, word.size(), word) != 0) return "";
  size_t at = word.size();
  if (at < line.text.size() && line.text[at] == '&') ++at;
  size_t end = at;
  while (end < line.text.size() && isWordChar(line.text[end])) ++end;
  return end < line.text.size() && line.text[end] == '(' ? line.text.substr(at, end - at) : "";
}

// --join: the library's sources, each a PHP file of its own, joined in the
// order given into one PHP file: a head naming them, then their lines after
// their heads as they stand, inside a block that defines them once a request
// (unless the function ONCE, which one of them defines, is defined). A
// function that two sources define, or none that is ONCE, fails the build.
int join(const std::string& output, const std::string& once,
         const std::vector<std::string>& inputs) {
  const std::vector<Constant> known = tableConstants();
  std::ostringstream php;
  php << "<?php\n// Made by the build (codegen/phpTemplate.cpp) from the library's sources, joined "
         "in\n"
      << "// this order: edit those.\n";
  for (const std::string& input : inputs) php << "//   " << input << "\n";
  php << "\nif (!function_exists('" << once << "')) {\n";
  std::vector<std::pair<std::string, std::string>> defined;  // function, file
  bool onceFound = false;
  for (const std::string& input : inputs) {
    std::vector<Line> lines;
    if (int failed = readBody(input, known, lines)) return failed;
    for (const Line& line : lines) {
      const std::string name = definedFunction(line);
      if (!name.empty()) {
        for (const auto& [other, file] : defined)
          if (other == name)
            return fail(input, 0, "defines " + name + "(), which " + file + " defines too");
        defined.emplace_back(name, input);
        onceFound = onceFound || name == once;
      }
      if (!line.text.empty()) php << std::string(line.level * kStep, ' ') << line.text;
      php << "\n";
    }
  }
  if (!onceFound) return fail(output, 0, "no source defines " + once + "()");
  php << "}\n";
  return writeFile(output, php.str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--join") {
    if (argc < 5) {
      std::cerr << "usage: phpTemplate --join OUTPUT.php ONCE INPUT.php...\n";
      return 2;
    }
    return join(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
  }
  const bool withPrelude = !(argc > 1 && std::string(argv[1]) == "--no-prelude");
  if (!withPrelude) {
    --argc;
    ++argv;
  }
  if (argc != 4 && (argc != 5 || !withPrelude)) {
    std::cerr << "usage: phpTemplate INPUT.php OUTPUT.inc MACRO [PRELUDE.php]\n"
                 "       phpTemplate --no-prelude INPUT.php OUTPUT.inc MACRO\n"
                 "       phpTemplate --join OUTPUT.php ONCE INPUT.php...\n";
    return 2;
  }
  const std::string input = argv[1];
  const std::vector<Constant> constants = tableConstants();
  std::vector<Line> lines;
  if (int failed = readBody(input, constants, lines)) return failed;
  for (Line& line : lines) line.text = withBounds(line.text);

  const std::vector<Line> prelude = preludeLines(constants);
  if (withPrelude) lines.insert(lines.begin(), prelude.begin(), prelude.end());

  std::ostringstream out;
  out << "// Made by the build from " << input << " (codegen/phpTemplate.cpp): edit that file.\n";
  out << "#define " << argv[3] << " \\\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t next = i + 1 < lines.size() ? lines[i + 1].level : 0;
    std::string markers;
    for (size_t k = lines[i].level; k < next; ++k) markers += "%+";
    for (size_t k = next; k < lines[i].level; ++k) markers += "%-";
    out << "  \"" << literal(lines[i].text) << markers << "%n\""
        << (i + 1 < lines.size() ? " \\" : "") << "\n";
  }
  if (int failed = writeFile(argv[2], out.str())) return failed;
  if (argc < 5) return 0;

  std::ostringstream php;
  php << "<?php\n// Made by the build from model/columnTypes.def and model/siteLimits.def\n"
      << "// (codegen/phpTemplate.cpp): the constants the site's functions (" << input
      << ") use.\n";
  std::vector<Constant> all = constants;
  all.insert(all.end(), std::begin(siteBounds), std::end(siteBounds));
  for (const Line& line : preludeLines(all))
    php << std::string(line.level * kStep, ' ') << line.text << "\n";
  return writeFile(argv[4], php.str());
}
