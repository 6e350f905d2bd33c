// The source stages inside the program: a multiplexed unit keeps its bands
// through Save, Load and the start-up load and still finds its frame mark
// (lighting the main window's sync LED), and an AM unit demodulates a
// capture that comes through a real device path: a WAV file played as the
// capture, or the signal played into the PulseAudio null sink.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/InputUnpack.h"
#include "engine/RunFlags.h"
#include "engine/SourceBuffers.h"
#include "engine/Stages.h"
#include "engine/SyncLed.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "persist_fixture.h"
#include "platform/components/AbSwitches.h"
#include "platform/mm/wave_audio.h"
#include "tests/support/sound_check.h"
#include "tests/support/sound_player.h"

namespace {

constexpr int kFrames = 2756;

using CoefficientSets = std::vector<std::vector<float>>;

CoefficientSets UnitSets() {
  CoefficientSets sets;
  for (int s : {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19})
    sets.emplace_back(std::begin(Settings.SourceFilterCoefs[s]),
                      std::end(Settings.SourceFilterCoefs[s]));
  return sets;
}

class MuxPersistTest : public PersistTest, public ::testing::WithParamInterface<BlockId> {};

// Load Design and the start-up load give the unit the bands its Insert gave.
TEST_P(MuxPersistTest, UnitKeepsItsBandsThroughSaveAndLoad) {
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(GetParam(), nullptr);
  const CoefficientSets inserted = UnitSets();
  const std::string saved = HostPath("C:\\Varelium\\mux.cfg");
  Doubles().FileDialogs.answers.push_back(saved);
  VareliumForm->SaveDesign1Click(nullptr);

  // Restart: the start-up load reads the saved design.
  WriteBytes(HostPath(kStartupPath), FileBytes(saved));
  std::memset(Settings.SourceFilterCoefs, 0, sizeof Settings.SourceFilterCoefs);
  FinishStartupLoad();
  EXPECT_EQ(Settings.SourceType, ToInt(GetParam()));
  EXPECT_EQ(UnitSets(), inserted);

  std::memset(Settings.SourceFilterCoefs, 0, sizeof Settings.SourceFilterCoefs);
  Doubles().FileDialogs.answers.push_back(saved);
  VareliumForm->LoadDesign1Click(nullptr);
  EXPECT_EQ(UnitSets(), inserted);
}

INSTANTIATE_TEST_SUITE_P(Units, MuxPersistTest,
                         ::testing::Values(BlockId::FourChanAMMono, BlockId::EightChanAMStereo,
                                           BlockId::EightChanAMMix));

// After a reload FourChanAMMono still finds the mark burst of its 120-750 Hz
// band and lights the sync LED.
TEST_F(PersistTest, ReloadedMonoMultiplexerFindsItsMark) {
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(BlockId::FourChanAMMono, nullptr);
  const std::string saved = HostPath("C:\\Varelium\\mono.cfg");
  Doubles().FileDialogs.answers.push_back(saved);
  VareliumForm->SaveDesign1Click(nullptr);
  Doubles().FileDialogs.answers.push_back(saved);
  VareliumForm->LoadDesign1Click(nullptr);

  bool lit = false;
  for (int b = 0; b < 6 && !lit; ++b) {
    // A 400 Hz burst at the start of every block.
    for (int i = 0; i < kFrames; ++i) {
      const double t = double(i) / 44100;
      Input.InputSamplesLeft[i] = Input.InputSamplesRight[i] =
          i < 400 ? static_cast<float>(8000 * std::sin(2 * std::numbers::pi * 400 * t)) : 0.0f;
    }
    StepContext step;
    step.Instance = Settings.SourceType;
    step.BlockSize = Settings.BlockSize;
    DemodulateFourChanAMMono(step);
    lit = VareliumForm->AbSyncLED->Checked;
  }
  EXPECT_TRUE(lit);
}

// The test signal: an 8192 Hz carrier modulated at 10 Hz, 128 blocks long
// and played in a loop.
constexpr long kClipBlocks = 128;
constexpr long kClipSamples = kClipBlocks * kFrames;

std::int16_t AmSample(long n) {
  n %= kClipSamples;
  const double t = double(n) / 44100;
  const double u = double(n) / (16.0 * kFrames);  // on the output's clock
  return static_cast<std::int16_t>((8000 + 4000 * std::sin(2 * std::numbers::pi * 10 * u)) *
                                   std::sin(2 * std::numbers::pi * 8192 * t));
}

// Where in the clip a captured block starts: the first offset whose samples
// match (within 2 % and 4, for a sound server that mixes), searched from `from` in
// steps of `step`; -1 when none does.
long ClipPosition(const float* block, long from, long step) {
  for (long k = 0; k < kClipSamples / step + 1; ++k) {
    const long p = (from + k * step) % kClipSamples;
    bool same = true;
    for (int i = 0; i < 16 && same; ++i)
      same = std::fabs(block[i] - float(AmSample(p + i))) <=
             4.0f + 0.02f * std::fabs(float(AmSample(p + i)));
    if (same) return p;
  }
  return -1;
}

// One block of SingleChanAM's output and the clip position of the capture
// it came from.
struct OutputBlock {
  long position;
  long turn;       // turns since the first block seen
  long sinceSkip;  // turns since the device last skipped frames
  std::vector<float> samples;
};

// Runs SingleChanAM on the current sound device and keeps, each time a turn
// has passed, its output and where its capture lies in the clip, until
// `turns` blocks have been seen since the signal was first found. Turns that
// pass between two looks are not seen; the positions tell where the seen
// ones belong.
std::vector<OutputBlock> RunSingleChanAM(int turns) {
  std::vector<OutputBlock> seen;
  long turnsSinceFound = 0;
  long skipTurn = 0;
  QTimer sampler;
  sampler.setTimerType(Qt::PreciseTimer);
  std::vector<float> lastInput;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    std::vector<float> input(Input.InputSamplesLeft, Input.InputSamplesLeft + 16);
    if (RunState.EngineRunning != 1 || input == lastInput) return;
    lastInput = input;
    const long from = seen.empty() ? 0 : seen.back().position + kFrames;
    // Blocks follow each other in the clip unless the device skipped frames.
    long position = seen.empty() ? -1 : ClipPosition(input.data(), from, kFrames);
    const bool skipped = position < 0;
    if (skipped) position = ClipPosition(input.data(), 0, 1);
    if (position < 0) return;
    // Each block seen counts as one turn: at least as many turns have run.
    if (!seen.empty()) ++turnsSinceFound;
    if (skipped) skipTurn = turnsSinceFound;
    const float* out = TerminalTable[1].OutBuffer;
    seen.push_back({position, turnsSinceFound, turnsSinceFound - skipTurn,
                    std::vector<float>(out, out + Settings.BlockSize)});
    if (turnsSinceFound >= turns) VareliumForm->StopBtnClick(nullptr);
  });
  sampler.start(2);
  QTimer::singleShot(20000, [] {
    if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });
  VareliumForm->StartBtnClick(nullptr);
  sampler.stop();
  return seen;
}

