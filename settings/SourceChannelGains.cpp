/*
 * Keeps each source channel's decibel gain, switch and derived linear factor consistent.
 */
#include "settings/SourceChannelGains.h"

#include <cmath>
#include <cstdlib>

#include "model/SettingsStore.h"

// For 20 dB the result is 10, for -20 dB 1/10 = 0.1.
float DecibelGainFactor(std::int32_t dB) {
  const double magnitude = std::pow(10.0, std::abs(dB) / 20.0);
  return static_cast<float>(dB > 0 ? magnitude : 1.0 / magnitude);
}

void SetSourceChannelGain(int n, std::int32_t dB) {
  Settings.ChannelGainDb[n] = dB;
  // While the channel is off, only the decibels change; SetSourceChannelEnable computes the factor
  // later.
  if (Settings.ChannelEnable[n] == 1) Derived.SourceGainFactor[n] = DecibelGainFactor(dB);
}

void SetSourceChannelEnable(int n, bool on) {
  Settings.ChannelEnable[n] = on ? 1 : 0;
  Derived.SourceGainFactor[n] = on ? DecibelGainFactor(Settings.ChannelGainDb[n]) : 0.0f;
}
