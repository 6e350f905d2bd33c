#include "engine/SoundDevices.h"

#include <algorithm>
#include <cstring>

#include "model/SettingsStore.h"
#include "engine/InputUnpack.h"
#include "engine/RunFlags.h"
#include "engine/RunHost.h"
#include "engine/RunLoop.h"
#include "engine/StagesCallLog.h"
#include "platform/shell/clock.h"

WaveOutDeviceRecord WaveOutDevice = [] {
  WaveOutDeviceRecord record;
  record.BufferA = WaveOutBufferA;
  record.BufferB = WaveOutBufferB;
  return record;
}();
WAVEFORMATEX WaveOutFormat{};
char WaveOutBufferA[WaveOutBufferSize] = {};
char WaveOutBufferB[WaveOutBufferSize] = {};
WAVEHDR WaveOutHeaderA{};
WAVEHDR WaveOutHeaderB{};

WAVEFORMATEX WaveInFormat{};
std::vector<char> WaveInBufferA;
std::vector<char> WaveInBufferB;
WAVEHDR WaveInHeaderA{};
WAVEHDR WaveInHeaderB{};
HWAVEIN WaveInHandle = nullptr;

namespace {

constexpr int kCaptureRate = 44100;
constexpr std::size_t kLargestCaptureBuffer = static_cast<std::size_t>(InputArrayLength) * 2 * 2;

// The device plays from a copy of the packed buffer, so the sound stage can
// pack the next block while the device still plays the last one.
char WaveOutStage[2][WaveOutBufferSize] = {};
// A slot's buffer was written and the device has not yet marked it done.
bool WaveOutQueued[2] = {false, false};

int Index(WaveSlot slot) { return static_cast<int>(slot); }
WAVEHDR& OutHeader(WaveSlot slot) { return slot == WaveSlot::A ? WaveOutHeaderA : WaveOutHeaderB; }
WAVEHDR& InHeader(WaveSlot slot) { return slot == WaveSlot::A ? WaveInHeaderA : WaveInHeaderB; }
std::vector<char>& InBuffer(WaveSlot slot) {
  return slot == WaveSlot::A ? WaveInBufferA : WaveInBufferB;
}

// Operation names for the call log, by slot.
struct SlotNames {
  const char* Name[2];
  const char* operator[](WaveSlot slot) const { return Name[Index(slot)]; }
};
constexpr SlotNames kInitOut{{"InitWaveOutHeaderA", "InitWaveOutHeaderB"}};
constexpr SlotNames kPrepareOut{{"PrepareWaveOutHeaderA", "PrepareWaveOutHeaderB"}};
constexpr SlotNames kWriteOut{{"WriteWaveOutA", "WriteWaveOutB"}};
constexpr SlotNames kUnprepareOut{{"UnprepareWaveOutHeaderA", "UnprepareWaveOutHeaderB"}};
constexpr SlotNames kInitIn{{"InitWaveInHeaderA", "InitWaveInHeaderB"}};
constexpr SlotNames kPrepareIn{{"PrepareWaveInHeaderA", "PrepareWaveInHeaderB"}};
constexpr SlotNames kAddIn{{"AddWaveInBufferA", "AddWaveInBufferB"}};
constexpr SlotNames kWaitIn{{"WaitWaveInBufferA", "WaitWaveInBufferB"}};
constexpr SlotNames kUnprepareIn{{"UnprepareWaveInHeaderA", "UnprepareWaveInHeaderB"}};

// Failure messages, by slot where the operation has one per buffer.
constexpr SlotNames kPrepareFailed{
    {"Error preparing the header_a", "Error preparing the header_b"}};
constexpr SlotNames kAddFailed{{"Error in sending 'a' buffer", "Error in sending 'b' buffer"}};
constexpr SlotNames kUnprepareFailed{
    {"Error unpreparing the Header a", "Error unpreparing the Header b"}};

// A device call has failed since the last start: the program is ending, and
// releasing the devices reports nothing more.
bool DeviceFailed = false;

// Shows the failure and ends the run and the program; false for the caller.
bool DeviceFailure(RunHost& host, const char* message) {
  DeviceFailed = true;
  host.ShowMessageBox(message, WaveDeviceCaption);
  WaveDeviceFatal(host);
  return false;
}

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
  HWAVEOUT handle = WaveOutDevice.Handle;
  if (!handle) return;
  waveOutReset(handle);
  for (WaveSlot slot : {WaveSlot::A, WaveSlot::B}) {
    if (Prepared(OutHeader(slot))) waveOutUnprepareHeader(handle, &OutHeader(slot), WaveHeaderSize);
    WaveOutQueued[Index(slot)] = false;
  }
  waveOutClose(handle);
  WaveOutDevice.Handle = nullptr;
}

}  // namespace

