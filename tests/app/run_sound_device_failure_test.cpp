// A run whose sound device cannot be used, or is lost during the run: the
// program shows the device's message with its reason, stops the run and
// stays open with the design as it was, and RUN works again once the device
// is mended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/InputUnpack.h"
#include "engine/RunFlags.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/mm/scripted_wave_device.h"
#include "platform/vcl/Forms.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;

// A mono PCM WAV file of `bits` bits at `rate` samples/s holding `frames`
// samples of `value` (8-bit files hold one byte per sample).
std::string WavBytes(int bits, std::uint32_t rate, int frames, std::int16_t value) {
  const int bytesPerSample = bits / 8;
  const std::uint32_t data = static_cast<std::uint32_t>(frames * bytesPerSample);
  std::string out;
  const auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  u32(36 + data);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * bytesPerSample);
  u16(static_cast<std::uint16_t>(bytesPerSample));
  u16(static_cast<std::uint16_t>(bits));
  out += "data";
  u32(data);
  for (int i = 0; i < frames; ++i) {
    if (bytesPerSample == 1)
      out.push_back(static_cast<char>(value));
    else
      u16(static_cast<std::uint16_t>(value));
  }
  return out;
}

// The box of a failed device: the call's message, the device's reason under it.
std::string BoxText(const std::string& message, const std::string& reason) {
  return message + "\n" + reason;
}

class SoundDeviceFailureTest : public ProgramTest {
 protected:
  // An unsaved change to the design, and an empty status list.
  static void ChangeTheDesign() {
    VareliumForm->ShowDesign1Click(nullptr);
    VareliumForm->LP1Click(nullptr);
    Settings.LP[1].Cutoff = 123.0f;
    VareliumForm->ClrMsgBtnClick(nullptr);
  }
  // The run has stopped; the program is still open with the changed design.
  static void ExpectRunStoppedProgramAndDesignKept() {
    EXPECT_EQ(RunState.EngineRunning, 0);
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(Application->Terminated);
    EXPECT_TRUE(VareliumForm->Visible);
    EXPECT_EQ(Settings.LP[1].Cutoff, 123.0f);
    EXPECT_EQ(TerminalTable[ToInt(TerminalId::LP1_Out1)].Present, 1);
  }
};

struct BadCapture {
  const char* Name;
  int Bits;  // 0: no file
  std::uint32_t Rate;
  const char* Before;  // the reason's words before the file's path
  const char* After;   // and after it
};

void PrintTo(const BadCapture& c, std::ostream* os) { *os << c.Name; }

class RunOnBadCaptureFile : public SoundDeviceFailureTest,
                            public ::testing::WithParamInterface<BadCapture> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    path_ = fs::temp_directory_path() / ("capture-" + std::to_string(::getpid()) + ".wav");
    fs::remove(path_);
    setenv("VARELIUM_AUDIO", ("file:" + path_.string()).c_str(), 1);
  }
  void TearDown() override { fs::remove(path_); }

  fs::path path_;
};

