// Host text forms: which form a file's first bytes say it is in, and the
// conversion of UTF-8 and EUC-JP into Shift-JIS (code page 932).
#include "tests/support/text_forms.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/text_form.h"
#include "platform/dos/text_score.h"
#include "platform/dos/utf8_measure.h"
#include "platform/dos/utf8_plain.h"
#include "platform/text/sjis.h"

namespace {

using platform::Cp932Converter;
using platform::DetectTextForm;
using platform::Sjis;
using platform::TextForm;
using testsupport::EucJp;

const std::string kJapanese =
    "ベルク君のビューワは、テキストファイルを一度に読み込まずに表示します。\n"
    "行の位置だけを表に覚えておき、表示する行をその都度ファイルから読み直します。\n"
    "漢字、ひらがな、カタカナ、半角ｶﾀｶﾅ、英数字 ABC 123 が混じっていても構いません。\n";

TEST(TextFormDetection, FormsOfTheFirstBytes) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>(i * 7919 % 251);
  std::string bad_byte = kJapanese + kJapanese;
  bad_byte[kJapanese.size()] = '\xFF';
  struct Case {
    const char* what;
    std::string bytes;
    TextForm form;
    size_t bom = 0;
  } cases[] = {
      {"UTF-8", kJapanese, TextForm::kUtf8},
      {"UTF-8 with a byte-order mark", testsupport::kUtf8Bom + kJapanese, TextForm::kUtf8, 3},
      {"Shift-JIS", Sjis(kJapanese), TextForm::kAsIs},
      {"EUC-JP", EucJp(kJapanese), TextForm::kEucJp},
      {"ASCII", "line one\r\nline two\r\n", TextForm::kAsIs},
      {"empty", "", TextForm::kAsIs},
      // Too short for the detector (it names a Thai form); well-formed UTF-8.
      {"a short katakana word in UTF-8", "テスト\n", TextForm::kUtf8},
      {"an emoji in ASCII", "abc \xF0\x9F\x98\x80 def\n", TextForm::kUtf8},
      {"Japanese after 3000 bytes of ASCII", std::string(3000, 'a') + "\n" + kJapanese,
       TextForm::kUtf8},
      {"UTF-8 with a bad byte", bad_byte, TextForm::kUtf8},
      {"a short Shift-JIS path", "C:\\USR\\BIN\\VI\r\n" + Sjis("C:\\文書\\") + "\r\ncal\r\n0\r\n",
       TextForm::kAsIs},
      {"Shift-JIS half-width katakana", Sjis("ｱｲｳｴｵ ｶｷｸｹｺ ﾃｽﾄ\r\n"), TextForm::kAsIs},
      {"binary", binary, TextForm::kAsIs},
      {"UTF-16 with a byte-order mark", testsupport::Encoded("UTF-16", kJapanese), TextForm::kAsIs},
      {"UTF-16 without one", testsupport::Encoded("UTF-16LE", kJapanese), TextForm::kAsIs},
  };
  for (const Case& c : cases) {
    platform::DetectedForm f = DetectTextForm(c.bytes);
    EXPECT_EQ(f.form, c.form) << c.what;
    EXPECT_EQ(f.bom, c.bom) << c.what;
    // The same from the bytes up to where the sample ends.
    EXPECT_EQ(DetectTextForm(c.bytes.substr(0, platform::FormSampleEnd(c.bytes))).form, c.form)
        << c.what;
  }
}

