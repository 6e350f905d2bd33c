// The sound card through PortAudio's default devices, with 16-bit
// interleaved frames in the format the program opened.
#include <portaudio.h>

#include <algorithm>
#include <cmath>

#include "platform/mm/playback_cushion.h"
#include "platform/mm/portaudio_session.h"
#include "platform/mm/sound_card.h"
#include "platform/mm/sound_trace.h"

namespace platform::wave {
namespace {

// The default device of the direction, after a refresh of the session when
// a device was lost since it started or it finds none.
PaDeviceIndex defaultDevice(bool capture) {
  const bool refreshed = refreshPortAudio(RefreshWhen::DeviceLost);
  const auto find = [capture] {
    return capture ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
  };
  const PaDeviceIndex device = find();
  if (device != paNoDevice || refreshed || !refreshPortAudio(RefreshWhen::Always)) return device;
  return find();
}

MMRESULT streamParameters(Direction direction, const WaveFormat& format,
                          PaStreamParameters& params) {
  if (!startPortAudio()) return MMSYSERR_NODRIVER;
  const bool capture = direction == Direction::Capture;
  params = {};
  params.device = defaultDevice(capture);
  if (params.device == paNoDevice) {
    reportDeviceProblem(capture ? "no sound capture device" : "no sound playback device");
    return MMSYSERR_NODRIVER;
  }
  const PaDeviceInfo* info = Pa_GetDeviceInfo(params.device);
  params.channelCount = format.nChannels;
  params.sampleFormat = paInt16;
  params.suggestedLatency = capture ? info->defaultHighInputLatency
                                    : std::max(info->defaultHighOutputLatency, kPlaybackLatency);
  params.hostApiSpecificStreamInfo = nullptr;
  return MMSYSERR_NOERROR;
}

// Runs `attempt` (a call on the default device); when it fails, the session
// is refreshed, if no stream is open, and it runs once more on the device
// found then. MMSYSERR_ERROR when the last attempt failed.
template <class Attempt>
MMRESULT withRefresh(Direction direction, const WaveFormat& format, Attempt attempt) {
  PaStreamParameters params;
  if (const MMRESULT r = streamParameters(direction, format, params); r != MMSYSERR_NOERROR) {
    return r;
  }
  PaError error = attempt(params);
  if (error != paNoError && refreshPortAudio(RefreshWhen::Always)) {
    if (const MMRESULT r = streamParameters(direction, format, params); r != MMSYSERR_NOERROR) {
      return r;
    }
    error = attempt(params);
  }
  return error == paNoError ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

class PortAudioDevice final : public WaveBackend {
 public:
  PortAudioDevice(Direction direction, const WaveFormat& format, WaveQueue& queue)
      : direction_(direction),
        blockAlign_(format.nBlockAlign),
        queue_(queue),
        cushion_(queue, format.nBlockAlign) {}

  ~PortAudioDevice() override {
    if (stream_ == nullptr) return;
    if (started_) {
      if (Pa_IsStreamActive(stream_) != 1) portAudioDeviceLost();
      Pa_AbortStream(stream_);
    }
    Pa_CloseStream(stream_);
    portAudioStreamClosed();
  }

  MMRESULT open(const WaveFormat& format) {
    const bool capture = direction_ == Direction::Capture;
    PaError error = paNoError;
    const MMRESULT r = withRefresh(direction_, format, [&](const PaStreamParameters& params) {
      error = Pa_OpenStream(&stream_, capture ? &params : nullptr, capture ? nullptr : &params,
                            format.nSamplesPerSec, paFramesPerBufferUnspecified, paNoFlag,
                            &callback, this);
      if (error != paNoError) stream_ = nullptr;
      return error;
    });
    if (r == MMSYSERR_ERROR)
      reportDeviceProblem(std::string("PortAudio open: ") + Pa_GetErrorText(error));
    if (r != MMSYSERR_NOERROR) return r;
    portAudioStreamOpened();
    if (const PaStreamInfo* info = Pa_GetStreamInfo(stream_)) {
      traceSound(TraceEvent::DeviceLatency, std::lround(info->inputLatency * format.nSamplesPerSec),
                 std::lround(info->outputLatency * format.nSamplesPerSec));
    }
    return capture ? MMSYSERR_NOERROR : start();
  }

  void queued(size_t bytes) override {
    if (direction_ != Direction::Playback) return;
    traceSound(TraceEvent::Queued, static_cast<std::int64_t>(bytes / blockAlign_));
    cushion_.bufferQueued(bytes);
  }

  MMRESULT start() override {
    // The stream runs from the first start to the close; the queue decides
    // whether captured frames are kept.
    if (started_) {
      // A stream ends by itself only when its device is lost: the sound
      // server went away or the card was unplugged. Starting it again
      // would wait on a server that is not there.
      if (Pa_IsStreamActive(stream_) == 1) return MMSYSERR_NOERROR;
      portAudioDeviceLost();
      reportDeviceProblem(std::string(direction_ == Direction::Capture ? "capture" : "playback") +
                          " stream ended: the sound server or the sound card is gone");
      return MMSYSERR_NODRIVER;
    }
    const PaError error = Pa_StartStream(stream_);
    if (error != paNoError) {
      reportDeviceProblem(std::string("PortAudio start: ") + Pa_GetErrorText(error));
      return MMSYSERR_ERROR;
    }
    started_ = true;
    return MMSYSERR_NOERROR;
  }

 private:
  static int callback(const void* input, void* output, unsigned long frames,
                      const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* self) {
    auto* device = static_cast<PortAudioDevice*>(self);
    const size_t bytes = frames * device->blockAlign_;
    if (device->direction_ == Direction::Capture) {
      if (input != nullptr) device->queue_.fill(static_cast<const uint8_t*>(input), bytes);
    } else if (output != nullptr) {
      device->cushion_.play(static_cast<uint8_t*>(output), bytes);
    }
    return paContinue;
  }

  const Direction direction_;
  const size_t blockAlign_;
  WaveQueue& queue_;
  PlaybackCushion cushion_;  // playback only
  PaStream* stream_ = nullptr;
  bool started_ = false;
};

// A stereo stream that pulls its sound from a render function. A stream
// that stops by itself has lost its device; the session learns of it when
// the stream closes, and refreshes before the next open.
class PortAudioRenderStream final : public RenderStream {
 public:
  PortAudioRenderStream(RenderFunction render, void* context)
      : render_(render), context_(context) {}

  ~PortAudioRenderStream() override {
    if (stream_ == nullptr) return;
    if (Pa_IsStreamActive(stream_) != 1) portAudioDeviceLost();
    Pa_AbortStream(stream_);
    Pa_CloseStream(stream_);
    portAudioStreamClosed();
  }

  // Empty when the stream runs, else why it does not. A device lost since
  // the session started refreshes the session first, and so does finding
  // no device in a session that has not just started (the synthesizer's
  // outputs are opened several times in a row; one refresh serves them
  // all).
  std::string open(double rate) {
    if (!startPortAudio()) return "the sound output cannot start";
    const bool refreshed = refreshPortAudio(RefreshWhen::DeviceLost);
    PaStreamParameters params{};
    params.device = Pa_GetDefaultOutputDevice();
    if (params.device == paNoDevice && !refreshed && refreshPortAudio(RefreshWhen::NotJustStarted))
      params.device = Pa_GetDefaultOutputDevice();
    if (params.device == paNoDevice) return "no sound playback device";
    params.channelCount = 2;
    params.sampleFormat = paInt16;
    params.suggestedLatency =
        std::max(Pa_GetDeviceInfo(params.device)->defaultHighOutputLatency, kPlaybackLatency);
    PaError error = Pa_OpenStream(&stream_, nullptr, &params, rate, paFramesPerBufferUnspecified,
                                  paNoFlag, &callback, this);
    if (error != paNoError) {
      stream_ = nullptr;
      return std::string("sound output: ") + Pa_GetErrorText(error);
    }
    portAudioStreamOpened();
    error = Pa_StartStream(stream_);
    if (error != paNoError) return std::string("sound output: ") + Pa_GetErrorText(error);
    return {};
  }

  bool ended() override { return Pa_IsStreamActive(stream_) != 1; }

 private:
  static int callback(const void*, void* output, unsigned long frames,
                      const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* self) {
    auto* stream = static_cast<PortAudioRenderStream*>(self);
    stream->render_(stream->context_, static_cast<int16_t*>(output), frames);
    return paContinue;
  }

  RenderFunction render_;
  void* context_;
  PaStream* stream_ = nullptr;
};

}  // namespace

MMRESULT queryPortAudio(Direction direction, const WaveFormat& format) {
  const bool capture = direction == Direction::Capture;
  PaError error = paNoError;
  const MMRESULT r = withRefresh(direction, format, [&](const PaStreamParameters& params) {
    error = Pa_IsFormatSupported(capture ? &params : nullptr, capture ? nullptr : &params,
                                 format.nSamplesPerSec);
    return error == paFormatIsSupported ? paNoError : error;
  });
  if (r == MMSYSERR_ERROR) {
    reportDeviceProblem(std::string("PortAudio format: ") + Pa_GetErrorText(error));
    return WAVERR_BADFORMAT;
  }
  return r;
}

std::unique_ptr<WaveBackend> openPortAudio(Direction direction, const WaveFormat& format,
                                           WaveQueue& queue, MMRESULT& result) {
  auto device = std::make_unique<PortAudioDevice>(direction, format, queue);
  result = device->open(format);
  if (result != MMSYSERR_NOERROR) return nullptr;
  return device;
}

std::unique_ptr<RenderStream> openPortAudioRender(double rate, RenderFunction render, void* context,
                                                  std::string& problem) {
  auto stream = std::make_unique<PortAudioRenderStream>(render, context);
  problem = stream->open(rate);
  if (!problem.empty()) return nullptr;
  return stream;
}

}  // namespace platform::wave
