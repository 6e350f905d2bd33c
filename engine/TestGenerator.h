// The test generator's sample counter: one count per generated sample since
// program start, never reset, so a new run continues the sines where the
// last one stopped. 64 bits: it never overflows in practice.
#pragma once

#include <cstdint>

extern std::int64_t TestGenSampleCounter;
