// Four-pole recursive sections run over a block of samples, alone or as a
// chain, carrying four samples of input and output history to the next
// block.
#pragma once

#include <array>
#include <cstdint>

// Entries 0-3: the last four outputs of the previous block, oldest first;
// entries 8-11: its last four inputs, oldest first; 4-7 and 12-15 are not
// used. Zero at program start.
using IirSectionState = std::array<float, 16>;

// out[n] = A[0]x[n] + ... + A[4]x[n-4] + B[1]y[n-1] + ... + B[4]y[n-4], each
// output summed in double in that order and stored as float32. `in` and
// `out` may be the same buffer; any count works (the callers pass at least
// 4). A state that holds a NaN or an infinity is cleared first, so one bad
// block cannot silence the section for the rest of the program.
void RunIirSection(const float* in, float* out, const float* A, const float* B,
                   IirSectionState& state, int32_t count);

// The feed-forward (A) and feedback (B) coefficients of one section.
struct IirSectionCoefs {
  const float* A;
  const float* B;
};

// `sections` sections in a row: section 0 reads `in`, section p reads the
// float outputs of section p - 1, and `out` receives the last section's
// outputs. Bit for bit the same as RunIirSection run section after section
// over the whole block with states[p] (into `out`, then in place), but each
// sample goes through the whole chain in one step, so the sections overlap
// in time. `in` and `out` may be the same buffer; `sections` >= 1.
void RunIirChain(const float* in, float* out, const IirSectionCoefs* coefs, IirSectionState* states,
                 int sections, int32_t count);
