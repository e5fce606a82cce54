#include "VELKUTI/velkuti.h"
#include "platform/run.h"

int main(int c, char** v) { return platform::ProgramMain(c, v, VelkutiProgram); }
