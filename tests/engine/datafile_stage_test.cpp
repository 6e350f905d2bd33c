// Recording and playback inside the source stages: the end of a played file
// in a sound-card and in a network stage, short files, a record file whose
// block size goes stale, and a disk that fills up while recording.
#include <gtest/gtest.h>

#include "datafile_support.h"
#include "engine/DataFileRecorder.h"
#include "engine/SourceBuffers.h"
#include "model/SettingsStore.h"
#include "tests/support/file_size_limit.h"

namespace {

class DataFileStage : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ScratchFolder();
    InstallProgramWindows(&view_);
    Settings.SourceType = 3;
    Settings.BlockSize = 16;
  }
  void TearDown() override {
    CloseDataFiles();
    InstallProgramWindows(nullptr);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // Records `blocks` blocks of two channels, block b holding b + 1 and
  // -(b + 1) * 10.
  void RecordDual(const std::string& path, int blocks) {
    ASSERT_TRUE(BeginSaveData());
    OpenRecordFile(path);
    RecordDataFile();
    for (int b = 0; b < blocks; ++b) {
      std::fill(std::begin(a_), std::end(a_), b + 1.0f);
      std::fill(std::begin(b_), std::end(b_), -(b + 1.0f) * 10.0f);
      ExchangeSourceBlockWithDataFile(channels_, 2, 16);
    }
    StopDataFiles();
  }
  // One played turn with live samples 7 in both channels.
  void PlayTurn() {
    std::fill(std::begin(a_), std::end(a_), 7.0f);
    std::fill(std::begin(b_), std::end(b_), 7.0f);
    ExchangeSourceBlockWithDataFile(channels_, 2, 16);
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(view_.StatusLines.begin(), view_.StatusLines.end(), line));
  }

  std::filesystem::path dir_;
  FakeRunHost view_;
  float a_[256] = {};
  float b_[256] = {};
  float* channels_[2] = {a_, b_};
};

TEST_F(DataFileStage, SoundCardEndOfDataStopsOnceKeepsFileOpenAndPlayStartsOver) {
  RecordDual(Path("two.vlm"), 2);
  OpenPlayFile(Path("two.vlm"));
  PlayDataFile();
  PlayTurn();
  EXPECT_EQ(a_[0], 1.0f);
  EXPECT_EQ(b_[0], -10.0f);
  PlayTurn();
  EXPECT_EQ(a_[0], 2.0f);
  PlayTurn();  // the end: the live block stays
  EXPECT_EQ(a_[0], 7.0f);
  EXPECT_EQ(b_[0], 7.0f);
  PlayTurn();
  EXPECT_EQ(Count(kEndOfDataFile), 1);
  EXPECT_EQ(DataFiles.PlayFileOpen, 1);
  EXPECT_LE(DataFiles.PlayReadCount, 0);
  EXPECT_EQ(DataFiles.FileStopped, 1);
  EXPECT_EQ(DataFiles.FilePlaying, 0);
  EXPECT_EQ(view_.Mode, DataFileMode::Stop);
  EXPECT_FALSE(view_.Counting);

  PlayDataFile();
  PlayTurn();
  EXPECT_EQ(a_[0], 1.0f);
  EXPECT_EQ(DataFiles.FilePlaying, 1);
}

TEST_F(DataFileStage, PlayAfterTheEndRefusesAHeaderChangedToABadBlockSize) {
  RecordDual(Path("changed.vlm"), 1);
  OpenPlayFile(Path("changed.vlm"));
  PlayDataFile();
  PlayTurn();
  PlayTurn();
  ASSERT_LE(DataFiles.PlayReadCount, 0);
  {
    std::fstream file(Path("changed.vlm"), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4);
    const char blockSize[4] = {17, 0, 0, 0};
    file.write(blockSize, 4);
  }
  PlayDataFile();
  ASSERT_EQ(view_.Boxes.size(), 1u);
  EXPECT_EQ(view_.Boxes[0].Caption, "File Open Error Message");
  EXPECT_EQ(DataFiles.PlayFileOpen, 0);
  EXPECT_EQ(DataFiles.FilePlaying, 0);
  EXPECT_EQ(Settings.BlockSize, 16);
}

