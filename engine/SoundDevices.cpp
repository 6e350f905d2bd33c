/*
 * Drives one capture and one playback device through two alternating buffers each, with all state
 * in WaveDevices. Each side runs in the same order: set up the format and arm the headers, open,
 * prepare, then queue buffers; release goes reset, unprepare, close. Captured bytes land directly
 * in the vectors that JustCapturedBuffer exposes, while playback goes through a staging copy.
 * Whether a slot is free is found by polling the header flags, since the devices are opened
 * without a callback.
 */
#include "engine/SoundDevices.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/InputUnpack.h"
#include "engine/MidiOutput.h"
#include "engine/RunFlags.h"
#include "model/CaptureFormat.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"

SoundDeviceState WaveDevices;

namespace {

// InputArrayLength frames of two channels at two bytes a sample, the largest size
// ValidCaptureBufferBytes can return. Reserving this much keeps later resizes from reallocating.
constexpr std::size_t kLargestCaptureBuffer = static_cast<std::size_t>(InputArrayLength) * 2 * 2;

int Index(WaveSlot slot) { return static_cast<int>(slot); }
WAVEHDR& OutHeader(WaveSlot slot) {
  return slot == WaveSlot::A ? WaveDevices.WaveOutHeaderA : WaveDevices.WaveOutHeaderB;
}
WAVEHDR& InHeader(WaveSlot slot) {
  return slot == WaveSlot::A ? WaveDevices.WaveInHeaderA : WaveDevices.WaveInHeaderB;
}
std::vector<char>& InBuffer(WaveSlot slot) {
  return slot == WaveSlot::A ? WaveDevices.WaveInBufferA : WaveDevices.WaveInBufferB;
}

// Texts by slot.
struct SlotNames {
  const char* Name[2];
  const char* operator[](WaveSlot slot) const { return Name[Index(slot)]; }
};

// Failure messages, by slot where the operation has one per buffer.
constexpr SlotNames kPrepareFailed{
    {"Error preparing the header_a", "Error preparing the header_b"}};
constexpr SlotNames kAddFailed{{"Error in sending 'a' buffer", "Error in sending 'b' buffer"}};
constexpr SlotNames kUnprepareFailed{
    {"Error unpreparing the Header a", "Error unpreparing the Header b"}};

// A successful result drops the message, so the returned error tests false and callers can wrap a
// device call directly.
WaveDeviceError Failure(MMRESULT result, const char* message) {
  if (result == MMSYSERR_NOERROR) return {};
  return {message, result};
}

// Zeroing dwFlags clears WHDR_PREPARED along with WHDR_DONE. Arm a header only while the device
// does not hold it, and prepare it again afterwards; arming one that is still prepared would make
// the close functions skip its unprepare.
void ArmHeader(WAVEHDR& header, char* data, std::uint32_t length) {
  header.lpData = data;
  header.dwBufferLength = length;
  header.dwBytesRecorded.store(0);
  header.dwUser = 0;
  header.dwFlags.store(0);
  header.dwLoops = 0;
}

bool Done(const WAVEHDR& header) { return (header.dwFlags.load() & WHDR_DONE) != 0; }
bool Prepared(const WAVEHDR& header) { return (header.dwFlags.load() & WHDR_PREPARED) != 0; }

void FillFormat(WAVEFORMATEX& format, int channels, int rate, int bytesPerSecond, int blockAlign,
                int bits, int extra) {
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<std::uint16_t>(channels);
  format.nSamplesPerSec = static_cast<std::uint32_t>(rate);
  format.nAvgBytesPerSec = static_cast<std::uint32_t>(bytesPerSecond);
  format.nBlockAlign = static_cast<std::uint16_t>(blockAlign);
  format.wBitsPerSample = static_cast<std::uint16_t>(bits);
  format.cbSize = static_cast<std::uint16_t>(extra);
}

void CloseWaveOut() {
  HWAVEOUT handle = WaveDevices.WaveOutDevice.Handle;
  if (!handle) return;
  // The reset makes the device give back queued buffers; a header that is still queued cannot be
  // unprepared.
  waveOutReset(handle);
  for (WaveSlot slot : {WaveSlot::A, WaveSlot::B}) {
    if (Prepared(OutHeader(slot))) waveOutUnprepareHeader(handle, &OutHeader(slot), WaveHeaderSize);
    WaveDevices.WaveOutQueued[Index(slot)] = false;
  }
  waveOutClose(handle);
  WaveDevices.WaveOutDevice.Handle = nullptr;
}

}  // namespace

