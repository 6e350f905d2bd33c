// What a step or a feed reads for the current turn: the block size held to
// the processing buffers and the samples behind an input terminal.
#pragma once

#include <cstdint>

// BlockSize as the run uses it: held to the processing buffers' length
// (0..256), whatever a handler stored meanwhile.
int RunBlockSize();
// The samples an input terminal reads: its InBuffer, or the idle buffer for
// a record with none.
const float* InputSamplesOf(std::int32_t terminal);
