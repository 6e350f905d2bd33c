// Reading 16-bit PCM WAV files for the file-fed virtual capture device. The
// file is streamed: its header is checked when it is opened, and its samples
// are read a block at a time as the device captures them, so memory stays a
// few blocks whatever the file's length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::wave {

// The rates a capture file may have, and the longest file taken: beyond
// these a header is more likely broken than meant.
inline constexpr uint32_t kWavLowestRate = 4000;
inline constexpr uint32_t kWavHighestRate = 192000;
inline constexpr uint32_t kWavLongestSeconds = 3600;

// An open RIFF/WAVE file of 16-bit PCM, mono or stereo.
class WavReader {
 public:
  WavReader() = default;
  WavReader(const WavReader&) = delete;
  WavReader& operator=(const WavReader&) = delete;
  ~WavReader();

  // Opens the regular file at path (never a FIFO or device, and without
  // waiting on one) and reads its header: 16-bit PCM, mono or stereo, at
  // kWavLowestRate..kWavHighestRate samples/s, with at least one frame and
  // at most kWavLongestSeconds of sound. Only the format and data chunks
  // count, and of the data chunk no more than it declares (less when the
  // file ends sooner). On failure returns false and says why in `error`.
  bool open(const std::string& path, std::string& error);

  uint16_t channels() const { return channels_; }
  uint32_t sampleRate() const { return sampleRate_; }
  uint64_t frames() const { return frames_; }

  // Reads up to `count` interleaved frames from frame `first` on; returns
  // how many were read (fewer at the end of the data or when the file
  // fails).
  size_t read(uint64_t first, int16_t* into, size_t count) const;

 private:
  int fd_ = -1;
  uint16_t channels_ = 0;
  uint32_t sampleRate_ = 0;
  uint64_t dataOffset_ = 0;
  uint64_t frames_ = 0;
};

// A WAV file played in a loop in another channel count and rate: stereo to
// mono averages the two channels, mono to stereo doubles the one, and the
// rate is converted by linear interpolation that wraps around the loop's
// end. The file is read a block at a time as the loop goes.
class WavLoop {
 public:
  // Takes an opened reader.
  WavLoop(const WavReader& file, uint16_t channels, uint32_t sampleRate);

  // The next `frames` frames of the loop, interleaved.
  void fill(int16_t* out, size_t frames);
  // Lets `frames` frames of the loop go by.
  void skip(uint64_t frames);

 private:
  // Source frame i (0 <= i < the file's frames) in the loop's channels.
  void sourceFrame(uint64_t i, int16_t* out);

  const WavReader& file_;
  const uint16_t channels_;
  const bool sameRate_;
  const double step_;           // source frames per loop frame
  const uint64_t length_;       // loop frames before the loop repeats
  uint64_t position_ = 0;       // next loop frame
  std::vector<int16_t> block_;  // source frames [blockStart_, blockStart_ + blockFrames_)
  uint64_t blockStart_ = 0;
  size_t blockFrames_ = 0;
  int16_t firstFrame_[2] = {};  // source frame 0, where the last one interpolates to
};

}  // namespace platform::wave
