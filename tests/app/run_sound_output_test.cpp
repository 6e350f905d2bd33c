// The sound feedback of a run on the real sound card: with the PulseAudio
// null sink of tools/start-pulse as the default device, the tone the run
// plays on the left channel comes back through the sink's monitor, which
// the same run captures in stereo.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/InputUnpack.h"
#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "program_fixture.h"
#include "tests/support/sound_check.h"
#include "tests/support/wave_sound_settings.h"

namespace {

using namespace soundcheck;

constexpr int kFrames = 2756;

class RunSoundOutputTest : public ProgramTest {
 protected:
  void TearDown() override { setenv("VARELIUM_AUDIO", "null", 1); }

  // A stereo unit and the Wave Sound block on the canvas and a 440 Hz
  // amplitude tone on the left, driven by a constant reward of 100. The unit
  // is stereo so that the monitor's two channels are captured apart: the
  // first sample of a frame (left) lands in the Right arrays. The start-up load runs first: it
  // rebuilds the terminal table's pointers.
  void SetUpLeftTone() {
    FinishStartupLoad();
    VareliumForm->ShowDesign1Click(nullptr);
    VareliumForm->InsertBlock(BlockId::FourChanAMStereo, nullptr);
    VareliumForm->InsertBlock(BlockId::WaveOut, nullptr);
    static std::vector<float> reward(kIdleInputBufferLength, 100.0f);
    TerminalTable[ToInt(TerminalId::WaveOut_In1)].InBuffer = reward.data();
    test_support::PlayLeftAmplitudeTone(440, 100);
  }
};

TEST_F(RunSoundOutputTest, LeftToneOfFourHundredFortyHertzReachesTheSinkAndTheRightIsSilent) {
  if (!PulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  unsetenv("VARELIUM_AUDIO");  // the sound card
  const PrivateSink sink;
  SetUpLeftTone();

  std::vector<float> left, right;
  std::vector<float> lastRight;
  QTimer sampler;
  sampler.setTimerType(Qt::PreciseTimer);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    std::vector<float> r(Input.InputSamplesRight, Input.InputSamplesRight + kFrames);
    if (r == lastRight) return;
    left.insert(left.end(), r.begin(), r.end());
    right.insert(right.end(), Input.InputSamplesLeft, Input.InputSamplesLeft + kFrames);
    lastRight = std::move(r);
    if (left.size() >= 48u * kFrames && RunState.EngineRunning == 1)
      VareliumForm->StopBtnClick(nullptr);
  });
  sampler.start(2);
  QTimer::singleShot(10000, [] {
    if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });
  VareliumForm->StartBtnClick(nullptr);
  sampler.stop();
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());

  // The tone arrives after the sink's latency; one second of it from there.
  const auto loud = std::find_if(left.begin(), left.end(), [](float v) { return v > 5000; });
  ASSERT_NE(loud, left.end()) << "no tone came back in " << left.size() / kFrames << " blocks";
  const std::size_t from = static_cast<std::size_t>(loud - left.begin()) + kFrames;
  ASSERT_GE(left.size(), from + 16 * kFrames) << "the tone came too late";
  const std::vector<float> tone(left.begin() + from, left.begin() + from + 16 * kFrames);
  const std::vector<float> quiet(right.begin() + from, right.begin() + from + 16 * kFrames);
  EXPECT_GT(Rms(tone), 5000);
  EXPECT_NEAR(PeakFrequency(tone, 400, 480), 440, 2);
  EXPECT_LT(Rms(quiet), 10);
}

// A 16-bit stereo WAV of silence at 44100 samples/s, `seconds` long.
void WriteSilentWav(const std::string& path, int seconds) {
  const std::uint32_t data = static_cast<std::uint32_t>(seconds) * 44100u * 4u;
  std::string bytes = "RIFF";
  const auto put = [&bytes](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(36 + data, 4);
  bytes += "WAVEfmt ";
  put(16, 4), put(1, 2), put(2, 2), put(44100, 4), put(44100 * 4, 4), put(4, 2), put(16, 2);
  bytes += "data";
  put(data, 4);
  bytes.append(data, '\0');
  std::ofstream(path, std::ios::binary) << bytes;
}

// A recording feeds the unit (VARELIUM_AUDIO=file:): the capture comes from
// it, while the tone the run plays still reaches the sound card, where the
// practitioner hears it; the sink's monitor records it.
TEST_F(RunSoundOutputTest, WithARecordingAsCaptureTheToneStillReachesTheSoundCard) {
  if (!PulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  const std::string wav =
      (std::filesystem::temp_directory_path() / ("silence-" + std::to_string(getpid()) + ".wav"))
          .string();
  const std::string heard = wav + ".monitor.raw";
  WriteSilentWav(wav, 2);
  setenv("VARELIUM_AUDIO", ("file:" + wav).c_str(), 1);
  const PrivateSink sink;
  SetUpLeftTone();
  // The sink's monitor, recorded beside the run.
  const std::string record =
      "parec --device=\"$PULSE_SINK.monitor\" --raw --format=s16le "
      "--rate=44100 --channels=2 > '" +
      heard + "' 2>/dev/null & echo $!";
  FILE* started = popen(record.c_str(), "r");
  ASSERT_NE(started, nullptr);
  char pid[32] = {};
  ASSERT_NE(std::fgets(pid, sizeof pid, started), nullptr);
  pclose(started);

  int blocks = 0;
  QTimer counter;
  QObject::connect(&counter, &QTimer::timeout, [&] {
    if (++blocks >= 40 && RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });
  counter.start(62);
  VareliumForm->StartBtnClick(nullptr);
  counter.stop();
  kill(std::atoi(pid), SIGTERM);
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());

  std::ifstream in(heard, std::ios::binary);
  const std::string raw{std::istreambuf_iterator<char>(in), {}};
  std::vector<float> left;
  for (std::size_t i = 0; i + 3 < raw.size(); i += 4)
    left.push_back(static_cast<float>(static_cast<std::int16_t>(
        static_cast<std::uint8_t>(raw[i]) | (static_cast<std::uint8_t>(raw[i + 1]) << 8))));
  const auto loud = std::find_if(left.begin(), left.end(), [](float v) { return v > 5000; });
  ASSERT_NE(loud, left.end()) << "no tone reached the sink in " << left.size() << " frames";
  const std::size_t from = static_cast<std::size_t>(loud - left.begin()) + kFrames;
  ASSERT_GE(left.size(), from + 8 * kFrames) << "the tone came too late";
  const std::vector<float> tone(left.begin() + from, left.begin() + from + 8 * kFrames);
  EXPECT_GT(Rms(tone), 5000);
  EXPECT_NEAR(PeakFrequency(tone, 400, 480), 440, 2);
  std::filesystem::remove(wav);
  std::filesystem::remove(heard);
}

}  // namespace
