// The built-in MIDI device: one General MIDI synthesizer for the whole
// process, as a synthesizer on a sound card is one device that is there
// whether an output is open or not. It is made, and its sound font loaded,
// at the first open. Every open output plays into it; closing an output ends
// the notes on all 16 channels and keeps each channel's program and
// controllers, so the next open finds the instruments as they were set.
//
// It plays through the sound output that VARELIUM_AUDIO chooses. On the
// sound card it has a PortAudio stream of its own that pulls frames from it,
// started at the first open that asks for it and kept until the process
// ends, so a released note fades out after its output is closed; on a
// virtual device (null, file:PATH) what it would play is discarded.
#include <portaudio.h>

#include <cstdlib>
#include <mutex>

#include "platform/mm/gm_synth.h"
#include "platform/mm/midi_backend.h"
#include "platform/mm/portaudio_session.h"

namespace platform::midi {
namespace {

constexpr double kSampleRate = 44100;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kAllNotesOff = 123;

bool soundCardChosen() {
  const char* audio = std::getenv("VARELIUM_AUDIO");
  return audio == nullptr || *audio == '\0';
}

class BuiltInSynth {
 public:
  // Never destroyed: the exit handler of the MIDI outputs shuts it down.
  static BuiltInSynth& instance() {
    static auto* synth = new BuiltInSynth;
    return *synth;
  }

  // Makes the synthesizer when there is none yet and starts its sound card
  // stream when the sound card is chosen and none runs yet.
  MMRESULT open(const std::string& soundFont) {
    std::lock_guard lock(mutex_);
    if (shutDown_) return MMSYSERR_NODRIVER;
    if (synth_ == nullptr) {
      std::string error;
      synth_ = GmSynth::create(soundFont, kSampleRate, error);
      if (synth_ == nullptr) {
        reportMidiProblem("built-in synthesizer: " + error);
        return MMSYSERR_NODRIVER;
      }
    }
    if (!soundCardChosen() || stream_ != nullptr) return MMSYSERR_NOERROR;
    return startSoundCard();
  }

  // Only while an output is open, so the synthesizer exists.
  void send(uint8_t status, uint8_t data1, uint8_t data2) { synth_->send(status, data1, data2); }

  void allNotesOff() {
    for (uint8_t channel = 0; channel < 16; ++channel)
      synth_->send(kControlChange | channel, kAllNotesOff, 0);
  }

  bool render(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    if (synth_ == nullptr || stream_ != nullptr) return false;
    synth_->render(out, frames);
    return true;
  }

  void shutDown() {
    std::lock_guard lock(mutex_);
    shutDown_ = true;
    if (stream_ != nullptr) {
      Pa_AbortStream(stream_);
      Pa_CloseStream(stream_);
      stream_ = nullptr;
    }
    synth_.reset();
  }

 private:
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

  // The synthesizer outlives the stream, so the callback needs no lock.
  static int callback(const void*, void* output, unsigned long frames,
                      const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* self) {
    static_cast<BuiltInSynth*>(self)->synth_->render(static_cast<int16_t*>(output), frames);
    return paContinue;
  }

  std::mutex mutex_;
  std::unique_ptr<GmSynth> synth_;
  PaStream* stream_ = nullptr;
  bool shutDown_ = false;
};

// One open output of the built-in synthesizer.
class SynthOutput final : public MidiBackend {
 public:
  ~SynthOutput() override { BuiltInSynth::instance().allNotesOff(); }
  void send(uint8_t status, uint8_t data1, uint8_t data2, int) override {
    BuiltInSynth::instance().send(status, data1, data2);
  }
};

}  // namespace

std::unique_ptr<MidiBackend> openBuiltInSynth(const std::string& soundFont, MMRESULT& result) {
  result = BuiltInSynth::instance().open(soundFont);
  if (result != MMSYSERR_NOERROR) return nullptr;
  return std::make_unique<SynthOutput>();
}

void shutDownBuiltInSynth() { BuiltInSynth::instance().shutDown(); }

bool renderBuiltInSynth(int16_t* out, size_t frames) {
  return BuiltInSynth::instance().render(out, frames);
}

}  // namespace platform::midi