void AllocateWaveInBuffers() {
  WaveInBufferA.reserve(kLargestCaptureBuffer);
  WaveInBufferB.reserve(kLargestCaptureBuffer);
  const std::size_t bytes = ValidCaptureBufferBytes();
  WaveInBufferA.resize(bytes);
  WaveInBufferB.resize(bytes);
}

void FreeWaveInBuffers() {
  CloseSoundDevices(nullptr);
  ArmHeader(WaveInHeaderA, nullptr, 0);
  ArmHeader(WaveInHeaderB, nullptr, 0);
  std::vector<char>().swap(WaveInBufferA);
  std::vector<char>().swap(WaveInBufferB);
}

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
  const std::vector<char>& buffer = RunState.BufferToggle == 1 ? WaveInBufferA : WaveInBufferB;
  return {reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size()};
}

// ---- Playback ----

void SetupWaveOut() {
  const WaveOutDeviceRecord& d = WaveOutDevice;
  FillFormat(WaveOutFormat, d.Channels, d.SamplesPerSec, d.AvgBytesPerSec, d.BlockAlign,
             d.BitsPerSample, d.BufferBytes);
  InitWaveOutHeader(WaveSlot::A);
  InitWaveOutHeader(WaveSlot::B);
}

void InitWaveOutHeader(WaveSlot slot) {
  RecordStage(kInitOut[slot]);
  ArmHeader(OutHeader(slot), WaveOutStage[Index(slot)],
            static_cast<std::uint32_t>(WaveOutDevice.BufferBytes));
}

bool OpenWaveOut(RunHost& host) {
  RecordStage("OpenWaveOut");
  if (waveOutOpen(nullptr, WAVE_MAPPER, &WaveOutFormat, 0, 0, WAVE_FORMAT_QUERY) !=
      MMSYSERR_NOERROR)
    return DeviceFailure(host, "Could not handle the output WAVE format");
  if (waveOutOpen(&WaveOutDevice.Handle, WAVE_MAPPER, &WaveOutFormat, 0, 0, CALLBACK_NULL) !=
      MMSYSERR_NOERROR) {
    WaveOutDevice.Handle = nullptr;
    return DeviceFailure(host, "Error Opening Output wave device");
  }
  return true;
}

bool PrepareWaveOutHeader(RunHost& host, WaveSlot slot) {
  RecordStage(kPrepareOut[slot]);
  if (waveOutPrepareHeader(WaveOutDevice.Handle, &OutHeader(slot), WaveHeaderSize) !=
      MMSYSERR_NOERROR)
    return DeviceFailure(host, kPrepareFailed[slot]);
  return true;
}

void WriteWaveOut(WaveSlot slot) {
  RecordStage(kWriteOut[slot]);
  const char* packed = slot == WaveSlot::A ? WaveOutDevice.BufferA : WaveOutDevice.BufferB;
  std::memcpy(WaveOutStage[Index(slot)], packed, sizeof WaveOutStage[0]);
  WaveOutQueued[Index(slot)] =
      waveOutWrite(WaveOutDevice.Handle, &OutHeader(slot), WaveHeaderSize) == MMSYSERR_NOERROR;
}

void UnprepareWaveOutHeader(WaveSlot slot) {
  RecordStage(kUnprepareOut[slot]);
  waveOutUnprepareHeader(WaveOutDevice.Handle, &OutHeader(slot), WaveHeaderSize);
}

bool WaveOutSlotBusy(WaveSlot slot) {
  bool& queued = WaveOutQueued[Index(slot)];
  if (queued && Done(OutHeader(slot))) queued = false;
  return queued;
}

// ---- Capture ----

void SetupWaveIn() {
  const SettingsStore& s = Settings;
  FillFormat(WaveInFormat, s.WaveInChannels, Derived.WaveInSampleRate, s.WaveInBytesPerSecond,
             s.WaveInBlockAlign, s.WaveInBitsPerSample,
             static_cast<std::uint16_t>(s.WaveInBufferBytes));
  const std::size_t bytes = ValidCaptureBufferBytes();
  if (bytes > 0) {
    WaveInBufferA.resize(bytes);
    WaveInBufferB.resize(bytes);
  }
  InitWaveInHeader(WaveSlot::A);
  InitWaveInHeader(WaveSlot::B);
}

