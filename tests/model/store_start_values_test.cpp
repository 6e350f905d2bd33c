#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/DesignFile.h"
#include "model/LayoutTables.h"
#include "model/SettingsStore.h"
#include "tests/support/fingerprint.h"

namespace {

// Every stored start value reaches the design file a new design writes: the
// fingerprint of that image keeps them all. Beside it, the values that must
// agree with one another, and the derived values no file stores.
TEST(SettingsStartValuesTest, MainWindowConstructorSetsTheStore) {
  SetStartValuesTVareliumForm();
  const SettingsStore& s = Settings;
  const std::vector<std::uint8_t> image = EncodeDesignImage();
  test_support::Fingerprint print;
  print.AddBytes(image.data(), image.size());
  EXPECT_EQ(print.Text(), "0xf1dc23596f90929a") << "a stored start value changed";

  // The test generator's phase steps are its frequencies at the start rate.
  EXPECT_EQ(s.SampleRate, 256.0f);
  for (int n = 0; n < 4; ++n) {
    EXPECT_NEAR(s.TestGenPhaseStep[n], 2.0 * 3.1415927 * s.TestGenFreq[n] / s.SampleRate, 1e-7)
        << n;
  }
  // The capture format: mono 16-bit at the capture rate, one buffer a
  // sixteenth of a second; the rate and block size of one selector position.
  EXPECT_EQ(s.WaveInChannels, 1);
  EXPECT_EQ(s.WaveInBlockAlign, 2 * s.WaveInChannels);
  EXPECT_EQ(s.InputBufferFrames, Derived.WaveInSampleRate / 16);
  EXPECT_EQ(s.WaveInBytesPerSecond, Derived.WaveInSampleRate * s.WaveInBlockAlign);
  EXPECT_EQ(s.WaveInBufferBytes, s.InputBufferFrames * s.WaveInBlockAlign);
  EXPECT_EQ(s.WaveInBufferBytesCopy, s.WaveInBufferBytes);
  EXPECT_EQ(s.BlockSize, kBlockSizes[s.SampleRateIndex - 1]);
  EXPECT_EQ(s.SampleRate, 16.0f * static_cast<float>(s.BlockSize));

  // Instance arrays start at 1..N; element 0 stays 0.
  EXPECT_EQ(s.Reward[0].DnThreshold, 0.0f);
  EXPECT_EQ(s.Compare[0].Mode, 0);
  EXPECT_EQ(Derived.RewardGainStep[0], 0);
  EXPECT_EQ(s.LP[1].Cutoff, 0.0f);   // the first show sets the corners
  EXPECT_EQ(s.Scope[1].Gain[0], 0);  // set by the oscilloscope window, not here

  // Derived values, which no file stores.
  EXPECT_EQ(Derived.RewardGainStep[1], 10);
  EXPECT_EQ(Derived.SuppressGainStep[8], 10);
  EXPECT_EQ(Derived.UDPLocalPortText, std::to_string(s.UDPLocalPort));
  EXPECT_EQ(Derived.UDPRemotePortText, std::to_string(s.UDPRemotePort));
  EXPECT_EQ(Derived.TCPRemotePortText, "Default String");
  EXPECT_EQ(Derived.SourceGainFactor[5], 1.0f);
  EXPECT_EQ(Derived.MidiGainFactor[3], 1.0f);
  EXPECT_EQ(Derived.CarrierBandwidth, 500.0f);
  EXPECT_EQ(Derived.MuxSyncOffset, 11);
  EXPECT_EQ(Derived.WaveInSampleRate, 44100);
  EXPECT_EQ(Derived.Spectrum[4].WidthDivisor, 635.0f);
  EXPECT_EQ(Derived.Waterfall[1].HeightDivisor, 560.0f);
  EXPECT_EQ(Derived.ChartFormHeight, 500);
  EXPECT_EQ(Derived.ChartFormWidth, 800);

  for (std::uint8_t v : Layout.LayoutVisible) ASSERT_EQ(v, 0);
}

TEST(SettingsStartValuesTest, WindowConstructorsSetTheirOwnValues) {
  SetStartValuesTVareliumForm();
  std::memset(Settings.ChartEnable, 1, sizeof Settings.ChartEnable);
  std::memset(Settings.Scope[1].Enable, 1, sizeof Settings.Scope[1].Enable);
  Settings.Scope[1].Run = 0;

  SetStartValuesTGraphForm();
  SetStartValuesTTimeLineForm1();
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(Settings.ChartEnable[n], 0);
    EXPECT_EQ(Settings.Scope[1].Enable[n], 0);
    EXPECT_EQ(Settings.Scope[1].Gain[n], 1);
    EXPECT_EQ(Settings.Scope[2].Gain[n], 0);  // the second scope's window has not run
  }
  EXPECT_EQ(Settings.Scope[1].Run, 1);
  SetStartValuesTTimeLineForm2();
  EXPECT_EQ(Settings.Scope[2].Gain[7], 1);
}