// Short one-line files, where the detector has too little to go on: words
// and phrases of kanji, kana, half-width kana and ASCII, alone and in pairs,
// each in EUC-JP (up to 20 bytes) and in Shift-JIS.
TEST(TextFormDetection, ShortEucJpAndShiftJisFiles) {
  const char* const words[] = {
      "東京",       "日本",       "大阪",           "京都",
      "漢字",       "名前",       "住所",           "電話",
      "会社",       "学校",       "先生",           "天気",
      "新聞",       "時間",       "今日",           "明日",
      "文書",       "表示",       "印刷",           "設定",
      "終了",       "開始",       "自治",           "実写",
      "車軸",       "謝辞",       "識者",           "写実",
      "自社",       "鬱蒼",       "檸檬",           "麒麟",
      "醤油",       "範囲設定",   "現在時刻",       "日本語",
      "北海道",     "ひらがな",   "カタカナ",       "テスト",
      "ありがとう", "こんにちは", "ファイル",       "メニュー",
      "データ",     "おはよう",   "ドライブ",       "プリンター",
      "キーボード", "マウス",     "漢字仮名交じり", "東京へ行く",
      "今日は晴れ", "第1章",      "行番号",         "表示する",
      "読み込み",   "全角と半角", "2027年1月3日",   "午前9時",
      "ページ送り", "〒100-0001", "「見出し」",     "注意：",
      "以上。",     "〒住所",     "ｱｲｳｴｵ",          "ﾃｽﾄ",
      "ｶﾀｶﾅ",       "ﾌｧｲﾙ",       "ﾃﾞｰﾀ",           "ﾄﾞﾗｲﾌﾞ",
      "ﾒﾆｭｰ",       "ｷｰﾎﾞｰﾄﾞ",    "ﾌﾟﾘﾝﾀｰ",         "ｼﾞｬﾝﾌﾟ",
      "ｺﾋﾟｰ",       "ﾏｳｽ",        "ｲﾝﾌﾟｯﾄ",         "ﾊﾝｶｸ ｶﾅ",
      "ｿﾌﾄ",        "TEL: 電話",  "Ver.1 版",       "A4 用紙",
      "ﾌｧｲﾙ.TXT",   "No.5 番",    "ﾌｧｲﾙのcopy",     "ﾄﾞﾗｲﾌﾞ変更",
      "半角ｶﾅ",     "山田太郎",   "佐藤",           "鈴木一郎",
      "お知らせ",   "会議室",     "東京駅",         "電車",
      "ｺﾝﾋﾟｭｰﾀ",    "ﾊﾟｿｺﾝ",      "ｳｨﾝﾄﾞｳ",         "ﾁｪｯｸ",
      "ｼｮｳﾋﾝ",      "価格表",     "本日休業",       "予定表",
      "ﾒﾓ帳",       "ｶﾞｲﾄﾞ",      "研究所",
  };
  std::vector<std::string> texts;
  const size_t n = std::size(words);
  for (size_t i = 0; i < n; ++i) {
    texts.push_back(std::string(words[i]) + "\n");
    texts.push_back(std::string(words[i]) + "\r\n");
    texts.push_back(std::string(words[i]) + " " + words[(i * 7 + 3) % n] + "\r\n");
    texts.push_back("「" + std::string(words[i]) + "」\n");
  }
  // EUC-JP bytes that are all half-width kana in Shift-JIS (kanji of bytes
  // A1h-DFh alone: "電話") may read as well in both forms, and a tie stays
  // Shift-JIS, as a file of half-width kana ("ﾌｧｲﾙ") must; they are not
  // required here. (Nor are rare kanji alone, "薔薇": rare in both forms.)
  auto half_width_in_sjis = [](const std::string& bytes) {
    for (char c : bytes)
      if (static_cast<unsigned char>(c) >= 0x80 &&
          (static_cast<unsigned char>(c) < 0xA1 || static_cast<unsigned char>(c) > 0xDF))
        return false;
    return true;
  };
  int euc_files = 0, ambiguous = 0, sjis_files = 0;
  std::string wrong;
  for (const std::string& text : texts) {
    std::string euc = EucJp(text);
    if (euc.size() <= 20) {
      if (half_width_in_sjis(euc)) {
        ++ambiguous;
      } else {
        ++euc_files;
        if (DetectTextForm(euc).form != TextForm::kEucJp) wrong += "EUC-JP " + text;
      }
    }
    ++sjis_files;
    if (DetectTextForm(Sjis(text)).form != TextForm::kAsIs) wrong += "Shift-JIS " + text;
  }
  EXPECT_EQ(wrong, "");
  EXPECT_GE(euc_files, 250);
  EXPECT_GE(ambiguous, 50);
  EXPECT_GE(sjis_files, 400);
}

