#include "engine/DataFileRecorder.h"

#include <algorithm>

#include "engine/FilterSteps.h"
#include "engine/ProgramWindows.h"
#include "engine/SourceBuffers.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "model/SourceTypes.h"
#include "model/StartValue.h"

DataFileRecorderState DataFiles;

namespace {

// What Load Data says when the file's type differs from the source's; the
// types without a text of their own get the general one.
const char* SourceTypeMessage(std::int32_t type) {
  const SourceTypeRow* source = FindSourceType(type);
  if (source == nullptr || source->LoadDataMismatch == nullptr) return kUnnamedSourceTypeMismatch;
  return source->LoadDataMismatch;
}

void SetMode(DataFileMode mode) {
  DataFiles.FileRecording = mode == DataFileMode::Record;
  DataFiles.FilePlaying = mode == DataFileMode::Play;
  DataFiles.FilePaused = mode == DataFileMode::Pause;
  DataFiles.FileStopped = mode == DataFileMode::Stop;
}

void CloseRecordFile(DataFilePanelView& view) {
  DataFiles.RecordFile.Close();
  DataFiles.RecordFileOpen = 0;
  view.AddStatusLine("Closed output data file");
  view.SetDataFileCounting(false);
}

void ClosePlayFile(DataFilePanelView& view) {
  DataFiles.PlayFile.Close();
  DataFiles.PlayFileOpen = 0;
  view.AddStatusLine("Closed input data file");
  view.SetDataFileCounting(false);
}

// A failed write: the file, cut back to its last whole block, is closed so
// nothing more goes into it; a recording stops, and the panel and the user
// learn that it ended.
void AbandonRecordFile(DataFilePanelView& view) {
  DataFiles.RecordFile.Close();
  DataFiles.RecordFileOpen = 0;
  const bool wasRecording = DataFiles.FileRecording != 0;
  if (wasRecording) SetMode(DataFileMode::Stop);
  view.AddStatusLine(kRecordingStopped);
  if (!wasRecording) return;
  view.ShowDataFileMode(DataFileMode::Stop);
  view.SetDataFileCounting(false);
}

// A record file takes one source and one block size: when either has
// changed since its header was written, it is closed before it would mix.
void CloseStaleRecordFile(DataFilePanelView& view, std::int32_t blockSize) {
  if (DataFiles.RecordFileOpen == 0) return;
  const EegDataFileHeader& header = DataFiles.RecordFile.Header();
  if (header.SourceType != Settings.SourceType || header.BlockSize != blockSize)
    CloseRecordFile(view);
}

// The file's block size (one of kBlockSizes: the callers read it with
// ReadPlayFileHeader) becomes the processing rate, with the selector
// position and the block filters that go with it.
void AdoptDataFileRate(DataFilePanelView& view, std::int32_t blockSize) {
  const bool changed = Settings.BlockSize != blockSize;
  StoreProcessingRate(Settings, RateOfSelectorPosition(BlockSizeIndex(blockSize) + 1));
  DesignBlockFiltersAtRate();
  if (changed) CloseStaleRecordFile(view, blockSize);
}

// Reads the header of the open play file. Refuses (message box, file
// closed) a file too short for a header or with a block size the run's
// buffers do not take; returns the header when it is accepted.
bool ReadPlayFileHeader(DataFilePanelView& view, EegDataFileHeader& header) {
  const bool whole = DataFiles.PlayFile.ReadHeader(header);
  if (whole && IsDataFileBlockSize(header.BlockSize)) return true;
  DataFiles.PlayFile.Close();
  DataFiles.PlayFileOpen = 0;
  view.ShowMessageBox(whole ? kBadDataFileBlockSize : kDataFileTooShort, kFileOpenErrorCaption);
  return false;
}

}  // namespace

