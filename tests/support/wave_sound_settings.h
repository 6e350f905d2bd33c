// Settings of the Wave Sound block that the sound feedback tests share.
#pragma once

#include "model/SettingsStore.h"

namespace test_support {

// Channel `c` (0 left, 1 right) plays its input A (1A on the left, 2A on the
// right) as an amplitude tone of `hz` at gain 1 and `volume`. The kind and
// mode are set as the sound window's choices set them, whatever a refresh
// left there.
inline void PlayAmplitudeToneOn(int c, float hz, float volume) {
  Settings.WaveOutTone[c] = 1;
  Settings.WaveOutNoise[c] = 0;
  Settings.WaveOutNone[c] = 0;
  Settings.WaveOutAmplMode[c] = 1;
  Settings.WaveOutFreqMode[c] = 0;
  Settings.WaveOutInputEnable[2 * c] = 1;
  Settings.WaveOutGain[c] = 1.0f;
  Settings.WaveOutFreq[2 * c] = hz;
  Settings.WaveOutVolume[c] = volume;
}

// Channel `c` plays its input A as a frequency tone of `hz` that its input
// does not move (gain 0): a steady tone of amplitude 15 x `volume`.
inline void PlaySteadyToneOn(int c, float hz, float volume) {
  PlayAmplitudeToneOn(c, hz, volume);
  Settings.WaveOutAmplMode[c] = 0;
  Settings.WaveOutFreqMode[c] = 1;
  Settings.WaveOutGain[c] = 0.0f;
}

// The left channel plays input 1A as an amplitude tone; the right channel is
// silent.
inline void PlayLeftAmplitudeTone(float hz, float volume) {
  PlayAmplitudeToneOn(0, hz, volume);
  Settings.WaveOutNone[1] = 1;
}

// The left channel plays input 1A as a steady frequency tone; the right
// channel is silent.
inline void PlayLeftSteadyTone(float hz, float volume) {
  PlaySteadyToneOn(0, hz, volume);
  Settings.WaveOutNone[1] = 1;
}

}  // namespace test_support
