// The analysis path shared by the spectrum and waterfall windows: per
// channel a one-second history, its Hamming-windowed power spectrum, the
// amplitudes scaled into whole-number levels per bin, and those levels
// resampled with a cubic spline onto the pixels of the window's frequency
// axis. Each window owns one front end; every array is sized once for the
// longest transform, so a block allocates nothing.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "model/SettingsStore.h"

// The settings-store entries of one spectral window (channel c is element
// c - 1 of Enable and GainDb).
struct SpectralEntries {
  std::uint8_t* Run;
  std::uint8_t* Enable;
  float* GainDb;
  float* Scale;
  std::int32_t* VerticalPts;
  float* WidthDivisor;
  std::int32_t* ColourMode;  // waterfalls only; null for spectra
};

// The entries of spectrum window n and of waterfall window n (1..4).
SpectralEntries SpectrumEntries(int n);
SpectralEntries WaterfallEntries(int n);

class SpectralFrontEnd {
 public:
  // A second of the longest block: 16 blocks.
  static constexpr int kMaxPoints = ProcessingRate(kBlockSizes[std::size(kBlockSizes) - 1]);

  SpectralFrontEnd();

  // w[i] := 0.54 - 0.46 cos(i d), d = 6.2831853 / n in single precision, for
  // i = 0..n (n + 1 values; the transform reads w[1..n]).
  static void MakeHammingWindow(float* window, std::int32_t n);

  // out[r] := the cubic spline through (j, levels[j]), j = 0..span + 1, at
  // x = r span / pixels while x <= span (up to pixels + 1 values).
  static void ResampleBins(float* levels, std::int32_t span, float* out, std::int32_t pixels);

  // The span in Hz (bins) of selector position 1..8 at a block size;
  // 0 for any other position.
  static std::int32_t SpanOf(std::int32_t blockSize, std::int32_t position);

  // Linear gain of a gain in dB: exactly 1 at 0 dB.
  static float GainOf(float gainDb);

  // Whether the analysis runs at this block size (one of kBlockSizes).
  static bool Analyses(std::int32_t blockSize);

  // Span selection: stores the position and, for positions 1..8 at an
  // analysed block size, sets DisplaySpan. Returns whether it set it.
  bool SelectSpan(std::int32_t position, std::int32_t blockSize, std::int32_t* storedPosition);

  // Builds the Hamming window for 16 blocks of blockSize (analysed sizes only).
  void BuildWindow(std::int32_t blockSize);

  // First step of every feed: after a change of block size, rebuilds the
  // window and the span. Returns whether the span was selected anew.
  bool Prepare(std::int32_t blockSize, std::int32_t position, std::int32_t* storedPosition);

  // Makes PixelLevels hold an axis of this many pixels (done when the window
  // is sized, so a block never allocates).
  void SizeAxis(std::int32_t pixels);

  // Analyses channel c (0 or 1) with the block in: history, spectrum,
  // levels (at most panelWidth - 5) and, for an axis of at least one pixel,
  // PixelLevels[0..pixels - 1].
  void Analyse(int c, const float* in, std::int32_t blockSize, float scale, std::int32_t panelWidth,
               std::int32_t pixels);

  float ChannelHistory[2][kMaxPoints];
  float HammingWindow[kMaxPoints + 1];
  float PowerBuffer[kMaxPoints + 1];
  float FftReal[kMaxPoints + 1];
  float FftImag[kMaxPoints + 1];
  // Bins 0..kMaxPoints / 2 + 1: the spline reads two beyond the widest span.
  float BinLevels[kMaxPoints / 2 + 2];
  std::vector<float> PixelLevels;
  std::int32_t DisplaySpan = 64;
  float ChannelGain[2] = {1.0f, 1.0f};
  float WidthRatio = 0;
  std::int32_t LastBlockSize = 0;
};
