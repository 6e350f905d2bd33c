/*
 * Wraps a FluidSynth synthesizer and its settings in one owning object. create builds them in a
 * fixed order and hands the object out only once the sound font has loaded, so send and render can
 * use the synthesizer without null checks. Channel messages are split into FluidSynth calls by the
 * high half of the status byte, and rendering pulls the resulting sound as interleaved samples.
 */
#include "platform/mm/gm_synth.h"

#include <fluidsynth.h>

#include <atomic>
#include <mutex>

#include "platform/mm/midi_backend.h"

namespace platform::midi {
namespace {

// FluidSynth writes its notes and warnings to stderr; only its errors are
// worth a line, the rest is routine (missing drum presets and the like).
void logError(int, const char* message, void*) { reportMidiProblem(message); }
void logNothing(int, const char*, void*) {}

std::atomic<int> fontLoadCount{0};

// FluidSynth's log functions are set for the whole process, so one call is enough however many
// synthesizers are made.
void routeFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    fluid_set_log_function(FLUID_PANIC, logError, nullptr);
    fluid_set_log_function(FLUID_ERR, logError, nullptr);
    fluid_set_log_function(FLUID_WARN, logNothing, nullptr);
    fluid_set_log_function(FLUID_INFO, logNothing, nullptr);
    fluid_set_log_function(FLUID_DBG, logNothing, nullptr);
  });
}

}  // namespace

struct GmSynth::Parts {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  // The synthesizer was built on the settings and must go first. The null checks cover a create
  // that stopped halfway.
  ~Parts() {
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
  }
};

std::unique_ptr<GmSynth> GmSynth::create(const std::string& soundFont, double sampleRate,
                                         std::string& error) {
  routeFluidLog();
  std::unique_ptr<GmSynth> gm(new GmSynth);
  gm->parts_ = std::make_unique<Parts>();
  Parts& p = *gm->parts_;
  p.settings = new_fluid_settings();
  if (p.settings == nullptr) {
    error = "the synthesizer's settings cannot be made";
    return nullptr;
  }
  // The rate must be set before new_fluid_synth, which reads it when the synthesizer is made.
  fluid_settings_setnum(p.settings, "synth.sample-rate", sampleRate);
  p.synth = new_fluid_synth(p.settings);
  if (p.synth == nullptr) {
    error = "the synthesizer cannot be made";
    return nullptr;
  }
  if (soundFont.empty()) {
    error = "no General MIDI sound font was found";
    return nullptr;
  }
  // Counted before the outcome is known, so a failed load adds one too.
  ++fontLoadCount;
  if (fluid_synth_sfload(p.synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    error = "the sound font " + soundFont + " cannot be loaded";
    return nullptr;
  }
  return gm;
}

GmSynth::~GmSynth() = default;

int GmSynth::fontLoads() { return fontLoadCount; }

void GmSynth::send(uint8_t status, uint8_t data1, uint8_t data2) {
  fluid_synth_t* s = parts_->synth;
  const int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(s, channel, data1);
      break;
    case 0x90:
      // FluidSynth itself ends the note for a velocity of 0.
      fluid_synth_noteon(s, channel, data1, data2);
      break;
    case 0xA0:
      fluid_synth_key_pressure(s, channel, data1, data2);
      break;
    case 0xB0:
      fluid_synth_cc(s, channel, data1, data2);
      break;
    case 0xC0:
      fluid_synth_program_change(s, channel, data1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(s, channel, data1);
      break;
    case 0xE0:
      // The first data byte holds the low 7 bits: 0x00 and 0x40 give 8192, the centre of the
      // 14-bit range.
      fluid_synth_pitch_bend(s, channel, data1 | (data2 << 7));
      break;
    default:
      break;
  }
}

void GmSynth::render(int16_t* out, size_t frames) {
  // Left goes to even and right to odd samples of the same buffer, so out needs room for 2 *
  // frames values.
  fluid_synth_write_s16(parts_->synth, static_cast<int>(frames), out, 0, 2, out, 1, 2);
}

}  // namespace platform::midi
