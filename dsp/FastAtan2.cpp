#include "dsp/FastAtan2.h"

#include <array>
#include <cmath>

namespace {

using AtanTableArray = std::array<float, kAtanTableSize>;

// Built once, on first use, and never written after.
const AtanTableArray& AtanTable() {
  static const AtanTableArray table = [] {
    AtanTableArray t{};
    for (int i = 0; i < kAtanTableSize; ++i) {
      t[i] = static_cast<float>(std::atan(static_cast<double>(i) / 65535.0));
    }
    return t;
  }();
  return table;
}

constexpr float kHalfPi = 1.5707963705062866f;
constexpr float kPi = 3.1415927410125732f;

// Table entry for the ratio num/den (0 <= num <= den, den > 0); the index
// stays inside the table also for infinite arguments.
float AtanOfRatio(float num, float den) {
  const AtanTableArray& table = AtanTable();
  const double k = 65535.0 * num / den + 0.5;
  if (k >= kAtanTableSize - 1) return table[kAtanTableSize - 1];
  if (!(k > 0.0)) return table[0];
  return table[static_cast<int>(k)];
}

}  // namespace

void BuildAtanTable() { AtanTable(); }

float FastAtan2(float x, float y) {
  if (std::isnan(x) || std::isnan(y)) return 0.0f;
  const float ax = std::fabs(x);
  const float ay = std::fabs(y);
  float result;
  if (ay > ax) {
    result = ax == 0.0f ? kHalfPi : kHalfPi - AtanOfRatio(ax, ay);
  } else {
    result = ay == 0.0f ? 0.0f : AtanOfRatio(ay, ax);
  }
  if (x < 0.0f) result = kPi - result;
  if (y < 0.0f) result = -result;
  return result;
}
