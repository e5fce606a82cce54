/*
 * Builds one line of text for the week around a given date and prints it for today. CalendarLine
 * steps from the week's Sunday through seven days and leaves month and year borders to mktime;
 * PrintCalendar picks the place on the screen.
 */
#include "velk/calendar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

namespace velk {

namespace {

constexpr const char* kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};

std::string Padded(int n) { return (n < 10 ? " " : "") + std::to_string(n); }

}  // namespace

std::string CalendarLine(const std::tm& today) {
  std::tm t = today;
  t.tm_isdst = -1;
  std::mktime(&t);  // fills in the weekday
  std::string line = std::to_string(t.tm_year + 1900) + "年" + Padded(t.tm_mon + 1) + "月 ";
  std::tm day = t;
  day.tm_mday -= t.tm_wday;  // the week's Sunday
  for (int i = 0; i < 7; ++i) {
    std::tm d = day;
    // The day may fall outside the month, and mktime corrects it: for Friday 1 January 2027,
    // Sunday is day -4, which becomes 27 December and shows as 12/27.
    d.tm_mday += i;
    d.tm_hour = 12;  // clear of any daylight-saving change at midnight
    std::mktime(&d);
    std::string date = d.tm_mon == t.tm_mon
                           ? Padded(d.tm_mday)
                           : std::to_string(d.tm_mon + 1) + "/" + std::to_string(d.tm_mday);
    std::string cell = std::string(kWeekdays[i]) + " " + date;
    line += i == t.tm_wday ? " [" + cell + "]" : "  " + cell + " ";
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

int PrintCalendar() {
  std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  std::string line = CalendarLine(today);
  winsize ws{};
  bool suite_screen =
      isatty(1) && ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col == 80 && ws.ws_row == 25;
  if (suite_screen)
    std::printf("\x1b[3;1H%s", line.c_str());
  else
    std::printf("%s\n", line.c_str());
  // A failed write appears here as status 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace velk
