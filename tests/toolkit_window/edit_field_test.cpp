// Edit fields and the line editor, driven through the window event loop.
#include <algorithm>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/text/sjis.h"
#include "tests/support/case_name.h"
#include "toolkit/window/window.h"

namespace {

using namespace toolkit;
using namespace controls_test;

// The window's inside starts at (5, 10) and the field at inside (2, 5), so its first cell is (5 +
// 2 - 1, 10 + 5 - 1) = (6, 14). Changing the window or the field's position in a test means
// changing these too.
constexpr int kFieldRow = 6, kFieldCol = 14;  // screen cell of the field

// Places a field in a window without a visible frame, feeds it scripted keys and reads its cells
// back from the screen. The keys are queued before the event loop runs, so a script has to finish
// with a key that ends the edit.
class EditFieldTest : public ControlsTest {
 protected:
  // Blank border, white on black; the field at inside (2, 5).
  void Open(int sizable = 0) {
    WindowOpen(1, 5, 10, 10, 60, 7, 0, 7, 0, 14, 0, 0, sizable, 0, 0, "");
  }
  // The field's cells as shown (trailing blanks dropped).
  std::string Shown(int vis) const {
    // The row is UTF-8, but the 13 cells before the field are blanks of one byte each, so a byte
    // offset of kFieldCol - 1 reaches the field's first cell. A visible frame or other text on the
    // left would break this.
    std::string row = hl.Row(kFieldRow);
    // Everything left of the field is blank: count cells up to it.
    std::string cells = row.substr(kFieldCol - 1);
    std::string out;
    int n = 0;
    for (size_t i = 0; i < cells.size() && n < vis;) {
      // At least one byte is taken each time, so the loop moves on even if nothing could be
      // decoded.
      size_t len =
          std::max<size_t>(1, platform::DecodeUtf8(std::string_view(cells).substr(i)).size);
      out += cells.substr(i, len);
      // One byte counts as one cell and a longer character as two, so the texts in the cases must
      // keep to ASCII and full-width characters. With vis 5, "漢字<" counts 2 + 2 + 1 and fills the
      // field exactly.
      n += len == 1 ? 1 : 2;
      i += len;
    }
    return platform::RTrim(out);
  }
  // Script: "~text" is typed as Shift-JIS, anything else is one key string.
  void Script(const std::vector<std::string>& keys) {
    // A step without "~" goes in as one key, so several plain letters need a step each.
    for (const std::string& k : keys) {
      if (!k.empty() && k[0] == '~')
        hl.Type(platform::Sjis(k.substr(1)));
      else
        hl.Key(k);
    }
  }
};

struct EditCase {
  const char* name;
  const char* text;
  // vis counts screen cells, while max counts bytes of the Shift-JIS text: with max 5, "abcd" has
  // room for one more letter but not for a kanji.
  int vis, max;
  std::vector<std::string> keys;  // before the closing Enter
  const char* shown;              // the field's cells at the end
  const char* result;             // EditFieldGet afterwards
  // Counted from 0, and relative to the visible part rather than the text: "abcdefgh" in five
  // cells shows "efgh" with the cursor in cell 4, after the last letter.
  int cursor;                     // cursor cell from the field's first
  int bells;
};

class LineEditor : public EditFieldTest, public ::testing::WithParamInterface<EditCase> {};

// Each case opens the field with its preset, plays the keys and a closing Enter, then checks four
// things separately: the visible cells, the stored text, the cursor and the beeps. The first two
// differ whenever the text is scrolled.
TEST_P(LineEditor, EditsTheTextAndShowsIt) {
  const EditCase& c = GetParam();
  Open();
  EditFieldOpen(1, platform::Sjis(c.text), 2, 5, 0, 0, c.vis, c.max);
  Script(c.keys);
  hl.Key(kEnter);
  platform::Outcome o = Run([] { WindowDo(0, 1); });
  // Stops here on failure, since the checks below mean nothing unless the closing Enter was
  // reached.
  ASSERT_EQ(o.kind, platform::Outcome::Kind::kEnded) << "the editor ended early or never";
  EXPECT_EQ(WindowEvent(0), kEventEnter);
  // The expected text takes the same way through Shift-JIS and back as the screen's text, so both
  // sides use the same form of each character.
  EXPECT_EQ(Shown(c.vis), platform::Utf8(platform::Sjis(c.shown)));
  EXPECT_EQ(platform::Utf8(EditFieldGet(1)), c.result);
  EXPECT_EQ(m.console().CursorCol() - kFieldCol, c.cursor);
  EXPECT_EQ(hl.bells, c.bells);
}

// The field keeps a cell for the cursor, so a text at its end shows at most vis - 1 cells. "a漢字漢字"
// is 9 bytes; in 4 cells the view starts at byte 6, the second half of a kanji, which shows as
// "<". In "BackspaceAtTheLeftEdgeScrollsBack" the view starts at "e"; four Lefts put the cursor
// there, Backspace removes "d", and the view moves back to "c" with the cursor in cell 1.
// Overwriting half a kanji turns its other half into a space, so no stray byte remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditor,
    ::testing::Values(
        EditCase{"ShortTextCursorAfterIt", "abc", 5, 20, {}, "abc", "abc", 3, 0},
        EditCase{"LongTextShowsItsEnd", "abcdefgh", 5, 20, {}, "efgh", "abcdefgh", 4, 0},
        EditCase{"CursorKeysHomeEndAndSpaceOnlyEdit",
                 "abc",
                 10,
                 20,
                 {kLeft, kLeft, kSpace, kHome, "x", kEnd, "y", kRight},
                 "xa bcy",
                 "xa bcy",
                 6,
                 0},
        EditCase{"FullFieldInInsertModeBeeps", "abcde", 8, 5, {"x"}, "abcde", "abcde", 5, 1},
        EditCase{"FullFieldInOverwriteModeIgnoresSilently",
                 "abcde",
                 8,
                 5,
                 {kIns, "x"},
                 "abcde",
                 "abcde",
                 5,
                 0},
        // The cursor never leaves the field's cells, however narrow it is.
        EditCase{"BackspaceInAOneCellField", "ab", 1, 10, {kBackspace}, "", "a", 0, 0},
        EditCase{"BackspaceBeforeAKanjiInATwoCellField",
                 "漢ab",
                 2,
                 10,
                 {kBackspace, kBackspace},
                 "",
                 "漢",
                 0,
                 0},
        EditCase{"BackspaceRemovesATwoByteCharacterWhole",
                 "ab漢",
                 8,
                 20,
                 {kBackspace},
                 "ab",
                 "ab",
                 2,
                 0},
        EditCase{"DeleteRemovesATwoByteCharacterWhole",
                 "漢字a",
                 8,
                 20,
                 {kHome, kDel},
                 "字a",
                 "字a",
                 0,
                 0},
        EditCase{"OverwritingHalfOfATwoByteCharacterLeavesASpace",
                 "漢字",
                 8,
                 20,
                 {kHome, kIns, "x"},
                 "x 字",
                 "x 字",
                 1,
                 0},
        EditCase{"TwoByteOverwriteBeforeATwoByteCharacter",
                 "a漢b",
                 8,
                 20,
                 {kHome, kIns, "~字"},
                 "字 b",
                 "字 b",
                 2,
                 0},
        EditCase{"CtrlEndCutsAtTheCursor",
                 "abcdef",
                 8,
                 20,
                 {kHome, kRight, kRight, kCtrlEnd},
                 "ab",
                 "ab",
                 2,
                 0},
        EditCase{"CursorStopsAfterTheText",
                 "ab",
                 8,
                 20,
                 {kHome, kRight, kRight, kRight, kRight},
                 "ab",
                 "ab",
                 2,
                 0},
        EditCase{"TypedTwoByteCharactersScrollSideways",
                 "",
                 5,
                 20,
                 {"~漢字仮名文"},
                 "名文",
                 "漢字仮名文",
                 4,
                 0},
        EditCase{"ViewCutsTwoByteCharactersWithMarks",
                 "",
                 5,
                 20,
                 {"~漢字仮名文", kHome},
                 "漢字<",
                 "漢字仮名文",
                 0,
                 0},
        EditCase{"ViewStartingInATwoByteCharacterShowsAMark",
                 "a漢字漢字",
                 4,
                 20,
                 {},
                 "<字",
                 "a漢字漢字",
                 3,
                 0},
        EditCase{"CursorLeftScrollsBackByWholeCharacters",
                 "a漢字漢字",
                 4,
                 20,
                 {kLeft, kLeft},
                 "漢字",
                 "a漢字漢字",
                 0,
                 0},
        EditCase{"BackspaceAtTheLeftEdgeScrollsBack",
                 "abcdefgh",
                 5,
                 20,
                 {kLeft, kLeft, kLeft, kLeft, kBackspace},
                 "cefgh",
                 "abcefgh",
                 1,
                 0},
        EditCase{"TwoByteInsertNeedsTwoBytesOfRoom", "abcd", 8, 5, {"~漢"}, "abcd", "abcd", 4, 1},
        EditCase{"EndAfterCuttingShowsTheTextAgain",
                 "abcdefgh",
                 5,
                 20,
                 {kHome, kRight, kRight, kCtrlEnd, kEnd},
                 "ab",
                 "ab",
                 2,
                 0},
        EditCase{"PresetLongerThanMaxIsCutToMax", "abcdef", 8, 4, {}, "abcd", "abcd", 4, 0},
        EditCase{"PresetCutBeforeATwoByteCharacterMaxWouldSplit", "a漢", 8, 2, {}, "a", "a", 1, 0},
        EditCase{
            "PresetCutBeforeATwoByteCharacterLeavesItsRoom", "a漢", 8, 2, {"x"}, "ax", "ax", 2, 0}),
    testsupport::CaseName);

