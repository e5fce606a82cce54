#include "platform/terminal/curses_screen.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/host/host.h"
#include "platform/text/glyphs.h"
#include "platform/text/sjis.h"

namespace platform::terminal {

namespace {

// The terminal's eight colours by their terminfo numbers.
enum : int { kBlack, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite };

// A blank in the colours a clear leaves (white on black, or plain).
bool Cleared(const Cell& c) {
  return (c.ch == U' ' || c.ch == 0) && c.width == 1 && c.bg == 0 && c.fg == 7;
}

}  // namespace

std::string StripPadding(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      size_t j = i + 2;
      while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
      while (j < s.size() && (s[j] == '*' || s[j] == '/')) ++j;
      if (j > i + 2 && j < s.size() && s[j] == '>') {
        i = j;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

CursesScreen::~CursesScreen() {
  if (open_ && !closed_) Close();
  if (in_ >= 0) close(in_);
  if (terminal_ >= 0) close(terminal_);
}

void CursesScreen::Send(const std::string& bytes) {
  if (!bytes.empty()) WriteAll(terminal_, bytes);
}

bool CursesScreen::Open(int in_fd, int out_fd, const char* term, bool keep, std::string* opening) {
  for (auto& strings : params_) strings.clear();
  if (!LoadTerminfo(term, out_fd, caps_)) {
    problem_ = "no terminal description for it";
    return false;
  }
  if (caps_.cup.empty()) {
    // A terminal that cannot place its cursor (dumb, a printing terminal)
    // cannot show the screen.
    problem_ = "this terminal cannot place its cursor; a full-screen terminal is needed";
    return false;
  }
  // Copies that outside programs and program starts do not inherit.
  in_ = fcntl(in_fd, F_DUPFD_CLOEXEC, 0);
  terminal_ = fcntl(out_fd, F_DUPFD_CLOEXEC, 0);
  if (in_ < 0 || terminal_ < 0) {
    problem_ = std::string("cannot use its descriptors: ") + std::strerror(errno);
    if (in_ >= 0) close(in_);
    if (terminal_ >= 0) close(terminal_);
    in_ = terminal_ = -1;
    return false;
  }
  // Every key reaches the program at once and unechoed: no line editing, no
  // flow control (Ctrl+S, Ctrl+Q), no CR/LF translation. INT, QUIT and TSTP
  // stay signals.
  have_modes_ = tcgetattr(in_, &shell_) == 0;
  if (have_modes_) {
    program_ = shell_;
    program_.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR);
    program_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    program_.c_lflag |= ISIG;
    program_.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    program_.c_cc[VMIN] = 1;
    program_.c_cc[VTIME] = 0;
    tcsetattr(in_, TCSADRAIN, &program_);
  }
  // The size: the terminal's own, else its description's, where the
  // environment does not say otherwise.
  winsize ws{};
  if (ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    lines_ = ws.ws_row, cols_ = ws.ws_col;
  else
    lines_ = caps_.height > 0 ? caps_.height : 24, cols_ = caps_.width > 0 ? caps_.width : 80;
  for (auto [name, value] : {std::pair{"LINES", &lines_}, std::pair{"COLUMNS", &cols_}})
    if (const char* v = std::getenv(name); v && std::atoi(v) > 0) *value = std::atoi(v);
  colours_ = !caps_.setaf.empty() && !caps_.setab.empty() ? caps_.colors : 0;
  open_ = true;
  closed_ = false;
  // The alternate screen, the whole of it for scrolling; a screen that is up
  // (handed over by the previous program) stays and is drawn over.
  std::string out = caps_.smcup + TerminfoParam(caps_.csr, 0, lines_ - 1);
  row_ = col_ = fg_ = bg_ = reverse_ = -1;
  blank_ = false;
  if (!keep) ClearInto(out);
  if (opening)
    *opening += out;
  else
    Send(out);
  valid_ = false;
  clear_ = false;
  too_small_ = false;
  cursor_state_ = -1;
  cursor_style_ = -1;
  return true;
}

void CursesScreen::ClearInto(std::string& out) {
  out += caps_.sgr0;
  reverse_ = 0;
  fg_ = bg_ = -1;
  if (colours_ > 0) {
    TerminalColours t = ColoursFor(7, 0, colours_);
    out += TerminfoParam(caps_.setaf, t.fg) + TerminfoParam(caps_.setab, t.bg);
    fg_ = t.fg, bg_ = t.bg;
  }
  out += caps_.clear.empty() ? TerminfoParam(caps_.cup, 0, 0) + "\x1b[J" : caps_.clear;
  row_ = col_ = 0;
  blank_ = true;
}

void CursesScreen::MoveInto(std::string& out, int row, int col) {
  if (row == row_ && col == col_) return;
  if (!AppendAnsiCursorAddress(out, caps_.cup, row, col)) out += Param(kCup, row, col);
  row_ = row, col_ = col;
}

const std::string& CursesScreen::Param(ParamCap cap, int a, int b) {
  const uint64_t key = uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b);
  auto [at, made] = params_[cap].try_emplace(key);
  if (made) {
    const std::string& s = cap == kCup ? caps_.cup : cap == kSetaf ? caps_.setaf : caps_.setab;
    at->second = TerminfoParam(s, a, b);
  }
  return at->second;
}

void CursesScreen::Close() {
  if (!open_ || closed_) return;
  std::string out;
  if (cursor_style_ >= 0) {
    out += ResetCursorStyle();
    cursor_style_ = -1;
  }
  // As the shell had it: plain colours, the cursor shown at the bottom left,
  // the normal screen.
  out += caps_.sgr0 + caps_.op;
  if (cursor_state_ != 1) out += caps_.cnorm;
  out += TerminfoParam(caps_.cup, lines_ - 1, 0) + caps_.rmcup;
  Send(out);
  if (have_modes_) tcsetattr(in_, TCSADRAIN, &shell_);
  closed_ = true;
}

void CursesScreen::Reopen() {
  if (!open_) return;
  if (have_modes_) tcsetattr(in_, TCSADRAIN, &program_);
  closed_ = false;
  Send(caps_.smcup + TerminfoParam(caps_.csr, 0, lines_ - 1));
  row_ = col_ = fg_ = bg_ = reverse_ = -1;
  Invalidate();
  cursor_state_ = -1;
  cursor_style_ = -1;
}

void CursesScreen::Invalidate() {
  valid_ = false;
  clear_ = true;
}

void CursesScreen::Resize(int rows, int cols) {
  if (!open_) return;
  lines_ = rows, cols_ = cols;
  too_small_ = false;
  row_ = col_ = -1;
  Invalidate();
  if (!closed_) Send(TerminfoParam(caps_.csr, 0, lines_ - 1));
}

void CursesScreen::Beep() {
  if (!open_ || closed_) return;
  Send(caps_.bel.empty() ? caps_.flash : caps_.bel);
}

// For the restore bytes: the xterm form where the description has none.
std::string CursesScreen::ExitCaMode() const {
  return caps_.rmcup.empty() ? "\x1b[?1049l" : caps_.rmcup;
}
std::string CursesScreen::EnterCaMode() const {
  return caps_.smcup.empty() ? "\x1b[?1049h" : caps_.smcup;
}

std::string CursesScreen::ResetCursorStyle() const {
  if (caps_.ss.empty()) return "";
  return caps_.se.empty() ? "\x1b[0 q" : caps_.se;
}

std::string CursesScreen::CursorStyle(bool block) {
  // The PC-9801's cursor blinks: style 1 is a blinking block, 3 a blinking
  // underline.
  int style = block ? 1 : 3;
  if (style == cursor_style_) return "";
  cursor_style_ = style;
  return TerminfoParam(caps_.ss, style);
}

TerminalColours ColoursFor(int fg, int bg, int colours) {
  static const int kCurses[8] = {kBlack, kBlue, kRed, kMagenta, kGreen, kCyan, kYellow, kWhite};
  auto colour = [&](int n) -> int {
    if (n > 16) n &= 15;
    if (n < 8) return kCurses[n];
    // The graphics plane's further colours as the PC-9801 shows them: 8 grey,
    // 9-15 the light colours, 16 dark grey. The greys are exact with 256
    // colours; else the terminal's bright colours stand in, or with eight
    // colours only the plain ones (grey as white).
    if (colours >= 256 && (n == 8 || n == 16)) return n == 8 ? 246 : 240;
    if (n == 16) return colours >= 16 ? 8 + kBlack : kBlack;
    if (colours >= 16) return 8 + kCurses[n - 8];
    return n == 8 ? kWhite : kCurses[n - 8];
  };
  TerminalColours t{colour(fg), colour(bg)};
  // Two colours that the terminal has only one for (grey and white with
  // eight colours): the text takes the colour that stands out from it.
  if (t.fg == t.bg && (fg > 16 ? fg & 15 : fg) != (bg > 16 ? bg & 15 : bg)) {
    int plain = t.bg >= 8 && t.bg < 16 ? t.bg - 8 : t.bg;
    bool light = plain == kWhite || plain == kYellow || plain == kCyan || plain == kGreen;
    t.fg = light ? kBlack : kWhite;
  }
  return t;
}

std::vector<std::string> TooSmallMessage(int cols, int rows) {
  char line[96];
  std::snprintf(line, sizeof line, "This program needs a terminal of 80 x 25; this one is %d x %d.",
                cols, rows);
  std::vector<std::string> out;
  const char* texts[] = {line, "Please enlarge the window.",
                         "端末を 80 桁 x 25 行以上に広げてください。"};
  for (const char* text : texts)
    for (std::string& l : WrapToWidth(text, cols)) out.push_back(std::move(l));
  return out;
}

std::vector<std::string> WrapToWidth(std::string_view utf8, int width) {
  std::vector<std::string> lines;
  std::u32string text = CodePoints(utf8), line;
  int used = 0;
  size_t blank = std::u32string::npos;  // the last blank in line
  auto emit = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += EncodeUtf8(line[i]);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    lines.push_back(s);
  };
  for (char32_t c : text) {
    int w = CellWidth(c);
    if (used + w > width && !line.empty()) {
      // Break at the last blank when there is one, else inside the word.
      size_t cut = blank != std::u32string::npos && c != U' ' ? blank + 1 : line.size();
      emit(cut);
      line.erase(0, cut);
      while (!line.empty() && line[0] == U' ') line.erase(0, 1);
      used = 0;
      for (char32_t k : line) used += CellWidth(k);
      blank = std::u32string::npos;
      if (c == U' ' && line.empty()) continue;
    }
    if (c == U' ') blank = line.size();
    line += c;
    used += w;
  }
  if (!line.empty()) emit(line.size());
  return lines;
}

void CursesScreen::DrawTooSmall() {
  if (too_small_) return;
  too_small_ = true;
  valid_ = false;
  clear_ = true;
  std::string out;
  ClearInto(out);
  std::vector<std::string> text = TooSmallMessage(cols_, lines_);
  for (int r = 0; r < static_cast<int>(text.size()) && r < lines_; ++r) {
    MoveInto(out, r, 0);
    out += text[static_cast<size_t>(r)];
    row_ = col_ = -1;
  }
  blank_ = false;
  if (cursor_state_ != 0) out += caps_.civis;
  cursor_state_ = 0;
  Send(out);
}

void CursesScreen::Draw(const ScreenCells& cells, int cursor_row, int cursor_col,
                        bool cursor_visible, bool block) {
  if (!open_ || closed_) return;
  if (lines_ < kRows || cols_ < kCols) {
    DrawTooSmall();
    return;
  }
  if (too_small_) too_small_ = false, valid_ = false, clear_ = true;
  std::string& out = frame_;
  out.clear();
  if (!valid_ && clear_) ClearInto(out);
  // Blanks a clear left need no writing, where the clear leaves them in the
  // colours set (else the terminal's own background would show).
  bool cleared = !valid_ && blank_ && (colours_ == 0 || caps_.erases_in_colour);
  // The bottom right cell of a terminal that wraps at once is not written
  // (it would scroll the screen).
  bool corner = caps_.auto_margins && !caps_.late_wrap && lines_ == kRows && cols_ == kCols;
  // The terminal's colours of the cell before, for the next cell of the same.
  int last_fg = -1, last_bg = -1;
  TerminalColours t{};
  auto put = [&](const Cell& n) {
    if (colours_ > 0) {
      if (n.fg != last_fg || n.bg != last_bg)
        t = ColoursFor(n.fg, n.bg, colours_), last_fg = n.fg, last_bg = n.bg;
      if (t.fg != fg_) out += Param(kSetaf, t.fg), fg_ = t.fg;
      if (t.bg != bg_) out += Param(kSetab, t.bg), bg_ = t.bg;
    } else {
      int reverse = n.bg != 0 ? 1 : 0;
      if (reverse != reverse_) {
        out += reverse ? caps_.rev : caps_.sgr0;
        reverse_ = reverse;
      }
    }
    if (n.ch < 0x80)  // most of a screen: one byte, written in place
      out.push_back(n.ch ? static_cast<char>(n.ch) : ' ');
    else
      AppendUtf8(out, n.ch);
    col_ += n.width;
    // At the last column the terminal's cursor waits to wrap: not known.
    if (col_ >= cols_) row_ = col_ = -1;
  };
  for (int r = 1; r <= kRows; ++r) {
    // A row as shown has no cell to send.
    if (valid_ && std::memcmp(&At(cells, r, 1), &At(shown_, r, 1), sizeof(Cell) * kCols) == 0)
      continue;
    for (int c = 1; c <= kCols; ++c) {
      const Cell& n = At(cells, r, c);
      if (n.width == 0) continue;
      bool same = valid_ ? n == At(shown_, r, c) && (n.width == 1 || c == kCols ||
                                                     At(cells, r, c + 1) == At(shown_, r, c + 1))
                         : cleared && Cleared(n);
      if (same) continue;
      if (corner && r == kRows && c + n.width - 1 >= kCols) continue;
      // A few unchanged narrow cells on the way are written again: shorter
      // than a cursor move.
      if (row_ == r - 1 && col_ < c - 1 && c - 1 - col_ <= 4) {
        bool narrow = true;
        for (int k = col_ + 1; k < c; ++k) narrow = narrow && At(cells, r, k).width == 1;
        while (narrow && col_ < c - 1) put(At(cells, r, col_ + 1));
      }
      MoveInto(out, r - 1, c - 1);
      put(n);
    }
    std::copy(&At(cells, r, 1), &At(cells, r, kCols) + 1, &At(shown_, r, 1));
  }
  valid_ = true;
  clear_ = false;
  blank_ = false;
  int want = cursor_visible ? 1 : 0;
  if (want != cursor_state_) {
    out += want ? caps_.cnorm : caps_.civis;
    cursor_state_ = want;
  }
  if (cursor_visible) {
    MoveInto(out, cursor_row - 1, cursor_col - 1);
    // The cursor's style after the frame, so the order is kept.
    out += CursorStyle(block);
  }
  Send(out);
}

}  // namespace platform::terminal