void InitWaveInHeader(WaveSlot slot) {
  RecordStage(kInitIn[slot]);
  std::vector<char>& buffer = InBuffer(slot);
  ArmHeader(InHeader(slot), buffer.data(), static_cast<std::uint32_t>(buffer.size()));
}

bool OpenWaveIn(RunHost& host) {
  RecordStage("OpenWaveIn");
  if (ValidCaptureBufferBytes() == 0 ||
      waveInOpen(nullptr, WAVE_MAPPER, &WaveInFormat, 0, 0, WAVE_FORMAT_QUERY) != MMSYSERR_NOERROR)
    return DeviceFailure(host, "Could not open the input wave device");
  if (waveInOpen(&WaveInHandle, WAVE_MAPPER, &WaveInFormat, 0, 0, CALLBACK_NULL) !=
      MMSYSERR_NOERROR) {
    WaveInHandle = nullptr;
    return DeviceFailure(host, "Error Opening Input wave device");
  }
  return true;
}

bool PrepareWaveInHeader(RunHost& host, WaveSlot slot) {
  RecordStage(kPrepareIn[slot]);
  if (waveInPrepareHeader(WaveInHandle, &InHeader(slot), WaveHeaderSize) != MMSYSERR_NOERROR)
    return DeviceFailure(host, kPrepareFailed[slot]);
  return true;
}

bool AddWaveInBuffer(RunHost& host, WaveSlot slot) {
  RecordStage(kAddIn[slot]);
  if (waveInAddBuffer(WaveInHandle, &InHeader(slot), WaveHeaderSize) != MMSYSERR_NOERROR)
    return DeviceFailure(host, kAddFailed[slot]);
  return true;
}

bool StartWaveIn(RunHost& host) {
  RecordStage("StartWaveIn");
  if (waveInStart(WaveInHandle) != MMSYSERR_NOERROR)
    return DeviceFailure(host, "Error starting the input wave device");
  return true;
}

bool ResetWaveIn(RunHost& host) {
  RecordStage("ResetWaveIn");
  if (waveInReset(WaveInHandle) != MMSYSERR_NOERROR)
    return DeviceFailure(host, "Error Resetting the input wave device");
  return true;
}

bool UnprepareWaveInHeader(RunHost& host, WaveSlot slot) {
  RecordStage(kUnprepareIn[slot]);
  if (waveInUnprepareHeader(WaveInHandle, &InHeader(slot), WaveHeaderSize) != MMSYSERR_NOERROR)
    return DeviceFailure(host, kUnprepareFailed[slot]);
  return true;
}

bool CloseWaveIn(RunHost& host) {
  RecordStage("CloseWaveIn");
  const MMRESULT result = waveInClose(WaveInHandle);
  WaveInHandle = nullptr;
  if (result != MMSYSERR_NOERROR) return DeviceFailure(host, "Error closing the input wave device");
  return true;
}

void WaitWaveInBuffer(RunHost& host, WaveSlot slot) {
  RecordStage(kWaitIn[slot]);
  const WAVEHDR& header = InHeader(slot);
  for (;;) {
    if (Done(header)) return;
    host.ProcessMessages();
    if (RunState.StopRequested != 0) return;
    timeBeginPeriod(1);
    Sleep(1);
    timeEndPeriod(1);
    if (RunState.InputTimedOut == 1) {
      // The reset hands back every queued buffer marked done; the turn goes
      // on with this buffer as the device left it.
      if (ResetWaveIn(host)) StartWaveIn(host);
      return;
    }
  }
}

void ClearWaveDeviceFailure() { DeviceFailed = false; }

void CloseSoundDevices(RunHost* host) {
  if (DeviceFailed) host = nullptr;
  if (WaveInHandle) {
    if (host) {
      if (!ResetWaveIn(*host)) return CloseSoundDevices(nullptr);
      for (WaveSlot slot : {WaveSlot::A, WaveSlot::B})
        if (Prepared(InHeader(slot)) && !UnprepareWaveInHeader(*host, slot))
          return CloseSoundDevices(nullptr);
      CloseWaveIn(*host);
    } else {
      waveInReset(WaveInHandle);
      for (WaveSlot slot : {WaveSlot::A, WaveSlot::B})
        if (Prepared(InHeader(slot)))
          waveInUnprepareHeader(WaveInHandle, &InHeader(slot), WaveHeaderSize);
      waveInClose(WaveInHandle);
      WaveInHandle = nullptr;
    }
  }
  CloseWaveOut();
}

void WaveDeviceFatal(RunHost& host) {
  RecordStage("WaveDeviceFatal");
  if (RunState.StopRequested == 0) StopBtnClick(host);
  host.TerminateApplication();
}
