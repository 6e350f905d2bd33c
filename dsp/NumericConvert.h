// Float to integer conversion used everywhere a float becomes an integer:
// truncation toward zero, saturated to the int32 range, NaN giving 0. A plain
// cast would be undefined for NaN and for values outside the range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  constexpr double kMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}