TEST_F(DataFileStage, FileEndingAfterFirstRowKeepsTheLiveBlock) {
  RecordDual(Path("short.vlm"), 1);
  // Append only row 1 of a second block.
  auto bytes = FileBytes(Path("short.vlm"));
  for (int i = 0; i < 16; ++i) AppendFloat(bytes, 99.0f);
  WriteBytes(Path("short.vlm"), bytes);

  OpenPlayFile(Path("short.vlm"));
  PlayDataFile();
  PlayTurn();
  EXPECT_EQ(a_[0], 1.0f);
  PlayTurn();
  EXPECT_EQ(a_[0], 7.0f);
  EXPECT_EQ(b_[0], 7.0f);
  EXPECT_EQ(Count(kEndOfDataFile), 1);
}

TEST_F(DataFileStage, NetworkRecordingKeepsRowsOneAndFiveAsFloats) {
  Settings.SourceType = 11;
  Settings.BlockSize = 16;
  // The panel refuses a network source, so the file is made as a stage
  // would find it open.
  DataFiles.RecordFile.Create(Path("net.vlm"));
  DataFiles.RecordFile.WriteHeader({11, 16});
  DataFiles.RecordFileOpen = 1;
  RecordDataFile();
  for (int c = 0; c < 8; ++c)
    std::fill_n(SourceChannels.MuxChannelBuf[c], 16, static_cast<float>(c + 1) + 0.75f);
  float out[8][16] = {};
  StepContext step;
  step.Instance = 11;
  step.BlockSize = 16;
  step.OutputCount = 8;
  for (int c = 0; c < 8; ++c) step.Outputs[c] = out[c];
  ExchangeNetworkBlockWithDataFile(step);
  StopDataFiles();

  const auto bytes = FileBytes(Path("net.vlm"));
  ASSERT_EQ(bytes.size(), 8u + 8u * 16u * 4u);
  for (int c = 0; c < 8; ++c) {
    const std::uint32_t word = WordAt(bytes, 8 + c * 64);
    float asFloat;
    std::memcpy(&asFloat, &word, 4);
    if (c == 0 || c == 4) {
      EXPECT_EQ(asFloat, c + 1.75f) << "row " << c + 1;
    } else {
      EXPECT_EQ(static_cast<std::int32_t>(word), c + 1) << "row " << c + 1;
    }
  }

  // Played back: the block replaces the received one in MuxChannelBuf and in
  // the outputs; the end of the file stops the panel and closes both files.
  view_.StatusLines.clear();
  OpenPlayFile(Path("net.vlm"));
  ASSERT_EQ(DataFiles.PlayFileOpen, 1);
  DataFiles.RecordFile.Create(Path("other.vlm"));
  DataFiles.RecordFileOpen = 1;
  PlayDataFile();
  for (int c = 0; c < 8; ++c) std::fill_n(SourceChannels.MuxChannelBuf[c], 16, 0.0f);
  ExchangeNetworkBlockWithDataFile(step);
  EXPECT_EQ(SourceChannels.MuxChannelBuf[0][3], 1.75f);
  EXPECT_EQ(SourceChannels.MuxChannelBuf[1][3], 2.0f);
  EXPECT_EQ(out[4][15], 5.75f);
  EXPECT_EQ(out[7][0], 8.0f);
  for (int c = 0; c < 8; ++c) std::fill_n(SourceChannels.MuxChannelBuf[c], 16, -1.0f);
  ExchangeNetworkBlockWithDataFile(step);
  EXPECT_EQ(SourceChannels.MuxChannelBuf[0][0], -1.0f);
  EXPECT_EQ(DataFiles.PlayFileOpen, 0);
  EXPECT_EQ(DataFiles.RecordFileOpen, 0);
  EXPECT_EQ(Count("Closed input data file"), 1);
  EXPECT_EQ(Count("Closed output data file"), 1);
  EXPECT_EQ(Count(kEndOfDataFile), 0);
  EXPECT_EQ(DataFiles.FileStopped, 1);
}

