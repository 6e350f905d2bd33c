// The program's pseudo-random numbers: one generator for the whole program,
// 15-bit values 0..32767 like the C library's rand, seedable so a run can
// be repeated sample for sample.
#pragma once

#include <cstdint>

inline constexpr int kProgramRandMax = 32767;

// The next value, 0..32767.
int ProgramRand();
// Restarts the sequence; the program starts as if seeded with 1.
void SeedProgramRand(std::uint32_t seed);
// Restarts the sequence as at program start.
void ResetProgramRand();
