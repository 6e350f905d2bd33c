// The building blocks of the sound-card source chains: the captured block
// narrowed to a carrier band by recursive sections, its envelope from the
// analytic signal, decimation by FIR low-passes, spline resampling and the
// choice of the output rate. Every block that filters a stream keeps the
// tail of the previous block in front of the new samples, so block seams
// leave no trace; each piece reads only positions with full kernel support.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "dsp/FirFilter.h"
#include "dsp/IirSection.h"
#include "model/CaptureFormat.h"

// Largest block a chain carries at one rate (65536 samples/s).
inline constexpr int kMaxChainBlock = 4096;

// The previous block's last H values followed by room for N new ones.
// Fresh() is where a block's new values go; Roll(n) keeps the last H of the
// H + n values as the history of the next block.
template <int H, int N>
struct StreamHistory {
  static constexpr int Kept = H;
  float Data[H + N + 1] = {};
  float* Fresh() { return Data + H; }
  void Roll(int n) { std::memmove(Data, Data + n, sizeof(float) * H); }
};

// The band-pass of a chain: its passes in order, each with the low-pass
// (feed-forward, feedback) sets base+0/base+1 or the high-pass sets
// base+2/base+3 of SourceFilterCoefs.
enum class BandPassPlan : std::uint8_t {
  CarrierSixPass,  // low, low, high, high, low, high
  DataTwoPass,     // low, high
  LowPassTwice,    // low, low
};
inline constexpr int kMaxBandPasses = 6;
struct BandPassState {
  IirSectionState Pass[kMaxBandPasses] = {};
};

// Runs the plan's passes as one chain over kCaptureFrames samples of `in`
// into `out`, then clears any non-finite sample.
void RunBandPass(BandPassPlan plan, const float* in, float* out, int setBase, BandPassState& state);

// The analytic signal: the band-passed block after the 62 previous samples,
// and its quadrature from FirHilbert35.
inline constexpr int kHilbertHistory = 62;
inline constexpr int kHilbertCentre = 31;
struct HilbertStage {
  StreamHistory<kHilbertHistory, kMaxChainBlock> Signal;
  float Quadrature[kHilbertHistory + kMaxChainBlock] = {};
};

// Quadrature of Signal over the history and `count` new samples.
void RunHilbert(HilbertStage& stage, int count);

// The envelope of `count` band-passed samples in stage.Signal.Fresh():
// e[i] = sqrt(b[31+i]^2 + h[31+i]^2) in double, into e[0..count-1]; then the
// signal history rolls on.
void EnvelopeOf(HilbertStage& stage, int count, float* e);

// Decimation of `count` new samples in history.Fresh() by `factor` through
// `kernel`: output positions 51, 51 + factor, ... of the filtered history
// and block, each times `gain`, into out[0..count/factor-1]; then the
// history rolls on. Returns count / factor.
inline constexpr int kFirHistory = 101;
inline constexpr int kFirFirstFull = 51;
int DecimateSamples(const float* buffer, int count, const FirKernel& kernel, int factor, float gain,
                    float* out);
template <int N>
int DecimateStream(StreamHistory<kFirHistory, N>& history, int count, const FirKernel& kernel,
                   int factor, float gain, float* out) {
  const int n = DecimateSamples(history.Data, count, kernel, factor, gain, out);
  history.Roll(count);
  return n;
}

// Spline resampling of `count` new values in history.Fresh(), the spline's
// first knot 64 values before them, from inLength to outLength points; at
// least `minPoints` points go to out (a point the step's rounding leaves out
// at the end of the span is the knot there). Then the history rolls on.
// Returns the number of points written.
inline constexpr int kResampleHistory = 128;
inline constexpr int kResampleLead = 64;
int ResampleSamples(const float* buffer, int count, double inLength, double outLength,
                    int minPoints, float* out);
template <int N>
int ResampleStream(StreamHistory<kResampleHistory, N>& history, int count, double inLength,
                   double outLength, int minPoints, float* out) {
  const int n = ResampleSamples(history.Data, count, inLength, outLength, minPoints, out);
  history.Roll(count);
  return n;
}

// The output rate: the 256 values at 4096 samples/s in history.Fresh() are
// filtered and thinned to SampleRate, into out. Returns the samples written.
enum class OutputRateTable : std::uint8_t {
  Carrier,  // 256, 512, 1024, 2048 filtered; any other rate as they are
  Emg,      // the same, but 1024 keeps every 4th value unfiltered
};
inline constexpr int kSamplesAt4096 = 256;
using OutputRateHistory = StreamHistory<kFirHistory, kSamplesAt4096>;
int ToOutputRate(OutputRateHistory& history, OutputRateTable table, float sampleRate, float* out);
