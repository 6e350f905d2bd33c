// Built with -fno-math-errno (varelium_no_math_errno in displays/CMakeLists.txt,
// which names this file): its square roots never see a negative value, so
// the loops around them run in vector lanes. A rename must follow there; the
// configure stops until it does.
#include "displays/SpectralFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dsp/Fft.h"
#include "dsp/NumericConvert.h"
#include "dsp/SplineResample.h"
#include "model/SettingsStore.h"

namespace {

// Span per selector position as a fraction of the block size.
struct SpanFraction {
  std::int32_t Numerator, Denominator;
};
constexpr SpanFraction kSpans[8] = {{1, 2}, {3, 4}, {1, 1}, {3, 2}, {2, 1}, {3, 1}, {4, 1}, {8, 1}};

}  // namespace

SpectralEntries SpectrumEntries(int n) {
  SpectrumSettings& s = Settings.FFT[n];
  return {&s.Run, s.Enable, s.GainDb, &s.Scale, &s.VerticalPts, &Derived.Spectrum[n].WidthDivisor,
          nullptr};
}

SpectralEntries WaterfallEntries(int n) {
  WaterfallSettings& s = Settings.Waterfall[n];
  return {&s.Run,       s.Enable,       s.GainDb,
          &s.Scale,     &s.VerticalPts, &Derived.Waterfall[n].WidthDivisor,
          &s.ColourMode};
}

SpectralFrontEnd::SpectralFrontEnd() {
  std::memset(ChannelHistory, 0, sizeof ChannelHistory);
  std::memset(HammingWindow, 0, sizeof HammingWindow);
  std::memset(PowerBuffer, 0, sizeof PowerBuffer);
  std::memset(FftReal, 0, sizeof FftReal);
  std::memset(FftImag, 0, sizeof FftImag);
  std::memset(BinLevels, 0, sizeof BinLevels);
}

void SpectralFrontEnd::MakeHammingWindow(float* window, std::int32_t n) {
  if (n <= 0) return;
  const float d = static_cast<float>(6.2831853 / n);
  for (std::int32_t i = 0; i <= n; ++i)
    window[i] = static_cast<float>(0.54 - 0.46 * std::cos(static_cast<double>(i) * d));
}

void SpectralFrontEnd::ResampleBins(float* levels, std::int32_t span, float* out,
                                    std::int32_t pixels) {
  std::int32_t count = span;
  std::int32_t written = 0;
  // One call sets the count to 0; the loop guards against a count it keeps.
  while (count > 0) {
    const std::int32_t before = count;
    SplineResample(levels, count, out, written, span, pixels);
    if (count == before) break;
  }
}

std::int32_t SpectralFrontEnd::SpanOf(std::int32_t blockSize, std::int32_t position) {
  if (position < 1 || position > 8) return 0;
  const SpanFraction f = kSpans[position - 1];
  return f.Numerator * blockSize / f.Denominator;
}

float SpectralFrontEnd::GainOf(float gainDb) {
  if (gainDb == 0) return 1.0f;
  if (gainDb > 0) return static_cast<float>(std::pow(10.0, 0.05 * gainDb));
  return static_cast<float>(1.0 / std::pow(10.0, 0.05 * std::fabs(gainDb)));
}

bool SpectralFrontEnd::Analyses(std::int32_t blockSize) { return IsBlockSize(blockSize); }

bool SpectralFrontEnd::SelectSpan(std::int32_t position, std::int32_t blockSize,
                                  std::int32_t* storedPosition) {
  // The selector keeps 16-bit positions.
  const auto p = static_cast<std::int16_t>(position);
  *storedPosition = p;
  // At a block size the analysis never runs at, the span stays as it was, so
  // it can never reach beyond the bins.
  if (p < 1 || p > 8 || !Analyses(blockSize)) return false;
  DisplaySpan = SpanOf(blockSize, p);
  return true;
}

void SpectralFrontEnd::BuildWindow(std::int32_t blockSize) {
  if (Analyses(blockSize)) MakeHammingWindow(HammingWindow, ProcessingRate(blockSize));
}

bool SpectralFrontEnd::Prepare(std::int32_t blockSize, std::int32_t position,
                               std::int32_t* storedPosition) {
  if (blockSize == LastBlockSize || !Analyses(blockSize)) return false;
  LastBlockSize = blockSize;
  DisplaySpan = blockSize / 2;
  BuildWindow(blockSize);
  SelectSpan(position, blockSize, storedPosition);
  return true;
}

void SpectralFrontEnd::SizeAxis(std::int32_t pixels) {
  // The spline writes one value past the axis.
  const std::size_t needed = static_cast<std::size_t>(std::max(pixels, 0)) + 2;
  if (PixelLevels.size() < needed) PixelLevels.resize(needed, 0.0f);
}

void SpectralFrontEnd::Analyse(int c, const float* in, std::int32_t blockSize, float scale,
                               std::int32_t panelWidth, std::int32_t pixels) {
  if (!Analyses(blockSize)) return;
  const std::int32_t n = ProcessingRate(blockSize);
  float* history = ChannelHistory[c];
  std::memmove(history, history + blockSize, sizeof(float) * (n - blockSize));
  std::memcpy(history + n - blockSize, in, sizeof(float) * blockSize);

  PowerSpectrum(history, PowerBuffer, FftReal, FftImag, n, HammingWindow, 0);
  for (std::int32_t k = 1; k <= n / 2; ++k)
    PowerBuffer[k - 1] = static_cast<float>(0.01 * std::sqrt(PowerBuffer[k]));

  const float e = WidthRatio * scale * ChannelGain[c];
  const double maxLevel = panelWidth - 5;
  for (std::int32_t j = 0; j < n / 2; ++j) {
    double level = static_cast<double>(e) * PowerBuffer[j];
    if (!std::isfinite(level)) level = 0;
    BinLevels[j] = static_cast<float>(TruncToInt(std::min(level, maxLevel)));
  }
  // Bins from N/2 up to the two the spline reads past the span count as 0.
  const std::int32_t last = std::min<std::int32_t>(DisplaySpan + 1, 2049);
  for (std::int32_t j = n / 2; j <= last; ++j) BinLevels[j] = 0;

  if (pixels < 1 || DisplaySpan < 1 || DisplaySpan > 2048) return;
  SizeAxis(pixels);
  ResampleBins(BinLevels, DisplaySpan, PixelLevels.data(), pixels);
}
