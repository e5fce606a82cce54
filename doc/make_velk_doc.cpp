// Builds VELK.DOC, the suite's manual, from its UTF-8 source: Shift-JIS text
// with CR LF line ends, whose table-of-contents lines carry at column 74 the
// display line where their chapter begins, counted by VELKD's own column
// rule. Usage: make_velk_doc SOURCE OUTPUT
//
// Source lines are copied as they stand, except:
//   @toc KEY TITLE      a contents line: TITLE, a leader of dots, and the
//                       first display line of chapter KEY in columns 74-77;
//   @chapter KEY TEXT   the heading line TEXT that begins chapter KEY;
//   @@...               a line that begins with "@" (the first one dropped).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "VELKD/display_lines.h"
#include "platform/text/sjis.h"

namespace {

constexpr size_t kNumberColumn = 74;  // VELKD's default contents column
constexpr size_t kNumberWidth = 4;

struct Line {
  std::string sjis;     // the text, Shift-JIS; a contents line without its number
  std::string toc_key;  // set on contents lines
};

struct Manual {
  std::vector<Line> lines;
  std::map<std::string, int> chapter_line;  // key -> first display line
};

bool Fail(int source_line, const std::string& why) {
  std::cerr << "make_velk_doc: line " << source_line << ": " << why << "\n";
  return false;
}

// Shift-JIS for a source text; false when a character has no Shift-JIS form.
bool ToSjis(const std::string& utf8, std::string& out) {
  out = platform::Sjis(utf8);
  return platform::Utf8(out) == utf8;
}

int DisplayLines(const std::string& sjis) {
  int n = 0;
  size_t s = 0;
  do {
    s = velkd::DisplayLineEnd(sjis, s);
    ++n;
  } while (s < sjis.size());
  return n;
}

// "@word KEY REST" split; false when KEY is missing.
bool Directive(const std::string& text, size_t skip, std::string& key, std::string& rest) {
  std::istringstream in(text.substr(skip));
  if (!(in >> key)) return false;
  std::getline(in, rest);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  return true;
}

bool ReadSource(std::istream& in, Manual& m) {
  std::string text;
  int source_line = 0, display_line = 1;
  while (std::getline(in, text)) {
    ++source_line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Line line;
    std::string key, rest, body = text;
    if (text.rfind("@@", 0) == 0) {
      body = text.substr(1);
    } else if (text.rfind("@toc ", 0) == 0) {
      if (!Directive(text, 5, key, rest)) return Fail(source_line, "@toc needs a key and a title");
      line.toc_key = key;
      body = rest;
    } else if (text.rfind("@chapter ", 0) == 0) {
      if (!Directive(text, 9, key, rest))
        return Fail(source_line, "@chapter needs a key and a text");
      if (m.chapter_line.count(key)) return Fail(source_line, "chapter " + key + " twice");
      m.chapter_line[key] = display_line;
      body = rest;
    } else if (!text.empty() && text[0] == '@') {
      return Fail(source_line, "unknown directive: " + text);
    }
    if (!ToSjis(body, line.sjis)) return Fail(source_line, "a character without a Shift-JIS form");
    if (!line.toc_key.empty()) {
      if (line.sjis.size() + 2 > kNumberColumn - 1)
        return Fail(source_line, "contents title too long");
      line.sjis += ' ';
      while (line.sjis.size() < kNumberColumn - 2) line.sjis += '.';
      line.sjis += ' ';
    }
    display_line += DisplayLines(line.sjis);
    m.lines.push_back(line);
  }
  if (display_line - 1 > 4999) return Fail(source_line, "more than 4999 display lines");
  return true;
}

bool WriteDocument(const Manual& m, std::ostream& out) {
  for (const Line& l : m.lines) {
    std::string text = l.sjis;
    if (!l.toc_key.empty()) {
      auto it = m.chapter_line.find(l.toc_key);
      if (it == m.chapter_line.end()) {
        std::cerr << "make_velk_doc: no chapter " << l.toc_key << "\n";
        return false;
      }
      std::string number = std::to_string(it->second);
      text += std::string(kNumberWidth - number.size(), ' ') + number;
    }
    out << text << "\r\n";
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_velk_doc SOURCE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "make_velk_doc: cannot read " << argv[1] << "\n";
    return 1;
  }
  Manual m;
  if (!ReadSource(in, m)) return 1;
  std::ostringstream text;
  if (!WriteDocument(m, text)) return 1;
  std::ofstream out(argv[2], std::ios::binary);
  out << text.str();
  if (!out) {
    std::cerr << "make_velk_doc: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
