// Whole runs on the scripted sound card: a SingleChanAM unit records its
// demodulated blocks to a data file, and a second run plays them back in
// place of the live signal until the file ends.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "datafile_support.h"
#include "engine/DataFileRecorder.h"
#include "engine/RunLoop.h"
#include "engine/SignalTables.h"
#include "engine/SourceBuffers.h"
#include "model/SourceFilters.h"
#include "run_fixture.h"

namespace {

using Block16 = std::array<float, 16>;

class DataFileRun : public RunTest {
 protected:
  DataFileRun() {
    Settings.SourceType = ToInt(BlockId::SingleChanAM);
    Settings.Modulation = 1;
    Settings.SampleRate = 256;
    Settings.BlockSize = 16;
    ConfigureSourceFilters(FmCarrierKernelTargets());
    host.Place(BlockId::SingleChanAM);
    WireSourceOutputs(Settings.SourceType);
  }
  ~DataFileRun() override { CloseDataFiles(); }

  // Runs `turns` turns on a capture of the unit's carrier whose amplitude
  // swings `swings` times a second; returns each turn's output, read at the
  // next turn's capture wait.
  std::vector<Block16> Run(int turns, double swings) {
    std::vector<Block16> seen;
    const double carrier = Settings.CarrierFreq[0];
    host.OnPump = [&](FakeRunHost& h) {
      device.completePlayback(2);
      if (!h.TimerEnabled) return;
      const int done = TurnsDone();
      if (done > static_cast<int>(seen.size())) {
        Block16& out = seen.emplace_back();
        std::memcpy(out.data(), TerminalTable[ToInt(TerminalId::SingleChanAM_Out1)].OutBuffer,
                    sizeof out);
      }
      if (done >= turns) {
        StopRun();
        return;
      }
      for (int i = 0; i < 2756; ++i) {
        const double t = (static_cast<double>(done) * 2756 + i) / 44100.0;
        const double envelope = 1.0 + 0.5 * std::sin(2 * std::numbers::pi * swings * t);
        Samples[i] = static_cast<std::int16_t>(8000.0 * envelope *
                                               std::sin(2 * std::numbers::pi * carrier * t));
      }
      device.completeCapture(Samples);
    };
    RunState.EngineRunning = 0;
    StageLog.Clear();
    RunState.TurnsCompleted = 0;  // turns counted from this run's start
    StartRun();
    EXPECT_EQ(TurnsDone(), turns);
    return seen;
  }
};

TEST_F(DataFileRun, SingleChanAMRecordsTwentyBlocksAndASecondRunPlaysThemBack) {
  const std::string path = (ScratchFolder() / "am.vlm").string();
  ASSERT_TRUE(BeginSaveData());
  OpenRecordFile(path);
  RecordDataFile();
  constexpr int kBlocks = 20;
  const std::vector<Block16> recorded = Run(kBlocks, 3.0);
  ASSERT_EQ(recorded.size(), static_cast<std::size_t>(kBlocks));
  EXPECT_NE(recorded.back(), Block16{});  // the unit demodulated something
  StopDataFiles();
  EXPECT_EQ(FileBytes(path).size(), 8u + kBlocks * 16u * 4u);

  // The second run captures another signal; the file's blocks replace it.
  host.StatusLines.clear();
  OpenPlayFile(path);
  PlayDataFile();
  const std::vector<Block16> played = Run(kBlocks + 1, 7.0);
  ASSERT_EQ(played.size(), static_cast<std::size_t>(kBlocks + 1));
  for (int t = 0; t < kBlocks; ++t) EXPECT_EQ(played[t], recorded[t]) << "turn " << t;
  // After the last block the run goes on with the live signal; the file stays
  // open at its end.
  EXPECT_NE(played[kBlocks], Block16{});
  EXPECT_EQ(host.StatusLines, (std::vector<std::string>{"Input data file opened", "Running",
                                                        "End of Data File", "Stopped"}));
  EXPECT_EQ(DataFiles.PlayFileOpen, 1);
  EXPECT_EQ(DataFiles.FileStopped, 1);
  EXPECT_EQ(host.Mode, DataFileMode::Stop);
}

}  // namespace