void AllocateWaveInBuffers() {
  WaveDevices.WaveInBufferA.reserve(kLargestCaptureBuffer);
  WaveDevices.WaveInBufferB.reserve(kLargestCaptureBuffer);
  // Unusable settings give 0 here: the buffers are then empty, but their storage stays reserved.
  const std::size_t bytes = ValidCaptureBufferBytes();
  WaveDevices.WaveInBufferA.resize(bytes);
  WaveDevices.WaveInBufferB.resize(bytes);
}

void FreeWaveInBuffers() {
  CloseSoundDevices();
  ArmHeader(WaveDevices.WaveInHeaderA, nullptr, 0);
  ArmHeader(WaveDevices.WaveInHeaderB, nullptr, 0);
  // Swapping with an empty vector releases the storage, which clear() would keep. The headers were
  // pointed at null first, so they do not refer to freed memory.
  std::vector<char>().swap(WaveDevices.WaveInBufferA);
  std::vector<char>().swap(WaveDevices.WaveInBufferB);
}

// Checks the settings against each other, channel count first because the later tests build on it.
// Stereo, for example, needs a block align of 4 and kCaptureRate * 4 bytes per second, and 100
// frames then give 400 bytes. The result 0 means refused: SetupWaveIn leaves the buffer sizes
// alone and OpenWaveIn reports a bad format.
std::size_t ValidCaptureBufferBytes() {
  const SettingsStore& s = Settings;
  const int channels = s.WaveInChannels;
  if (channels != 1 && channels != 2) return 0;
  if (Derived.WaveInSampleRate != kCaptureRate) return 0;
  if (s.WaveInBitsPerSample != 16 || s.WaveInBytesPerSample != 2) return 0;
  if (s.WaveInBlockAlign != 2 * channels) return 0;
  if (s.WaveInBytesPerSecond != kCaptureRate * 2 * channels) return 0;
  if (s.InputBufferFrames < 1 || s.InputBufferFrames > InputArrayLength) return 0;
  return static_cast<std::size_t>(s.InputBufferFrames) * 2 * channels;
}

int CaptureFramesPerBuffer() { return std::clamp(Settings.InputBufferFrames, 0, InputArrayLength); }

CaptureBufferView JustCapturedBuffer() {
  const std::vector<char>& buffer =
      RunState.BufferToggle == 1 ? WaveDevices.WaveInBufferA : WaveDevices.WaveInBufferB;
  // The view covers the whole buffer, whatever dwBytesRecorded says, and points into the vector,
  // so it must not be kept across a set-up or a free.
  return {reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size()};
}

// ---- Playback ----

void SetupWaveOut() {
  const WaveOutDeviceRecord& d = WaveDevices.WaveOutDevice;
  FillFormat(WaveDevices.WaveOutFormat, d.Channels, d.SamplesPerSec, d.AvgBytesPerSec, d.BlockAlign,
             d.BitsPerSample, d.BufferBytes);
  InitWaveOutHeader(WaveSlot::A);
  InitWaveOutHeader(WaveSlot::B);
}

void InitWaveOutHeader(WaveSlot slot) {
  // The header points at the staging copy, not at the packed buffer, and its length limits
  // playback to BufferBytes of the WaveOutBufferSize bytes there.
  ArmHeader(OutHeader(slot), WaveDevices.WaveOutStage[Index(slot)],
            static_cast<std::uint32_t>(WaveDevices.WaveOutDevice.BufferBytes));
}

