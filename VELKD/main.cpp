/*
 * Hands velkd::Program to the platform's start-up code and returns its result as exit status.
 */
#include "VELKD/velkd.h"
#include "platform/start/entry/program_main.h"

int main(int argc, char** argv) {
  return platform::ProgramMain(
      argc, argv,
      {"velkd", "The document viewer and printer of the VELK suite (the manual VELK.DOC)."},
      velkd::Program);
}
