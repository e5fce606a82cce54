#include "platform/terminal/curses_screen.h"

#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstring>

#include "platform/text/glyphs.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace platform::terminal {

namespace {

// Wide characters need a UTF-8 character type; the terminal is taken to be
// UTF-8 (the emulated screen's glyphs are Unicode).
void EnsureUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  const char* cs = nl_langinfo(CODESET);
  if (cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0)) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

bool HasCapability(const char* name) {
  char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<char*>(-1) && *s;
}

// A terminfo string as it is written to the terminal: without the padding
// ("$<5>", "$<2*/>") that tputs would turn into a delay; the terminals of
// today need none.
std::string Capability(const char* name, const char* fallback) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return fallback;
  return StripPadding(s);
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
  if (screen_) {
    set_term(screen_);
    if (!isendwin()) Direct(), endwin();
    delscreen(screen_);
  }
  if (in_) std::fclose(in_);
  if (out_) std::fclose(out_);
  if (terminal_ >= 0) close(terminal_);
  if (collect_ >= 0) close(collect_);
}

void CursesScreen::Collect() { dup3(collect_, fileno(out_), O_CLOEXEC); }

void CursesScreen::Direct() {
  Send();
  dup3(terminal_, fileno(out_), O_CLOEXEC);
}

void CursesScreen::SettleOutput() {
  // Until it has been through endwin and back once, ncurses sends its buffer
  // at every cursor move. That round trip is made into the collecting file
  // and dropped (the terminal's modes stay as they are).
  endwin();
  doupdate();
  if (ftruncate(collect_, 0) != 0 || lseek(collect_, 0, SEEK_SET) != 0) return;
  // ncurses now takes the screen as blank, the cursor at the top left and
  // the attributes plain: so the terminal is put.
  Send(Capability("sgr0", "\x1b[m") + Capability("op", "") +
       StripPadding(tiparm(Capability("cup", "\x1b[%i%p1%d;%p2%dH").c_str(), 0, 0)));
}

void CursesScreen::Send(std::string_view extra) {
  std::fflush(out_);
  off_t size = lseek(collect_, 0, SEEK_CUR);
  sent_.resize(size > 0 ? static_cast<size_t>(size) : 0);
  if (!sent_.empty()) {
    ssize_t got = pread(collect_, sent_.data(), sent_.size(), 0);
    sent_.resize(got > 0 ? static_cast<size_t>(got) : 0);
    if (ftruncate(collect_, 0) != 0 || lseek(collect_, 0, SEEK_SET) != 0) sent_.clear();
  }
  sent_ += extra;
  if (!sent_.empty()) WriteAll(terminal_, sent_);
}

bool CursesScreen::Open(int in_fd, int out_fd, const char* term, bool keep) {
  EnsureUtf8Locale();
  // Copies that outside programs and program starts do not inherit.
  in_ = fdopen(fcntl(in_fd, F_DUPFD_CLOEXEC, 0), "r");
  out_ = fdopen(fcntl(out_fd, F_DUPFD_CLOEXEC, 0), "w");
  terminal_ = fcntl(out_fd, F_DUPFD_CLOEXEC, 0);
  collect_ = ScratchFile("velk-screen");
  if (in_ && out_ && terminal_ >= 0 && collect_ >= 0) {
    std::setvbuf(out_, nullptr, _IOFBF, 1 << 16);
    screen_ = newterm(term, out_, in_);
  }
  if (screen_ && !HasCapability("cup")) {
    // A terminal that cannot place its cursor (dumb, a printing terminal)
    // cannot show the screen.
    problem_ = "this terminal cannot place its cursor; a full-screen terminal is needed";
    delscreen(screen_);
    screen_ = nullptr;
  } else if (!screen_) {
    problem_ = "no terminal description for it";
  }
  if (!screen_) {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    if (terminal_ >= 0) close(terminal_);
    if (collect_ >= 0) close(collect_);
    in_ = out_ = nullptr;
    terminal_ = collect_ = -1;
    return false;
  }
  set_term(screen_);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  typeahead(-1);  // input is read by the back end, never by ncurses
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  // Every key reaches the program: no flow control (Ctrl+S, Ctrl+Q) and no
  // CR/LF translation. INT, QUIT and TSTP stay signals.
  termios t;
  if (tcgetattr(in_fd, &t) == 0) {
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR);
    t.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
    tcsetattr(in_fd, TCSADRAIN, &t);
    def_prog_mode();
  }
  if (has_colors()) {
    start_color();
    colours_ = COLORS;
  }
  // A screen that is up stays: ncurses takes it as blank and draws over it.
  if (keep) clearok(curscr, FALSE), clearok(newscr, FALSE), clearok(stdscr, FALSE);
  // From here on ncurses writes into the collecting file; each call's bytes
  // go out in one write. Out with the set-up (alternate screen, cleared)
  // before anything else is written to the terminal directly.
  Collect();
  wnoutrefresh(stdscr);
  doupdate();
  Send();
  SettleOutput();
  valid_ = false;
  cursor_state_ = -1;
  cursor_style_ = -1;
  return true;
}

void CursesScreen::Close() {
  if (!screen_) return;
  set_term(screen_);
  if (isendwin()) return;
  if (cursor_style_ >= 0) {
    Send(ResetCursorStyle());
    cursor_style_ = -1;
  }
  // endwin sets the terminal's modes: ncurses works on the terminal itself
  // until Reopen.
  Direct();
  endwin();
}

