// The layer between the run and the wave devices: the capture and playback
// formats, the two capture and two playback buffers with their headers, and
// the operations that open, arm, queue and release them.
//
// An operation that can fail returns a WaveDeviceError naming the message of
// its "Wave Device Message" box; it shows nothing and stops nothing itself.
// The run loop decides what the user sees and whether the run goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/CaptureFormat.h"
#include "platform/mm/wave_audio.h"

// The two buffers of each device: A is used when BufferToggle is 0, B when 1.
enum class WaveSlot : int { A = 0, B = 1 };

inline constexpr std::uint32_t WaveHeaderSize = sizeof(WAVEHDR);
inline constexpr int WaveOutBufferSize = 30000;
inline constexpr char WaveDeviceCaption[] = "Wave Device Message";

// Playback format and buffers, fixed for the life of the program: the
// stereo capture format, a turn's frames a buffer.
struct WaveOutDeviceRecord {
  HWAVEOUT Handle = nullptr;
  std::int16_t Channels = kStereoCapture.Channels;
  std::int32_t SamplesPerSec = kCaptureRate;
  std::int32_t AvgBytesPerSec = kStereoCapture.BytesPerSecond;
  std::int16_t BlockAlign = kStereoCapture.BlockAlign;
  std::int16_t BitsPerSample = kStereoCapture.BitsPerSample;
  std::int32_t BytesPerSample = kStereoCapture.BytesPerSample;
  std::int32_t FramesPerBuffer = kCaptureFrames;
  std::int16_t BufferBytes = kStereoCapture.BufferBytes;
  char* BufferA = nullptr;
  char* BufferB = nullptr;
};

// Every value of the device layer, in one place, so a reset puts them all
// back to their program-start values at once.
struct SoundDeviceState {
  // What the sound feedback stage packs; the first BufferBytes (a turn's
  // stereo frames, left sample first) are played.
  char WaveOutBufferA[WaveOutBufferSize] = {};
  char WaveOutBufferB[WaveOutBufferSize] = {};
  WaveOutDeviceRecord WaveOutDevice{.BufferA = WaveOutBufferA, .BufferB = WaveOutBufferB};
  WAVEFORMATEX WaveOutFormat{};
  WAVEHDR WaveOutHeaderA{};
  WAVEHDR WaveOutHeaderB{};

  // Capture format, buffers and device.
  WAVEFORMATEX WaveInFormat{};
  std::vector<char> WaveInBufferA;
  std::vector<char> WaveInBufferB;
  WAVEHDR WaveInHeaderA{};
  WAVEHDR WaveInHeaderB{};
  HWAVEIN WaveInHandle = nullptr;

  // Kept by the device layer alone. The device plays from a copy of the
  // packed buffer, so the sound stage can pack the next block while the
  // device still plays the last one.
  char WaveOutStage[2][WaveOutBufferSize] = {};
  // A slot's buffer was written and the device has not yet marked it done.
  bool WaveOutQueued[2] = {false, false};
};

extern SoundDeviceState WaveDevices;

// The capture buffers, made when the main window is created. They are sized
// for the capture format at every set-up; the storage reserved here is large
// enough for any valid format, so a set-up never moves them.
void AllocateWaveInBuffers();
// Closes both devices (a device must not hold a buffer that is freed), then
// frees the capture buffers. For the main window's destruction.
void FreeWaveInBuffers();

// Bytes per capture buffer of the capture settings, or 0 when they are not
// a format this program captures (16-bit PCM at kCaptureRate, mono or stereo,
// with consistent frame size, byte rate and frame count).
std::size_t ValidCaptureBufferBytes();
// Frames the unpack converts: InputBufferFrames, held to the unpack arrays.
int CaptureFramesPerBuffer();

// The capture buffer a turn has just waited for (A when BufferToggle, already
// flipped, is 1; B when it is 0), with the bytes it holds.
struct CaptureBufferView {
  const std::uint8_t* Data;
  std::size_t Bytes;
};
CaptureBufferView JustCapturedBuffer();

// A failed device operation: the text of its message box and the device
// layer's result code. Message is null when the operation succeeded.
struct WaveDeviceError {
  const char* Message = nullptr;
  MMRESULT Result = MMSYSERR_NOERROR;
  // What went wrong as the run saw it, for failures that no device call
  // reported; null for the others.
  const char* Reason = nullptr;

  explicit operator bool() const { return Message != nullptr; }
};

// The reason for a failure: what the sound layer reported of the failing
// call (for example "no sound playback device"), else the error's own
// reason, else the text of the result code.
std::string WaveDeviceReason(const WaveDeviceError& error);

// Playback.
void SetupWaveOut();
void InitWaveOutHeader(WaveSlot slot);
WaveDeviceError OpenWaveOut();
WaveDeviceError PrepareWaveOutHeader(WaveSlot slot);
void WriteWaveOut(WaveSlot slot);
void UnprepareWaveOutHeader(WaveSlot slot);
// True while the device still holds the slot's last written buffer; the run
// neither re-arms nor unprepares such a header.
bool WaveOutSlotBusy(WaveSlot slot);

// Capture.
void SetupWaveIn();
void InitWaveInHeader(WaveSlot slot);
WaveDeviceError OpenWaveIn();
WaveDeviceError PrepareWaveInHeader(WaveSlot slot);
WaveDeviceError AddWaveInBuffer(WaveSlot slot);
WaveDeviceError StartWaveIn();
// The device has filled the slot's buffer (or handed it back at a reset).
bool WaveInBufferDone(WaveSlot slot);
// The device has filled the slot's buffer to its end: it was not handed
// back empty or part-filled by a reset.
bool WaveInBufferFilled(WaveSlot slot);
// A capture wait times out after CaptureTimeOutMs (the interval of the main
// window's TimeOutTimer in its resource, which a test holds to this value)
// and restarts the device. Once the waits have timed out for
// CaptureLostAfterMs in a row with no buffer filled in between, the device
// is taken as lost: CaptureLost is its failure.
inline constexpr int CaptureTimeOutMs = 350;
inline constexpr int CaptureLostAfterMs = 2000;
WaveDeviceError CaptureLost();
WaveDeviceError ResetWaveIn();
WaveDeviceError UnprepareWaveInHeader(WaveSlot slot);
WaveDeviceError CloseWaveIn();

// Resets, unprepares and closes whichever devices are open, all of them even
// when a call fails. Returns the first failure on the capture side (playback
// release failures are not reported). Safe to call when nothing is open.
WaveDeviceError CloseSoundDevices();

// Closes the wave and MIDI devices that are open and puts the formats,
// buffers, headers and handles back to their program-start values.
void ResetSoundDevices();
