// A run whose sound device cannot be used: the program shows the device's
// message, stops the run and stays open with the design as it was, and RUN
// works again once the device is mended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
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
#include "platform/vcl/Forms.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;

// A mono 44100 Hz PCM WAV file of `bits` bits holding `frames` samples of
// `value` (8-bit files hold one byte per sample).
std::string WavBytes(int bits, int frames, std::int16_t value) {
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
  u32(44100);
  u32(44100u * bytesPerSample);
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

struct BadCapture {
  const char* Name;
  bool Write;          // write an 8-bit file, else leave the file missing
  const char* Before;  // the reason's words before the file's path
  const char* After;   // and after it
};

void PrintTo(const BadCapture& c, std::ostream* os) { *os << c.Name; }

class RunOnBadCaptureFile : public ProgramTest, public ::testing::WithParamInterface<BadCapture> {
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
  if (c.Write) std::ofstream(path_, std::ios::binary) << WavBytes(8, 4096, 0x40);
  // An unsaved change to the design.
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->LP1Click(nullptr);
  Settings.LP[1].Cutoff = 123.0f;
  VareliumForm->ClrMsgBtnClick(nullptr);

  VareliumForm->StartBtnClick(nullptr);

  const auto& boxes = Doubles().MessageBoxes.calls;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Error Opening Input wave device");
  EXPECT_EQ(boxes[0].caption, "Wave Device Message");
  EXPECT_EQ(StatusLines(),
            (std::vector<std::string>{
                "Running", "capture file: " + (c.Before + path_.string() + c.After), "Stopped"}));
  EXPECT_EQ(RunState.EngineRunning, 0);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(Application->Terminated);
  EXPECT_TRUE(VareliumForm->Visible);
  EXPECT_EQ(Settings.LP[1].Cutoff, 123.0f);
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::LP1_Out1)].Present, 1);

  // The user puts a good file in place and presses RUN again.
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << WavBytes(16, 4096, 1234);
  VareliumForm->ClrMsgBtnClick(nullptr);
  QTimer::singleShot(400, [] { VareliumForm->StopBtnClick(nullptr); });
  VareliumForm->StartBtnClick(nullptr);

  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
  EXPECT_EQ(Input.InputIntLeft[0], 1234);  // the file was captured
  EXPECT_FALSE(Application->Terminated);
}

INSTANTIATE_TEST_SUITE_P(Files, RunOnBadCaptureFile,
                         ::testing::Values(BadCapture{"Missing", false, "cannot open ", ""},
                                           BadCapture{"EightBit", true, "",
                                                      ": not 16-bit mono or stereo"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
