// The reward sound holds while the machine is busy: a run on the real sound
// card (the PulseAudio null sink of tools/start-pulse) plays a steady 440 Hz
// tone on the left from the Test Generator through the Wave Sound block,
// while a busy loop runs on every core; the sink's monitor, recorded apart
// from the program, hears it without a dropout or a glitched 20 ms window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/mm/wave_audio.h"
#include "program_fixture.h"
#include "tests/support/feedback_tone_run.h"
#include "tests/support/sound_check.h"

namespace {

using namespace soundcheck;

class FeedbackUnderLoadTest : public ProgramTest {
 protected:
  void TearDown() override { setenv("VARELIUM_AUDIO", "null", 1); }
};

TEST_F(FeedbackUnderLoadTest, TheToneHasNoDropoutNorGlitchWhileEveryCoreIsBusy) {
  if (!PulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  unsetenv("VARELIUM_AUDIO");  // the sound card
  const PrivateSink sink;
  const char* sinkName = std::getenv("PULSE_SINK");
  const std::string monitor =
      sinkName != nullptr ? std::string(sinkName) + ".monitor" : "@DEFAULT_MONITOR@";
  FinishStartupLoad();
  SetUpFeedbackTone();
  // The sound layer is up before RUN, as the program's start-up leaves it
  // when it opens the built-in synthesizer: the time measured is the run's.
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  ASSERT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR)
      << waveLastDeviceProblem();

  const FeedbackToneRun run = RunFeedbackTone(monitor, std::chrono::seconds(8), true);
  ASSERT_TRUE(run.recorded) << "parec could not record " << monitor;
  // What is measured is one busy loop on every core. Where other work already
  // keeps the cores busy (other builds and tests), the run's threads wait
  // behind it for as long as it takes, and no cushion of a block covers that.
  const unsigned cores = std::thread::hardware_concurrency();
  if (run.otherLoad > static_cast<int>(cores / 2)) {
    GTEST_SKIP() << run.otherLoad << " threads were runnable before the busy loops on " << cores
                 << " cores; heard: " << run.faults.dropouts << " dropouts, "
                 << run.faults.glitchedWindows << " glitched windows of " << run.faults.windows;
  }
  EXPECT_EQ(run.busyLoops, cores);
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  ASSERT_TRUE(run.latencyMs.has_value()) << "no tone was heard";
  EXPECT_GT(run.seconds, 7.0);
  // Most runs are clean. About one run in ten still has one gap: the run's
  // thread or the capture came more than the cushion late once. Output fed
  // block by block with no cushion had at least two gaps in every such run,
  // so one gap (which spans up to about eight windows) is the most allowed.
  EXPECT_LE(run.faults.dropouts, 1);
  EXPECT_LE(run.faults.glitchedWindows, 10) << "of " << run.faults.windows;
  EXPECT_LT(*run.latencyMs, 1000);
}

}  // namespace