WaveDeviceError OpenWaveOut() {
  // The query opens nothing; it separates an unsupported format from a device that fails to open,
  // so each gets its own message.
  if (const MMRESULT r =
          waveOutOpen(nullptr, WAVE_MAPPER, &WaveDevices.WaveOutFormat, 0, 0, WAVE_FORMAT_QUERY))
    return Failure(r, "Could not handle the output WAVE format");
  if (const MMRESULT r = waveOutOpen(&WaveDevices.WaveOutDevice.Handle, WAVE_MAPPER,
                                     &WaveDevices.WaveOutFormat, 0, 0, CALLBACK_NULL)) {
    // A null handle is what tells CloseWaveOut that there is nothing to release.
    WaveDevices.WaveOutDevice.Handle = nullptr;
    return Failure(r, "Error Opening Output wave device");
  }
  return {};
}

WaveDeviceError PrepareWaveOutHeader(WaveSlot slot) {
  return Failure(
      waveOutPrepareHeader(WaveDevices.WaveOutDevice.Handle, &OutHeader(slot), WaveHeaderSize),
      kPrepareFailed[slot]);
}

void WriteWaveOut(WaveSlot slot) {
  const char* packed =
      slot == WaveSlot::A ? WaveDevices.WaveOutDevice.BufferA : WaveDevices.WaveOutDevice.BufferB;
  // This overwrites the memory the device plays from, so the slot must not be busy.
  std::memcpy(WaveDevices.WaveOutStage[Index(slot)], packed, sizeof WaveDevices.WaveOutStage[0]);
  // A failed write leaves the slot marked free. Marked as queued, it would stay busy, because the
  // device would never set WHDR_DONE for a buffer it did not accept.
  WaveDevices.WaveOutQueued[Index(slot)] =
      waveOutWrite(WaveDevices.WaveOutDevice.Handle, &OutHeader(slot), WaveHeaderSize) ==
      MMSYSERR_NOERROR;
}

void UnprepareWaveOutHeader(WaveSlot slot) {
  waveOutUnprepareHeader(WaveDevices.WaveOutDevice.Handle, &OutHeader(slot), WaveHeaderSize);
}

bool WaveOutSlotBusy(WaveSlot slot) {
  // WHDR_DONE alone is not enough: it is also clear on a freshly armed header that was never
  // written. The queued flag tells the two apart and is cleared here, at the first poll after the
  // device finishes.
  bool& queued = WaveDevices.WaveOutQueued[Index(slot)];
  if (queued && Done(OutHeader(slot))) queued = false;
  return queued;
}

// ---- Capture ----

void SetupWaveIn() {
  const SettingsStore& s = Settings;
  FillFormat(WaveDevices.WaveInFormat, s.WaveInChannels, Derived.WaveInSampleRate,
             s.WaveInBytesPerSecond, s.WaveInBlockAlign, s.WaveInBitsPerSample,
             static_cast<std::uint16_t>(s.WaveInBufferBytes));
  RunState.StereoCapture = WaveDevices.WaveInFormat.nChannels == 2 ? 1 : 0;
  const std::size_t bytes = ValidCaptureBufferBytes();
  // Resizing comes before the headers are armed, since they take the buffer's address and size.
  // With a refused format the old sizes stay, and OpenWaveIn then stops the start.
  if (bytes > 0) {
    WaveDevices.WaveInBufferA.resize(bytes);
    WaveDevices.WaveInBufferB.resize(bytes);
  }
  InitWaveInHeader(WaveSlot::A);
  InitWaveInHeader(WaveSlot::B);
}

void InitWaveInHeader(WaveSlot slot) {
  std::vector<char>& buffer = InBuffer(slot);
  ArmHeader(InHeader(slot), buffer.data(), static_cast<std::uint32_t>(buffer.size()));
}

WaveDeviceError OpenWaveIn() {
  // A capture format this program cannot take is refused as the device
  // would refuse it.
  const MMRESULT query =
      ValidCaptureBufferBytes() == 0
          ? WAVERR_BADFORMAT
          : waveInOpen(nullptr, WAVE_MAPPER, &WaveDevices.WaveInFormat, 0, 0, WAVE_FORMAT_QUERY);
  if (query != MMSYSERR_NOERROR) return Failure(query, "Could not open the input wave device");
  if (const MMRESULT r = waveInOpen(&WaveDevices.WaveInHandle, WAVE_MAPPER,
                                    &WaveDevices.WaveInFormat, 0, 0, CALLBACK_NULL)) {
    WaveDevices.WaveInHandle = nullptr;
    return Failure(r, "Error Opening Input wave device");
  }
  return {};
}

