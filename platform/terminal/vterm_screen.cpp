#include "platform/terminal/vterm_screen.h"

#include <vterm.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/terminal/vram_text.h"

namespace platform::terminal {

namespace {

constexpr uint32_t kWideRightHalf = static_cast<uint32_t>(-1);

VtermScreen& Self(void* user) { return *static_cast<VtermScreen*>(user); }

const VTermScreenCallbacks kCallbacks = {
    [](VTermRect r, void* u) {
      return Self(u).Damage(r.start_row, r.end_row, r.start_col, r.end_col);
    },
    [](VTermRect dest, VTermRect src, void* u) {
      return Self(u).MoveRect(dest.start_row, dest.start_col, src.start_row, src.start_col,
                              dest.end_row - dest.start_row, dest.end_col - dest.start_col);
    },
    [](VTermPos pos, VTermPos, int, void* u) { return Self(u).CursorMoved(pos.row, pos.col); },
    [](VTermProp prop, VTermValue* v, void* u) {
      return Self(u).Property(prop, v->boolean != 0, v->number);
    },
    [](void* u) { return Self(u).Bell(); },
    nullptr,  // resize: the screen stays 80 x 25
    nullptr,  // no scroll-back
    nullptr,
};

// The nearest of the eight colours (1 blue, 2 red, 4 green): each channel
// on from half its range.
uint8_t Nearest(VTermScreen* s, VTermColor c, uint8_t dflt, bool is_default) {
  if (is_default) return dflt;
  vterm_screen_convert_color_to_rgb(s, &c);
  return static_cast<uint8_t>((c.rgb.blue >= 128 ? 1 : 0) | (c.rgb.red >= 128 ? 2 : 0) |
                              (c.rgb.green >= 128 ? 4 : 0));
}

// The attribute byte of a cell: its colour, or a background colour shown as
// that colour reversed (a text cell has one colour on the PC-9801).
uint8_t AttributeOf(VTermScreen* s, const VTermScreenCell& cell) {
  uint8_t fg = Nearest(s, cell.fg, 7, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  uint8_t bg = Nearest(s, cell.bg, 0, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  if (cell.attrs.reverse) std::swap(fg, bg);
  if (bg != 0) return static_cast<uint8_t>(TextVram::kShown | TextVram::kReverse | bg << 5);
  return static_cast<uint8_t>(TextVram::kShown | fg << 5);
}

}  // namespace

VtermScreen::VtermScreen(Machine& m) : m_(m), vt_(vterm_new(kRows, kCols)) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(
      vt_, [](const char* s, size_t len, void* u) { Self(u).Output(s, len); }, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_SCROLL);
  vterm_screen_reset(screen_, 1);
  // Only now: the emulator's screen starts blank, VRAM keeps what it shows.
  vterm_screen_flush_damage(screen_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  std::string go =
      "\x1b[" + std::to_string(m_.cursor.row) + ";" + std::to_string(m_.cursor.Col()) + "H";
  Write(go);
  Flush();
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::Write(std::string_view bytes) {
  std::string clean = filter_.Filter(bytes);
  std::string_view rest = clean;
  // A private mode (the alternate screen among them) switches buffers at once:
  // what came before it is written into VRAM first, from the screen it was
  // written on. The filter passes on whole sequences only.
  constexpr std::string_view kPrivate = "\x1b[?";
  size_t start = 0;
  for (size_t at = rest.find(kPrivate); at != std::string_view::npos;
       at = rest.find(kPrivate, at + 1)) {
    vterm_input_write(vt_, rest.data() + start, at - start);
    vterm_screen_flush_damage(screen_);
    start = at;
  }
  vterm_input_write(vt_, rest.data() + start, rest.size() - start);
}

void VtermScreen::Flush() {
  vterm_screen_flush_damage(screen_);
  m_.cursor.row = cursor_row_;
  m_.cursor.col = cursor_col_;
}

std::string VtermScreen::TakeReply() { return std::exchange(reply_, std::string()); }

void VtermScreen::Output(const char* s, size_t len) {
  // A program that never reads its input gets no more than this.
  if (reply_.size() < (1u << 16)) reply_.append(s, len);
}

void VtermScreen::CursorKey(char final) {
  VTermKey key = VTERM_KEY_NONE;
  switch (final) {
    case 'A': key = VTERM_KEY_UP; break;
    case 'B': key = VTERM_KEY_DOWN; break;
    case 'C': key = VTERM_KEY_RIGHT; break;
    case 'D': key = VTERM_KEY_LEFT; break;
    case 'H': key = VTERM_KEY_HOME; break;
    case 'F': key = VTERM_KEY_END; break;
    default: return;
  }
  vterm_keyboard_key(vt_, key, VTERM_MOD_NONE);
}

void VtermScreen::Mouse(int row, int col, int button, bool press, bool release) {
  if (!mouse_wanted_) return;  // the program did not ask for the mouse
  row = std::clamp(row, 1, kRows), col = std::clamp(col, 1, kCols);
  vterm_mouse_move(vt_, row - 1, col - 1, VTERM_MOD_NONE);
  if (!press && !release) return;
  int b = button >= 0 ? button : held_button_;
  if (b < 0 || b > 2) return;
  vterm_mouse_button(vt_, b + 1, press, VTERM_MOD_NONE);
  held_button_ = press ? b : -1;
}

void VtermScreen::Wheel(int row, int col, int up_down) {
  if (!mouse_wanted_) return;
  row = std::clamp(row, 1, kRows), col = std::clamp(col, 1, kCols);
  vterm_mouse_move(vt_, row - 1, col - 1, VTERM_MOD_NONE);
  vterm_mouse_button(vt_, up_down < 0 ? 4 : 5, true, VTERM_MOD_NONE);  // libvterm's wheel buttons
}

void VtermScreen::PutCell(int row, int col, uint16_t word, uint8_t attr) {
  TextVram& v = m_.vram;
  uint16_t old = v.Word(row, col);
  if (old == word && v.Attr(row, col) == attr) return;
  // As the console does: no half of a two-byte character is left behind.
  if (TextVram::IsLeftHalf(old) && col < kCols && v.Word(row, col + 1) == (old | 0x80))
    v.SetWord(row, col + 1, 0x0020);
  else if (TextVram::IsRightHalf(old) && col > 1 && v.Word(row, col - 1) == (old & ~0x80))
    v.SetWord(row, col - 1, 0x0020);
  v.SetWord(row, col, word);
  v.SetAttr(row, col, attr);
}

int VtermScreen::Damage(int row0, int row1, int col0, int col1) {
  for (int r = row0; r < row1; ++r) {
    int c = col0;
    VTermScreenCell cell;
    // A two-cell character cut by the rectangle is written whole.
    if (c > 0 && vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell) &&
        cell.chars[0] == kWideRightHalf)
      --c;
    while (c < col1) {
      if (!vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell)) break;
      uint8_t attr = AttributeOf(screen_, cell);
      char32_t cp = cell.chars[0];
      if (cp < 0x20 || cp == kWideRightHalf) cp = U' ';
      // The emulator takes a cell followed by a wide character's right half
      // for a wide one, also when a narrow character has overwritten the
      // left half: that right half is left blank.
      if (cell.width == 2 && c + 1 < kCols && !AlwaysNarrow(cp)) {
        VramChar v = VramCharOf(cp, 2);
        PutCell(r + 1, c + 1, v.left, attr);
        PutCell(r + 1, c + 2, v.right, attr);
        c += 2;
        continue;
      }
      PutCell(r + 1, c + 1, VramCharOf(cp, 1).left, attr);
      ++c;
    }
  }
  return 1;
}

int VtermScreen::MoveRect(int dest_row, int dest_col, int src_row, int src_col, int rows,
                          int cols) {
  TextVram& v = m_.vram;
  std::vector<uint16_t> words(static_cast<size_t>(rows * cols));
  std::vector<uint8_t> attrs(words.size());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      size_t i = static_cast<size_t>(r * cols + c);
      words[i] = v.Word(src_row + r + 1, src_col + c + 1);
      attrs[i] = v.Attr(src_row + r + 1, src_col + c + 1);
    }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      size_t i = static_cast<size_t>(r * cols + c);
      v.SetWord(dest_row + r + 1, dest_col + c + 1, words[i]);
      v.SetAttr(dest_row + r + 1, dest_col + c + 1, attrs[i]);
    }
  return 1;
}

