#include "platform/dos/text_score.h"

#include "platform/text/glyphs.h"
#include "platform/text/sjis.h"

namespace platform {

namespace {

unsigned char At(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

bool IsHalfWidthKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }
bool IsEucByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }

// Points for a two-byte character by its JIS row (1-94; beyond: the
// extensions and the user-defined area) and its Shift-JIS bytes.
int KanjiPoints(int row, unsigned char lead, unsigned char trail) {
  if (row > 94 || KanjiGlyph(lead, trail) == "  ") return -4;  // no character there
  if (row == 4) return 3;                                      // hiragana
  if (row == 5) return 2;                                      // katakana
  if (row >= 16 && row <= 47) return 2;                        // common kanji
  if (row == 1) return 1;                                      // punctuation
  if (row == 2 || row == 3 || row == 13) return 0;             // symbols, letters, NEC row
  if (row >= 48 && row <= 84) return -1;                       // rare kanji
  if (row >= 6 && row <= 8) return -1;                         // Greek, Cyrillic, lines
  return -3;  // the PC-9801's own rows, the extensions
}

// JIS row of a Shift-JIS character (rows 95 and on for leads F0h-FCh).
int SjisRow(unsigned char lead, unsigned char trail) {
  int base = (lead <= 0x9F ? lead - 0x81 : lead - 0xC1) * 2 + 1;
  return trail >= 0x9F ? base + 1 : base;
}

// Half-width kana in a run, as words are written in them: a word begins
// with a letter or a bracket, the small kana follow the letters they make a
// sound with, the sound marks the letters that take them.
class HalfWidthRun {
 public:
  int Points(unsigned char k) {
    const unsigned char prev = prev_;
    prev_ = k;
    if (k <= 0xA5) return 0;               // ｡｢｣､･
    if (k >= 0xB1 && k <= 0xDD) return 1;  // ｱ-ﾝ
    return Follows(prev, k) ? 1 : -3;
  }
  void Break() { prev_ = 0; }

 private:
  // Whether b is one of the half-width kana of utf8.
  static bool In(unsigned char b, std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
      Utf8Char u = DecodeUtf8(utf8.substr(i));
      i += u.size ? u.size : 1;
      if (u.cp >= 0xFF61 && u.cp <= 0xFF9F && u.cp - 0xFF61 + 0xA1 == b) return true;
    }
    return false;
  }
  // Whether mark k (ｦ, a small kana, ｰ, ﾞ, ﾟ) may follow prev.
  static bool Follows(unsigned char prev, unsigned char k) {
    const bool letter = prev >= 0xB1 && prev <= 0xDD, mark = prev == 0xDE || prev == 0xDF;
    switch (k) {
      case 0xA6: return letter || mark || prev == 0xB0;                                  // ｦ
      case 0xA7: return In(prev, "ﾌﾂｳ") || prev == 0xDE;                                 // ｧ
      case 0xA8:                                                                         // ｨ
      case 0xAA: return In(prev, "ﾌﾃﾄﾂｳｼﾁｲｽｸｸﾞ") || mark;                                // ｪ
      case 0xA9:                                                                         // ｩ
      case 0xAB: return In(prev, "ﾌﾄﾂｳｸ") || mark;                                       // ｫ
      case 0xAC:                                                                         // ｬ
      case 0xAD:                                                                         // ｭ
      case 0xAE: return In(prev, "ｷｼﾁﾆﾋﾐﾘﾃﾌｲ") || mark;                                  // ｮ
      case 0xAF: return prev >= 0xA7 && prev != 0xAF && prev != 0xDD;                    // ｯ
      case 0xB0: return (prev >= 0xA6 && prev <= 0xDF && prev != 0xB0 && prev != 0xAF);  // ｰ
      case 0xDE:
        return prev == 0xB3 || (prev >= 0xB6 && prev <= 0xC4) || (prev >= 0xCA && prev <= 0xCE);
      default: return prev >= 0xCA && prev <= 0xCE;  // ﾟ after ﾊ-ﾎ
    }
  }
  unsigned char prev_ = 0;
};

}  // namespace

int SjisBadBytes(std::string_view s) {
  int bad = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char b = At(s, i);
    if (b < 0x80 || IsHalfWidthKana(b)) continue;
    if (IsLeadByte(b) && b <= 0xFC) {
      if (i + 1 == s.size()) break;  // cut by the sample's end
      if (IsTrailByte(At(s, i + 1))) {
        ++i;
        continue;
      }
    }
    ++bad;
  }
  return bad;
}

int SjisScore(std::string_view s) {
  int score = 0;
  HalfWidthRun kana;
  // Kanji of lead 8Eh and a trail of half-width kana: EUC-JP's half-width
  // kana read as Shift-JIS. One or two are words enough ("自治", "実写"), not
  // next to half-width kana.
  int lookalikes = 0, lookalike_points = 0;
  auto end_run = [&] {
    if (lookalikes >= 3) score -= lookalike_points;
    lookalikes = lookalike_points = 0;
  };
  bool after_kana = false;  // the last character was a half-width kana
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char b = At(s, i);
    if (IsHalfWidthKana(b)) {
      if (lookalikes > 0) lookalikes = 3;  // so are those right before half-width kana
      end_run();
      score += kana.Points(b);
      after_kana = true;
      continue;
    }
    const bool kana_before = after_kana;
    after_kana = false;
    kana.Break();
    if (b < 0x80 || !IsLeadByte(b) || b > 0xFC || i + 1 == s.size() || !IsTrailByte(At(s, i + 1))) {
      end_run();
      continue;
    }
    unsigned char t = At(s, ++i);
    int points = KanjiPoints(SjisRow(b, t), b, t);
    score += points;
    if (b == 0x8E && IsHalfWidthKana(t)) {
      // Right after half-width kana they are more of them.
      if (lookalikes == 0 && kana_before) lookalikes = 2;
      ++lookalikes, lookalike_points += points;
    } else {
      end_run();
    }
  }
  end_run();
  return score;
}

int EucScore(std::string_view s) {
  int score = 0;
  HalfWidthRun kana;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char b = At(s, i);
    if (b == 0x8E && i + 1 < s.size() && IsHalfWidthKana(At(s, i + 1))) {
      score += kana.Points(At(s, ++i));
      continue;
    }
    kana.Break();
    if (b == 0x8F && i + 2 < s.size() && IsEucByte(At(s, i + 1)) && IsEucByte(At(s, i + 2))) {
      score -= 3;  // JIS X 0212: rare, and code page 932 has few of them
      i += 2;
    } else if (IsEucByte(b) && i + 1 < s.size() && IsEucByte(At(s, i + 1))) {
      unsigned char j1 = static_cast<unsigned char>(b - 0x80),
                    j2 = static_cast<unsigned char>(At(s, ++i) - 0x80);
      unsigned char lead, trail;
      JisToSjis(j1, j2, lead, trail);
      score += KanjiPoints(j1 - 0x20, lead, trail);
    }
  }
  return score;
}

}  // namespace platform
