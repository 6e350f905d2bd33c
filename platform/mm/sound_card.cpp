// The one place that decides how the sound card is reached.
#include "platform/mm/sound_card.h"

#include "platform/mm/audio_choice.h"

namespace platform::wave {
namespace {

// The sound server's connection when its library is the way to the card
// now; null when PortAudio is. VARELIUM_AUDIO=alsa takes PortAudio and
// =pulse the server; otherwise the server when it answers, else PortAudio.
// `problem` says why a server chosen explicitly does not answer.
struct CardWay {
  bool server = false;
  PulseLink link;
  std::string problem;
};

CardWay chooseCardWay() {
  CardWay way;
  const audio::Choice::Card card = audio::chosenDevice().card;
  if (card == audio::Choice::Alsa) return way;
  way.link = connectPulse(way.problem);
  way.server = way.link != nullptr || card == audio::Choice::Server;
  return way;
}

}  // namespace

MMRESULT querySoundCard(Direction direction, const WaveFormat& format) {
  CardWay way = chooseCardWay();
  if (!way.server) return queryPortAudio(direction, format);
  if (way.link == nullptr) {
    reportDeviceProblem(way.problem);
    return MMSYSERR_NODRIVER;
  }
  // The server converts any format the wave calls accept.
  return MMSYSERR_NOERROR;
}

std::unique_ptr<WaveBackend> openSoundCard(Direction direction, const WaveFormat& format,
                                           WaveQueue& queue, MMRESULT& result) {
  CardWay way = chooseCardWay();
  if (!way.server) return openPortAudio(direction, format, queue, result);
  if (way.link == nullptr) {
    reportDeviceProblem(way.problem);
    result = MMSYSERR_NODRIVER;
    return nullptr;
  }
  return openPulse(std::move(way.link), direction, format, queue, result);
}

std::unique_ptr<RenderStream> openRenderStream(double rate, RenderFunction render, void* context,
                                               std::string& problem) {
  CardWay way = chooseCardWay();
  if (!way.server) return openPortAudioRender(rate, render, context, problem);
  if (way.link == nullptr) {
    problem = way.problem;
    return nullptr;
  }
  return openPulseRender(std::move(way.link), rate, render, context, problem);
}

}  // namespace platform::wave
