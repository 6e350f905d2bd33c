/*
 * Sweeps the corners and carriers through the same set-up functions the program state uses, and
 * feeds each resulting coefficient pair to an impulse and step response check. DesignChecker sits
 * between the two and drops pairs it has already seen, which keeps the long sweeps affordable. The
 * settings are global, so each pass writes its corners, designs, and checks before the next pass
 * overwrites them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "tests/model/filters_support.h"

namespace {

using filters_test::FmArrays;
using filters_test::RespondsStably;

// Checks each distinct design once: many corners clamp to the same one.
class DesignChecker {
 public:
  void Check(const float* a, const float* b, const char* what, float cornerHz, float rate) {
    std::array<float, 11> key{};
    std::memcpy(key.data(), a, 5 * sizeof(float));
    std::memcpy(key.data() + 5, b, 5 * sizeof(float));
    // The key holds five entries of each array, and this sign keeps a low-pass and a high-pass
    // apart.
    key[10] = a[1] < 0 ? 1.0f : 0.0f;  // a high-pass alternates its feed-forward signs
    // insert reports false for a key already in the set, so a repeated design costs one lookup
    // instead of a full response run.
    if (!seen_.insert(key).second) return;
    EXPECT_TRUE(RespondsStably(a, b)) << what << " at " << cornerHz << " Hz, rate " << rate;
  }
  size_t Distinct() const { return seen_.size(); }

 private:
  std::set<std::array<float, 11>> seen_;
};

TEST(FilterStabilityTest, EveryBlockCornerFrom1To2048HzAtEveryRate) {
  DesignChecker checker;
  for (float rate : {256.0f, 512.0f, 1024.0f, 2048.0f, 4096.0f}) {
    Settings.SampleRate = rate;
    // Sixteen corners per pass: BP rows take one each, LP rows every fourth.
    for (int base = 1; base <= 2048; base += 16) {
      for (int n = 1; n <= 16; ++n) {
        Settings.BP[n].LowPassCutoff = Settings.BP[n].HighPassCutoff = float(base + n - 1);
        if (n <= 4) Settings.LP[n].Cutoff = float(base + 4 * (n - 1));
      }
      DesignBlockFilters();
      const SettingsStore& s = Settings;
      for (int n = 1; n <= 16; ++n) {
        checker.Check(s.BP[n].LowPassCoefA, s.BP[n].LowPassCoefB, "BP low-pass",
                      s.BP[n].LowPassCutoff, rate);
        checker.Check(s.BP[n].HighPassCoefA, s.BP[n].HighPassCoefB, "BP high-pass",
                      s.BP[n].HighPassCutoff, rate);
        if (n <= 4) checker.Check(s.LP[n].CoefA, s.LP[n].CoefB, "LP", s.LP[n].Cutoff, rate);
      }
      // Leaves after the first failing pass, since neighbouring corners would probably fail too
      // and flood the output.
      if (HasFailure()) return;
    }
  }
  // Guards the sweep itself: if nearly all corners gave the same design, the checks above would
  // pass without testing much.
  EXPECT_GT(checker.Distinct(), 1000u);
}

TEST(FilterStabilityTest, EveryCarrierWithEveryBandwidth) {
  FmArrays fm;
  DesignChecker checker;
  // With a source that brings defaults, the call would replace the carriers and bandwidth that
  // this sweep sets.
  Settings.SourceType = static_cast<std::int32_t>(BlockId::None);  // no carrier defaults
  Settings.Modulation = 1;
  auto checkCarriers = [&](float bandwidth) {
    for (int n = 0; n < 4; ++n) {
      const float f = Settings.CarrierFreq[n];
      const auto& sets = Settings.SourceFilterCoefs;
      checker.Check(sets[4 * n], sets[4 * n + 1], "carrier low-pass", f + bandwidth, 44100);
      checker.Check(sets[4 * n + 2], sets[4 * n + 3], "carrier high-pass", f - bandwidth, 44100);
    }
  };
  for (float bandwidth : {250.0f, 256.0f, 500.0f, 512.0f, 1000.0f, 1024.0f, 2000.0f}) {
    Derived.CarrierBandwidth = bandwidth;
    // The source window's range, four carriers per pass.
    for (int f = 1000; f <= 20000; f += 40) {
      for (int n = 0; n < 4; ++n) Settings.CarrierFreq[n] = float(f + 10 * n);
      ConfigureSourceFilters(fm.Targets());
      checkCarriers(bandwidth);
    }
    // Carriers a damaged design file could hold.
    const float odd[] = {0.0f, -3000.0f, 30000.0f, std::numeric_limits<float>::quiet_NaN()};
    std::memcpy(Settings.CarrierFreq, odd, sizeof odd);
    // Zero and the negative carrier put corners below 0, 30000 lies above half the 44100 rate, and
    // NaN compares false with every bound. The designs must still come out stable.
    ConfigureSourceFilters(fm.Targets());
    checkCarriers(bandwidth);
    if (HasFailure()) return;
  }
}

}  // namespace