TEST(TextFormDetection, TheSettingNamesAForm) {
  EXPECT_EQ(platform::ForcedTextForm(nullptr), std::nullopt);
  EXPECT_EQ(platform::ForcedTextForm("auto"), std::nullopt);
  EXPECT_EQ(platform::ForcedTextForm("latin-1"), std::nullopt);
  EXPECT_EQ(platform::ForcedTextForm("SJIS"), TextForm::kAsIs);
  EXPECT_EQ(platform::ForcedTextForm("utf-8"), TextForm::kUtf8);
  EXPECT_EQ(platform::ForcedTextForm("EUC-JP"), TextForm::kEucJp);
  for (const char* known : {"", "auto", "AUTO", "sjis", "utf8", "eucjp"})
    EXPECT_EQ(platform::TextEncodingSettingError(known), "") << known;
  EXPECT_EQ(platform::TextEncodingSettingError(nullptr), "");
  EXPECT_EQ(platform::TextEncodingSettingError("latin-1"),
            "VELK_TEXT_ENCODING=latin-1: not one of auto, sjis, utf-8 or euc-jp (files are read as "
            "with auto)");
}

struct Conversion {
  const char* what;
  std::string in;
  std::string out;  // UTF-8 of the expected Shift-JIS
};

// Converts the whole input in one call with the end flag set, so a character cut at the end is
// replaced instead of held back and every byte must be used. Each call makes its own converter, so
// no case depends on the one before.
std::string Converted(TextForm form, const std::string& in) {
  Cp932Converter c(form);
  std::string out;
  EXPECT_EQ(c.Convert(in, true, out), in.size());
  return out;
}

TEST(Cp932Conversion, FromUtf8) {
  const Conversion cases[] = {
      {"kanji and kana", "漢字かなカナ", "漢字かなカナ"},
      {"characters outside code page 932, one 〓 each",
       "a\xF0\x9F\x98\x80"
       "b é c",
       "a〓b 〓 c"},
      {"both wave dashes", "\u301C\uFF5E", "～～"},
      {"half-width katakana stay single bytes", "｢ｱ｣", "｢ｱ｣"},
      {"NEC and IBM extensions", "①髙", "①髙"},
      {"control bytes and line ends as they are", "\t\r\n\x1A", "\t\r\n\x1A"},
      {"bytes that start no character, one 〓 each", "x\xFF\xFEy", "x〓〓y"},
      {"a cut character before ASCII", "\xE3\x81z", "〓〓z"},
      {"an overlong form", "\xC0\xAF!", "〓〓!"},
      {"a surrogate", "\xED\xA0\x80!", "〓〓〓!"},
  };
  for (const Conversion& c : cases)
    EXPECT_EQ(Converted(TextForm::kUtf8, c.in), Sjis(c.out)) << c.what;
  // Sequences that show as one character: composed, or one 〓 for all.
  const Conversion sequences[] = {
      {"decomposed kana", "\u304B\u3099\u304D\u3099\u30CF\u309A", "がぎパ"},
      {"a letter and its accent", "e\u0301!", "〓!"},
      {"a family of joined emoji", "\U0001F468\u200D\U0001F469\u200D\U0001F467.", "〓."},
      {"a skin tone", "\U0001F44D\U0001F3FD\U0001F44D", "〓〓"},
      {"a flag", "\U0001F1EF\U0001F1F5", "〓"},
      {"a keycap", "1\uFE0F\u20E3", "〓"},
      {"a variation selector only chooses the look", "\u2191\uFE0F", "↑"},
      {"an accent alone", "\u0301", "〓"},
  };
  for (const Conversion& c : sequences)
    EXPECT_EQ(Converted(TextForm::kUtf8, c.in), Sjis(c.out)) << c.what;
  // A sequence cut into pieces is converted whole; a hostile run of
  // accents is taken 32 characters at a time.
  Cp932Converter pieces(TextForm::kUtf8);
  std::string out;
  EXPECT_EQ(pieces.Convert("\u304B", false, out), 0u);
  EXPECT_EQ(pieces.Convert("\u304B\u3099", true, out), 6u);
  EXPECT_EQ(out, Sjis("が"));
  std::string accents = "a";
  for (int i = 0; i < 100; ++i) accents += "\u0301";
  EXPECT_EQ(Converted(TextForm::kUtf8, accents), Sjis("〓〓〓〓"));
  // The yen sign and the overline are the PC-9801's 5Ch and 7Eh.
  EXPECT_EQ(Converted(TextForm::kUtf8, "\u00A5\u203E"), "\x5C\x7E");
}

