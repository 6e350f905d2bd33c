// Program entry.
#include "app/ProgramStart.h"

int main() { return RunProgram(); }
