// The main window's data-file panel: Save Data and Load Data with their
// dialogs and refusals, the buttons' fonts and messages, the adopted rate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DataFileRecorder.h"
#include "engine/EegDataFile.h"
#include "engine/RunFlags.h"
#include "model/SettingsStore.h"
#include "platform/components/AbCounters.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "program_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Tests call the form's handlers directly with a null sender, then read the result from the shared
// globals (Settings, DataFiles), the status lines and the recorded message boxes. No real dialog
// opens: each file dialog takes its answer from a queue filled beforehand.
class DataFilePanelTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A folder of this process: the panel's tests run side by side.
    dir_ = fs::temp_directory_path() / ("varelium_panel_" + std::to_string(getpid()));
    // Process ids are reused, so a folder left behind by a run that died may still be here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload does not throw, so a failed clean-up cannot fail the test.
    fs::remove_all(dir_, ec);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // Must be called before the click that opens the dialog. A nullopt answer stands for Cancel.
  static void Answer(std::optional<std::string> path) {
    Doubles().FileDialogs.answers.push_back(std::move(path));
  }
  // Needs at least one recorded box, as back() on an empty list is undefined. It returns the
  // newest box, whichever click raised it.
  static const RecordingMessageBoxes::Call& LastBox() {
    return Doubles().MessageBoxes.calls.back();
  }
  // A failed ASSERT leaves only this helper, not the calling test, which goes on without a usable
  // file.
  static void WriteHeaderFile(const std::string& path, std::int32_t type, std::int32_t blockSize) {
    EegDataFileWriter writer;
    ASSERT_TRUE(writer.Create(path));
    ASSERT_TRUE(writer.WriteHeader({type, blockSize}));
  }
  // A SingleChanAM source at 256 samples/s with an output file saved and an
  // input file loaded.
  void OpenBothFiles() {
    // Set before either click: saving is refused for sources that are not EEG units, and loading
    // compares the file's type with this one.
    Settings.SourceType = 1;
    Settings.BlockSize = 16;
    WriteHeaderFile(Path("in.vlm"), 1, 16);
    Answer(Path("out.vlm"));
    VareliumForm->SaveData1Click(nullptr);
    Answer(Path("in.vlm"));
    VareliumForm->LoadDataClick(nullptr);
  }
  // Fixed order for the comparisons: Record, Play, Pause, Stop.
  static std::vector<TColor> Fonts() {
    return {VareliumForm->RecordBtn->Font->Color, VareliumForm->PlayBtn->Font->Color,
            VareliumForm->PauseBtn->Font->Color, VareliumForm->FileStopBtn->Font->Color};
  }
  fs::path dir_;
};

TEST_F(DataFilePanelTest, SaveDataCancelledLeavesNoOutputFileAndRecordAsksForOne) {
  Settings.SourceType = 3;
  Answer(Path("first.vlm"));
  VareliumForm->SaveData1Click(nullptr);
  ASSERT_EQ(DataFiles.RecordFileOpen, 1);
  EXPECT_EQ(StatusLines().back(), "Output data file opened");

  // Cancelling is more than doing nothing: the file opened by the first save is given up, so the
  // flag falls from 1 to 0.
  Answer(std::nullopt);
  VareliumForm->SaveData1Click(nullptr);
  EXPECT_EQ(DataFiles.RecordFileOpen, 0);
  const auto& request = Doubles().FileDialogs.requests.back();
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.filter, "EEG Data Files|*.vlm|All Files|*.*");

  VareliumForm->RecordBtnClick(nullptr);
  EXPECT_EQ(LastBox().text, "A data file must be selected for recording");
  EXPECT_EQ(LastBox().caption, "Record Error");
  EXPECT_EQ(DataFiles.FileRecording, 0);
}

TEST_F(DataFilePanelTest, SaveDataWithoutAnEegUnitTouchesNoFile) {
  const std::string path = Path("kept.vlm");
  // The temporary stream closes at the end of the statement, so the 20 characters are on disk
  // before the first click.
  std::ofstream(path) << "an earlier recording";
  for (std::int32_t type : {0, 10, 11, 12, 92}) {
    SCOPED_TRACE(type);
    Settings.SourceType = type;
    const auto dialogs = Doubles().FileDialogs.requests.size();
    // The answer names the existing file, so a dialog opened by mistake would lead to it and a
    // truncation would show in the size check.
    Answer(path);
    VareliumForm->SaveData1Click(nullptr);
    // The refusal leaves the answer unused; dropping it keeps it from reaching the next pass.
    Doubles().FileDialogs.answers.clear();
    EXPECT_EQ(LastBox().text, "Only a selected EEG unit may write to a file");
    EXPECT_EQ(LastBox().caption, "File Error Message");
    EXPECT_EQ(Doubles().FileDialogs.requests.size(), dialogs);
    EXPECT_EQ(DataFiles.RecordFileOpen, 0);
    EXPECT_EQ(fs::file_size(path), 20u);
  }
}

