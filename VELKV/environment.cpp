/*
 * Fills three ViewerState fields from VELK.INI, read strictly in file order.
 */
#include "VELKV/environment.h"

#include "platform/dos/dos.h"
#include "platform/dos/system.h"

namespace velkv {

void ReadEnvironment(ViewerState& v) {
  platform::Dos& dos = platform::dos();
  int ch = dos.FreeFile();
  dos.Open("VELK.INI", platform::FileMode::kInput, ch);
  std::string scratch;
  // Unwanted items are read too, since each read moves on to the next one and the integer follows
  // the twelfth.
  for (int item = 1; item <= 12; ++item) {
    std::string field = dos.InputField(ch);
    if (item == 3)
      v.PasteDirectory = field;
    else if (item == 4)
      v.CalendarCommand = field;
    else
      scratch = field;
  }
  v.PrinterMode = dos.InputInteger(ch);
  dos.Close(ch);
}

}  // namespace velkv
