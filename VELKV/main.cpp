/*
 * Hands the viewer's Program to the platform's ProgramMain and returns its result.
 */
#include "VELKV/velkv.h"
#include "platform/run.h"

int main(int argc, char** argv) { return platform::ProgramMain(argc, argv, velkv::Program); }