bool BeginSaveData() {
  DataFilePanelView& view = InstalledWindows();
  if (DataFiles.RecordFileOpen != 0) {
    DataFiles.RecordFile.Close();
    DataFiles.RecordFileOpen = 0;
  }
  // Only the EEG units write: checked before any file is created, so an
  // existing recording is never emptied by a refused save.
  const SourceTypeRow* source = FindSourceType(Settings.SourceType);
  if (source == nullptr || !source->MayRecordDataFile) {
    view.ShowMessageBox(kOnlyEegUnitMayWrite, kFileErrorCaption);
    return false;
  }
  return true;
}

void OpenRecordFile(const std::string& path) {
  DataFilePanelView& view = InstalledWindows();
  DataFiles.RecordFilePath = path;
  if (!DataFiles.RecordFile.Create(path)) {
    view.ShowMessageBox(kCouldNotOpenDataFile, kFileErrorCaption);
    return;
  }
  view.ZeroDataFileCounter();
  view.AddStatusLine("Output data file opened");
  DataFiles.RecordFileOpen = 1;
  if (!DataFiles.RecordFile.WriteHeader({Settings.SourceType, Settings.BlockSize}))
    AbandonRecordFile(view);
}

void BeginLoadData() {
  if (DataFiles.PlayFileOpen != 0) {
    DataFiles.PlayFile.Close();
    DataFiles.PlayFileOpen = 0;
  }
}

void OpenPlayFile(const std::string& path) {
  DataFilePanelView& view = InstalledWindows();
  DataFiles.PlayFilePath = path;
  if (!DataFiles.PlayFile.Open(path)) {
    view.ShowMessageBox(kCouldNotOpenDataFile, kFileOpenErrorCaption);
    return;
  }
  DataFiles.PlayFileOpen = 1;
  EegDataFileHeader header;
  const bool headerRead = DataFiles.PlayFile.ReadHeader(header);
  if (headerRead) Settings.DataFileSourceType = header.SourceType;
  bool accepted = false;
  if (headerRead && header.SourceType != Settings.SourceType) {
    DataFiles.PlayFile.Close();
    DataFiles.PlayFileOpen = 0;
    view.ShowMessageBox(SourceTypeMessage(header.SourceType), kSourceTypeErrorCaption);
  } else if (ReadPlayFileHeader(view, header)) {
    AdoptDataFileRate(view, header.BlockSize);
    accepted = true;
  }
  DataFiles.PlayReadCount = 1;
  view.ZeroDataFileCounter();
  if (accepted) view.AddStatusLine("Input data file opened");
}

void RecordDataFile() {
  DataFilePanelView& view = InstalledWindows();
  if (DataFiles.RecordFileOpen == 0) {
    view.ShowMessageBox("A data file must be selected for recording", "Record Error");
    return;
  }
  view.ShowDataFileMode(DataFileMode::Record);
  SetMode(DataFileMode::Record);
  view.SetDataFileCounting(true);
}

void PlayDataFile() {
  DataFilePanelView& view = InstalledWindows();
  if (DataFiles.PlayFileOpen == 0) {
    view.ShowMessageBox("A data file must be selected for playback", "Play Error");
    return;
  }
  if (DataFiles.PlayReadCount <= 0) {
    // Played to its end: start again from the first block, header re-read.
    EegDataFileHeader header;
    if (!ReadPlayFileHeader(view, header)) return;
    DataFiles.PlayReadCount = 1;
    Settings.DataFileSourceType = header.SourceType;
    AdoptDataFileRate(view, header.BlockSize);
    view.ZeroDataFileCounter();
  }
  view.ShowDataFileMode(DataFileMode::Play);
  SetMode(DataFileMode::Play);
  view.SetDataFileCounting(true);
}

void PauseDataFile() {
  DataFilePanelView& view = InstalledWindows();
  if (DataFiles.FilePlaying == 0 && DataFiles.FileRecording == 0) return;
  if (DataFiles.RecordFileOpen != 0) view.AddStatusLine("Paused recording");
  if (DataFiles.PlayFileOpen != 0) view.AddStatusLine("Paused playback");
  view.ShowDataFileMode(DataFileMode::Pause);
  SetMode(DataFileMode::Pause);
  view.SetDataFileCounting(false);
}