// Each character of the first plane, alone, as iconv writes it in code page
// 932; 〓 where iconv has no form for it.
TEST(Cp932Conversion, EveryCodePointAsIconvWritesIt) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  Cp932Converter c(TextForm::kUtf8);
  for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string in = platform::EncodeUtf8(cp), expected(8, '\0');
    char* src = in.data();
    size_t src_left = in.size(), dst_left = expected.size();
    char* dst = expected.data();
    const bool ok = iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    expected.resize(expected.size() - dst_left);
    if (!ok || expected.empty() || expected.size() > 2) expected = platform::kGeta;
    std::string out;
    ASSERT_EQ(c.Convert(in + "\n", true, out), in.size() + 1);
    ASSERT_EQ(out, expected + "\n") << std::hex << static_cast<uint32_t>(cp);
  }
  iconv_close(cd);
}

// Plain text (ASCII, kana, kanji, full-width and half-width forms) takes a
// quick way; every sequence of these pieces and of those it must leave to the
// general way converts as the general way alone does, whole and cut short.
TEST(Cp932Conversion, PlainTextQuicklyAsTheGeneralWay) {
  const std::string pieces[] = {
      "a",      "\n",     "abcdefghij",   "漢",           "か",         "ア",
      "ｱ",      "\u3000", "\u301C",       "\u4E00\u9FFF", "\uFF01",     "\uFF9D",
      "\u3099", "\u302A", "\uFF9E",       "\u0301",       "é",          "\u4DFF",
      "\uA000", "\uFF00", "\uFE0F",       "\u200D",       "\U0001F600", "\xE3\x81",
      "\x80",   "\xFF",   "\xE0\x80\x80", "\xED\xA0\x80",
  };
  auto expect_same = [](const std::string& in) {
    for (bool at_end : {false, true}) {
      Cp932Converter quick(TextForm::kUtf8), general(TextForm::kUtf8, false);
      std::string quick_out, general_out;
      const size_t used = general.Convert(in, at_end, general_out);
      ASSERT_EQ(quick.Convert(in, at_end, quick_out), used) << in << " at end " << at_end;
      ASSERT_EQ(quick_out, general_out) << in << " at end " << at_end;
    }
  };
  for (const std::string& a : pieces)
    for (const std::string& b : pieces)
      for (const std::string& c : pieces) expect_same(a + b + c);
  // A long text of them, in pieces of all lengths as a reader takes it.
  std::string text;
  for (size_t k = 0; text.size() < 200000; ++k)
    text += pieces[(k * 7 + k / 13) % std::size(pieces)] + (k % 5 ? "" : "テキスト計測 ");
  Cp932Converter quick(TextForm::kUtf8), general(TextForm::kUtf8, false);
  std::string quick_out, general_out;
  for (size_t at = 0, cut = 1; at < text.size(); cut = cut * 3 % 4093 + 1) {
    const std::string_view piece = std::string_view(text).substr(at, cut);
    const bool at_end = at + piece.size() == text.size();
    const size_t used = general.Convert(piece, at_end, general_out);
    ASSERT_EQ(quick.Convert(piece, at_end, quick_out), used) << "at " << at;
    at += used;
  }
  EXPECT_EQ(quick_out, general_out);
}

