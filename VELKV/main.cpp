/*
 * Hands the command line, program name, description and velkv::Program to platform::ProgramMain.
 */
#include "VELKV/velkv.h"
#include "platform/start/entry/program_main.h"

int main(int argc, char** argv) {
  return platform::ProgramMain(argc, argv, {"velkv", "The text viewer of the VELK suite."},
                               velkv::Program);
}
