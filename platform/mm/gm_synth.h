// A General MIDI software synthesizer: FluidSynth with one sound font,
// rendering 16-bit stereo frames on request. The built-in MIDI device plays
// what it renders; tests render it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::midi {

class GmSynth {
 public:
  // A synthesizer at `sampleRate` frames per second with `soundFont`
  // loaded, or null with the reason in `error`.
  static std::unique_ptr<GmSynth> create(const std::string& soundFont, double sampleRate,
                                         std::string& error);
  ~GmSynth();
  GmSynth(const GmSynth&) = delete;
  GmSynth& operator=(const GmSynth&) = delete;

  // Plays one channel message (status 0x80..0xEF, data bytes 0..127). A
  // note-on with velocity 0 ends the note. Safe to call while another thread
  // renders.
  void send(uint8_t status, uint8_t data1, uint8_t data2);
  // Renders `frames` interleaved stereo frames into `out`.
  void render(int16_t* out, size_t frames);

  // How many times this process has loaded a sound font into a synthesizer.
  static int fontLoads();

 private:
  GmSynth() = default;
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace platform::midi