WaveDeviceError PrepareWaveInHeader(WaveSlot slot) {
  return Failure(waveInPrepareHeader(WaveDevices.WaveInHandle, &InHeader(slot), WaveHeaderSize),
                 kPrepareFailed[slot]);
}

WaveDeviceError AddWaveInBuffer(WaveSlot slot) {
  return Failure(waveInAddBuffer(WaveDevices.WaveInHandle, &InHeader(slot), WaveHeaderSize),
                 kAddFailed[slot]);
}

WaveDeviceError StartWaveIn() {
  return Failure(waveInStart(WaveDevices.WaveInHandle), "Error starting the input wave device");
}

bool WaveInBufferDone(WaveSlot slot) { return Done(InHeader(slot)); }

bool WaveInBufferFilled(WaveSlot slot) {
  const WAVEHDR& header = InHeader(slot);
  // A reset also marks buffers done, so the byte count decides: 1000 bytes recorded of 4096 is
  // done but not filled. The length test keeps an empty buffer, where 0 equals 0, from counting as
  // filled.
  return Done(header) && header.dwBufferLength > 0 &&
         header.dwBytesRecorded.load() == header.dwBufferLength;
}

WaveDeviceError CaptureLost() {
  static_assert(CaptureLostAfterMs == 2000, "the reason below names the time");
  // No device call failed here, so the error carries its own reason; WaveDeviceReason uses it
  // unless the sound layer has reported a problem.
  return {"The input wave device has stopped delivering sound", MMSYSERR_ERROR,
          "no sound captured for 2 s"};
}

WaveDeviceError ResetWaveIn() {
  return Failure(waveInReset(WaveDevices.WaveInHandle), "Error Resetting the input wave device");
}

WaveDeviceError UnprepareWaveInHeader(WaveSlot slot) {
  return Failure(waveInUnprepareHeader(WaveDevices.WaveInHandle, &InHeader(slot), WaveHeaderSize),
                 kUnprepareFailed[slot]);
}

WaveDeviceError CloseWaveIn() {
  const MMRESULT result = waveInClose(WaveDevices.WaveInHandle);
  // The handle is cleared even when the close fails, so a later CloseSoundDevices does not try it
  // again.
  WaveDevices.WaveInHandle = nullptr;
  return Failure(result, "Error closing the input wave device");
}

WaveDeviceError CloseSoundDevices() {
  WaveDeviceError first;
  // Later failures do not replace the first: if unpreparing A and the close both fail, the caller
  // gets the error for A. Every step still runs.
  const auto keepFirst = [&first](WaveDeviceError error) {
    if (!first) first = error;
  };
  // The reset must come first to take the buffers back from the device. Headers that were never
  // prepared, as after a start that failed halfway, are skipped.
  if (WaveDevices.WaveInHandle) {
    keepFirst(ResetWaveIn());
    for (WaveSlot slot : {WaveSlot::A, WaveSlot::B})
      if (Prepared(InHeader(slot))) keepFirst(UnprepareWaveInHeader(slot));
    keepFirst(CloseWaveIn());
  }
  CloseWaveOut();
  return first;
}

std::string WaveDeviceReason(const WaveDeviceError& error) {
  const std::string problem = waveLastDeviceProblem();
  if (!problem.empty()) return problem;
  if (error.Reason != nullptr) return error.Reason;
  // Zero-filled, so the result is an empty string if the lookup writes nothing.
  char text[128] = {};
  waveOutGetErrorText(error.Result, text, sizeof text);
  return text;
}

void ResetSoundDevices() {
  // Both devices must let go before the rebuild, which replaces the handles, headers and buffers
  // they use. A close failure is not reported from here.
  CloseSoundDevices();
  ResetMidiOutput();
  // The headers hold atomic flags, so the state is made again in place.
  RebuildStartValue(WaveDevices);
}
