// Records one wire in the terminal table as the canvas does when the user
// draws it: the output names its input, the input its output and reads its
// buffer. For tests and benchmarks that build a design without the canvas.
#pragma once

#include "model/TerminalTable.h"

namespace test_support {

inline void WireTerminals(int output, int input) {
  TerminalRecord& o = TerminalTable[output];
  o.Kind = kTerminalOutput;
  o.Present = 1;
  o.InLink = input;
  TerminalRecord& i = TerminalTable[input];
  i.Kind = kTerminalInput;
  i.Present = 1;
  i.Connected = 1;
  i.OutLink = output;
  i.InBuffer = o.OutBuffer;
}

}  // namespace test_support
