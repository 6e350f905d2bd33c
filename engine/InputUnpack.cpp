/*
 * Splits captured 16-bit PCM bytes into per-channel integer and float arrays held in the shared
 * Input. The stereo and mono entry points fetch the buffer just captured and pass it to the
 * unpackers, which limit the frame count to the array length and pad a short or null buffer with
 * silence.
 */
#include "engine/InputUnpack.h"

#include <algorithm>

#include "engine/SoundDevices.h"
#include "model/StartValue.h"

UnpackedInput Input;

namespace {

std::int32_t Sample16(const std::uint8_t* p) {
  // The low byte comes first, and the int16 cast restores the sign: bytes FF FF become 65535, then
  // -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

int ClampFrames(int frames) { return std::clamp(frames, 0, InputArrayLength); }

}  // namespace

void UnpackStereoFrames(const std::uint8_t* data, std::size_t bytes, int frames) {
  const int wanted = ClampFrames(frames);
  // Only whole frames count: 1003 bytes hold 250 frames, and if 512 are wanted the other 262
  // become zeros instead of keeping older samples. The minimum is taken before narrowing to int.
  const int held = data ? static_cast<int>(std::min<std::size_t>(bytes / 4, wanted)) : 0;
  for (int i = 0; i < held; ++i) {
    Input.InputIntRight[i] = Sample16(data + 4 * i);
    // Each four-byte frame carries the right sample first, then the left.
    Input.InputIntLeft[i] = Sample16(data + 4 * i + 2);
  }
  std::fill(Input.InputIntRight + held, Input.InputIntRight + wanted, 0);
  std::fill(Input.InputIntLeft + held, Input.InputIntLeft + wanted, 0);
  for (int i = 0; i < wanted; ++i) {
    Input.InputSamplesLeft[i] = static_cast<float>(Input.InputIntLeft[i]);
    Input.InputSamplesRight[i] = static_cast<float>(Input.InputIntRight[i]);
  }
}

void UnpackMonoFrames(const std::uint8_t* data, std::size_t bytes, int frames) {
  const int wanted = ClampFrames(frames);
  const int held = data ? static_cast<int>(std::min<std::size_t>(bytes / 2, wanted)) : 0;
  for (int i = 0; i < held; ++i) Input.InputIntLeft[i] = Sample16(data + 2 * i);
  std::fill(Input.InputIntLeft + held, Input.InputIntLeft + wanted, 0);
  for (int i = 0; i < wanted; ++i) {
    Input.InputSamplesLeft[i] = static_cast<float>(Input.InputIntLeft[i]);
    // Mono feeds both float channels with the same samples; of the integer arrays only the left is
    // written.
    Input.InputSamplesRight[i] = Input.InputSamplesLeft[i];
  }
}

void UnpackStereoInput() {
  const CaptureBufferView buffer = JustCapturedBuffer();
  UnpackStereoFrames(buffer.Data, buffer.Bytes, CaptureFramesPerBuffer());
}

void UnpackMonoInput() {
  const CaptureBufferView buffer = JustCapturedBuffer();
  UnpackMonoFrames(buffer.Data, buffer.Bytes, CaptureFramesPerBuffer());
}

template const bool EnteredInStateReset<Input>;
