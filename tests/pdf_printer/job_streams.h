// Print jobs built from the printer sequences, the way the text viewer sends
// them: the set-up for 55 lines a page, the stop strings, text through the
// text sender (kanji framed) or as a kanji line, and the viewer's normal and
// booklet layouts with their footers and form feeds.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/sjis.h"
#include "printer/pdf/pdf_printer.h"
#include "tests/support/printer_bytes.h"

namespace pdf_test {

using pdf_printer::CommandSet;
using printer_test::Bytes;

struct Sequences {
  std::string setup, booklet_stops, footer_stops;
};

// The user-defined character 77 21: a dashed line through the cell's middle.
inline std::string DashGlyph() {
  std::string group =
      Bytes("00 00 00 00 00 00 00 10 00 00 10 00 00 00 00 00 00 00 00 10 00 00 10 00");
  return group + group + group;
}

// The set-up for 55 or 66 lines a page and the two stop strings.
inline Sequences For(CommandSet set, int lines_per_page = 55) {
  bool short_page = lines_per_page == 55;
  if (set == CommandSet::kPcPr)
    return {Bytes(short_page ? "0F 1B 'L000' 1B 'T18' 1B 'v66,10,04.'" : "0F 1B 'L000' 1B 'T20'"),
            Bytes("1B 'E' 1B '(004,085.'"), Bytes("1B 'E' 1B '(038,119.'")};
  return {Bytes("1B 'C' 00 0B 1B 'x' 01 1B 'l' 00") +
              Bytes(short_page ? "1B '3' 1B 1B 'N' 06" : "1B '3' 1E") +
              Bytes("1C '&' 1C '2' 77 21") + DashGlyph() + Bytes("1C '.'"),
          Bytes("1B 'M' 1B 'D' 01 54 00"), Bytes("1B 'M' 1B 'D' 26 77 00")};
}

// The JIS bytes of a two-byte character; on ESC/P the PC-9801's dashed lines
// become the user-defined character and its thin line the JIS one.
inline std::string Jis(CommandSet set, unsigned char lead, unsigned char trail) {
  if (set == CommandSet::kEscP && lead == 0x86 && (trail == 0xA6 || trail == 0xAA))
    return Bytes("77 21");
  if (set == CommandSet::kEscP && lead == 0x86 && trail == 0xA2) return Bytes("28 21");
  unsigned char j1, j2;
  platform::SjisToJis(lead, trail, j1, j2);
  return {static_cast<char>(j1), static_cast<char>(j2)};
}

// Shift-JIS text as the text sender sends it.
inline std::string Text(CommandSet set, std::string_view sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size(); ++i) {
    auto lead = static_cast<unsigned char>(sjis[i]);
    if (!platform::IsLeadByte(lead) || i + 1 == sjis.size()) {
      out += sjis[i];
      continue;
    }
    std::string jis = Jis(set, lead, static_cast<unsigned char>(sjis[++i]));
    out += set == CommandSet::kPcPr ? Bytes("1B 4B") + jis + Bytes("1B 45")
                                    : Bytes("1C 26 1C 53 03 03") + jis + Bytes("1C 2E 1B 4D");
  }
  return out;
}

// A text line of a job: on PC-PR wholly in kanji mode.
inline std::string Line(CommandSet set, std::string_view sjis) {
  if (set == CommandSet::kEscP) return Text(set, sjis);
  std::string out = Bytes("1B 4B");
  for (size_t i = 0; i < sjis.size(); ++i) {
    auto lead = static_cast<unsigned char>(sjis[i]);
    if (platform::IsLeadByte(lead) && i + 1 < sjis.size())
      out += Jis(set, lead, static_cast<unsigned char>(sjis[++i]));
    else
      out += std::string(1, '\0') + sjis[i];
  }
  return out + Bytes("1B 48");
}

// The viewer's normal layout: 55 lines a page, a footer and a form feed under
// every full page.
inline std::string NormalJob(CommandSet set, const std::vector<std::string>& lines) {
  Sequences q = For(set);
  std::string out = q.setup + q.booklet_stops;
  for (size_t n = 1; n <= lines.size(); ++n) {
    out += "\t" + Line(set, lines[n - 1]) + "\r\n";
    if (n % 55 == 0)
      out += q.footer_stops + Text(set, "\t-" + std::to_string(n / 55) + "-\r\n") +
             q.booklet_stops + "\f";
  }
  return out;
}

// The viewer's booklet layout: two pages a sheet, both page numbers under it.
inline std::string BookletJob(CommandSet set, const std::vector<std::string>& lines) {
  Sequences q = For(set);
  std::string out = q.setup + q.booklet_stops;
  size_t end = lines.size();
  bool finished = false;
  for (size_t i = 1, n = 1;; ++i, ++n) {
    std::string left = i <= end ? lines[i - 1] : " ";
    std::string right = i + 55 <= end ? lines[i + 55 - 1] : " ";
    out += "\t" + Line(set, left) + "\t" + Line(set, right) + "\r\n";
    finished = finished || i == end || i + 55 == end;
    if (n % 55 != 0) continue;
    std::string page = std::to_string(n / 55), next = std::to_string(n / 55 + 1);
    out +=
        q.footer_stops + Text(set, "\t-" + page + "-\t-" + next + "-\r\n") + q.booklet_stops + "\f";
    if (finished) break;
    n += 55;
    i += 55;
  }
  return out;
}

// "L001 第1行 漢字とカナ" and so on, in Shift-JIS.
inline std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "L%03d", i);
    lines.push_back(platform::Sjis(std::string(id) + " 第" + std::to_string(i) + "行 漢字とカナ"));
  }
  return lines;
}

}  // namespace pdf_test
