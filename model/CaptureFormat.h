// The format of the sound-card capture: 16-bit samples at WaveInSampleRate,
// one or two channels, InputBufferFrames frames per buffer. The stored
// WaveIn* values of the settings store all follow from the channel count.
#pragma once

#include <cstdint>

struct SettingsStore;

// The capture that paces the run: 44100 samples per second, taken in turns
// of a sixteenth of a second. A turn takes the whole frames of its sixteenth
// (2756; the quarter frame over is not taken), and the processing blocks run
// at 16 blocks per second to match (ProcessingRate, model/SettingsStore.h).
inline constexpr std::int32_t kCaptureRate = 44100;
inline constexpr std::int32_t kTurnsPerSecond = 16;
inline constexpr std::int32_t kCaptureFrames = kCaptureRate / kTurnsPerSecond;

struct CaptureFormat {
  std::int16_t Channels;
  std::int16_t BlockAlign;
  std::int16_t BitsPerSample;
  std::int32_t BytesPerSample;
  std::int32_t BytesPerSecond;
  std::int16_t BufferBytes;
  std::int32_t StereoFlag;
  std::int32_t BufferBytesCopy;
};

// The 16-bit format of 1 or 2 channels; formed wide, so that no factor read
// from a design file overflows, and kept in the stored widths.
constexpr CaptureFormat CaptureFormatFor(std::int16_t channels, std::int32_t sampleRate,
                                         std::int32_t bufferFrames) {
  constexpr std::int32_t kBytesPerSample = 2;
  const auto bufferBytes = static_cast<std::int16_t>(static_cast<std::int64_t>(bufferFrames) *
                                                     kBytesPerSample * channels);
  return CaptureFormat{
      channels,
      static_cast<std::int16_t>(kBytesPerSample * channels),
      16,
      kBytesPerSample,
      static_cast<std::int32_t>(static_cast<std::int64_t>(sampleRate) * kBytesPerSample * channels),
      bufferBytes,
      channels == 2 ? 1 : 0,
      bufferBytes};
}

// The two formats a design can hold, mono and stereo; the playback has the
// stereo one.
inline constexpr CaptureFormat kMonoCapture = CaptureFormatFor(1, kCaptureRate, kCaptureFrames);
inline constexpr CaptureFormat kStereoCapture = CaptureFormatFor(2, kCaptureRate, kCaptureFrames);

// The format's values into the WaveIn* settings.
void StoreCaptureFormat(SettingsStore& s, const CaptureFormat& f);
