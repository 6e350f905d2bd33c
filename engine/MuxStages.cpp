/*
 * Demodulates three multiplexed AM formats from the capture block into four or eight channels, 16
 * samples to a group. The two units with a mark share RunMarkedUnit: data and mark bands are
 * filtered and resampled, DemultiplexBlock sorts the slots, then DC removal and gain follow. The
 * stereo unit instead keeps two blocks of envelope, and ReadStereoFrames takes its timing from a
 * gap in the right channel. Filter chains, windows and frame timing persist between calls, so
 * blocks must be processed in order.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/MuxSources.h"
#include "engine/SourceBuffers.h"
#include "engine/SourceFrame.h"
#include "engine/SourceUnits.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"

MuxMarkedUnitState FourChanAMMonoState;
MuxMarkedUnitState EightChanAMMixState;
StereoFrameState StereoFrames;

namespace {

// The data and mark bands of a unit with a mark burst.
struct MarkedUnit {
  MuxMarkedUnitState* State;
  // Number of entries used in DataInputs and DataSets; with 1 the second entries are not read.
  int DataChains;
  CaptureChannel DataInputs[2];
  int DataSets[2];  // first SourceFilterCoefs set of each data band
  CaptureChannel MarkInput;
  int MarkSets;
  float MarkScale;  // applied on the way into the resampler
  float Threshold;
  double PointsPerBlock;
  MuxOutputRule Rule;
};

const MarkedUnit kFourChanAMMono{&FourChanAMMonoState,
                                 1,
                                 {CaptureChannel::Left, CaptureChannel::Left},
                                 {0, 0},
                                 CaptureChannel::Left,
                                 4,
                                 1.0f,
                                 2000.0f,
                                 4096.0,
                                 MuxOutputRule::SlotMean};
// Its resampler is given 4095 points per block, so the step is 2756/4095;
// the 4096th value taken is the knot at the end of the block's span.
const MarkedUnit kEightChanAMMix{&EightChanAMMixState,
                                 2,
                                 {CaptureChannel::Left, CaptureChannel::Right},
                                 {0, 4},
                                 CaptureChannel::Right,
                                 16,
                                 3.0f,
                                 1100.0f,
                                 4095.0,
                                 MuxOutputRule::QuarterSum};

constexpr int kMuxOutputSamples = kMuxFrames;

// Band-pass, envelope and resampling of one data carrier into out[0..4095].
void RunDataChain(MuxDataChain& chain, CaptureChannel input, int sets, double points, float* out) {
  // Each stage writes into the next stage's input: the filter fills the Hilbert signal and the
  // envelope fills the resampler's history, so the order is fixed.
  RunBandPass(BandPassPlan::DataTwoPass, CaptureSamples(input), chain.Hilbert.Signal.Fresh(), sets,
              chain.Band);
  EnvelopeOf(chain.Hilbert, kCaptureFrames, chain.Resample.Fresh());
  ResampleStream(chain.Resample, kCaptureFrames, kCaptureFrames, points, kMuxBlockPoints, out);
}

void RunMarkChain(MuxMarkChain& chain, const MarkedUnit& unit) {
  float* s = chain.Resample.Fresh();
  RunBandPass(BandPassPlan::CarrierSixPass, CaptureSamples(unit.MarkInput), s, unit.MarkSets,
              chain.Band);
  float mean = MuxLock.SyncMean;
  for (int i = 0; i < kCaptureFrames; ++i) {
    // Each sample moves the mean by 1/50 of the difference before the mean is subtracted: mean 100
    // and sample 150 give 101, so 49 remains, or 147 at scale 3.
    mean = static_cast<float>((49.0f * mean + s[i]) * 0.02);
    s[i] = (s[i] - mean) * unit.MarkScale;
  }
  // Kept in MuxLock, so both marked units continue from the same mean.
  MuxLock.SyncMean = mean;
  ResampleStream(chain.Resample, kCaptureFrames, kCaptureFrames, unit.PointsPerBlock,
                 kMuxBlockPoints, chain.Resampled);
}

void RunMarkedUnit(const MarkedUnit& unit, const StepContext& step) {
  MuxMarkedUnitState& s = *unit.State;
  for (int w = 0; w < unit.DataChains; ++w)
    RunDataChain(s.Data[w], unit.DataInputs[w], unit.DataSets[w], unit.PointsPerBlock,
                 s.Windows[w] + kMuxWindowLead);
  RunMarkChain(s.Mark, unit);

  const int channels = 4 * unit.DataChains;
  MuxDemuxBlock block;
  block.WindowCount = unit.DataChains;
  for (int w = 0; w < unit.DataChains; ++w) {
    block.Windows[w] = s.Windows[w];
    block.Frames[w] = &s.Frames[w];
  }
  block.Mark = s.Mark.Resampled;
  block.Threshold = unit.Threshold;
  block.SyncOffset = Derived.MuxSyncOffset;
  block.Rule = unit.Rule;
  for (int c = 0; c < channels; ++c)
    block.Outputs[c] = SourceOutput(step, c, MuxChannelBuffer(c + 1));
  DemultiplexBlock(block);

  // Entries 4096..4159 become the next block's lead. This must follow DemultiplexBlock, which
  // still reads the old lead.
  for (int w = 0; w < unit.DataChains; ++w)
    std::memcpy(s.Windows[w], s.Windows[w] + kMuxBlockPoints, sizeof(float) * kMuxWindowLead);
  // The running means start at every RUN; the run's first block seeds them,
  // as for the other sound-card units (engine/SourceFrame.h). The chains and
  // the frame lock carry on from the last run.
  if (!SourceUnitStarted) {
    // Seeding needs the demultiplexed outputs and must precede the DC removal, which subtracts the
    // means.
    SeedSourceMeans(block.Outputs, channels);
    SourceUnitStarted = true;
  }
  for (int c = 0; c < channels; ++c) RemoveDcAndApplyGain(block.Outputs[c], kMuxOutputSamples, c);
  ExchangeSourceBlockWithDataFile(block.Outputs, channels, step.BlockSize);
}

// EightChanAMStereo's front end: both channels' envelopes, previous block
// then current block.
constexpr int kTwoBlocks = 2 * kMuxBlockPoints;
MuxDataChain StereoChains[2];
float StereoEnvelopes[2][kTwoBlocks + 1];

// The right channel's fourth slot is the gap that marks the frame.
constexpr float kGapThreshold = 4000.0f;
constexpr int kGapSearchStart = 256;
constexpr int kGapSearchEnd = 522;
constexpr int kGapEndLimit = 512;
constexpr int kGapHalfWidth = 4;
constexpr int kFrameReadLead = 22;
constexpr int kSlotPositions = 64;

struct StereoSlot {
  int First, Last;  // positions of the slot that are summed
  int Left, Right;  // channels they add to; -1 none
};
// The first slot sums 36 positions, the next two 35 and the last 39. The right channel's fourth
// slot is the gap and adds to no channel, so the sum of channel 7 stays 0.
constexpr StereoSlot kStereoSlots[4] = {
    {12, 47, 0, 4}, {9, 43, 1, 5}, {9, 43, 2, 6}, {5, 43, 3, -1}};
constexpr float kStereoScale[kStereoFrameChannels] = {0.25f, 0.25f, 0.25f, 0.25f,
                                                      0.5f,  0.5f,  0.5f,  0.25f};

void FindGap(const float* R, StereoFrameState& state) {
  int p = kGapSearchStart;
  if (R[p] < kGapThreshold) {
    p = 0;
    while (R[p] < kGapThreshold) {
      if (++p > kGapSearchEnd) return;
    }
    state.GapCentre = p - kGapHalfWidth;
    return;
  }
  // Position 256 lies before the gap here, so walk to where the level drops. An early return keeps
  // the earlier centre, and reading goes on with the last timing found.
  while (R[p] > kGapThreshold) {
    if (++p > kGapSearchEnd) return;
  }
  // The walk also ends on a value equal to the threshold or on a NaN, neither of which starts a
  // gap.
  if (!(R[p] < kGapThreshold)) return;
  const int start = p;
  while (R[p] < kGapThreshold) {
    if (++p > kGapEndLimit) return;
  }
  const int width = p - start;
  // A gap entered at 300 and left at 308 has width 8 and centre 304.
  state.GapCentre = start + width / 2;
}

}  // namespace

void ReadStereoFrames(const float* L, const float* R, StereoFrameState& state,
                      float* const* outputs) {
  FindGap(R, state);
  // Centre 304 starts the reading at 326. The 16 * 4 slots of 64 positions then run past index
  // 4095 into the current block, which is why two blocks are needed.
  int pos = state.GapCentre + kFrameReadLead;
  for (int f = 0; f < kMuxFrames; ++f) {
    float sum[kStereoFrameChannels] = {};
    for (const StereoSlot& slot : kStereoSlots) {
      for (int j = slot.First; j <= slot.Last; ++j) {
        sum[slot.Left] += L[pos + j];
        if (slot.Right >= 0) sum[slot.Right] += R[pos + j];
      }
      pos += kSlotPositions;
    }
    for (int c = 0; c < kStereoFrameChannels; ++c) {
      float x = sum[c] * kStereoScale[c];
      float& m = state.Mean[c];
      // The mean feeds back into itself, so a NaN or infinity would otherwise stay in it for good.
      if (!std::isfinite(m)) m = 0.0f;
      // Mean 50 and x 150 give 51, so 99 goes on to the gain. The mean is updated even where the
      // output is null.
      m = static_cast<float>((99.0f * m + x) * 0.01);
      x = x - m;
      if (outputs[c] != nullptr) outputs[c][f] = Derived.SourceGainFactor[c] * x;
    }
  }
}

void DemodulateFourChanAMMono(const StepContext& step) { RunMarkedUnit(kFourChanAMMono, step); }
void DemodulateEightChanAMMix(const StepContext& step) { RunMarkedUnit(kEightChanAMMix, step); }

void DemodulateEightChanAMStereo(const StepContext& step) {
  constexpr CaptureChannel kInputs[2] = {CaptureChannel::Left, CaptureChannel::Right};
  for (int w = 0; w < 2; ++w) {
    float* env = StereoEnvelopes[w];
    // The last block must move to the front half before RunDataChain overwrites the back half.
    std::memcpy(env, env + kMuxBlockPoints, sizeof(float) * kMuxBlockPoints);
    RunDataChain(StereoChains[w], kInputs[w], 4 * w, kMuxBlockPoints, env + kMuxBlockPoints);
  }
  float* outputs[kStereoFrameChannels];
  for (int c = 0; c < kStereoFrameChannels; ++c)
    outputs[c] = SourceOutput(step, c, MuxChannelBuffer(c + 1));
  // DC removal and gain happen inside ReadStereoFrames, so RemoveDcAndApplyGain is not called
  // here.
  ReadStereoFrames(StereoEnvelopes[0], StereoEnvelopes[1], StereoFrames, outputs);
  ExchangeSourceBlockWithDataFile(outputs, kStereoFrameChannels, step.BlockSize);
}

template const bool EnteredInStateReset<FourChanAMMonoState>;
template const bool EnteredInStateReset<EightChanAMMixState>;
template const bool EnteredInStateReset<StereoFrames>;
template const bool EnteredInStateReset<StereoChains>;
template const bool EnteredInStateReset<StereoEnvelopes>;
