// Table-driven arctangent for the FM demodulators.
#pragma once

inline constexpr int kAtanTableSize = 65536;

// Entry i = arctangent of i / 65535, computed in double, stored as float.
extern float AtanTable[kAtanTableSize];

// Hertz per radian of phase step at 65536 samples/s: 65536 / (2 pi).
inline constexpr double FmHzPerRadian = 10430.378350470453;

// Fills AtanTable.
void BuildAtanTable();

// The angle of the point (x, y) in radians, -pi..pi, as atan2(y, x), from
// AtanTable: (0, 0) gives 0, (negative, 0) pi, and a NaN argument 0.
float FastAtan2(float x, float y);
