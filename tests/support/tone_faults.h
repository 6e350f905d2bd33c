// Faults of a steady tone as it was heard: dropouts (runs of silence) and
// glitched 20 ms windows (where a sine at the tone's frequency no longer
// fits). Shared by the test and the tool that hold the sound feedback to a
// steady tone while the machine is busy.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace soundcheck {

inline constexpr double kToneRate = 44100;
// A run of this many zero samples in a tone is a dropout (a 440 Hz sine of
// any useful level never has two zeros in a row).
inline constexpr std::size_t kDropoutZeros = 50;
// 20 ms windows.
inline constexpr std::size_t kToneWindow = 882;
// A window is glitched when what the fitted sine leaves over is above this
// share of the tone.
inline constexpr double kGlitchShare = 0.2;

struct ToneFaults {
  std::size_t firstSound = 0;  // index of the first non-zero sample (size: none)
  std::size_t lastSound = 0;   // index after the last non-zero sample
  int dropouts = 0;
  std::size_t longestDropout = 0;  // samples of silence in the longest dropout
  int glitchedWindows = 0;
  int windows = 0;
};

namespace detail {

// The amplitude and phase of the sinusoid at `hz` that fits x[from, to)
// best (least squares on sine, cosine and an offset).
struct SineFit {
  double a = 0, b = 0, c = 0;  // a sin + b cos + c
  double Amplitude() const { return std::hypot(a, b); }
};

inline SineFit FitSine(const std::vector<std::int16_t>& x, std::size_t from, std::size_t to,
                       double hz) {
  const double w = 2 * std::numbers::pi * hz / kToneRate;
  // Normal equations of [sin cos 1].
  double m[3][3] = {}, r[3] = {};
  for (std::size_t i = from; i < to; ++i) {
    const double p = w * static_cast<double>(i - from);
    const double f[3] = {std::sin(p), std::cos(p), 1.0};
    for (int j = 0; j < 3; ++j) {
      r[j] += f[j] * x[i];
      for (int k = 0; k < 3; ++k) m[j][k] += f[j] * f[k];
    }
  }
  // Gaussian elimination; the matrix is well conditioned for whole windows.
  for (int col = 0; col < 3; ++col) {
    for (int row = col + 1; row < 3; ++row) {
      const double q = m[row][col] / m[col][col];
      for (int k = col; k < 3; ++k) m[row][k] -= q * m[col][k];
      r[row] -= q * r[col];
    }
  }
  double s[3];
  for (int row = 2; row >= 0; --row) {
    double v = r[row];
    for (int k = row + 1; k < 3; ++k) v -= m[row][k] * s[k];
    s[row] = v / m[row][row];
  }
  return {s[0], s[1], s[2]};
}

}  // namespace detail

// Counts the faults of the tone of `hz` in `x` (one channel) between its
// first and its last non-zero sample: the dropouts, and the whole 20 ms
// windows whose residual from a sine of the tone's own amplitude (the
// median of the windows' fitted amplitudes), fitted in phase, is above
// kGlitchShare of the tone's RMS. A window of silence leaves the whole tone
// over, so every dropout also glitches its windows.
inline ToneFaults CountToneFaults(const std::vector<std::int16_t>& x, double hz) {
  ToneFaults f;
  const auto sounding = [](std::int16_t v) { return v != 0; };
  const auto first = std::find_if(x.begin(), x.end(), sounding);
  f.firstSound = static_cast<std::size_t>(first - x.begin());
  if (first == x.end()) return f;
  f.lastSound = static_cast<std::size_t>(x.rend() - std::find_if(x.rbegin(), x.rend(), sounding));

  std::size_t zeros = 0;
  for (std::size_t i = f.firstSound; i < f.lastSound; ++i) {
    zeros = x[i] == 0 ? zeros + 1 : 0;
    if (zeros == kDropoutZeros) ++f.dropouts;
    if (zeros >= kDropoutZeros) f.longestDropout = std::max(f.longestDropout, zeros);
  }

  std::vector<detail::SineFit> fits;
  for (std::size_t from = f.firstSound; from + kToneWindow <= f.lastSound; from += kToneWindow)
    fits.push_back(detail::FitSine(x, from, from + kToneWindow, hz));
  f.windows = static_cast<int>(fits.size());
  if (fits.empty()) return f;
  std::vector<double> amplitudes;
  for (const detail::SineFit& fit : fits) amplitudes.push_back(fit.Amplitude());
  std::nth_element(amplitudes.begin(), amplitudes.begin() + amplitudes.size() / 2,
                   amplitudes.end());
  const double tone = amplitudes[amplitudes.size() / 2];
  if (tone <= 0) return f;

  const double w = 2 * std::numbers::pi * hz / kToneRate;
  for (std::size_t n = 0; n < fits.size(); ++n) {
    const detail::SineFit& fit = fits[n];
    const double amplitude = fit.Amplitude();
    // The fitted phase at the tone's own amplitude; a window with no sine
    // in it is measured against the sine that should have been there.
    const double scale = amplitude > 0 ? tone / amplitude : 0;
    const double a = amplitude > 0 ? fit.a * scale : tone;
    const double b = fit.b * scale;
    const std::size_t from = f.firstSound + n * kToneWindow;
    double residual = 0;
    for (std::size_t i = 0; i < kToneWindow; ++i) {
      const double p = w * static_cast<double>(i);
      const double e = x[from + i] - (a * std::sin(p) + b * std::cos(p) + fit.c);
      residual += e * e;
    }
    const double residualRms = std::sqrt(residual / kToneWindow);
    if (residualRms > kGlitchShare * tone / std::numbers::sqrt2) ++f.glitchedWindows;
  }
  return f;
}

}  // namespace soundcheck
