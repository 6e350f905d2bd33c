// Shared by the source stage tests: a fresh store with the unit's settings,
// synthetic captures written straight into the unpacked input, a stage run
// for a number of blocks with its outputs collected, and tone measures.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "dsp/FastAtan2.h"
#include "engine/InputUnpack.h"
#include "engine/SignalTables.h"
#include "engine/SourceBuffers.h"
#include "engine/SourceFrame.h"
#include "engine/StepContract.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"

namespace sourcetest {

constexpr int kFrames = 2756;
constexpr double kCaptureRate = 44100.0;
// One block of capture stands for 1/16 s of output.
constexpr double kBlockSeconds = 1.0 / 16.0;

// Capture time of sample i of block b.
inline double CaptureTime(int block, int i) { return (double(block) * kFrames + i) / kCaptureRate; }
// The same instant on the output's clock, where a block lasts 1/16 s.
inline double OutputTime(int block, int i) { return (block + double(i) / kFrames) * kBlockSeconds; }

// Fills sample i of block b of the left and right capture.
using CaptureFill = std::function<void(int block, int i, float& left, float& right)>;

class SourceStageTest : public ::testing::Test {
 protected:
  SourceStageTest() {
    SetStartValuesTVareliumForm();
    BuildAtanTable();
    // The stages as a run carries them on; a run's first block, which first
    // primes the chains, is held by run_start_test.cpp.
    SourceUnitStarted = true;
  }

  // The settings the unit's Insert command and a design load leave: type,
  // modulation, processing rate and the carrier filters.
  static void UseUnit(BlockId unit, int modulation, int rate) {
    Settings.SourceType = ToInt(unit);
    Settings.Modulation = modulation;
    SetRate(rate);
    ConfigureSourceFilters(FmCarrierKernelTargets());
    if (unit == BlockId::EMG) DesignUnitBands(ToInt(unit));
  }
  static void SetRate(int rate) {
    Settings.SampleRate = static_cast<float>(rate);
    Settings.BlockSize = rate / 16;
  }

  // Runs `blocks` turns of `stage` on the capture `fill` gives; returns the
  // first `channels` outputs, BlockSize samples per block, concatenated.
  std::vector<std::vector<float>> Run(StepFunction stage, int channels, int blocks,
                                      const CaptureFill& fill) {
    std::vector<std::vector<float>> out(channels);
    for (int b = 0; b < blocks; ++b) {
      for (int i = 0; i < kFrames; ++i)
        fill(block_ + b, i, Input.InputSamplesLeft[i], Input.InputSamplesRight[i]);
      StepContext step = Context(channels);
      stage(step);
      for (int c = 0; c < channels; ++c)
        out[c].insert(out[c].end(), step.Outputs[c], step.Outputs[c] + step.BlockSize);
    }
    block_ += blocks;
    return out;
  }

  StepContext Context(int channels) {
    StepContext step;
    step.Instance = Settings.SourceType;
    step.BlockSize = Settings.BlockSize;
    step.OutputCount = channels;
    for (int c = 0; c < channels; ++c) step.Outputs[c] = Outputs[c].data();
    return step;
  }

  std::array<std::array<float, kSourceChannelBufLength>, 8> Outputs{};

 private:
  int block_ = 0;
};

// Amplitude of the `hz` component of x[from..] sampled at `rate`, over a
// whole number of seconds (the mean taken out first).
inline double ToneAmplitude(const std::vector<float>& x, double hz, double rate, std::size_t from) {
  const std::size_t n = (x.size() - from) / std::size_t(rate) * std::size_t(rate);
  double mean = 0;
  for (std::size_t i = 0; i < n; ++i) mean += x[from + i];
  mean /= double(n);
  double s = 0, c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = 2 * std::numbers::pi * hz * double(i) / rate;
    s += (x[from + i] - mean) * std::sin(w);
    c += (x[from + i] - mean) * std::cos(w);
  }
  return 2 * std::hypot(s, c) / double(n);
}

// Correlation of x[from..] with the best-fitting sine of `hz`.
inline double SineCorrelation(const std::vector<float>& x, double hz, double rate,
                              std::size_t from) {
  const std::size_t n = (x.size() - from) / std::size_t(rate) * std::size_t(rate);
  double mean = 0;
  for (std::size_t i = 0; i < n; ++i) mean += x[from + i];
  mean /= double(n);
  double energy = 0;
  for (std::size_t i = 0; i < n; ++i) energy += (x[from + i] - mean) * (x[from + i] - mean);
  const double a = ToneAmplitude(x, hz, rate, from);
  // A sine of amplitude a over whole periods has energy n a^2 / 2.
  return energy > 0 ? std::sqrt(double(n) * a * a / 2 / energy) : 0;
}

// Sample i of block b of a carrier of `carrierHz` whose amplitude swings by
// `depth` around `level` at `modHz` (on the output's clock).
inline float AmCarrier(int block, int i, double carrierHz, double level, double depth,
                       double modHz) {
  const double envelope =
      level + depth * std::sin(2 * std::numbers::pi * modHz * OutputTime(block, i));
  return static_cast<float>(envelope *
                            std::sin(2 * std::numbers::pi * carrierHz * CaptureTime(block, i)));
}

}  // namespace sourcetest