TEST_F(DataFilePanelTest, LoadDataOfAnotherSourceTypeNamesTheFilesTypeAndKeepsNothingOpen) {
  WriteHeaderFile(Path("dual.vlm"), 3, 16);
  Settings.SourceType = 5;
  Settings.BlockSize = 32;
  // A value the load does not leave behind, so the 1 expected below proves that the refused load
  // reset the count.
  DataFiles.PlayReadCount = -1;
  Answer(Path("dual.vlm"));
  VareliumForm->LoadDataClick(nullptr);
  EXPECT_EQ(LastBox().text, "Source type must be Dual Channel AM Unit");
  EXPECT_EQ(LastBox().caption, "Source Type Error Message");
  EXPECT_EQ(DataFiles.PlayFileOpen, 0);
  EXPECT_EQ(DataFiles.PlayReadCount, 1);
  // The refused file holds 16; the setting keeps its own 32.
  EXPECT_EQ(Settings.BlockSize, 32);

  VareliumForm->PlayBtnClick(nullptr);
  EXPECT_EQ(LastBox().text, "A data file must be selected for playback");
  EXPECT_EQ(LastBox().caption, "Play Error");
}

TEST_F(DataFilePanelTest, LoadDataAdoptsTheFilesRateWithSelectorAndFilters) {
  WriteHeaderFile(Path("fast.vlm"), 1, 64);
  Settings.SourceType = 1;
  Settings.BlockSize = 16;
  Settings.SampleRate = 256.0f;
  Settings.SampleRateIndex = 1;
  // Designs the filters for 256 samples/s first, so that the coefficient kept for comparison
  // belongs to the old rate.
  VareliumForm->DesignBlockFilters();
  const float lpAt256 = Settings.LP[1].CoefA[0];
  Answer(Path("fast.vlm"));
  VareliumForm->LoadDataClick(nullptr);
  EXPECT_EQ(DataFiles.PlayFileOpen, 1);
  EXPECT_EQ(Settings.BlockSize, 64);
  // The rate follows the block size at 16 blocks a second: 16 samples give 256, 64 give 1024.
  EXPECT_EQ(Settings.SampleRate, 1024.0f);
  EXPECT_EQ(Settings.SampleRateIndex, 3);
  EXPECT_NE(Settings.LP[1].CoefA[0], lpAt256);
  EXPECT_EQ(StatusLines().back(), "Input data file opened");
}

TEST_F(DataFilePanelTest, FilesThatCannotBeOpenedOrHoldABadBlockSizeAreRefused) {
  // The type matches the source set below, so only the block size of 100 can cause the refusal.
  WriteHeaderFile(Path("odd.vlm"), 1, 100);
  Settings.SourceType = 1;
  Answer(Path("odd.vlm"));
  VareliumForm->LoadDataClick(nullptr);
  EXPECT_EQ(LastBox().caption, "File Open Error Message");
  EXPECT_EQ(DataFiles.PlayFileOpen, 0);

  // The folder "missing" is never created, so opening for reading fails here and creating fails in
  // the save below.
  Answer(Path("missing/none.vlm"));
  VareliumForm->LoadDataClick(nullptr);
  EXPECT_EQ(LastBox().text, "Could not open the data file");
  EXPECT_EQ(LastBox().caption, "File Open Error Message");

  Answer(Path("missing/none.vlm"));
  VareliumForm->SaveData1Click(nullptr);
  EXPECT_EQ(LastBox().text, "Could not open the data file");
  EXPECT_EQ(LastBox().caption, "File Error Message");
  EXPECT_EQ(DataFiles.RecordFileOpen, 0);
}

