/*
 * Passes the command line, the program's name and description, and velkuti::Program as its body to
 * the platform's ProgramMain.
 */
#include "VELKUTI/velkuti.h"
#include "platform/start/entry/program_main.h"

int main(int argc, char** argv) {
  return platform::ProgramMain(argc, argv,
                               {"velkuti", "The data-file maintenance utility of the VELK suite."},
                               velkuti::Program);
}
