// The wave calls: argument and state checks, the choice of device at open,
// and the header flags. Samples are moved by the device's backend.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/mm/audio_choice.h"
#include "platform/mm/error_text.h"
#include "platform/mm/process_registry.h"
#include "platform/mm/sound_card.h"
#include "platform/mm/wave_device.h"
#include "platform/shell/regular_file.h"

namespace platform::wave {
namespace {

// The calls of each direction that the scripted device counts and fails.
struct CallNames {
  // There is no start here because only capture has one; waveInStart names its call directly. The
  // queue entry stands for adding a buffer on capture and writing one on playback.
  WaveCall query, open, prepare, unprepare, queue, reset, close;
};
constexpr CallNames kInCalls{WaveCall::InQuery,     WaveCall::InOpen,      WaveCall::InPrepare,
                             WaveCall::InUnprepare, WaveCall::InAddBuffer, WaveCall::InReset,
                             WaveCall::InClose};
constexpr CallNames kOutCalls{WaveCall::OutQuery,     WaveCall::OutOpen,  WaveCall::OutPrepare,
                              WaveCall::OutUnprepare, WaveCall::OutWrite, WaveCall::OutReset,
                              WaveCall::OutClose};

const CallNames& callsOf(Direction direction) {
  return direction == Direction::Capture ? kInCalls : kOutCalls;
}

// Marks the registry as shut down, so that later opens are refused, and takes the whole device
// list out in the same locked step. The devices are deleted after the mutex is released, so no
// backend is torn down with the registry locked.
void shutDownAll() {
  Registry& registry = Registry::instance();
  std::vector<Registry::Entry> open;
  {
    std::lock_guard lock(registry.mutex);
    registry.shutDown = true;
    open.swap(registry.devices);
  }
  for (const Registry::Entry& entry : open) delete entry.device;
}

// The derived fields must agree with the others: 48000 samples/s in stereo needs a block of 4
// bytes and 192000 bytes per second.
bool formatSupported(const WaveFormat& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && f.wBitsPerSample == 16 &&
         (f.nChannels == 1 || f.nChannels == 2) && f.nSamplesPerSec >= 8000 &&
         f.nSamplesPerSec <= 192000 && f.nBlockAlign == f.nChannels * 2 &&
         f.nAvgBytesPerSec == f.nSamplesPerSec * f.nBlockAlign;
}

// Said with every failure to open or query the sound card.
constexpr char kWithoutSoundCard[] = "to run without a sound card, set VARELIUM_AUDIO=null";

using audio::Choice;
using audio::chosenDevice;

// Opens the file only to learn whether it can be opened, and closes it at once.
bool recordingReadable(const std::string& path) {
  const int fd = platform::openRegularFile(path, O_RDONLY);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Turns a caller's handle into a device, or null when it is not open in this direction, which the
// callers report as MMSYSERR_INVALHANDLE. The mutex is released on return, so the device must not
// be closed by another thread while the call goes on using it.
Device* lookup(const void* handle, Direction direction) {
  Registry& registry = Registry::instance();
  std::lock_guard lock(registry.mutex);
  return registry.find(handle, direction);
}

// The scripted failure of a call on a scripted device, else no error.
MMRESULT intercept(Device& device, WaveCall call) {
  return device.script != nullptr ? device.script->intercept(call) : MMSYSERR_NOERROR;
}

// The null test comes first, so that the callers may read the header afterwards. The data pointer
// is checked separately, since unpreparing a header does not need one.
bool validHeader(const WaveHeader* header, uint32_t size) {
  return header != nullptr && size == sizeof(WaveHeader);
}

// Checks the arguments, then opens either a scripted device or the one the environment chooses,
// and registers it. A query goes through the same checks but registers nothing and leaves the
// handle alone. The unique_ptr owns the device until it is registered, so an early return on
// failure frees it.
MMRESULT openDevice(Direction direction, const void** handle, uint32_t deviceId,
                    const WaveFormat* format, uint32_t flags) {
  const bool query = (flags & WAVE_FORMAT_QUERY) != 0;
  // Emptied before the checks, so that what they hold afterwards belongs to this open and not to
  // an earlier one.
  lastDeviceProblem().clear();
  lastDeviceAdvice().clear();
  if ((flags & ~WAVE_FORMAT_QUERY) != 0) return MMSYSERR_INVALFLAG;  // no callbacks
  // A query has no handle to give back, so only a real open must provide a place for it.
  if (format == nullptr || (!query && handle == nullptr)) return MMSYSERR_INVALPARAM;
  // There is a single device, reached as number 0 or through the mapper.
  if (deviceId != WAVE_MAPPER && deviceId != 0) return MMSYSERR_BADDEVICEID;
  if (!formatSupported(*format)) return WAVERR_BADFORMAT;

  Registry& registry = Registry::instance();
  ScriptedWaveDevice* script = nullptr;
  {
    // Held just long enough to read the state, not while the device is being opened, which is why
    // shutDown is tested again before registration.
    std::lock_guard lock(registry.mutex);
    if (registry.shutDown) return MMSYSERR_NODRIVER;
    script = registry.script;
  }
  const CallNames& calls = callsOf(direction);

  auto device = std::make_unique<Device>(direction, *format);
  if (script != nullptr) {
    if (const MMRESULT r = script->intercept(query ? calls.query : calls.open); r != 0) return r;
    if (query) return MMSYSERR_NOERROR;
    // A scripted device gets no backend. Its queue is moved by the test through the script, and
    // the later calls therefore check the backend for null.
    device->script = script;
  } else {
    const Choice choice = chosenDevice();
    MMRESULT result = MMSYSERR_NOERROR;
    switch (choice.kind) {
      case Choice::Unknown:
        reportDeviceProblem(
            "VARELIUM_AUDIO=" + choice.path +
            " names no device (leave it unset, or use pulse, alsa, null or file:PATH)");
        return MMSYSERR_NODRIVER;
      case Choice::SoundCard:
        if (query) {
          result = querySoundCard(direction, *format);
        } else {
          device->backend = openSoundCard(direction, *format, device->queue, result);
        }
        // The advice goes with a failed query as well as a failed open, but not with the playback
        // fallback below, where the program can go on.
        if (result != MMSYSERR_NOERROR) lastDeviceAdvice() = kWithoutSoundCard;
        if (query) return result;
        break;
      case Choice::File:
        // The recording replaces the capture only: playback goes to the
        // sound card, and to the paced device (nowhere) when there is none.
        // A recording that cannot be read stops the run at the capture's
        // open right after, so the card is not woken for it.
        if (direction == Direction::Playback && recordingReadable(choice.path)) {
          // Succeeds without asking the sound card, because the open itself can fall back on the
          // paced device.
          if (query) return MMSYSERR_NOERROR;
          device->backend = openSoundCard(direction, *format, device->queue, result);
          if (result == MMSYSERR_NOERROR) break;
          // The card's failure is not the outcome of this open, so its text must not be left for
          // the caller to show.
          lastDeviceProblem().clear();
        }
        // Reached by capture, by playback whose recording cannot be read, and by playback that
        // found no working sound card.
        [[fallthrough]];
      case Choice::Null:
        // No recording is opened for a capture query, so an unreadable one shows only at the open.
        if (query) return MMSYSERR_NOERROR;
        device->backend = openPacedDevice(direction, *format, device->queue, choice.path, result);
        break;
    }
    if (result != MMSYSERR_NOERROR) return result;
  }
  // Playback plays whatever is written from now on.
  if (direction == Direction::Playback) device->queue.setRunning(true);

  std::lock_guard lock(registry.mutex);
  // Shutdown may have come while the device was being opened. It is then refused here, since the
  // list has already been emptied and nothing would delete it from there. The lock is declared
  // after the device and so is released before the device is destroyed.
  if (registry.shutDown) return MMSYSERR_NODRIVER;
  // Ownership passes to the registry, and closeDevice() or shutDownAll() deletes the device. Its
  // address serves as the handle.
  Device* opened = device.release();
  registry.devices.push_back({opened, opened});
  *handle = opened;
  return MMSYSERR_NOERROR;
}

MMRESULT prepareHeader(const void* handle, Direction direction, WaveHeader* header, uint32_t size) {
  Device* device = lookup(handle, direction);
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  if (!validHeader(header, size) || header->lpData == nullptr) return MMSYSERR_INVALPARAM;
  if (const MMRESULT r = intercept(*device, callsOf(direction).prepare); r != 0) return r;
  // A header re-armed while still queued keeps its queued mark.
  header->dwFlags.fetch_or(WHDR_PREPARED | (device->queue.contains(header) ? WHDR_INQUEUE : 0u));
  return MMSYSERR_NOERROR;
}

MMRESULT unprepareHeader(const void* handle, Direction direction, WaveHeader* header,
                         uint32_t size) {
  Device* device = lookup(handle, direction);
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  if (!validHeader(header, size)) return MMSYSERR_INVALPARAM;
  if (const MMRESULT r = intercept(*device, callsOf(direction).unprepare); r != 0) return r;
  // The queue decides, not the header's flag, which the program may have overwritten. The flag is
  // put back so that it tells the truth again.
  if (device->queue.contains(header)) {
    header->dwFlags.fetch_or(WHDR_INQUEUE);
    return WAVERR_STILLPLAYING;
  }
  // Takes away the prepared mark only; a WHDR_DONE left by the device stays.
  header->dwFlags.fetch_and(~WHDR_PREPARED);
  return MMSYSERR_NOERROR;
}

MMRESULT queueHeader(const void* handle, Direction direction, WaveHeader* header, uint32_t size) {
  Device* device = lookup(handle, direction);
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  if (!validHeader(header, size) || header->lpData == nullptr) return MMSYSERR_INVALPARAM;
  if (const MMRESULT r = intercept(*device, callsOf(direction).queue); r != 0) return r;
  // The device holds each buffer once, even when the flags were re-armed.
  if (device->queue.contains(header)) {
    header->dwFlags.fetch_or(WHDR_INQUEUE);
    return WAVERR_STILLPLAYING;
  }
  // Tested after the queue, so a header that is still queued but has had its flags wiped is
  // reported as still playing, not as unprepared.
  if ((header->dwFlags & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
  // The header is made ready before add(), because the device may complete the buffer as soon as
  // it is queued. Marking it afterwards could turn a finished buffer back into a queued one.
  header->dwBytesRecorded = 0;
  header->dwFlags.fetch_and(~WHDR_DONE);
  header->dwFlags.fetch_or(WHDR_INQUEUE);
  if (!device->queue.add(header)) {
    // The queue refused the buffer, so the mark set in advance is withdrawn and the program may
    // use the header again.
    header->dwFlags.fetch_and(~WHDR_INQUEUE);
    return MMSYSERR_NOMEM;
  }
  // The backend is told only after the buffer is in the queue, so it can find it there when it
  // reacts.
  if (device->backend) device->backend->queued(header->dwBufferLength);
  return MMSYSERR_NOERROR;
}

// Capture is stopped before its buffers are given back, and needs waveInStart to run again.
// Playback keeps running, so buffers written after a reset play without any further call.
MMRESULT resetDevice(const void* handle, Direction direction) {
  Device* device = lookup(handle, direction);
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  if (const MMRESULT r = intercept(*device, callsOf(direction).reset); r != 0) return r;
  if (direction == Direction::Capture) {
    device->queue.setRunning(false);
    if (device->backend) device->backend->stop();
  }
  device->queue.returnAll();
  return MMSYSERR_NOERROR;
}

MMRESULT closeDevice(const void* handle, Direction direction) {
  Registry& registry = Registry::instance();
  Device* device = nullptr;
  {
    // Finding, checking and removing the device happen under one lock. Of two closes of the same
    // handle only one can get the device; the other finds nothing and returns
    // MMSYSERR_INVALHANDLE.
    std::lock_guard lock(registry.mutex);
    device = registry.find(handle, direction);
    if (device == nullptr) return MMSYSERR_INVALHANDLE;
    if (const MMRESULT r = intercept(*device, callsOf(direction).close); r != 0) return r;
    // A device that still holds buffers stays open and registered, so the program can reset it and
    // close it again.
    if (device->queue.size() > 0) return WAVERR_STILLPLAYING;
    std::erase_if(registry.devices,
                  [&](const Registry::Entry& entry) { return entry.device == device; });
  }
  // Deleted after the lock is released. It is no longer in the list, so lookup() cannot hand it
  // out meanwhile.
  delete device;
  return MMSYSERR_NOERROR;
}

// Serves both directions, since they share the same error codes. A code outside the table gets the
// general text.
MMRESULT errorText(MMRESULT error, char* text, uint32_t textSize) {
  static constexpr MmErrorText kTexts[] = {
      {MMSYSERR_NOERROR, "The command completed successfully."},
      {MMSYSERR_ERROR, "The sound device failed."},
      {MMSYSERR_BADDEVICEID, "No sound device has this identifier."},
      {MMSYSERR_INVALHANDLE, "The sound device handle is not open."},
      {MMSYSERR_NODRIVER, "No sound device is available."},
      {MMSYSERR_NOMEM, "The sound device cannot queue more buffers."},
      {MMSYSERR_INVALFLAG, "The flags are not supported."},
      {MMSYSERR_INVALPARAM, "A parameter is not valid."},
      {WAVERR_BADFORMAT, "The sound device does not support this wave format."},
      {WAVERR_STILLPLAYING, "The buffer is still queued on the sound device."},
      {WAVERR_UNPREPARED, "The buffer header has not been prepared."},
  };
  return CopyMmErrorText(kTexts, "Unknown sound device error.", error, text, textSize);
}

}  // namespace

Registry& Registry::instance() { return processRegistry<Registry>(shutDownAll); }

// The handle is only compared, not followed, so a pointer that is not registered is simply not
// found. The direction must match too, which refuses a capture handle in a playback call.
Device* Registry::find(const void* handle, Direction direction) const {
  for (const Entry& entry : devices) {
    if (entry.handle == handle && entry.device->direction == direction) return entry.device;
  }
  return nullptr;
}

// Devices are appended as they are opened, so searching from the end finds the newest. Devices
// that belong to no script or to another one are passed over.
Device* Registry::latest(const ScriptedWaveDevice* owner, Direction direction) const {
  for (auto it = devices.rbegin(); it != devices.rend(); ++it) {
    if (it->device->script == owner && it->device->direction == direction) return it->device;
  }
  return nullptr;
}

std::string& lastDeviceProblem() {
  static std::string problem;
  return problem;
}

std::string& lastDeviceAdvice() {
  static std::string advice;
  return advice;
}

// Keeps the text for waveLastDeviceProblem() and prints it at once. The next open empties the
// stored text, while the printed line remains.
void reportDeviceProblem(const std::string& what) {
  lastDeviceProblem() = what;
  std::fprintf(stderr, "varelium: sound device: %s\n", what.c_str());
}

}  // namespace platform::wave

using platform::wave::Direction;

// The two unnamed parameters are ignored, as openDevice() refuses flags other than the query. A
// null handle is passed on as null, so that openDevice() can accept it for a query and refuse it
// for an open.
MMRESULT waveInOpen(HWAVEIN* handle, uint32_t deviceId, const WaveFormat* format, uintptr_t,
                    uintptr_t, uint32_t flags) {
  const void* opened = nullptr;
  const MMRESULT r = platform::wave::openDevice(Direction::Capture, handle ? &opened : nullptr,
                                                deviceId, format, flags);
  // A successful query leaves opened null, and the caller's handle is then not touched.
  if (r == MMSYSERR_NOERROR && opened != nullptr) {
    *handle = reinterpret_cast<HWAVEIN>(const_cast<void*>(opened));
  }
  return r;
}

MMRESULT waveOutOpen(HWAVEOUT* handle, uint32_t deviceId, const WaveFormat* format, uintptr_t,
                     uintptr_t, uint32_t flags) {
  const void* opened = nullptr;
  const MMRESULT r = platform::wave::openDevice(Direction::Playback, handle ? &opened : nullptr,
                                                deviceId, format, flags);
  if (r == MMSYSERR_NOERROR && opened != nullptr) {
    *handle = reinterpret_cast<HWAVEOUT>(const_cast<void*>(opened));
  }
  return r;
}

MMRESULT waveInPrepareHeader(HWAVEIN handle, WaveHeader* header, uint32_t size) {
  return platform::wave::prepareHeader(handle, Direction::Capture, header, size);
}
MMRESULT waveInUnprepareHeader(HWAVEIN handle, WaveHeader* header, uint32_t size) {
  return platform::wave::unprepareHeader(handle, Direction::Capture, header, size);
}
MMRESULT waveInAddBuffer(HWAVEIN handle, WaveHeader* header, uint32_t size) {
  return platform::wave::queueHeader(handle, Direction::Capture, header, size);
}

// Only capture needs a start, as playback runs from its open.
MMRESULT waveInStart(HWAVEIN handle) {
  platform::wave::Device* device = platform::wave::lookup(handle, Direction::Capture);
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  if (const MMRESULT r = platform::wave::intercept(*device, platform::WaveCall::InStart); r != 0) {
    return r;
  }
  // Set before the backend starts, so that samples it delivers at once meet a running queue. If
  // the start fails this is undone, and the buffers stay queued for another try.
  device->queue.setRunning(true);
  if (device->backend) {
    if (const MMRESULT r = device->backend->start(); r != MMSYSERR_NOERROR) {
      device->queue.setRunning(false);
      return r;
    }
  }
  return MMSYSERR_NOERROR;
}

MMRESULT waveInReset(HWAVEIN handle) {
  return platform::wave::resetDevice(handle, Direction::Capture);
}
MMRESULT waveInClose(HWAVEIN handle) {
  return platform::wave::closeDevice(handle, Direction::Capture);
}

MMRESULT waveOutPrepareHeader(HWAVEOUT handle, WaveHeader* header, uint32_t size) {
  return platform::wave::prepareHeader(handle, Direction::Playback, header, size);
}
MMRESULT waveOutUnprepareHeader(HWAVEOUT handle, WaveHeader* header, uint32_t size) {
  return platform::wave::unprepareHeader(handle, Direction::Playback, header, size);
}
MMRESULT waveOutWrite(HWAVEOUT handle, WaveHeader* header, uint32_t size) {
  return platform::wave::queueHeader(handle, Direction::Playback, header, size);
}
MMRESULT waveOutReset(HWAVEOUT handle) {
  return platform::wave::resetDevice(handle, Direction::Playback);
}
MMRESULT waveOutClose(HWAVEOUT handle) {
  return platform::wave::closeDevice(handle, Direction::Playback);
}

MMRESULT waveInGetErrorText(MMRESULT error, char* text, uint32_t textSize) {
  return platform::wave::errorText(error, text, textSize);
}
MMRESULT waveOutGetErrorText(MMRESULT error, char* text, uint32_t textSize) {
  return platform::wave::errorText(error, text, textSize);
}

// The pointer leads into the stored string, so it is good only until the next open or report
// changes the text. A caller that needs it longer must copy it.
const char* waveLastDeviceProblem() { return platform::wave::lastDeviceProblem().c_str(); }
const char* waveLastDeviceAdvice() { return platform::wave::lastDeviceAdvice().c_str(); }
