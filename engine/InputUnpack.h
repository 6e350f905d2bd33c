// Unpacking of a captured sound buffer into the integer and float sample
// arrays that the source stages read.
#pragma once

#include <cstddef>
#include <cstdint>

// Length of each unpacked array; only the first InputBufferFrames (kCaptureFrames)
// entries are written by a turn.
constexpr int InputArrayLength = 4099;

struct UnpackedInput {
  // Mono: the captured samples. Stereo: the second sample of every frame.
  std::int32_t InputIntLeft[InputArrayLength] = {};
  // Stereo: the first sample of every frame. Mono: not written.
  std::int32_t InputIntRight[InputArrayLength] = {};
  float InputSamplesLeft[InputArrayLength] = {};
  // Stereo: InputIntRight as floats. Mono: a copy of InputSamplesLeft.
  float InputSamplesRight[InputArrayLength] = {};
};

extern UnpackedInput Input;

// Unpacks `frames` interleaved stereo frames (little-endian signed 16-bit,
// first sample of a frame to the Right arrays, second to the Left arrays)
// from `data`, which holds `bytes` bytes. Frames the buffer does not hold
// are unpacked as silence; nothing beyond InputArrayLength is written.
void UnpackStereoFrames(const std::uint8_t* data, std::size_t bytes, int frames);
// Unpacks `frames` mono samples into the Left arrays and copies the floats
// into InputSamplesRight; InputIntRight keeps its content.
void UnpackMonoFrames(const std::uint8_t* data, std::size_t bytes, int frames);

// Unpack the capture buffer the current turn has just waited for: A when
// BufferToggle (already flipped) is 1, B when it is 0; InputBufferFrames
// frames, whatever the device reported as recorded.
void UnpackStereoInput();
void UnpackMonoInput();
