/*
 * Hands velke::Program to the platform's ProgramMain and returns its result as exit status.
 */
#include "VELKE/velke.h"
#include "platform/terminal/program_main.h"

int main(int argc, char** argv) { return platform::ProgramMain(argc, argv, velke::Program); }
