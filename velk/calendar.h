// velk calendar: the bundled VELK.INI's calendar command. VELKV keeps row 3
// of what the calendar leaves on the screen, so the calendar is one line: the
// week of today, today marked, within 78 columns.
#pragma once
#include <ctime>
#include <string>

namespace velk {

// "2027年 1月  [日  3]  月  4  火  5 ..." for the week (Sunday to Saturday)
// that holds today; a day of another month shows as M/D. UTF-8.
std::string CalendarLine(const std::tm& today);

// Prints today's line; on the suite's 80 x 25 screen (an outside program's
// terminal there) it is placed on row 3, where the viewer keeps it.
int PrintCalendar();

}  // namespace velk