int VtermScreen::CursorMoved(int row, int col) {
  cursor_row_ = std::clamp(row + 1, 1, kRows);
  cursor_col_ = std::clamp(col + 1, 1, kCols);
  return 1;
}

int VtermScreen::Property(int prop, bool on, int number) {
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: m_.cursor.visible = on; break;
    case VTERM_PROP_MOUSE: mouse_wanted_ = number != VTERM_PROP_MOUSE_NONE; break;
    case VTERM_PROP_CURSORSHAPE:
      m_.cursor.start = number == VTERM_PROP_CURSORSHAPE_BLOCK ? 0 : 14;
      m_.cursor.stop = 15;
      break;
    case VTERM_PROP_ALTSCREEN:
      // Leaving it, the emulator has just marked its (blank) main screen
      // damaged: that is taken here, and VRAM put back over it.
      vterm_screen_flush_damage(screen_);
      if (on)
        SaveScreen();
      else
        PutScreenBack();
      break;
    default: break;  // titles and the like stay in the emulator
  }
  return 1;
}

void VtermScreen::SaveScreen() {
  Saved s;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      size_t i = static_cast<size_t>((r - 1) * kCols + c - 1);
      s.words[i] = m_.vram.Word(r, c), s.attrs[i] = m_.vram.Attr(r, c);
    }
  primary_ = s;
}

void VtermScreen::PutScreenBack() {
  if (!primary_) return;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      size_t i = static_cast<size_t>((r - 1) * kCols + c - 1);
      m_.vram.SetWord(r, c, primary_->words[i]);
      m_.vram.SetAttr(r, c, primary_->attrs[i]);
    }
  primary_.reset();
}

int VtermScreen::Bell() {
  if (bells_.Allow(BellLimit::Clock::now())) m_.backend().Bell();
  return 1;
}

}  // namespace platform::terminal
