// The built-in MIDI device: one General MIDI synthesizer for the whole
// process, as a synthesizer on a sound card is one device that is there
// whether an output is open or not. It is made, and its sound font loaded,
// at the first open. Every open output plays into it; closing an output ends
// the notes on all 16 channels and keeps each channel's program and
// controllers, so the next open finds the instruments as they were set.
//
// It plays through the sound output that VARELIUM_AUDIO chooses. On the
// sound card it has a stream of its own that pulls frames from it (through
// the sound server or PortAudio, as the wave devices, sound_card.h), kept
// from the first open that asks for it until the process ends, so a
// released note fades out after its output is closed. A stream that ends by
// itself (the sound server went away) is closed, and a new one is opened at
// the next open or sound check once the sound is back; an output opens even
// while there is no sound, and its messages still set the channels. On a
// virtual device (null) what it would play is discarded; a recording
// (file:PATH) replaces only the capture, so the synthesizer plays on the
// sound card then too.
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/mm/audio_choice.h"
#include "platform/mm/gm_synth.h"
#include "platform/mm/midi_backend.h"
#include "platform/mm/portaudio_session.h"
#include "platform/mm/sound_card.h"

namespace platform::midi {
namespace {

constexpr double kSampleRate = 44100;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kAllNotesOff = 123;

class BuiltInSynth {
 public:
  // Never destroyed: the exit handler of the MIDI outputs shuts it down.
  static BuiltInSynth& instance() {
    static auto* synth = [] {
      auto* made = new BuiltInSynth;
      addEndedStreamCloser([] { BuiltInSynth::instance().closeEndedStream(); });
      return made;
    }();
    return *synth;
  }

  // Makes the synthesizer when there is none yet and, when the sound card is
  // chosen, starts its sound card stream if none runs. The open succeeds
  // without sound; restoreSound says why there is none.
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
    std::string problem;
    restoreSound(problem);
    return MMSYSERR_NOERROR;
  }

  // Opens the sound card stream again when it has ended or never started.
  // MMSYSERR_NOERROR when the synthesizer is heard (or plays to a virtual
  // device); otherwise the reason is in `problem`.
  MMRESULT restoreSound(std::string& problem) {
    std::lock_guard lock(mutex_);
    if (shutDown_ || synth_ == nullptr) return MMSYSERR_NODRIVER;
    if (!audio::playbackOnSoundCard()) return MMSYSERR_NOERROR;
    closeEndedStream();
    if (stream_ != nullptr) return MMSYSERR_NOERROR;
    problem = startSoundCard();
    if (problem.empty()) return MMSYSERR_NOERROR;
    // Said once for each loss, not at every check.
    if (problem != lastProblem_) reportMidiProblem(problem);
    lastProblem_ = problem;
    return MMSYSERR_NODRIVER;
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
    closeStream();
    synth_.reset();
  }

 private:
  // A stream that has stopped by itself lost its device.
  void closeEndedStream() {
    std::lock_guard lock(mutex_);
    if (stream_ != nullptr && stream_->ended()) stream_.reset();
  }

  void closeStream() { stream_.reset(); }

  // Empty when the stream runs, else why it does not.
  std::string startSoundCard() {
    std::string problem;
    stream_ = wave::openRenderStream(kSampleRate, &render, this, problem);
    if (stream_ == nullptr) return problem;
    lastProblem_.clear();
    return {};
  }

  // The synthesizer outlives the stream, so the stream's thread needs no
  // lock.
  static void render(void* self, int16_t* out, size_t frames) {
    static_cast<BuiltInSynth*>(self)->synth_->render(out, frames);
  }

  // Recursive: a refresh of the session, asked for while the lock is held,
  // runs closeEndedStream.
  std::recursive_mutex mutex_;
  std::unique_ptr<GmSynth> synth_;
  std::unique_ptr<wave::RenderStream> stream_;
  std::string lastProblem_;
  bool shutDown_ = false;
};

// One open output of the built-in synthesizer.
class SynthOutput final : public MidiBackend {
 public:
  ~SynthOutput() override { BuiltInSynth::instance().allNotesOff(); }
  void send(uint8_t status, uint8_t data1, uint8_t data2, int) override {
    BuiltInSynth::instance().send(status, data1, data2);
  }
  MMRESULT restoreSound(std::string& problem) override {
    return BuiltInSynth::instance().restoreSound(problem);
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
