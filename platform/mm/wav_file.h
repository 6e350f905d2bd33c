// Reading 16-bit PCM WAV files for the file-fed virtual capture device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::wave {

struct WavClip {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved frames
};

// Reads a RIFF/WAVE file holding 16-bit PCM, mono or stereo, with at least
// one frame. On failure returns false and says why in `error`.
bool readWavFile(const std::string& path, WavClip& clip, std::string& error);

// The clip in another channel count and rate, for playing in a loop:
// stereo to mono averages the two channels, mono to stereo doubles the one,
// and the rate is converted by linear interpolation that wraps around the
// loop's end.
std::vector<int16_t> convertClip(const WavClip& clip, uint16_t channels, uint32_t sampleRate);

}  // namespace platform::wave
