// Reading 16-bit PCM WAV files for the file-fed virtual capture device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::wave {

// The rates a capture file may have, and the longest file taken: beyond
// these a header is more likely broken than meant, and the loop converted
// to the capture rate would take memory out of all proportion to the file.
inline constexpr uint32_t kWavLowestRate = 4000;
inline constexpr uint32_t kWavHighestRate = 192000;
inline constexpr uint32_t kWavLongestSeconds = 3600;

struct WavClip {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved frames
};

// Reads a RIFF/WAVE file holding 16-bit PCM, mono or stereo, at
// kWavLowestRate..kWavHighestRate samples/s, with at least one frame and at
// most kWavLongestSeconds of sound. Only the format and data chunks are
// read, and of the data chunk no more than it declares (less when the file
// ends sooner). On failure returns false and says why in `error`.
bool readWavFile(const std::string& path, WavClip& clip, std::string& error);

// The clip in another channel count and rate, for playing in a loop:
// stereo to mono averages the two channels, mono to stereo doubles the one,
// and the rate is converted by linear interpolation that wraps around the
// loop's end.
std::vector<int16_t> convertClip(const WavClip& clip, uint16_t channels, uint32_t sampleRate);

}  // namespace platform::wave