TEST_F(DataFileStage, RecordFileClosesWhenTheBlockSizeOrSourceChanges) {
  for (bool changeSource : {false, true}) {
    SCOPED_TRACE(changeSource ? "source" : "block size");
    Settings.SourceType = 3;
    Settings.BlockSize = 16;
    view_.StatusLines.clear();
    ASSERT_TRUE(BeginSaveData());
    OpenRecordFile(Path("one.vlm"));
    RecordDataFile();
    ExchangeSourceBlockWithDataFile(channels_, 2, 16);
    if (changeSource) {
      Settings.SourceType = 4;
      ExchangeSourceBlockWithDataFile(channels_, 2, 16);
    } else {
      Settings.BlockSize = 32;
      ExchangeSourceBlockWithDataFile(channels_, 2, 32);
    }
    EXPECT_EQ(DataFiles.RecordFileOpen, 0);
    EXPECT_EQ(Count("Closed output data file"), 1);
    EXPECT_EQ(FileBytes(Path("one.vlm")).size(), 8u + 2u * 16u * 4u);
    StopDataFiles();
  }
}

TEST_F(DataFileStage, FullDiskStopsTheRecordingAndKeepsWhatWasWritten) {
  // A disk that takes no byte: the header write already fails.
  {
    test_support::FileSizeLimit full(0);
    ASSERT_TRUE(full.Applied());
    ASSERT_TRUE(BeginSaveData());
    OpenRecordFile(Path("empty.vlm"));
  }
  EXPECT_EQ(DataFiles.RecordFileOpen, 0);
  EXPECT_EQ(Count(kRecordingStopped), 1);
  EXPECT_EQ(FileBytes(Path("empty.vlm")).size(), 0u);
  // A device in a file's place is refused when it is opened.
  view_.StatusLines.clear();
  view_.Boxes.clear();
  ASSERT_TRUE(BeginSaveData());
  OpenRecordFile("/dev/full");
  EXPECT_EQ(DataFiles.RecordFileOpen, 0);
  EXPECT_EQ(Count(kRecordingStopped), 0);
  ASSERT_EQ(view_.Boxes.size(), 1u);
  EXPECT_EQ(view_.Boxes[0].Text, kCouldNotOpenDataFile);

  // A disk that fills after three blocks, at a block's end or inside the
  // fourth: the fourth write fails, the file is cut back to the three whole
  // blocks, and the recording stops with one line and the panel stopped.
  const rlim_t wholeBlocks = 8 + 3 * 2 * 16 * 4;
  for (const rlim_t limit : {wholeBlocks, wholeBlocks + 100}) {
    SCOPED_TRACE(limit);
    view_.StatusLines.clear();
    ASSERT_TRUE(BeginSaveData());
    OpenRecordFile(Path("full.vlm"));
    RecordDataFile();
    test_support::FileSizeLimit fileSize(limit);
    ASSERT_TRUE(fileSize.Applied());
    for (int b = 0; b < 5; ++b) {
      std::fill(std::begin(a_), std::end(a_), b + 1.0f);
      std::fill(std::begin(b_), std::end(b_), -(b + 1.0f) * 10.0f);
      ExchangeSourceBlockWithDataFile(channels_, 2, 16);
    }
    fileSize.Lift();
    EXPECT_EQ(Count(kRecordingStopped), 1);
    EXPECT_EQ(DataFiles.RecordFileOpen, 0);
    EXPECT_EQ(DataFiles.FileRecording, 0);
    EXPECT_EQ(DataFiles.FileStopped, 1);
    EXPECT_EQ(view_.Mode, DataFileMode::Stop);
    EXPECT_FALSE(view_.Counting);
    EXPECT_EQ(FileBytes(Path("full.vlm")).size(), wholeBlocks);
  }

  view_.StatusLines.clear();
  OpenPlayFile(Path("full.vlm"));
  PlayDataFile();
  for (int b = 0; b < 3; ++b) {
    PlayTurn();
    EXPECT_EQ(a_[0], b + 1.0f);
    EXPECT_EQ(b_[15], -(b + 1.0f) * 10.0f);
  }
  PlayTurn();
  EXPECT_EQ(Count(kEndOfDataFile), 1);
}

}  // namespace
