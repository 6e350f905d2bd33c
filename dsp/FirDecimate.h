// A fixed FIR kernel evaluated only at the output positions a decimation
// keeps.
#pragma once

#include <cstdint>

#include "dsp/FirFilter.h"

// out[k] := the output of RunFirFilter(in, ., count, kernel) at position
// first + k * step, for k = 0..outCount-1, with the same sums (taps in order,
// accumulated in double, stored as float32), so a decimating stage gives the
// values of the full filter at a fraction of the cost. Positions outside
// 0..count-1 are not evaluated. Allocates nothing.
void RunFirFilterEvery(const float* in, int32_t count, const FirKernel& kernel, int32_t first,
                       int32_t step, int32_t outCount, float* out);
