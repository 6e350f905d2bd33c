/*
 * Turns two input values per turn into notes on four MIDI voices. With the block active, PlayVoice
 * sends a voice's messages by its mode and remembers the last value or note in MidiVoicePrevious,
 * which the next turn and the silencing routines use to end notes. With the block inactive, the
 * notes are ended and the output is closed.
 */
#include "engine/MidiVoices.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "dsp/NumericConvert.h"
#include "engine/MidiOutput.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"

std::int32_t MidiVoicePrevious[kMidiVoices] = {};

namespace {

constexpr std::int32_t kFrequencyMode = 1;
constexpr std::int32_t kAmplitudeMode = 2;
constexpr std::int64_t kVelocityCap = 180;

std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Voice 1 moves an eighth of a semitone per unit, voices 2-4 half a semitone.
std::int32_t FrequencyModeNote(int k, std::int32_t base, double product) {
  // With base 60 and product 16, voice 0 plays 60 + 2 = 62 and the other voices play 60 + 8 = 68.
  if (k == 0) return Saturate(std::int64_t{base} + TruncToInt(product * 0.125));
  return TruncToInt(base + product * 0.5);
}

void PlayVoice(int k, float x) {
  const SettingsStore& s = Settings;
  const int channel = s.MIDIOutChannel[k];
  const std::int32_t base = s.MIDIOutNote[k];
  const float gain = Derived.MidiGainFactor[k];
  std::int32_t& previous = MidiVoicePrevious[k];

  if (s.MIDIOutEnable[k] != 1) {
    MidiNoteOff(MidiOutHandle, channel, previous);
    MidiNoteOn(MidiOutHandle, channel, base, 0);
    return;
  }
  if (s.MIDIOutMode[k] == kAmplitudeMode) {
    const std::int32_t value = TruncToInt(gain * x);
    // The base note is struck again, without a note-off, only when the value
    // changed.
    if (value != previous) {
      // The product is formed in 64 bits so that it does not overflow. Value 90 at volume 50 gives
      // velocity 45; 300 at volume 100 is capped to 180, which the message builder then cuts to
      // 127.
      const std::int64_t velocity =
          std::min(std::int64_t{value} * s.MIDIOutVolume / 100, kVelocityCap);
      MidiNoteOn(MidiOutHandle, channel, base, Saturate(velocity));
    }
    previous = value;
  } else if (s.MIDIOutMode[k] == kFrequencyMode) {
    // The old note must end before previous is overwritten, or nothing would remember which note
    // to switch off.
    MidiNoteOff(MidiOutHandle, channel, previous);
    const std::int32_t note = FrequencyModeNote(k, base, static_cast<double>(gain * x));
    MidiNoteOn(MidiOutHandle, channel, note, s.MIDIOutVolume);
    previous = note;
  }
}

}  // namespace

namespace {

// Ends the notes of the voices `sounding` picks: the last note sent, then
// the base note struck at velocity 0.
template <class Pick>
void EndVoices(Pick sounding) {
  for (int k = 0; k < kMidiVoices; ++k)
    if (sounding(k)) MidiNoteOff(MidiOutHandle, Settings.MIDIOutChannel[k], MidiVoicePrevious[k]);
  // In amplitude mode MidiVoicePrevious holds a value and not a note, so this second pass is what
  // ends the base note.
  for (int k = 0; k < kMidiVoices; ++k)
    if (sounding(k))
      MidiNoteOn(MidiOutHandle, Settings.MIDIOutChannel[k], Settings.MIDIOutNote[k], 0);
}

}  // namespace

void SilenceMidiVoices() {
  if (MidiOutHandle == nullptr) return;
  EndVoices([](int) { return true; });
  CloseMidiOut(MidiOutHandle);
}

void RestMidiVoices() {
  if (MidiOutHandle != nullptr) EndVoices([](int k) { return MidiVoicePrevious[k] != 0; });
  // Cleared even with no output open, so that a leftover amplitude cannot suppress the first
  // strike of the new run.
  std::fill(std::begin(MidiVoicePrevious), std::end(MidiVoicePrevious), 0);
}

void PlayMidiVoices(const SinkInputSnapshot& inputs) {
  if (Settings.MIDIOutActive != 1) {
    SilenceMidiVoices();
    return;
  }
  for (int k = 0; k < kMidiVoices; ++k) PlayVoice(k, inputs.In[k % 2].Value);
}

void PlayMidiVoices() { PlayMidiVoices(TakeSinkInputSnapshot(BlockId::MIDIOut)); }

template const bool EnteredInRunStartReset<MidiVoicePrevious>;
