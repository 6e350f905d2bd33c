// Settings of the Wave Sound block that the sound feedback tests share.
#pragma once

#include "model/SettingsStore.h"

namespace test_support {

// The left channel plays input 1A as an amplitude tone of `hz` at gain 1
// and `volume`; the right channel is silent. The kind and mode are set as
// the sound window's choices set them, whatever a refresh left there.
inline void PlayLeftAmplitudeTone(float hz, float volume) {
  Settings.WaveOutTone[0] = 1;
  Settings.WaveOutNoise[0] = 0;
  Settings.WaveOutNone[0] = 0;
  Settings.WaveOutAmplMode[0] = 1;
  Settings.WaveOutFreqMode[0] = 0;
  Settings.WaveOutInputEnable[0] = 1;
  Settings.WaveOutGain[0] = 1.0f;
  Settings.WaveOutFreq[0] = hz;
  Settings.WaveOutVolume[0] = volume;
  Settings.WaveOutNone[1] = 1;
}

// The left channel plays input 1A as a frequency tone of `hz` that its input
// does not move (gain 0): a steady tone of amplitude 15 x `volume`; the
// right channel is silent.
inline void PlayLeftSteadyTone(float hz, float volume) {
  PlayLeftAmplitudeTone(hz, volume);
  Settings.WaveOutAmplMode[0] = 0;
  Settings.WaveOutFreqMode[0] = 1;
  Settings.WaveOutGain[0] = 0.0f;
}

}  // namespace test_support