// The form's length and line ends measured without converting agree with
// the conversion wherever measuring answers at all: the pieces above behind
// plain text of every alignment, so that the 16-byte steps meet each of them,
// with line ends of both kinds, whole and not at the end.
TEST(Cp932Conversion, PlainTextMeasuredAsConverted) {
  const std::string pieces[] = {
      "a",
      "\r\n",
      "\r",
      "\n",
      "漢",
      "か",
      "ｱ",
      "\uFF61",
      "\uFF9D",
      "\uFF01",
      "\u3029\u3030",
      "\u3098",
      "\u309B\u30FF",
      "\u4E00",
      "\u9FFF",
      "\u3099",
      "\u302A",
      "\uFF9E",
      "\uFF00",
      "é",
      "\u4DFF",
      "\uA000",
      "\uFE0F",
      "\U0001F600",
      "\xE3\x81",
      "\x80",
      "\xE0\x80\x80",
  };
  const std::string plain = "日本語のテキスト、ｶﾀｶﾅ ＡＢＣ abc 123。\r\n行の二つ目\n";
  int measured = 0;
  auto expect_agree = [&measured](const std::string& in) {
    for (bool at_end : {false, true}) {
      Cp932Converter c(TextForm::kUtf8);
      std::string out;
      const size_t used = c.Convert(in, at_end, out);
      std::vector<platform::LineEndByte> ends;
      size_t m_used = 0, length = 0;
      const bool answered = c.Measure(in, at_end, 5, SIZE_MAX, m_used, length, ends);
      // The steps of every processor answer as the wider ones.
      platform::utf8_plain::Measured narrow;
      std::vector<platform::LineEndByte> narrow_ends;
      ASSERT_EQ(platform::utf8_plain::Measure(in, at_end, 5, SIZE_MAX, narrow, narrow_ends, false),
                answered);
      ASSERT_EQ(narrow_ends.size(), ends.size());
      for (size_t k = 0; k < ends.size(); ++k) ASSERT_EQ(narrow_ends[k].at, ends[k].at);
      if (!answered) {
        ASSERT_TRUE(ends.empty());
        continue;
      }
      ASSERT_EQ(narrow.used, m_used);
      ASSERT_EQ(narrow.length, length);
      ++measured;
      ASSERT_EQ(m_used, used) << in << " at end " << at_end;
      ASSERT_EQ(length, out.size()) << in << " at end " << at_end;
      std::vector<int64_t> want, got;
      for (size_t i = 0; i < out.size(); ++i)
        if (out[i] == '\r' || out[i] == '\n') want.push_back(static_cast<int64_t>(i) + 5);
      for (const auto& e : ends) {
        got.push_back(e.at);
        ASSERT_EQ(e.byte, out[static_cast<size_t>(e.at - 5)]);
      }
      ASSERT_EQ(got, want) << in << " at end " << at_end;
    }
  };
  for (size_t lead = 0; lead < 32; ++lead) {
    const std::string before = std::string(lead, 'x') + plain + plain;
    for (const std::string& a : pieces)
      for (const std::string& b : pieces) {
        expect_agree(before + a + b + plain);
        expect_agree(before + a + b);  // the end just behind them, or cutting them
      }
  }
  EXPECT_GT(measured, 14000);  // plain texts are measured, not all left to the conversion

  // Each character that stands alone has the width the measure gives it.
  for (char32_t cp = 0x3000; cp <= 0xFFFF; ++cp) {
    if (!platform::utf8_plain::StandsAlone(cp)) continue;
    Cp932Converter c(TextForm::kUtf8);
    std::string out;
    c.Convert(platform::EncodeUtf8(cp), true, out);
    ASSERT_EQ(static_cast<int>(out.size()), platform::utf8_plain::Cp932Width(cp))
        << std::hex << static_cast<uint32_t>(cp);
  }

  // A line longer than asked is left to the conversion.
  Cp932Converter c(TextForm::kUtf8);
  std::vector<platform::LineEndByte> ends;
  size_t used = 0, length = 0;
  std::string line;
  for (int k = 0; k < 20; ++k) line += "漢字かなabc";  // 220 bytes in the form
  line += "\n";
  EXPECT_TRUE(c.Measure(line + line, true, 0, 220, used, length, ends));
  EXPECT_FALSE(c.Measure(line + line, true, 0, 219, used, length, ends));
  // Wherever the longest line lies in the steps, and whichever steps.
  std::string lines;
  size_t longest_line = 0;
  for (size_t k = 0; lines.size() < 600; ++k) {
    const size_t n = k * 37 % 61;
    lines += std::string(n, 'a') + (k % 2 ? "\r\n" : "漢\n");
    longest_line = std::max(longest_line, n + (k % 2 ? 0 : 2));
  }
  for (size_t limit = longest_line - 3; limit <= longest_line + 3; ++limit) {
    for (bool wide : {true, false}) {
      platform::utf8_plain::Measured m;
      EXPECT_EQ(platform::utf8_plain::Measure(lines, true, 0, limit, m, ends, wide),
                limit >= longest_line)
          << limit << (wide ? " wide" : " narrow");
    }
  }
}

