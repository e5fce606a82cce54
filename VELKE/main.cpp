/*
 * Passes the command line and velke::Program to the platform's entry function.
 */
#include "VELKE/velke.h"
#include "platform/start/entry/program_main.h"

int main(int argc, char** argv) {
  return platform::ProgramMain(argc, argv, {"velke", "The editor launcher of the VELK suite."},
                               velke::Program);
}
