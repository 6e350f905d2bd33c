/*
 * Pairs each coefficient table with its tap count; the kernels point at the tables and copy
 * nothing.
 */
#include "dsp/FirFilter.h"
#include "dsp/FirKernelTaps.h"

namespace {

// The centre is entry 17, matching c = (35 + 1) / 2 - 1 in the filter.
const float kHilbert35Taps[35] = {
    0.038135f,  0.0f, 0.024179f,  0.0f, 0.032403f,  0.0f, 0.043301f, 0.0f, 0.05842f,   0.0f,
    0.081119f,  0.0f, 0.120167f,  0.0f, 0.207859f,  0.0f, 0.635163f, 0.0f, -0.635163f, 0.0f,
    -0.207859f, 0.0f, -0.120167f, 0.0f, -0.081119f, 0.0f, -0.05842f, 0.0f, -0.043301f, 0.0f,
    -0.032403f, 0.0f, -0.024179f, 0.0f, -0.038135f};

const float kHilbert15Taps[15] = {0.4209121f,  0.0f,       0.1369138f,  0.0f,        0.2171834f,
                                  0.0f,        0.6386017f, 0.0f,        -0.6386017f, 0.0f,
                                  -0.2171834f, 0.0f,       -0.1369138f, 0.0f,        -0.4209121f};

}  // namespace

// These const objects get external linkage only through the extern declarations in FirFilter.h.
const FirKernel FirLP256{kFirLowPassTaps, FirLP256Taps};
const FirKernel FirLP512{kFirLowPassTaps, FirLP512Taps};
const FirKernel FirLP1024{kFirLowPassTaps, FirLP1024Taps};
const FirKernel FirLP2048{kFirLowPassTaps, FirLP2048Taps};
// The literal count must equal the table's length, as it alone bounds the filter's reads.
const FirKernel FirHilbert35{35, kHilbert35Taps};
const FirKernel FirHilbert15{15, kHilbert15Taps};
