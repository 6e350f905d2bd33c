/*
 * Runs SplineResample over one block, starting its output counter at 0 and returning where it
 * ends.
 */
#include "dsp/ResampleBlock.h"

#include "dsp/SplineResample.h"

int32_t ResampleBlock(const float* input, int32_t count, double firstLength, float* output,
                      double secondLength) {
  int32_t remaining = count;
  int32_t written = 0;
  SplineResample(input, remaining, output, written, firstLength, secondLength);
  return written;
}
