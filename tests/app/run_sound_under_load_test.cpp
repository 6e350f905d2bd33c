// The reward sound holds while the machine is busy: a run on the real sound
// card (the PulseAudio null sink of tools/start-pulse) plays a steady 440 Hz
// tone on the left from the Test Generator through the Wave Sound block,
// while a busy loop runs on every core; the sink's monitor, recorded apart
// from the program, hears it without a dropout or a glitched 20 ms window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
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
  // keeps the cores busy (other builds and tests), the captured sound itself
  // can stall for longer than the cushion covers, so the test says what it
  // heard and skips.
  const unsigned cores = std::thread::hardware_concurrency();
  const std::string heard = "heard: " + std::to_string(run.faults.dropouts) + " dropouts, " +
                            std::to_string(run.faults.glitchedWindows) + " glitched windows of " +
                            std::to_string(run.faults.windows);
  if (run.otherLoad > static_cast<int>(cores / 2)) {
    GTEST_SKIP() << run.otherLoad << " threads were runnable before the busy loops on " << cores
                 << " cores; " << heard;
  }
  std::printf("%s\n", heard.c_str());
  EXPECT_EQ(run.busyLoops, cores);
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  ASSERT_TRUE(run.latencyMs.has_value()) << "no tone was heard";
  EXPECT_GT(run.seconds, 7.0);
  // Output fed block by block with no cushion left glitched windows in every
  // such run of the release program, and a dropout in some; in this slower
  // build, in about one run of three. The cushion's own tests hold how it
  // fills and plays.
  EXPECT_EQ(run.faults.dropouts, 0);
  EXPECT_EQ(run.faults.glitchedWindows, 0) << "of " << run.faults.windows;
  EXPECT_LT(*run.latencyMs, 1000);
}

}  // namespace