TEST_P(RunOnBadCaptureFile, ShowsTheMessageStopsAndStaysOpenUntilTheFileIsMended) {
  const BadCapture c = GetParam();
  if (c.Bits != 0) std::ofstream(path_, std::ios::binary) << WavBytes(c.Bits, c.Rate, 4096, 0x40);
  ChangeTheDesign();

  VareliumForm->StartBtnClick(nullptr);

  const std::string reason = "capture file: " + (c.Before + path_.string() + c.After);
  const auto& boxes = Doubles().MessageBoxes.calls;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, BoxText("Error Opening Input wave device", reason));
  EXPECT_EQ(boxes[0].caption, "Wave Device Message");
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", reason, "Stopped"}));
  ExpectRunStoppedProgramAndDesignKept();

  // The user puts a good file in place and presses RUN again.
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << WavBytes(16, 44100, 4096, 1234);
  VareliumForm->ClrMsgBtnClick(nullptr);
  StopTheNextRunWhen([] { return Input.InputIntLeft[0] == 1234; });
  VareliumForm->StartBtnClick(nullptr);

  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
  EXPECT_EQ(Input.InputIntLeft[0], 1234);  // the file was captured
  EXPECT_FALSE(Application->Terminated);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RunOnBadCaptureFile,
    ::testing::Values(BadCapture{"Missing", 0, 44100, "cannot open ", ""},
                      BadCapture{"EightBit", 8, 44100, "", ": not 16-bit mono or stereo"},
                      // 4096 samples at one per second would loop as more
                      // than 180 million frames at the capture rate.
                      BadCapture{"OneSamplePerSecond", 16, 1, "",
                                 ": sample rate 1 is outside 4000..192000 samples/s"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The sound card stops delivering in the middle of a run (unplugged, or its
// server gone without a word): after 2 s of capture time-outs the run stops
// with the device's message instead of going on at four turns a second.
TEST_F(SoundDeviceFailureTest, CaptureThatStopsDeliveringStopsTheRunAfterTwoSeconds) {
  using Clock = std::chrono::steady_clock;
  ChangeTheDesign();
  platform::ScriptedWaveDevice card;
  const std::vector<std::int16_t> sound(2756, 321);
  int toDeliver = 8;
  int delivered = 0;
  Clock::time_point lastDelivery{};
  // The card plays what is queued and fills a capture buffer every 60 ms,
  // as long as it has buffers to deliver.
  QTimer pace;
  pace.setTimerType(Qt::PreciseTimer);
  QObject::connect(&pace, &QTimer::timeout, [&] {
    card.completePlayback(2);
    if (delivered < toDeliver && card.completeCapture(sound)) {
      ++delivered;
      lastDelivery = Clock::now();
    }
  });
  pace.start(60);
  QTimer::singleShot(8000, [] {
    if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });

  VareliumForm->StartBtnClick(nullptr);
  const auto silent = Clock::now() - lastDelivery;

  constexpr char kReason[] = "no sound captured for 2 s";
  const auto& boxes = Doubles().MessageBoxes.calls;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, BoxText("The input wave device has stopped delivering sound", kReason));
  EXPECT_EQ(boxes[0].caption, "Wave Device Message");
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", kReason, "Stopped"}));
  EXPECT_EQ(delivered, 8);
  EXPECT_GE(silent, std::chrono::milliseconds(2000));
  EXPECT_LT(silent, std::chrono::milliseconds(4000));
  ExpectRunStoppedProgramAndDesignKept();
  EXPECT_FALSE(card.captureFormat().has_value());  // the devices were released

  // The card delivers again: RUN works.
  toDeliver = 1000;
  VareliumForm->ClrMsgBtnClick(nullptr);
  QTimer::singleShot(500, [] { VareliumForm->StopBtnClick(nullptr); });
  VareliumForm->StartBtnClick(nullptr);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
  EXPECT_GT(delivered, 8);
}

// No sound card and no sound server: the box keeps its message and says
// why under it, and the status line says how to run without a card.
TEST_F(SoundDeviceFailureTest, WithoutASoundCardTheStatusLineNamesTheNullDevice) {
  if (fs::exists("/dev/snd")) GTEST_SKIP() << "this machine has sound hardware";
  // PulseAudio clients look for a server only in an empty folder.
  const fs::path nowhere =
      fs::temp_directory_path() / ("no-sound-server-" + std::to_string(::getpid()));
  fs::create_directories(nowhere);
  setenv("PULSE_SERVER", ("unix:" + (nowhere / "native").string()).c_str(), 1);
  setenv("PULSE_RUNTIME_PATH", nowhere.c_str(), 1);
  unsetenv("VARELIUM_AUDIO");  // the sound card
  ChangeTheDesign();

  VareliumForm->StartBtnClick(nullptr);

  const auto& boxes = Doubles().MessageBoxes.calls;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            BoxText("Could not handle the output WAVE format", "no sound playback device"));
  EXPECT_EQ(boxes[0].caption, "Wave Device Message");
  EXPECT_EQ(StatusLines(),
            (std::vector<std::string>{
                "Running",
                "no sound playback device; to run without a sound card, set VARELIUM_AUDIO=null",
                "Stopped"}));
  ExpectRunStoppedProgramAndDesignKept();

  // Doing as the line says lets the design run.
  setenv("VARELIUM_AUDIO", "null", 1);
  VareliumForm->ClrMsgBtnClick(nullptr);
  QTimer::singleShot(400, [] { VareliumForm->StopBtnClick(nullptr); });
  VareliumForm->StartBtnClick(nullptr);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
  fs::remove_all(nowhere);
}

}  // namespace
