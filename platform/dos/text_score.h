// Telling Shift-JIS from EUC-JP in bytes that hold in both forms (short
// samples mostly): how well-formed a sample is in Shift-JIS, and how much it
// reads like Japanese text in either form.
#pragma once
#include <string_view>

namespace platform {

// Bytes that start no Shift-JIS character (code page 932's forms and the
// PC-9801's own rows); a character that the sample's end cuts is not counted.
int SjisBadBytes(std::string_view sample);

// How much the sample, read in one form, reads like Japanese text: kana and
// the common kanji count for it; rare rows, codes of no character and
// half-width kana that no word begins with count against it. In the
// Shift-JIS reading a run of three and more kanji whose bytes are EUC-JP's
// half-width kana (or one next to half-width kana) counts for nothing.
int SjisScore(std::string_view sample);
int EucScore(std::string_view sample);

}  // namespace platform