void CursesScreen::Reopen() {
  if (!screen_) return;
  set_term(screen_);
  Direct();  // the program's modes go to the terminal itself
  reset_prog_mode();
  Collect();
  Invalidate();
  cursor_state_ = -1;
  cursor_style_ = -1;
  doupdate();  // back in curses mode: alternate screen and program modes
  Send();
}

void CursesScreen::Invalidate() {
  valid_ = false;
  if (screen_) clearok(curscr, TRUE);
}

void CursesScreen::Resize(int rows, int cols) {
  if (!screen_) return;
  set_term(screen_);
  resizeterm(rows, cols);
  too_small_ = false;
  Invalidate();
  Send();
}

void CursesScreen::Beep() {
  if (!screen_) return;
  beep();
  Send();
}

std::string CursesScreen::ExitCaMode() const { return Capability("rmcup", "\x1b[?1049l"); }
std::string CursesScreen::EnterCaMode() const { return Capability("smcup", "\x1b[?1049h"); }

std::string CursesScreen::ResetCursorStyle() const {
  if (Capability("Ss", "").empty()) return "";
  return Capability("Se", "\x1b[0 q");
}

std::string CursesScreen::CursorStyle(bool block) {
  // The PC-9801's cursor blinks: style 1 is a blinking block, 3 a blinking
  // underline.
  int style = block ? 1 : 3;
  if (style == cursor_style_) return "";
  cursor_style_ = style;
  char* ss = tigetstr("Ss");
  if (ss == nullptr || ss == reinterpret_cast<char*>(-1)) return "";
  return StripPadding(tiparm(ss, style));
}

TerminalColours ColoursFor(int fg, int bg, int colours) {
  static const int kCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_RED,    COLOR_MAGENTA,
                                 COLOR_GREEN, COLOR_CYAN, COLOR_YELLOW, COLOR_WHITE};
  auto colour = [&](int n) -> int {
    if (n > 16) n &= 15;
    if (n < 8) return kCurses[n];
    // The graphics plane's further colours as the PC-9801 shows them: 8 grey,
    // 9-15 the light colours, 16 dark grey. The greys are exact with 256
    // colours; else the terminal's bright colours stand in, or with eight
    // colours only the plain ones (grey as white).
    if (colours >= 256 && (n == 8 || n == 16)) return n == 8 ? 246 : 240;
    if (n == 16) return colours >= 16 ? 8 + COLOR_BLACK : COLOR_BLACK;
    if (colours >= 16) return 8 + kCurses[n - 8];
    return n == 8 ? COLOR_WHITE : kCurses[n - 8];
  };
  TerminalColours t{colour(fg), colour(bg)};
  // Two colours that the terminal has only one for (grey and white with
  // eight colours): the text takes the colour that stands out from it.
  if (t.fg == t.bg && (fg > 16 ? fg & 15 : fg) != (bg > 16 ? bg & 15 : bg)) {
    int plain = t.bg >= 8 && t.bg < 16 ? t.bg - 8 : t.bg;
    bool light = plain == COLOR_WHITE || plain == COLOR_YELLOW || plain == COLOR_CYAN ||
                 plain == COLOR_GREEN;
    t.fg = light ? COLOR_BLACK : COLOR_WHITE;
  }
  return t;
}

int CursesScreen::Pair(int fg, int bg) {
  TerminalColours t = ColoursFor(fg, bg, colours_);
  int p = alloc_pair(t.fg, t.bg);
  return p < 0 ? 0 : p;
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
  erase();
  std::vector<std::string> lines = TooSmallMessage(COLS, LINES);
  for (int r = 0; r < static_cast<int>(lines.size()) && r < LINES; ++r)
    mvaddstr(r, 0, lines[static_cast<size_t>(r)].c_str());
  curs_set(0);
  cursor_state_ = 0;
  wnoutrefresh(stdscr);
  doupdate();
  Send();
}

void CursesScreen::Draw(const ScreenCells& cells, int cursor_row, int cursor_col,
                        bool cursor_visible, bool block) {
  if (!screen_ || isendwin()) return;
  set_term(screen_);
  if (LINES < kRows || COLS < kCols) {
    DrawTooSmall();
    return;
  }
  if (too_small_) too_small_ = false, valid_ = false;
  if (!valid_) erase();
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell& n = At(cells, r, c);
      if (n.width == 0 || (valid_ && n == At(shown_, r, c))) continue;
      attr_t attr = A_NORMAL;
      int pair = 0;
      if (colours_ > 0)
        pair = Pair(n.fg, n.bg);
      else if (n.bg != 0)
        attr = A_REVERSE;
      wchar_t wc[2] = {static_cast<wchar_t>(n.ch ? n.ch : U' '), 0};
      cchar_t cc;
      setcchar(&cc, wc, attr, static_cast<short>(pair), nullptr);
      mvadd_wch(r - 1, c - 1, &cc);
    }
  }
  shown_ = cells;
  valid_ = true;
  int want = cursor_visible ? 1 : 0;
  if (want != cursor_state_) {
    curs_set(want);
    cursor_state_ = want;
  }
  leaveok(stdscr, cursor_visible ? FALSE : TRUE);
  if (cursor_visible) move(cursor_row - 1, cursor_col - 1);
  wnoutrefresh(stdscr);
  doupdate();
  // The cursor's style after ncurses's own output, so the order is kept.
  Send(cursor_visible ? CursorStyle(block) : std::string());
}

}  // namespace platform::terminal
