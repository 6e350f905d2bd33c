// The built-in MIDI device: the General MIDI synthesizer playing through the
// sound output that VARELIUM_AUDIO chooses. On the sound card it has a
// PortAudio stream of its own that pulls frames from the synthesizer; on a
// virtual device (null, file:PATH) what it would play is discarded.
#include <portaudio.h>

#include <cstdlib>

#include "platform/mm/gm_synth.h"
#include "platform/mm/midi_backend.h"
#include "platform/mm/portaudio_session.h"

namespace platform::midi {
namespace {

constexpr double kSampleRate = 44100;

bool soundCardChosen() {
  const char* audio = std::getenv("VARELIUM_AUDIO");
  return audio == nullptr || *audio == '\0';
}

class SynthDevice final : public MidiBackend {
 public:
  explicit SynthDevice(std::unique_ptr<GmSynth> synth) : synth_(std::move(synth)) {}

  ~SynthDevice() override {
    if (stream_ == nullptr) return;
    Pa_AbortStream(stream_);
    Pa_CloseStream(stream_);
  }

  MMRESULT startSoundCard() {
    if (!startPortAudio()) return MMSYSERR_NODRIVER;
    PaStreamParameters params{};
    params.device = Pa_GetDefaultOutputDevice();
    if (params.device == paNoDevice) {
      reportMidiProblem("no sound playback device for the built-in synthesizer");
      return MMSYSERR_NODRIVER;
    }
    params.channelCount = 2;
    params.sampleFormat = paInt16;
    params.suggestedLatency = Pa_GetDeviceInfo(params.device)->defaultHighOutputLatency;
    PaError error = Pa_OpenStream(&stream_, nullptr, &params, kSampleRate,
                                  paFramesPerBufferUnspecified, paNoFlag, &callback, this);
    if (error == paNoError) error = Pa_StartStream(stream_);
    if (error != paNoError) {
      reportMidiProblem(std::string("built-in synthesizer sound output: ") +
                        Pa_GetErrorText(error));
      if (stream_ != nullptr) Pa_CloseStream(stream_);
      stream_ = nullptr;
      return MMSYSERR_NODRIVER;
    }
    return MMSYSERR_NOERROR;
  }

  void send(uint8_t status, uint8_t data1, uint8_t data2, int) override {
    synth_->send(status, data1, data2);
  }

 private:
  static int callback(const void*, void* output, unsigned long frames,
                      const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* self) {
    static_cast<SynthDevice*>(self)->synth_->render(static_cast<int16_t*>(output), frames);
    return paContinue;
  }

  std::unique_ptr<GmSynth> synth_;
  PaStream* stream_ = nullptr;
};

}  // namespace

std::unique_ptr<MidiBackend> openBuiltInSynth(const std::string& soundFont, MMRESULT& result) {
  std::string error;
  std::unique_ptr<GmSynth> synth = GmSynth::create(soundFont, kSampleRate, error);
  if (synth == nullptr) {
    reportMidiProblem("built-in synthesizer: " + error);
    result = MMSYSERR_NODRIVER;
    return nullptr;
  }
  auto device = std::make_unique<SynthDevice>(std::move(synth));
  result = soundCardChosen() ? device->startSoundCard() : MMSYSERR_NOERROR;
  if (result != MMSYSERR_NOERROR) return nullptr;
  return device;
}

}  // namespace platform::midi