TEST_F(DataFilePanelTest, ButtonsShowTheModeAndCountOnlyWhileRecordingOrPlaying) {
  OpenBothFiles();
  TAbOpHourCounter* counter = VareliumForm->AbOpHourCounter1;

  VareliumForm->RecordBtnClick(nullptr);
  EXPECT_EQ(Fonts(), (std::vector<TColor>{clFuchsia, clBlue, clBlue, clBlue}));
  EXPECT_TRUE(counter->GetCount());
  // Play pressed during a recording takes over from it, without Stop in between.
  VareliumForm->PlayBtnClick(nullptr);
  EXPECT_EQ(Fonts(), (std::vector<TColor>{clBlue, clFuchsia, clBlue, clBlue}));
  EXPECT_EQ(DataFiles.FileRecording, 0);
  EXPECT_EQ(DataFiles.FilePlaying, 1);

  VareliumForm->PauseBtnClick(nullptr);
  EXPECT_EQ(Fonts(), (std::vector<TColor>{clBlue, clBlue, clFuchsia, clBlue}));
  EXPECT_FALSE(counter->GetCount());
  const auto lines = StatusLines();
  // Guards the index size() - 2 below.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Paused recording");
  EXPECT_EQ(lines.back(), "Paused playback");
  const auto linesBefore = StatusLines().size();
  VareliumForm->PauseBtnClick(nullptr);  // paused already: nothing happens
  EXPECT_EQ(StatusLines().size(), linesBefore);

  // Stop closes both files, the input before the output, as the last two status lines show.
  VareliumForm->FileStopBtnClick(nullptr);
  EXPECT_EQ(Fonts(), (std::vector<TColor>{clBlue, clBlue, clBlue, clRed}));
  EXPECT_EQ(DataFiles.FileStopped, 1);
  EXPECT_EQ(DataFiles.PlayFileOpen, 0);
  EXPECT_EQ(DataFiles.RecordFileOpen, 0);
  const auto after = StatusLines();
  EXPECT_EQ(after[after.size() - 2], "Closed input data file");
  EXPECT_EQ(after.back(), "Closed output data file");
}

TEST_F(DataFilePanelTest, ClosingTheMainWindowClosesBothFiles) {
  OpenBothFiles();
  ASSERT_EQ(DataFiles.RecordFileOpen, 1);
  ASSERT_EQ(DataFiles.PlayFileOpen, 1);

  VareliumForm->Exit1Click(nullptr);
  EXPECT_EQ(DataFiles.RecordFileOpen, 0);
  EXPECT_EQ(DataFiles.PlayFileOpen, 0);
  EXPECT_FALSE(DataFiles.RecordFile.IsOpen());
  EXPECT_FALSE(DataFiles.PlayFile.IsOpen());
  // Nothing was recorded, so the file holds just its header: two 32-bit values, 8 bytes.
  EXPECT_EQ(fs::file_size(Path("out.vlm")), 8u);
}

TEST_F(DataFilePanelTest, AFullDiskWhileRecordingCutsTheTornBlockAndShowsTheRecordingStopped) {
  FinishStartupLoad();  // which would hide the unit: a unit not on the canvas records nothing
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(BlockId::SingleChanAM, nullptr);
  // The byte counts below assume blocks of 16 samples at 4 bytes each.
  ASSERT_EQ(Settings.BlockSize, 16);
  Answer(Path("session.vlm"));
  VareliumForm->SaveData1Click(nullptr);
  VareliumForm->RecordBtnClick(nullptr);
  ASSERT_TRUE(VareliumForm->AbOpHourCounter1->GetCount());

  // The disk fills in the middle of the fourth block.
  constexpr long kBlockBytes = 16 * 4;
  // 8 + 3 * 64 + 32 = 232 bytes: the header and three blocks fit, the fourth only by half.
  test_support::FileSizeLimit full(8 + 3 * kBlockBytes + kBlockBytes / 2);
  ASSERT_TRUE(full.Applied());
  bool forcedStop = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // The failed write ends the recording but not the run, so this timer presses STOP once
    // recording has ended by itself.
    if (DataFiles.FileRecording == 0 && RunState.EngineRunning == 1)
      VareliumForm->StopBtnClick(nullptr);
  });
  watch.start(10);
  // Fallback for a recording that never stops: it ends the run after five seconds and marks the
  // test as failed.
  QTimer::singleShot(5000, [&] {
    if (RunState.EngineRunning == 0) return;
    forcedStop = true;
    VareliumForm->StopBtnClick(nullptr);
  });
  VareliumForm->StartBtnClick(nullptr);
  watch.stop();
  full.Lift();

  EXPECT_FALSE(forcedStop) << "the recording went on";
  // 8 + 192 = 200 bytes: the 32 bytes of the torn fourth block are cut off again.
  EXPECT_EQ(fs::file_size(Path("session.vlm")), 8u + 3u * kBlockBytes);
  EXPECT_EQ(Fonts(), (std::vector<TColor>{clBlue, clBlue, clBlue, clRed}));
  EXPECT_FALSE(VareliumForm->AbOpHourCounter1->GetCount());
  const auto lines = StatusLines();
  // The message appears once, not again for each later block.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kRecordingStopped), 1);
  EXPECT_EQ(DataFiles.RecordFileOpen, 0);
}

}  // namespace
