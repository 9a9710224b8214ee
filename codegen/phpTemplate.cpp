// phpTemplate -- makes the text of a template row from a PHP file, so that
// PHP the site carries (codegen/siteHelpers.php) is a file of its own:
//     phpTemplate INPUT.php OUTPUT.inc MACRO
// writes "#define MACRO" and the text as C string literals, one per line of
// the file, in the notation of the templates (codegen/templates.def).
// The file's head, its "<?php" line to the first empty line, is left out.
// Every other line becomes the line's text ended by %n; its indentation, in
// steps of three blanks (the templates' step), becomes the %+ and %- before
// the %n that lead to the next line's step (the last line leads back to the
// first's, step 0). "%" becomes "%%"; backslash and quote are escaped; bytes
// beyond ASCII (UTF-8) become octal escapes. A tab, an indentation that is no
// whole number of steps, a first line not at step 0 or a file without the
// head fail the build naming the line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const size_t kStep = 3;

struct Line {
  size_t level = 0;
  std::string text;
};

int fail(const std::string &file, size_t lineNo, const std::string &why) {
  std::cerr << file << ":" << lineNo << ": " << why << "\n";
  return 1;
}

std::string literal(const std::string &text) {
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

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::cerr << "usage: phpTemplate INPUT.php OUTPUT.inc MACRO\n";
    return 2;
  }
  const std::string input = argv[1];
  std::ifstream in(input, std::ios::binary);
  if (!in) return fail(input, 0, "cannot be read");

  std::vector<Line> lines;
  std::string raw;
  size_t lineNo = 0;
  bool inHead = true;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (lineNo == 1 && raw != "<?php") return fail(input, lineNo, "the file starts with a line \"<?php\"");
    if (inHead) {
      if (raw.empty()) inHead = false;
      continue;
    }
    Line line;
    if (raw.find('\t') != std::string::npos) return fail(input, lineNo, "a tab (indent by three blanks)");
    size_t blanks = raw.find_first_not_of(' ');
    if (blanks == std::string::npos) {
      // An empty line keeps the step of the line before it.
      line.level = lines.empty() ? 0 : lines.back().level;
    } else {
      if (blanks % kStep != 0) return fail(input, lineNo, "an indentation that is no whole number of steps of three blanks");
      line.level = blanks / kStep;
      line.text = raw.substr(blanks);
    }
    if (lines.empty() && line.level != 0) return fail(input, lineNo, "the first line after the head stands at step 0");
    lines.push_back(line);
  }
  if (inHead) return fail(input, lineNo, "no empty line ends the file's head");
  if (lines.empty()) return fail(input, lineNo, "no line after the head");

  std::ostringstream out;
  out << "// Made by the build from " << input << " (codegen/phpTemplate.cpp): edit that file.\n";
  out << "#define " << argv[3] << " \\\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t next = i + 1 < lines.size() ? lines[i + 1].level : 0;
    std::string markers;
    for (size_t k = lines[i].level; k < next; ++k) markers += "%+";
    for (size_t k = next; k < lines[i].level; ++k) markers += "%-";
    out << "  \"" << literal(lines[i].text) << markers << "%n\"" << (i + 1 < lines.size() ? " \\" : "") << "\n";
  }

  const std::string output = argv[2];
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) return fail(output, 0, "cannot be written");
  return 0;
}