TEST_F(EditFieldTest, OpenShowsTheTextAndCloseErasesIt) {
  Open();
  EditFieldOpen(1, "abc", 2, 5, 0, 0, 5, 20);
  // The explicit length 8 keeps the zero byte and what follows in the string; the field must stop
  // at the zero and hold "xyz".
  EditFieldOpen(2, std::string("xyz\0junk", 8), 3, 5, 2, 0, 5, 20);
  EXPECT_EQ(Shown(5), "abc");
  EXPECT_EQ(EditFieldGet(2), "xyz");
  EXPECT_EQ(hl.ColourAt(7, 14).colour, 2);
  EditFieldClose(1);
  EXPECT_EQ(Shown(5), "");
  // Closing field 1 moves field 2 down to slot 1, while its handle stays 2. Its colours must move
  // along with its text.
  EXPECT_EQ(FindEditField(2), 1);
  EXPECT_EQ(EditFieldTable()[1].fore, 2);  // its own colours moved with it
  // A closed handle gives an empty text, the same as an open field with nothing in it.
  EXPECT_EQ(EditFieldGet(1), "");
  WindowClose(1);
  EXPECT_EQ(Windows().WindowStatus.editFields, 0);
}

// A sizable window refuses a push button silently, but an edit field there ends the program with
// exit code 1.
TEST_F(EditFieldTest, AFieldInASizableWindowEndsTheProgram) {
  Open(1);
  platform::Outcome o = Run([] { EditFieldOpen(1, "", 1, 1, 0, 0, 5, 5); });
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_NE(hl.ScreenText().find("エラー：編集領域をオープンできません．"), std::string::npos);
}

