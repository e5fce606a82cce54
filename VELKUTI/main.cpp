/*
 * Hands velkuti::Program to the platform's ProgramMain and returns its result as exit status.
 */
#include "VELKUTI/velkuti.h"
#include "platform/terminal/program_main.h"

int main(int argc, char** argv) { return platform::ProgramMain(argc, argv, velkuti::Program); }
