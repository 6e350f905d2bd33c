// The sound card's streams behind one interface: the wave devices' capture
// and playback, and the playback stream that pulls the built-in
// synthesizer's sound. Each is reached through the sound server's own
// library (libpulse, pulse_streams.cpp) or through PortAudio and ALSA
// (portaudio_device.cpp); which one is decided at each open in one place,
// sound_card.cpp, from VARELIUM_AUDIO (audio_choice.h) and whether a
// PulseAudio-protocol server answers (PulseAudio, or PipeWire's pulse
// server).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/mm/wave_backend.h"

namespace platform::wave {

// The format check of an open on the sound card.
MMRESULT querySoundCard(Direction direction, const WaveFormat& format);
std::unique_ptr<WaveBackend> openSoundCard(Direction direction, const WaveFormat& format,
                                           WaveQueue& queue, MMRESULT& result);

// Fills `frames` interleaved 16-bit stereo frames; called on the stream's
// own thread.
using RenderFunction = void (*)(void* context, int16_t* out, size_t frames);

// A playback stream that asks its render function for sound as it plays.
// Destruction stops it: no call of the function follows.
class RenderStream {
 public:
  virtual ~RenderStream() = default;
  // Whether it stopped by itself: the sound server or the card is gone.
  virtual bool ended() = 0;
};

// A stereo stream at `rate` frames per second on the sound card, or null
// with the reason in `problem`.
std::unique_ptr<RenderStream> openRenderStream(double rate, RenderFunction render, void* context,
                                               std::string& problem);

// The ways to the card. PortAudio's (portaudio_device.cpp):
MMRESULT queryPortAudio(Direction direction, const WaveFormat& format);
std::unique_ptr<WaveBackend> openPortAudio(Direction direction, const WaveFormat& format,
                                           WaveQueue& queue, MMRESULT& result);
std::unique_ptr<RenderStream> openPortAudioRender(double rate, RenderFunction render, void* context,
                                                  std::string& problem);

// The sound server's (pulse_streams.cpp). A connection is the client's
// own thread and its context on the server, made ready.
class PulseConnection;
struct PulseConnectionEnd {
  void operator()(PulseConnection* connection) const;
};
using PulseLink = std::unique_ptr<PulseConnection, PulseConnectionEnd>;
// A ready connection to the server clients are pointed at, or null with
// why none answers in `problem`. Never starts a server.
PulseLink connectPulse(std::string& problem);
std::unique_ptr<WaveBackend> openPulse(PulseLink link, Direction direction,
                                       const WaveFormat& format, WaveQueue& queue,
                                       MMRESULT& result);
std::unique_ptr<RenderStream> openPulseRender(PulseLink link, double rate, RenderFunction render,
                                              void* context, std::string& problem);

}  // namespace platform::wave
