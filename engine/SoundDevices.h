// The layer between the run and the wave devices: the capture and playback
// formats, the two capture and two playback buffers with their headers, the
// operations that open, arm, queue, wait for and release them, the time-out
// restart of the capture device and the fatal-error path.
//
// Every failure that has a message shows it in a modal box captioned
// "Wave Device Message" and then calls WaveDeviceFatal, which stops a run in
// its turns and ends the application. The operations that can fail return
// false after that, so a caller can abandon what it was doing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/mm/wave_audio.h"

class RunHost;

// The two buffers of each device: A is used when BufferToggle is 0, B when 1.
enum class WaveSlot : int { A = 0, B = 1 };

inline constexpr std::uint32_t WaveHeaderSize = sizeof(WAVEHDR);
inline constexpr int WaveOutBufferSize = 30000;
inline constexpr char WaveDeviceCaption[] = "Wave Device Message";

// Playback format and buffers, fixed for the life of the program.
struct WaveOutDeviceRecord {
  HWAVEOUT Handle = nullptr;
  std::int16_t Channels = 2;
  std::int32_t SamplesPerSec = 44100;
  std::int32_t AvgBytesPerSec = 176400;
  std::int16_t BlockAlign = 4;
  std::int16_t BitsPerSample = 16;
  std::int32_t BytesPerSample = 2;
  std::int32_t FramesPerBuffer = 2756;
  std::int16_t BufferBytes = 11024;
  char* BufferA = nullptr;
  char* BufferB = nullptr;
};

extern WaveOutDeviceRecord WaveOutDevice;
extern WAVEFORMATEX WaveOutFormat;
// What the sound feedback stage packs; the first 11024 bytes (2756 stereo
// frames, left sample first) are played.
extern char WaveOutBufferA[WaveOutBufferSize];
extern char WaveOutBufferB[WaveOutBufferSize];
extern WAVEHDR WaveOutHeaderA;
extern WAVEHDR WaveOutHeaderB;

// Capture format, buffers and device.
extern WAVEFORMATEX WaveInFormat;
extern std::vector<char> WaveInBufferA;
extern std::vector<char> WaveInBufferB;
extern WAVEHDR WaveInHeaderA;
extern WAVEHDR WaveInHeaderB;
extern HWAVEIN WaveInHandle;

// The capture buffers, made when the main window is created. They are sized
// for the capture format at every set-up; the storage reserved here is large
// enough for any valid format, so a set-up never moves them.
void AllocateWaveInBuffers();
// Closes both devices (a device must not hold a buffer that is freed), then
// frees the capture buffers. For the main window's destruction.
void FreeWaveInBuffers();

// Bytes per capture buffer of the capture settings, or 0 when they are not
// a format this program captures (16-bit PCM at 44100 Hz, mono or stereo,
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

// Playback.
void SetupWaveOut();
void InitWaveOutHeader(WaveSlot slot);
bool OpenWaveOut(RunHost& host);
bool PrepareWaveOutHeader(RunHost& host, WaveSlot slot);
void WriteWaveOut(WaveSlot slot);
void UnprepareWaveOutHeader(WaveSlot slot);
// True while the device still holds the slot's last written buffer; the run
// neither re-arms nor unprepares such a header.
bool WaveOutSlotBusy(WaveSlot slot);

// Capture.
void SetupWaveIn();
void InitWaveInHeader(WaveSlot slot);
bool OpenWaveIn(RunHost& host);
bool PrepareWaveInHeader(RunHost& host, WaveSlot slot);
bool AddWaveInBuffer(RunHost& host, WaveSlot slot);
bool StartWaveIn(RunHost& host);
void WaitWaveInBuffer(RunHost& host, WaveSlot slot);
bool ResetWaveIn(RunHost& host);
bool UnprepareWaveInHeader(RunHost& host, WaveSlot slot);
bool CloseWaveIn(RunHost& host);

// Resets, unprepares and closes whichever devices are open. With a host,
// a failure on the capture side shows its message; without one (at exit),
// or once a device call has failed since the last start, failures are
// silent. Safe to call when nothing is open.
void CloseSoundDevices(RunHost* host);
// Forgets an earlier device failure; every start of a run calls it.
void ClearWaveDeviceFailure();

// After a device failure's message: stops a run that is in its turns and
// asks the application to terminate.
void WaveDeviceFatal(RunHost& host);

// The Part's operation names, for the main window and for reading alongside
// the run.
inline void InitWaveOutHeaderA() { InitWaveOutHeader(WaveSlot::A); }
inline void InitWaveOutHeaderB() { InitWaveOutHeader(WaveSlot::B); }
inline bool PrepareWaveOutHeaderA(RunHost& h) { return PrepareWaveOutHeader(h, WaveSlot::A); }
inline bool PrepareWaveOutHeaderB(RunHost& h) { return PrepareWaveOutHeader(h, WaveSlot::B); }
inline void WriteWaveOutA() { WriteWaveOut(WaveSlot::A); }
inline void WriteWaveOutB() { WriteWaveOut(WaveSlot::B); }
inline void UnprepareWaveOutHeaderA() { UnprepareWaveOutHeader(WaveSlot::A); }
inline void UnprepareWaveOutHeaderB() { UnprepareWaveOutHeader(WaveSlot::B); }
inline void InitWaveInHeaderA() { InitWaveInHeader(WaveSlot::A); }
inline void InitWaveInHeaderB() { InitWaveInHeader(WaveSlot::B); }
inline bool PrepareWaveInHeaderA(RunHost& h) { return PrepareWaveInHeader(h, WaveSlot::A); }
inline bool PrepareWaveInHeaderB(RunHost& h) { return PrepareWaveInHeader(h, WaveSlot::B); }
inline bool AddWaveInBufferA(RunHost& h) { return AddWaveInBuffer(h, WaveSlot::A); }
inline bool AddWaveInBufferB(RunHost& h) { return AddWaveInBuffer(h, WaveSlot::B); }
inline void WaitWaveInBufferA(RunHost& h) { WaitWaveInBuffer(h, WaveSlot::A); }
inline void WaitWaveInBufferB(RunHost& h) { WaitWaveInBuffer(h, WaveSlot::B); }
inline bool UnprepareWaveInHeaderA(RunHost& h) { return UnprepareWaveInHeader(h, WaveSlot::A); }
inline bool UnprepareWaveInHeaderB(RunHost& h) { return UnprepareWaveInHeader(h, WaveSlot::B); }
