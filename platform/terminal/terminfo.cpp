// terminfo's names are macros in its header, so it is read here alone.
#include "platform/terminal/terminfo.h"

#include <charconv>

#include "platform/terminal/curses_screen.h"

// Last: its macros would rename what follows it.
#include <ncursesw/term.h>

namespace platform::terminal {

namespace {

std::string String(const char* name) {
  char* s = tigetstr(name);
  // tigetstr answers null for a string the description lacks and -1 for a name it does not know as
  // a string; both become "", which TerminfoParam turns into no output.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
  return StripPadding(s);
}

}  // namespace

bool LoadTerminfo(const char* term, int fd, TerminfoStrings& out) {
  int error = 0;
  // With an error slot given, setupterm reports instead of ending the process.
  if (setupterm(term, fd, &error) != 0) return false;
  out.cup = String("cup");
  out.clear = String("clear");
  out.sgr0 = String("sgr0");
  out.op = String("op");
  out.setaf = String("setaf");
  out.setab = String("setab");
  out.rev = String("rev");
  out.civis = String("civis");
  out.cnorm = String("cnorm");
  out.smcup = String("smcup");
  out.rmcup = String("rmcup");
  out.csr = String("csr");
  out.bel = String("bel");
  out.flash = String("flash");
  out.ss = String("Ss");
  out.se = String("Se");
  out.colors = tigetnum("colors");
  out.height = tigetnum("lines");
  out.width = tigetnum("cols");
  // tigetflag gives -1 for a name that is no flag and 0 for an absent one, so only a positive
  // answer counts.
  out.auto_margins = tigetflag("am") > 0;
  out.late_wrap = tigetflag("xenl") > 0;
  out.erases_in_colour = tigetflag("bce") > 0;
  // tigetnum reports a missing number as -1 or -2; both are stored as 0.
  if (out.colors < 0) out.colors = 0;
  if (out.height < 0) out.height = 0;
  if (out.width < 0) out.width = 0;
  // Must follow the last lookup: the tiget calls read cur_term, while out holds its own copies of
  // the strings.
  del_curterm(cur_term);
  return true;
}

bool AppendAnsiCursorAddress(std::string& out, const std::string& cup, int row, int col) {
  // Only this exact spelling is taken. The upper bound keeps each number, after adding 1, to seven
  // digits at most, well inside the 12-byte buffers.
  if (cup != "\x1b[%i%p1%d;%p2%dH" || row < 0 || col < 0 || row >= 1'000'000 || col >= 1'000'000)
    return false;
  char r[12] = {}, c[12] = {};
  // to_chars writes no terminator, so the end pointer gives the length. Row 4, column 9 becomes
  // ESC [5;10H.
  const char* r_end = std::to_chars(r, r + sizeof r, row + 1).ptr;
  const char* c_end = std::to_chars(c, c + sizeof c, col + 1).ptr;
  out += "\x1b[";
  out.append(r, static_cast<size_t>(r_end - r));
  out += ';';
  out.append(c, static_cast<size_t>(c_end - c));
  out += 'H';
  return true;
}

std::string TerminfoParam(const std::string& cap, int a, int b) {
  if (cap.empty()) return "";
  std::string out;
  // A colour string such as setaf fails the comparison, leaves out empty and goes on to tiparm.
  if (AppendAnsiCursorAddress(out, cap, a, b)) return out;
  char* s = tiparm(cap.c_str(), a, b);
  return s ? std::string(s) : std::string();
}

}  // namespace platform::terminal
