// Where the time of the sound went in one run, from the sound layer's trace
// (platform/mm/sound_trace.h): the devices' own latencies, how much sound a
// capture callback brings, how long the program's thread took from a
// completed capture buffer to queueing the next playback buffer (the turn),
// how much sound the cushion (PortAudio) or the sound server still held
// ahead when a buffer was queued, how often the cushion ran dry or the
// server reported an underrun (of the wave output, of the synthesizer) or a
// capture overrun, and the cushion's lead at the end.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/mm/sound_trace.h"

namespace soundcheck {

struct Spread {
  double median = 0, max = 0;
  static Spread Of(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
  }
};

struct SoundBreakdown {
  double captureDeviceMs = 0, playbackDeviceMs = 0;
  Spread captureCallMs, playbackCallMs, turnMs, aheadMs;
  int dry = 0, underruns = 0, synthUnderruns = 0, overruns = 0;
  bool server = false;  // the buffers went to the sound server
  double leadMs = 0;    // the cushion's lead at the end (0: never changed)

  static SoundBreakdown Of(const std::vector<platform::wave::TraceNote>& notes) {
    using platform::wave::TraceEvent;
    constexpr double kFramesPerMs = 44.1;
    SoundBreakdown b;
    std::vector<double> captureCalls, playbackCalls, turns, ahead;
    long long lastCompleted = -1;
    double lastLeft = -1;
    for (const auto& n : notes) {
      switch (n.event) {
        case TraceEvent::DeviceLatency:
          if (n.a > 0) b.captureDeviceMs = n.a / kFramesPerMs;
          if (n.b > 0) b.playbackDeviceMs = n.b / kFramesPerMs;
          break;
        case TraceEvent::Captured:
          captureCalls.push_back(n.a / kFramesPerMs);
          if (n.b != 0) lastCompleted = n.ns;
          break;
        case TraceEvent::Queued:
          if (lastCompleted >= 0) turns.push_back((n.ns - lastCompleted) / 1e6);
          if (lastLeft >= 0) ahead.push_back(lastLeft);
          break;
        case TraceEvent::Played:
          playbackCalls.push_back(n.a / kFramesPerMs);
          lastLeft = std::max<double>(0, n.b - n.a) / kFramesPerMs;
          break;
        case TraceEvent::Dry:
          ++b.dry;
          break;
        case TraceEvent::Lead:
          b.leadMs = n.a / kFramesPerMs;
          break;
        case TraceEvent::ServerAhead:
          b.server = true;
          ahead.push_back(n.a / kFramesPerMs);
          break;
        case TraceEvent::Underrun:
          ++(n.a == 0 ? b.underruns : b.synthUnderruns);
          break;
        case TraceEvent::Overrun:
          ++b.overruns;
          break;
      }
    }
    b.captureCallMs = Spread::Of(captureCalls);
    b.playbackCallMs = Spread::Of(playbackCalls);
    b.turnMs = Spread::Of(turns);
    b.aheadMs = Spread::Of(ahead);
    return b;
  }

  void Print(const char* indent) const {
    if (server) {
      std::printf(
          "%ssound server: capture fragments %.0f ms, playback margin %.0f ms; capture "
          "callbacks %.1f ms;\n%scapture buffer done to playback buffer queued: median %.1f ms, "
          "max %.1f ms; server ahead when queued: median %.0f ms, max %.0f ms; underruns %d "
          "(synthesizer %d), capture overruns %d\n",
          indent, captureDeviceMs, playbackDeviceMs, captureCallMs.median, indent, turnMs.median,
          turnMs.max, aheadMs.median, aheadMs.max, underruns, synthUnderruns, overruns);
      return;
    }
    std::printf(
        "%sdevice latency: capture %.0f ms, playback %.0f ms; callbacks: capture %.1f ms, "
        "playback %.1f ms;\n%scapture buffer done to playback buffer queued: median %.1f ms, "
        "max %.1f ms; cushion ahead when queued: median %.0f ms, max %.0f ms; ran dry %d times",
        indent, captureDeviceMs, playbackDeviceMs, captureCallMs.median, playbackCallMs.median,
        indent, turnMs.median, turnMs.max, aheadMs.median, aheadMs.max, dry);
    if (leadMs > 0) std::printf("; lead at the end %.0f ms", leadMs);
    std::printf("\n");
  }
};

}  // namespace soundcheck
