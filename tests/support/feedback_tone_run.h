// A run of the whole program that plays a steady 440 Hz tone on the sound
// card (Test Generator -> Wave Sound, left channel), recorded from the
// sink's monitor, on a quiet machine or with every core busy: the tone's
// dropouts and glitched windows, and how long after RUN it was first heard.
// The program must be started (windows made, start-up load done) and play
// on the sound card, whose default sink is the one recorded.
#pragma once

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/VareliumForm.h"
#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/TerminalTable.h"
#include "tests/support/sound_under_load.h"
#include "tests/support/terminal_wiring.h"
#include "tests/support/tone_faults.h"
#include "tests/support/wave_sound_settings.h"

namespace soundcheck {

inline constexpr double kFeedbackToneHz = 440;

// Puts the Test Generator and the Wave Sound block on the canvas, wires the
// generator's first output to the sound's first input and sets a steady
// tone on the left.
inline void SetUpFeedbackTone() {
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(BlockId::TestGen, nullptr);
  VareliumForm->InsertBlock(BlockId::WaveOut, nullptr);
  test_support::WireTerminals(ToInt(TerminalId::TestGen_Out1), ToInt(TerminalId::WaveOut_In1));
  test_support::PlayLeftSteadyTone(static_cast<float>(kFeedbackToneHz), 180);
}

struct FeedbackToneRun {
  bool recorded = false;      // the monitor could be recorded
  int otherLoad = 0;          // runnable threads of the machine before the run (median)
  std::size_t busyLoops = 0;  // busy loops that ran through the run
  ToneFaults faults;
  double seconds = 0;               // of tone heard, first to last sound
  std::optional<double> latencyMs;  // from RUN to the first sound at the monitor
};

// Runs the design for `length` with the monitor `source` recorded, every
// core busy when `busy`.
inline FeedbackToneRun RunFeedbackTone(const std::string& source, std::chrono::milliseconds length,
                                       bool busy) {
  FeedbackToneRun result;
  MonitorRecorder recorder(source);
  std::vector<int> runnable;
  if (!recorder.Started() || !recorder.WaitForFrames(4410, std::chrono::seconds(5), &runnable))
    return result;
  result.recorded = true;
  if (!runnable.empty()) {
    std::nth_element(runnable.begin(), runnable.begin() + runnable.size() / 2, runnable.end());
    result.otherLoad = runnable[runnable.size() / 2];
  }
  std::optional<BusyCores> load;
  if (busy) {
    load.emplace();
    result.busyLoops = load->Count();
    // The loops take the cores before RUN.
    recorder.WaitForFrames(recorder.Frames() + 22050, std::chrono::seconds(5));
  }
  QTimer::singleShot(length, [] {
    if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });
  const LoadClock::time_point run = LoadClock::now();
  VareliumForm->StartBtnClick(nullptr);
  load.reset();
  recorder.Stop();

  result.faults = CountToneFaults(recorder.Left(), kFeedbackToneHz);
  if (result.faults.firstSound < recorder.Left().size()) {
    result.seconds =
        static_cast<double>(result.faults.lastSound - result.faults.firstSound) / kToneRate;
    result.latencyMs =
        std::chrono::duration<double, std::milli>(recorder.TimeOf(result.faults.firstSound) - run)
            .count();
  }
  return result;
}

}  // namespace soundcheck
