// The plain AM units and the EMG unit: the carrier chain step by step, output
// sizes, demodulation of modulated carriers with the carriers kept apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dsp/FirFilter.h"
#include "dsp/IirSection.h"
#include "dsp/SplineResample.h"
#include "engine/SourceFrame.h"
#include "engine/Stages.h"
#include "source_support.h"

namespace {

using namespace sourcetest;

// The chain written out with whole buffers and the full-length filters, each
// step as it is specified, to hold the stage's decimation phases, histories
// and spline knots to.
class ReferenceChain {
 public:
  ReferenceChain(std::vector<int> passes, bool envelope, bool emg)
      : passes_(std::move(passes)), envelope_(envelope), emg_(emg) {}

  std::vector<float> Block(const float* x, int rate, float gain) {
    std::vector<float> bp(x, x + kFrames);
    const auto& sets = Settings.SourceFilterCoefs;
    for (std::size_t p = 0; p < passes_.size(); ++p)
      RunIirSection(bp.data(), bp.data(), sets[passes_[p]], sets[passes_[p] + 1], iir_[p], kFrames);

    std::vector<float> e = bp;
    if (envelope_) {
      std::vector<float> b = Join(hilbert_, bp, 62);
      std::vector<float> h(b.size());
      RunFirFilter(b.data(), h.data(), static_cast<int>(b.size()), FirHilbert35);
      for (int i = 0; i < kFrames; ++i)
        e[i] = static_cast<float>(
            std::sqrt(double(b[31 + i]) * b[31 + i] + double(h[31 + i]) * h[31 + i]));
    }
    std::vector<float> d = Decimate(dec11025_, e, FirLP1024, 4, 1.0f);
    std::vector<float> in = Join(resample_, d, 128);
    std::vector<float> r(1100);
    std::int32_t count = 689, written = 0;
    SplineResample(in.data() + 64, count, r.data(), written, 689, 1024);
    EXPECT_EQ(written, 1025);
    r.resize(1024);
    std::vector<float> v = Decimate(dec4096_, r, FirLP1024, 4, gain);

    struct Row {
      int rate;
      const FirKernel* kernel;
      int keep;
    };
    const Row rows[] = {{256, &FirLP256, 16},
                        {512, &FirLP512, 8},
                        {1024, emg_ ? nullptr : &FirLP1024, 4},
                        {2048, &FirLP2048, 2}};
    Row row{rate, nullptr, 1};
    for (const Row& r2 : rows)
      if (r2.rate == rate) row = r2;
    std::vector<float> out;
    if (row.kernel != nullptr) {
      out = Decimate(outRate_, v, *row.kernel, row.keep, 1.0f);
    } else {
      Join(outRate_, v, 101);
      for (std::size_t k = 0; k < v.size(); k += row.keep) out.push_back(v[k]);
    }
    for (float& s : out) {
      mean_ = static_cast<float>((199.0f * mean_ + s) * 0.005);
      s = s - mean_;
    }
    return out;
  }

 private:
  // history + block; the history becomes the block's last `keep` values.
  static std::vector<float> Join(std::vector<float>& history, const std::vector<float>& block,
                                 std::size_t keep) {
    history.resize(keep);
    std::vector<float> all = history;
    all.insert(all.end(), block.begin(), block.end());
    history.assign(all.end() - keep, all.end());
    return all;
  }
  static std::vector<float> Decimate(std::vector<float>& history, const std::vector<float>& block,
                                     const FirKernel& kernel, int factor, float gain) {
    std::vector<float> buffer = Join(history, block, 101);
    std::vector<float> y(buffer.size());
    RunFirFilter(buffer.data(), y.data(), static_cast<int>(buffer.size()), kernel);
    std::vector<float> out;
    for (std::size_t k = 0; k < block.size() / factor; ++k)
      out.push_back(y[51 + factor * k] * gain);
    return out;
  }

