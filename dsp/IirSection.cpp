#include "dsp/IirSection.h"

#include <cmath>

namespace {

bool HistoryIsFinite(const IirSectionState& s) {
  for (int k = 0; k < 4; ++k) {
    if (!std::isfinite(s[k]) || !std::isfinite(s[8 + k])) return false;
  }
  return true;
}

}  // namespace

void RunIirSection(const float* in, float* out, const float* A, const float* B,
                   IirSectionState& state, int32_t count) {
  if (!HistoryIsFinite(state)) state.fill(0.0f);

  const double a0 = A[0], a1 = A[1], a2 = A[2], a3 = A[3], a4 = A[4];
  const double b1 = B[1], b2 = B[2], b3 = B[3], b4 = B[4];

  // x1..x4 and y1..y4 are the four previous inputs and outputs; they start
  // from the carried history, so the block seams are invisible.
  double x1 = state[11], x2 = state[10], x3 = state[9], x4 = state[8];
  double y1 = state[3], y2 = state[2], y3 = state[1], y4 = state[0];
  for (int32_t n = 0; n < count; ++n) {
    const double x0 = in[n];
    const float y0 = static_cast<float>(a0 * x0 + a1 * x1 + a2 * x2 + a3 * x3 + a4 * x4 + b1 * y1 +
                                        b2 * y2 + b3 * y3 + b4 * y4);
    out[n] = y0;
    x4 = x3;
    x3 = x2;
    x2 = x1;
    x1 = x0;
    y4 = y3;
    y3 = y2;
    y2 = y1;
    y1 = y0;
  }

  // The carry comes from the registers, so a block shorter than four samples
  // shifts the history correctly as well.
  state[0] = static_cast<float>(y4);
  state[1] = static_cast<float>(y3);
  state[2] = static_cast<float>(y2);
  state[3] = static_cast<float>(y1);
  state[8] = static_cast<float>(x4);
  state[9] = static_cast<float>(x3);
  state[10] = static_cast<float>(x2);
  state[11] = static_cast<float>(x1);
}
