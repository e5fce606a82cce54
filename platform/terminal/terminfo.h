// What the screen writer takes from the terminal's terminfo description:
// the strings it writes (without their padding), the colours and the margin
// flags. Read once when the screen is opened; the description is not kept.
#pragma once
#include <string>

namespace platform::terminal {

struct TerminfoStrings {
  std::string cup, clear, sgr0, op, setaf, setab, rev, civis, cnorm, smcup, rmcup, csr, bel, flash,
      ss, se;
  int colors = 0;
  int height = 0, width = 0;  // lines and cols; 0 where the description gives none
  bool auto_margins = false, late_wrap = false, erases_in_colour = false;  // am, xenl, bce
};

// The description of term (nullptr for $TERM), as for output on fd; false
// when there is none.
bool LoadTerminfo(const char* term, int fd, TerminfoStrings& out);

// A parameterised string with its parameters filled in.
std::string TerminfoParam(const std::string& cap, int a, int b = 0);
// Appends cup filled in for row and col when it is the ANSI cursor address
// ("ESC [ row ; col H", counted from 1): the bytes terminfo's interpreter
// would give, without running it. False (nothing appended) for another cup.
bool AppendAnsiCursorAddress(std::string& out, const std::string& cup, int row, int col);

}  // namespace platform::terminal