  std::vector<int> passes_;
  bool envelope_;
  bool emg_;
  IirSectionState iir_[6] = {};
  std::vector<float> hilbert_, dec11025_, resample_, dec4096_, outRate_;
  float mean_ = 0.0f;
};

// A capture that exercises every tap: noise plus a carrier burst.
float TestCapture(int block, int i) {
  const std::uint32_t h = static_cast<std::uint32_t>(block * 7919 + i) * 2654435761u;
  return static_cast<float>(int(h >> 20) - 2048) +
         AmCarrier(block, i, 8192, 3000, 2000, 10 + block);
}

struct ChainCase {
  const char* name;
  BlockId unit;
  StepFunction stage;
  std::vector<int> passes;
  bool envelope;
};

class SourceChainTest : public SourceStageTest, public ::testing::WithParamInterface<int> {};

// Across rate changes and block seams, the stage gives what the chain
// written out step by step gives.
TEST_P(SourceChainTest, StagesFollowTheChainStepByStep) {
  const int rate = GetParam();
  const ChainCase cases[] = {
      {"SingleChanAM", BlockId::SingleChanAM, DemodulateSingleChanAM, {0, 0, 2, 2, 0, 2}, true},
      {"EMG", BlockId::EMG, FilterEMGInput, {0, 0}, false}};
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseUnit(c.unit, 1, rate);
    Settings.EMGGain = 2.0f;
    SourceDcMean[0] = 0.0f;
    const bool emg = c.unit == BlockId::EMG;
    ReferenceChain reference(c.passes, c.envelope, emg);
    const float gain = emg ? 2.0f : 1.0f;
    std::vector<float> left(kFrames);
    // Four blocks: the first starts from zero histories, the others carry.
    for (int b = 0; b < 4; ++b) {
      for (int i = 0; i < kFrames; ++i) left[i] = TestCapture(b, i);
      const std::vector<float> expected = reference.Block(left.data(), rate, gain);
      const auto got = Run(c.stage, 1, 1, [&](int, int i, float& l, float& r) { l = r = left[i]; });
      ASSERT_EQ(got[0].size(), expected.size());
      for (std::size_t k = 0; k < expected.size(); ++k)
        ASSERT_NEAR(got[0][k], expected[k], 1e-3f + 1e-6f * std::fabs(expected[k]))
            << "block " << b << " sample " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, SourceChainTest, ::testing::Values(256, 512, 1024, 2048, 4096));

// Every sound-card unit writes rate / 16 samples per channel.
TEST_F(SourceStageTest, OutputSizesFollowTheRate) {
  struct Unit {
    BlockId unit;
    StepFunction stage;
    int modulation;
    int channels;
  };
  const Unit units[] = {{BlockId::SingleChanAM, DemodulateSingleChanAM, 1, 1},
                        {BlockId::SingleChanFM, DemodulateSingleChanFM, 2, 1},
                        {BlockId::DualChanAM, DemodulateDualChanAM, 1, 2},
                        {BlockId::DualChanFM, DemodulateDualChanFM, 2, 2},
                        {BlockId::FourChanAMStereo, DemodulateFourChanAMStereo, 1, 4},
                        {BlockId::FourChanFMStereo, DemodulateFourChanFMStereo, 2, 4},
                        {BlockId::EMG, FilterEMGInput, 1, 1}};
  constexpr float kUnwritten = 12345.0f;
  for (const Unit& u : units) {
    for (int rate : {256, 512, 1024, 2048, 4096}) {
      SCOPED_TRACE(testing::Message() << ToInt(u.unit) << " at " << rate);
      UseUnit(u.unit, u.modulation, rate);
      for (auto& out : Outputs) out.fill(kUnwritten);
      Run(u.stage, u.channels, 1,
          [](int b, int i, float& l, float& r) { l = r = AmCarrier(b, i, 8192, 1000, 0, 0); });
      for (int c = 0; c < u.channels; ++c) {
        const int written = static_cast<int>(
            std::find(Outputs[c].begin(), Outputs[c].end(), kUnwritten) - Outputs[c].begin());
        EXPECT_EQ(written, rate / 16) << "channel " << c + 1;
      }
    }
  }
}

// An impulse comes out after the delays of the chain: 31 + 50 samples at
// 44100, the spline's 64 at 11025, 50 at 16384 and, below 4096 samples/s,
// 50 more before the output rate is taken. (The band-pass is made a plain
// pass-through here, so only those delays remain.)
TEST_F(SourceStageTest, AnImpulseArrivesAfterTheChainsDelay) {
  for (int rate : {256, 1024, 4096}) {
    SCOPED_TRACE(rate);
    UseUnit(BlockId::SingleChanAM, 1, rate);
    for (int s = 0; s < 4; ++s) {
      std::fill(std::begin(Settings.SourceFilterCoefs[s]), std::end(Settings.SourceFilterCoefs[s]),
                0.0f);
      if (s % 2 == 0) Settings.SourceFilterCoefs[s][0] = 1.0f;
    }
    constexpr int kImpulse = 1000;  // capture sample of the second block
    const auto out = Run(DemodulateSingleChanAM, 1, 3, [](int b, int i, float& l, float& r) {
      l = r = (b % 3 == 1 && i == kImpulse) ? 10000.0f : 0.0f;
    });
    // At 4096 samples/s the impulse is at ((p + 81) / 4 + 64) * 256 / 689 + 12.5 of its block.
    const double at4096 = ((kImpulse + 81) / 4.0 + 64) * 256.0 / 689.0 + 12.5;
    const int keep = 4096 / rate;
    const double expected = rate / 16 + (keep == 1 ? at4096 : (at4096 + 50) / keep);
    const std::vector<float>& x = out[0];
    const auto peak =
        std::max_element(x.begin() + rate / 16, x.begin() + 2 * rate / 16 + rate / 32);
    EXPECT_NEAR(double(peak - x.begin()), expected, 1.0);
  }
}

// A carrier modulated at 10 Hz comes out as a 10 Hz sine at every rate.
TEST_F(SourceStageTest, SingleChanAMDemodulatesAtEveryRate) {
  for (int rate : {256, 512, 1024, 2048, 4096}) {
    SCOPED_TRACE(rate);
    UseUnit(BlockId::SingleChanAM, 1, rate);
    const auto out = Run(DemodulateSingleChanAM, 1, 96, [](int b, int i, float& l, float& r) {
      l = r = AmCarrier(b, i, 8192, 1000, 500, 10);
    });
    // After 4 s the running mean has taken the carrier's level.
    EXPECT_GT(SineCorrelation(out[0], 10, rate, 4 * rate), 0.99);
    // The six band-pass passes take 0.86 each at the carrier, 500 Hz inside
    // their corners: about 0.41 of the swing of 500 comes through.
    EXPECT_NEAR(ToneAmplitude(out[0], 10, rate, 4 * rate), 205, 20);
  }
}

// Each carrier's modulation reaches its own channel only.
TEST_F(SourceStageTest, CarriersStayApart) {
  struct Unit {
    BlockId unit;
    StepFunction stage;
    int channels;
  };
  // Carrier frequencies (8192, 4096 on the left; 8192, 4096 on the right)
  // and the tone each carrier is modulated with.
  const double modHz[4] = {10, 7, 13, 5};
  for (const Unit& u : {Unit{BlockId::DualChanAM, DemodulateDualChanAM, 2},
                        Unit{BlockId::FourChanAMStereo, DemodulateFourChanAMStereo, 4}}) {
    SCOPED_TRACE(ToInt(u.unit));
    UseUnit(u.unit, 1, 1024);
    const auto out = Run(u.stage, u.channels, 96, [&](int b, int i, float& l, float& r) {
      l = AmCarrier(b, i, 8192, 1000, 500, modHz[0]) + AmCarrier(b, i, 4096, 1000, 500, modHz[1]);
      r = AmCarrier(b, i, 8192, 1000, 500, modHz[2]) + AmCarrier(b, i, 4096, 1000, 500, modHz[3]);
    });
    for (int c = 0; c < u.channels; ++c) {
      const double wanted = ToneAmplitude(out[c], modHz[c], 1024, 4 * 1024);
      EXPECT_GT(wanted, 150) << "channel " << c + 1;
      for (int other = 0; other < 4; ++other) {
        if (other == c) continue;
        EXPECT_LT(ToneAmplitude(out[c], modHz[other], 1024, 4 * 1024), 0.01 * wanted)
            << "channel " << c + 1 << " hears carrier " << other + 1;
      }
    }
  }
}

// The EMG unit reads the left input for the microphone, "both channels" (as
// its Insert command leaves it) and left; the right input for right.
TEST_F(SourceStageTest, EmgReadsTheChosenInput) {
  UseUnit(BlockId::EMG, 1, 1024);
  for (int select : {0, 1, 2, 3}) {
    SCOPED_TRACE(select);
    Settings.WaveInChannelSelect = select;
    const auto out = Run(FilterEMGInput, 1, 32, [](int b, int i, float& l, float& r) {
      const float tone =
          static_cast<float>(1000 * std::sin(2 * std::numbers::pi * 100 * OutputTime(b, i)));
      l = tone;
      r = 0.0f;
    });
    const double amplitude = ToneAmplitude(out[0], 100, 1024, 16 * 64);
    if (select == 3)
      EXPECT_LT(amplitude, 1.0);
    else
      EXPECT_GT(amplitude, 500);
  }
}

}  // namespace
