// Coefficient tables of the fixed FIR kernels (FirKernels.cpp and the
// generated FirLowPassTaps.cpp).
#pragma once

inline constexpr int kFirLowPassTaps = 101;

extern const float FirLP256Taps[kFirLowPassTaps];
extern const float FirLP512Taps[kFirLowPassTaps];
extern const float FirLP1024Taps[kFirLowPassTaps];
extern const float FirLP2048Taps[kFirLowPassTaps];