TEST(Cp932Conversion, FromEucJp) {
  const Conversion cases[] = {
      {"hiragana and kanji", EucJp("あ漢"), "あ漢"},
      {"half-width katakana", "\x8E\xB1", "ｱ"},
      {"the wave dash", "\xA1\xC1", "～"},
      {"NEC row 13", "\xAD\xA1", "①"},
      {"a JIS X 0212 character without a code page 932 form",
       "\x8F\xB0\xA1"
       "a",
       "〓a"},
      {"an unassigned code, one 〓",
       "\xA9\xA1"
       "a",
       "〓a"},
      {"bytes that start no character", "\xFF\xA4\x41", "〓〓A"},
  };
  for (const Conversion& c : cases)
    EXPECT_EQ(Converted(TextForm::kEucJp, c.in), Sjis(c.out)) << c.what;
}

TEST(Cp932Conversion, ACharacterCutByTheEndWaitsForTheRestUnlessTheFileEnds) {
  struct Case {
    TextForm form;
    std::string in;
    size_t used;
    std::string at_end;  // UTF-8 of the Shift-JIS when the file ends there
  } cases[] = {
      // The letter before a cut character waits too: the cut one may be
      // its accent, or か's sound mark.
      {TextForm::kUtf8, "ab\xE3\x81", 1, "ab〓〓"},
      {TextForm::kUtf8, "ab\xF0\x9F\x98", 1, "ab〓〓〓"},
      {TextForm::kUtf8, "漢か\xE3\x82", 3, "漢か〓〓"},
      {TextForm::kUtf8, "漢か", 3, "漢か"},
      {TextForm::kEucJp, "ab\xA4", 2, "ab〓"},
      {TextForm::kEucJp, "\x8F\xB0", 0, "〓〓"},
  };
  for (const Case& c : cases) {
    Cp932Converter conv(c.form);
    std::string out;
    EXPECT_EQ(conv.Convert(c.in, false, out), c.used) << c.in;
    EXPECT_EQ(out, Sjis(c.in.substr(0, c.used)));
    out.clear();
    EXPECT_EQ(conv.Convert(c.in, true, out), c.in.size());
    EXPECT_EQ(out, Sjis(c.at_end));
  }
}

}  // namespace
