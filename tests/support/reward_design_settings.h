// Settings of the reward designs that the run and sound feedback tests and
// the sound benchmarks share.
#pragma once

#include "model/SettingsStore.h"

namespace test_support {

// The processing rate of 256 samples/s, as the rate selector's first
// position sets it.
inline void ProcessAt256() {
  Settings.SampleRate = 256;
  Settings.BlockSize = 16;
  Settings.SampleRateIndex = 1;
}

// BP n passes the band from `low` to `high` Hz.
inline void PassBand(int n, float low, float high) {
  Settings.BP[n].LowPassCutoff = high;
  Settings.BP[n].HighPassCutoff = low;
  Settings.BP[n].Reject = 0;
}

// Reward n outputs its envelope (half the magnitude of the analytic signal,
// gain 1) while the envelope lies between `above` and `below`.
inline void RewardEnvelopeBetween(int n, float above, float below) {
  RewardSettings& gate = Settings.Reward[n];
  gate.Rms = 1;
  gate.Band = 1;
  gate.Gain = 1;
  gate.UpThreshold = above;
  gate.DnThreshold = below;
}

}  // namespace test_support
