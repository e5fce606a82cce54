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
  out.auto_margins = tigetflag("am") > 0;
  out.late_wrap = tigetflag("xenl") > 0;
  out.erases_in_colour = tigetflag("bce") > 0;
  if (out.colors < 0) out.colors = 0;
  if (out.height < 0) out.height = 0;
  if (out.width < 0) out.width = 0;
  del_curterm(cur_term);
  return true;
}

std::string TerminfoParam(const std::string& cap, int a, int b) {
  if (cap.empty()) return "";
  // The cursor address of ANSI terminals, filled in here: the bytes terminfo's
  // interpreter would give, without its formatting on every new position.
  if (cap == "\x1b[%i%p1%d;%p2%dH" && a >= 0 && b >= 0 && a < 1'000'000 && b < 1'000'000) {
    char row[12] = {}, col[12] = {};
    const char* row_end = std::to_chars(row, row + sizeof row, a + 1).ptr;
    const char* col_end = std::to_chars(col, col + sizeof col, b + 1).ptr;
    std::string out = "\x1b[";
    out.append(row, static_cast<size_t>(row_end - row));
    out += ';';
    out.append(col, static_cast<size_t>(col_end - col));
    out += 'H';
    return out;
  }
  char* s = tiparm(cap.c_str(), a, b);
  return s ? std::string(s) : std::string();
}

}  // namespace platform::terminal