void StopDataFiles() {
  DataFilePanelView& view = InstalledWindows();
  view.ShowDataFileMode(DataFileMode::Stop);
  SetMode(DataFileMode::Stop);
  if (DataFiles.PlayFileOpen != 0) ClosePlayFile(view);
  if (DataFiles.RecordFileOpen != 0) CloseRecordFile(view);
}

void CloseDataFiles() {
  DataFiles.PlayFile.Close();
  DataFiles.PlayFileOpen = 0;
  DataFiles.RecordFile.Close();
  DataFiles.RecordFileOpen = 0;
}

// ---------------------------------------------------------------------------
// The stages' steps.
// ---------------------------------------------------------------------------

namespace {

void RecordBlock(const float* const* channels, int rows, int blockSize) {
  if (DataFiles.FileRecording != 1 || DataFiles.RecordFileOpen != 1) return;
  CloseStaleRecordFile(InstalledWindows(), blockSize);
  if (DataFiles.RecordFileOpen != 1) return;
  if (!DataFiles.RecordFile.WriteBlock(channels, rows, blockSize))
    AbandonRecordFile(InstalledWindows());
}

enum class PlayResult { NotPlaying, Played, Ended };

// Reads one block into the reader's row buffer; only the last row's item
// count decides whether the block is taken.
PlayResult ReadPlayBlock(int rows, int blockSize) {
  if (DataFiles.FilePlaying != 1 || DataFiles.PlayFileOpen != 1) return PlayResult::NotPlaying;
  DataFiles.PlayReadCount = DataFiles.PlayFile.ReadBlock(rows, blockSize);
  return DataFiles.PlayReadCount <= 0 ? PlayResult::Ended : PlayResult::Played;
}

int HeldBlockSize(int blockSize) { return std::clamp(blockSize, 0, kDataFileMaxBlockSize); }

}  // namespace

void ExchangeSourceBlockWithDataFile(float* const* channels, int rows, int blockSize) {
  rows = std::clamp(rows, 0, kDataFileMaxRows);
  blockSize = HeldBlockSize(blockSize);
  if (rows == 0 || blockSize == 0) return;
  RecordBlock(channels, rows, blockSize);
  switch (ReadPlayBlock(rows, blockSize)) {
    case PlayResult::NotPlaying:
      break;
    case PlayResult::Played:
      for (int r = 0; r < rows; ++r) DataFiles.PlayFile.DecodeRow(r, blockSize, channels[r]);
      break;
    case PlayResult::Ended: {
      SetMode(DataFileMode::Stop);
      DataFilePanelView& view = InstalledWindows();
      view.ShowDataFileMode(DataFileMode::Stop);
      view.AddStatusLine(kEndOfDataFile);
      view.SetDataFileCounting(false);
      break;
    }
  }
}

void ExchangeNetworkBlockWithDataFile(const StepContext& step) {
  const int blockSize = std::min(HeldBlockSize(step.BlockSize), kMuxChannelBufLength);
  if (blockSize == 0) return;
  float* mux[kMuxChannelBufCount];
  for (int c = 0; c < kMuxChannelBufCount; ++c) mux[c] = SourceChannels.MuxChannelBuf[c];
  RecordBlock(mux, kMuxChannelBufCount, blockSize);
  switch (ReadPlayBlock(kMuxChannelBufCount, blockSize)) {
    case PlayResult::NotPlaying:
      break;
    case PlayResult::Played:
      for (int c = 0; c < kMuxChannelBufCount; ++c) {
        DataFiles.PlayFile.DecodeRow(c, blockSize, mux[c]);
        if (c < step.OutputCount && step.Outputs[c] != nullptr)
          std::copy_n(mux[c], blockSize, step.Outputs[c]);
      }
      break;
    case PlayResult::Ended:
      StopDataFiles();
      break;
  }
}

void ResetDataFileRecorderState() { RebuildStartValue(DataFiles); }
