// Table-driven arctangent for the FM demodulators.
#pragma once

inline constexpr int kAtanTableSize = 65536;

// Hertz per radian of phase step at 65536 samples/s: 65536 / (2 pi).
inline constexpr double FmHzPerRadian = 10430.378350470453;

// Builds the arctangent table (entry i = arctangent of i / 65535, computed
// in double, stored as float) now, so that the first run turn does not;
// FastAtan2 builds it on first use otherwise.
void BuildAtanTable();

// The angle of the point (x, y) in radians, -pi..pi, as atan2(y, x), from
// the table: (0, 0) gives 0, (negative, 0) pi, and a NaN argument 0.
float FastAtan2(float x, float y);
