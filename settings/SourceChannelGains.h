// The per-channel gains and switches shared by the source unit and
// multiplexer windows, and the linear factor the run applies:
// SourceGainFactor[n] is 0 while ChannelEnable[n] is 0, else 10^(dB/20).
#pragma once

#include <cstdint>

// 10^(dB/20), computed for 0 dB or less as 1 / 10^(|dB|/20) so that 0 dB
// gives exactly 1.
float DecibelGainFactor(std::int32_t dB);

// The gain up-down of channel index n (0-based) moved to dB: stores it and,
// while the channel is on, its factor.
void SetSourceChannelGain(int n, std::int32_t dB);

// The switch of channel index n: on stores 1 and the factor of its gain,
// off stores 0 and the factor 0.
void SetSourceChannelEnable(int n, bool on);