struct DesignCall {
  const float* A;
  const float* B;
  float Ripple, Cutoff;
  int Poles, HighPass, Chebyshev;
};
std::vector<DesignCall> g_calls;

void RecordDesign(float* a, float* b, float ripple, float cutoff, std::int32_t poles,
                  std::int32_t highPass, std::int32_t chebyshev) {
  g_calls.push_back({a, b, ripple, cutoff, poles, highPass, chebyshev});
  a[0] = 1.0f;
}

TEST(SettingsStartValuesTest, FirstShowDesignsTheDefaultFilters) {
  SetStartValuesTVareliumForm();
  Settings.WindowsVariant = 5;
  g_calls.clear();
  SetFormShowDefaults(RecordDesign);

  ASSERT_EQ(g_calls.size(), static_cast<std::size_t>(8 + kLPCount + 2 * kBPCount));
  for (const DesignCall& c : g_calls) {
    EXPECT_EQ(c.Ripple, 0.5f);
    EXPECT_EQ(c.Poles, 4);
    EXPECT_EQ(c.Chebyshev, 1);
  }
  // Carrier sets 0-15: low-pass / high-pass of carrier 1, then carrier 2,
  // the pair repeated for carriers 3 and 4.
  const float carrierCutoffs[4] = {0.3798186f, 0.345805f, 0.44784582f, 0.4138322f};
  for (int pair = 0; pair < 8; ++pair) {
    SCOPED_TRACE(pair);
    EXPECT_EQ(g_calls[pair].A, Settings.SourceFilterCoefs[2 * pair]);
    EXPECT_EQ(g_calls[pair].B, Settings.SourceFilterCoefs[2 * pair + 1]);
    EXPECT_EQ(g_calls[pair].Cutoff, carrierCutoffs[pair % 4]);
    EXPECT_EQ(g_calls[pair].HighPass, pair % 2);
  }
  EXPECT_EQ(Settings.SourceFilterCoefs[16][0], 0.0f);
  for (int i = 1; i <= kLPCount; ++i) {
    const DesignCall& c = g_calls[7 + i];
    EXPECT_EQ(c.A, Settings.LP[i].CoefA);
    EXPECT_EQ(c.B, Settings.LP[i].CoefB);
    EXPECT_EQ(c.Cutoff, 0.125f);
    EXPECT_EQ(c.HighPass, 0);
    EXPECT_EQ(Settings.LP[i].Cutoff, 32.0f);
  }
  for (int i = 1; i <= kBPCount; ++i) {
    const DesignCall& low = g_calls[8 + kLPCount + 2 * (i - 1)];
    const DesignCall& high = g_calls[9 + kLPCount + 2 * (i - 1)];
    EXPECT_EQ(low.A, Settings.BP[i].LowPassCoefA);
    EXPECT_EQ(low.Cutoff, 0.125f);
    EXPECT_EQ(low.HighPass, 0);
    EXPECT_EQ(high.B, Settings.BP[i].HighPassCoefB);
    EXPECT_EQ(high.Cutoff, 0.00390625f);
    EXPECT_EQ(high.HighPass, 1);
    EXPECT_EQ(Settings.BP[i].LowPassCutoff, 32.0f);
    EXPECT_EQ(Settings.BP[i].HighPassCutoff, 1.0f);
  }
  EXPECT_EQ(Settings.LP[0].Cutoff, 0.0f);
  EXPECT_EQ(Settings.WindowsVariant, 4);
  EXPECT_STREQ(Derived.StartupDesignPath, "C:\\Varelium\\Varelium.cfg");
  EXPECT_STREQ(Derived.HelpFilePath, "C:\\Varelium\\VareliumHelp.html");
}

TEST(SettingsStartValuesTest, FirstShowWithoutDesignerStillSetsTheCorners) {
  SetFormShowDefaults(nullptr);
  EXPECT_EQ(Settings.LP[4].Cutoff, 32.0f);
  EXPECT_EQ(Settings.BP[16].HighPassCutoff, 1.0f);
  EXPECT_EQ(Settings.LP[4].CoefA[0], 0.0f);
}

}  // namespace
