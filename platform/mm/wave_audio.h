// Wave capture and playback in the shape the program drives them: open on
// the default device (after a format query), prepare a buffer header, queue
// it, poll its done flag, reset, unprepare and close.
//
// The device behind the calls is chosen at each open by VARELIUM_AUDIO:
//   unset       the sound card: through the sound server's own library when
//               a PulseAudio-protocol server answers, else through PortAudio
//               (ALSA) (sound_card.h)
//   pulse       the sound card through the sound server alone
//   alsa        the sound card through PortAudio alone
//   null        a virtual device at real pace that captures silence and
//               discards what it plays
//   file:PATH   capture loops the 16-bit PCM WAV file PATH at real pace;
//               playback goes to the sound card as when unset, and is
//               discarded only when there is no sound card
// A platform::ScriptedWaveDevice alive in the process takes precedence over
// all of them (see scripted_wave_device.h).
//
// Threads: the calls are made from one thread (the program's). The device's
// own thread only copies samples into or out of queued buffers and sets
// their done flags; it never writes past a buffer's length and never touches
// a buffer again once it is marked done or the device has been reset.
#pragma once

#include <atomic>
#include <cstdint>

using MMRESULT = uint32_t;

inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_ERROR = 1;
inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_NODRIVER = 6;
inline constexpr MMRESULT MMSYSERR_NOMEM = 7;
inline constexpr MMRESULT MMSYSERR_BADERRNUM = 9;
inline constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT WAVERR_BADFORMAT = 32;
inline constexpr MMRESULT WAVERR_STILLPLAYING = 33;
inline constexpr MMRESULT WAVERR_UNPREPARED = 34;

// Device identifiers: the default device.
inline constexpr uint32_t WAVE_MAPPER = 0xFFFFFFFFu;

// Open flags: only ask whether the format is supported; no callback.
inline constexpr uint32_t WAVE_FORMAT_QUERY = 0x1;
inline constexpr uint32_t CALLBACK_NULL = 0x0;

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

// Header flags.
inline constexpr uint32_t WHDR_DONE = 0x01;      // the device has filled or played the buffer
inline constexpr uint32_t WHDR_PREPARED = 0x02;  // prepared for the device
inline constexpr uint32_t WHDR_INQUEUE = 0x10;   // queued on the device

struct WaveFormat {
  uint16_t wFormatTag;  // WAVE_FORMAT_PCM
  uint16_t nChannels;   // 1 or 2
  uint32_t nSamplesPerSec;
  uint32_t nAvgBytesPerSec;  // nSamplesPerSec * nBlockAlign
  uint16_t nBlockAlign;      // nChannels * 2
  uint16_t wBitsPerSample;   // 16
  uint16_t cbSize;           // extra size; ignored for PCM
};
using WAVEFORMATEX = WaveFormat;

// One buffer handed to a device. The device reads lpData and dwBufferLength
// when the buffer is queued; dwFlags and dwBytesRecorded are written by the
// device's thread, hence atomic. A buffer's content may be read once
// WHDR_DONE is seen in dwFlags.
struct WaveHeader {
  char* lpData;
  uint32_t dwBufferLength;
  std::atomic<uint32_t> dwBytesRecorded;
  uintptr_t dwUser;
  std::atomic<uint32_t> dwFlags;
  uint32_t dwLoops;
};
using WAVEHDR = WaveHeader;

struct WaveInPort;
struct WaveOutPort;
using HWAVEIN = WaveInPort*;
using HWAVEOUT = WaveOutPort*;

// Capture. waveInOpen with WAVE_FORMAT_QUERY only checks the format (the
// handle pointer may be null). Capture begins at waveInStart; waveInReset
// stops it and returns every queued buffer marked done. Closing a device
// that still has queued buffers fails with WAVERR_STILLPLAYING; closing a
// handle twice gives MMSYSERR_INVALHANDLE.
MMRESULT waveInOpen(HWAVEIN* handle, uint32_t deviceId, const WaveFormat* format,
                    uintptr_t callback, uintptr_t instance, uint32_t flags);
MMRESULT waveInPrepareHeader(HWAVEIN handle, WaveHeader* header, uint32_t headerSize);
MMRESULT waveInUnprepareHeader(HWAVEIN handle, WaveHeader* header, uint32_t headerSize);
MMRESULT waveInAddBuffer(HWAVEIN handle, WaveHeader* header, uint32_t headerSize);
MMRESULT waveInStart(HWAVEIN handle);
MMRESULT waveInReset(HWAVEIN handle);
MMRESULT waveInClose(HWAVEIN handle);

// Playback starts with the first buffer written (on the sound card, once two
// buffers' worth is written: see playback_cushion.h and pulse_streams.cpp);
// buffers play in the order written, silence fills the gaps between them. A
// played buffer is marked done once the device has taken all of it.
MMRESULT waveOutOpen(HWAVEOUT* handle, uint32_t deviceId, const WaveFormat* format,
                     uintptr_t callback, uintptr_t instance, uint32_t flags);
MMRESULT waveOutPrepareHeader(HWAVEOUT handle, WaveHeader* header, uint32_t headerSize);
MMRESULT waveOutUnprepareHeader(HWAVEOUT handle, WaveHeader* header, uint32_t headerSize);
MMRESULT waveOutWrite(HWAVEOUT handle, WaveHeader* header, uint32_t headerSize);
MMRESULT waveOutReset(HWAVEOUT handle);
MMRESULT waveOutClose(HWAVEOUT handle);

// Text of a result code, copied (truncated, NUL-terminated) into `text`.
MMRESULT waveInGetErrorText(MMRESULT error, char* text, uint32_t textSize);
MMRESULT waveOutGetErrorText(MMRESULT error, char* text, uint32_t textSize);

// Why the last open (or format query) of a device failed, in the sound
// layer's own words (e.g. "no sound playback device"); empty when it gave no
// reason beyond its result code.
const char* waveLastDeviceProblem();
// What the user can do about that failure (e.g. how to run without a sound
// card); empty when there is no advice.
const char* waveLastDeviceAdvice();