// How well the blocks from turn `settle` on (but for the few after a skip
// of the device, which a loaded machine can cause) follow one 10 Hz sine on the
// clip's clock: the correlation of the best least-squares fit (sine, cosine
// and a constant) with the samples.
double TenHzCorrelation(const std::vector<OutputBlock>& blocks, long settle) {
  double g[3][3] = {}, r[3] = {}, yy = 0, y1 = 0;
  std::size_t n = 0;
  for (std::size_t j = 0; j < blocks.size(); ++j) {
    // A skip in the capture makes the filters ring for a few blocks.
    if (blocks[j].turn < settle || blocks[j].sinceSkip < 4) continue;
    for (std::size_t i = 0; i < blocks[j].samples.size(); ++i) {
      const double t = double(blocks[j].position) / (16.0 * kFrames) + double(i) / 256;
      const double f[3] = {std::sin(2 * std::numbers::pi * 10 * t),
                           std::cos(2 * std::numbers::pi * 10 * t), 1.0};
      const double y = blocks[j].samples[i];
      for (int a = 0; a < 3; ++a) {
        r[a] += f[a] * y;
        for (int b = 0; b < 3; ++b) g[a][b] += f[a] * f[b];
      }
      yy += y * y;
      y1 += y;
      ++n;
    }
  }
  if (n == 0) return 0;
  // Solve the 3 x 3 normal equations by Cramer's rule.
  auto det = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double d = det(g);
  double c[3];
  for (int k = 0; k < 3; ++k) {
    double m[3][3];
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) m[a][b] = b == k ? r[a] : g[a][b];
    c[k] = det(m) / d;
  }
  const double mean = y1 / double(n);
  const double total = yy - double(n) * mean * mean;
  const double explained = c[0] * r[0] + c[1] * r[1] + c[2] * r[2] - double(n) * mean * mean;
  return total > 0 ? std::sqrt(std::max(0.0, explained / total)) : 0;
}

class AmThroughDeviceTest : public ProgramTest {
 protected:
  // The unit on the canvas after the start-up load, which would hide it.
  void SetUp() override {
    ProgramTest::SetUp();
    FinishStartupLoad();
    VareliumForm->ShowDesign1Click(nullptr);
    VareliumForm->InsertBlock(BlockId::SingleChanAM, nullptr);
    Settings.SampleRate = 256;
    Settings.BlockSize = 16;
    Settings.SampleRateIndex = 1;
  }
  void TearDown() override { setenv("VARELIUM_AUDIO", "null", 1); }
};

// A 16-bit WAV file of the signal, captured in a loop through the file
// device.
TEST_F(AmThroughDeviceTest, WavFileCaptureDemodulates) {
  constexpr long kSamples = kClipSamples;
  const std::string path = HostPath("C:\\Varelium\\am.wav");
  {
    std::ofstream f(path, std::ios::binary);
    auto put32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    put32(36 + 2 * kSamples);
    f.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(44100);
    put32(88200);
    put16(2);
    put16(16);
    f.write("data", 4);
    put32(2 * kSamples);
    for (long n = 0; n < kSamples; ++n) put16(static_cast<std::uint16_t>(AmSample(n)));
  }
  setenv("VARELIUM_AUDIO", ("file:" + path).c_str(), 1);
  const std::vector<OutputBlock> out = RunSingleChanAM(80);
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  // The running mean settles within 3 s (48 turns); the rest is measured.
  ASSERT_GT(out.size(), 12u);
  EXPECT_GT(TenHzCorrelation(out, 48), 0.95);
}

// The same signal played into the null sink comes back through its monitor.
TEST_F(AmThroughDeviceTest, SoundCardCaptureDemodulates) {
  if (!soundcheck::PulseServerReachable())
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  unsetenv("VARELIUM_AUDIO");
  const soundcheck::PrivateSink sink;
  // 8 s of signal, started before the run.
  soundcheck::FramePlayer player([](long n, int) { return AmSample(n); }, kClipBlocks);
  ASSERT_TRUE(player.Playing()) << "the default playback device did not take the signal";
  const std::vector<OutputBlock> out = RunSingleChanAM(80);
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  // The running mean settles within 3 s (48 turns) of the signal's arrival.
  ASSERT_GT(out.size(), 12u);
  EXPECT_GT(TenHzCorrelation(out, 48), 0.95);
}

}  // namespace
