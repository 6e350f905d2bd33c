#include "dsp/ProgramRandom.h"

namespace {

// A linear congruential generator in unsigned arithmetic (wraps by
// definition); the value is bits 16-30 of the state, as the classic rand.
std::uint32_t State = 1;

}  // namespace

int ProgramRand() {
  State = State * 22695477u + 1u;
  return static_cast<int>((State >> 16) & 0x7FFFu);
}

void SeedProgramRand(std::uint32_t seed) { State = seed; }

void ResetProgramRand() { SeedProgramRand(1); }