TEST_F(EditFieldTest, TwoByteCharacterArrivingAsTwoSeparateKeysIsTypedWhole) {
  Open();
  EditFieldOpen(1, "", 2, 5, 0, 0, 8, 20);
  std::string kanji = platform::Sjis("漢");
  // The pauses let the loop see the lead byte with nothing behind it. It has to hold that byte
  // until the second one comes, rather than store or draw half a character.
  hl.Key(kanji.substr(0, 1)).Idle(200).Key(kanji.substr(1, 1)).Idle(200).Key(kEnter);
  Run([] { WindowDo(0, 1); });
  EXPECT_EQ(EditFieldGet(1), kanji);
  EXPECT_EQ(Shown(8), "漢");
}

// Pasted characters (the terminal's bracketed paste) are text for the field
// and nothing anywhere else: a pasted space presses no button.
TEST_F(EditFieldTest, PastedTextGoesIntoTheFieldAndNowhereElse) {
  Open();
  EditFieldOpen(1, "", 2, 5, 0, 0, 8, 20);
  // Pushed straight into the keyboard queue with the scan code that marks pasted characters, which
  // is what sets them apart from typed keys.
  for (char c : std::string("ab c")) m.keyboard.Push(platform::scan::kPasted, c);
  hl.Key(kEnter);
  Run([] { WindowDo(0, 1); });
  EXPECT_EQ(EditFieldGet(1), "ab c");
  // No field is being edited now, so a single Inkey has to discard both characters: it returns
  // nothing and leaves the queue empty.
  m.keyboard.Push(platform::scan::kPasted, ' ');
  m.keyboard.Push(platform::scan::kPasted, 'q');
  EXPECT_EQ(m.console().Inkey(), "");
  EXPECT_TRUE(m.keyboard.Empty());
}

TEST_F(EditFieldTest, EditingKeysThatEndTheEditGiveTheirEvents) {
  struct {
    std::string key;
    int event;
  } cases[] = {
      {kTab, kEventTab},   {kShiftTab, kEventShiftTab}, {kEsc, kEventEscape},       {kUp, kEventUp},
      {kDown, kEventDown}, {kPageUp, kEventPageUp},     {kPageDown, kEventPageDown}};
  Open();
  EditFieldOpen(1, "abc", 2, 5, 0, 0, 5, 20);
  for (const auto& c : cases) {
    // The same field is entered again on each round, so its text has to survive the end of an
    // edit. Every round adds one "z" at the end, and seven rounds make "abc" plus seven of them,
    // well within the maximum of 20.
    hl.Key("z").Key(c.key);
    Run([] { WindowDo(0, 1); });
    EXPECT_EQ(WindowEvent(0), c.event);
  }
  EXPECT_EQ(EditFieldGet(1), "abczzzzzzz");
  // An ordinary Tab key with Shift held down must give the same event as the separate Shift-Tab
  // key in the table above.
  hl.Shift(platform::KeyboardBios::kShift, true).Key(kTab);
  Run([] { WindowDo(0, 1); });
  EXPECT_EQ(WindowEvent(0), kEventShiftTab);
}

}  // namespace
