// Resampling a block by the run engine's spline: the values input[0..count]
// (and input[count + 1], read by the fit) are evaluated at x = 0, s, 2s, ...
// while x <= count, s = firstLength / secondLength, into output. Count 1024
// with lengths 1024 and 512 writes 513 values. Returns the number written.
#pragma once

#include <cstdint>

int32_t ResampleBlock(const float* input, int32_t count, double firstLength, float* output,
                      double secondLength);
