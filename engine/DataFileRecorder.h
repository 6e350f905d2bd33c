// The data-file recorder: the recording and playback state of the EEG data
// files and the commands of the main window's data-file panel (Record, Play,
// Pause, Stop and "File" > "Save Data" / "Load Data") that drive it, with
// the record and play steps the source stages run at the end of each block.
// The state is plain program-wide data; the main window's handlers run the
// dialogs and call the functions here, and everything the panel shows goes
// through the installed program windows (engine/ProgramWindows.h); with none
// installed nobody is shown anything and the files still act.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/EegDataFile.h"
#include "engine/SourceDataExchange.h"
#include "engine/StepContract.h"
#include "model/SettingsStore.h"

enum class DataFileMode { Record, Play, Pause, Stop };

class DataFilePanelView {
 public:
  virtual ~DataFilePanelView() = default;
  // Status list MsgList.
  virtual void AddStatusLine(const char* text) = 0;
  // Modal message box owned by the main window, one OK button.
  virtual void ShowMessageBox(const char* text, const char* caption) = 0;
  // Button fonts: the mode's button clFuchsia (in Stop: the Stop button
  // clRed), the other three clBlue.
  virtual void ShowDataFileMode(DataFileMode mode) = 0;
  // The time counter AbOpHourCounter1: counting on or off, and set to 0:00:00.
  virtual void SetDataFileCounting(bool counting) = 0;
  virtual void ZeroDataFileCounter() = 0;
};

struct DataFileRecorderState {
  std::uint8_t FileRecording = 0;
  std::uint8_t FilePlaying = 0;
  std::uint8_t FilePaused = 0;
  std::uint8_t FileStopped = 0;
  std::uint8_t RecordFileOpen = 0;
  std::uint8_t PlayFileOpen = 0;
  // Items got by the last playback read: 1 after Load Data, <= 0 once the
  // file has been played to its end.
  std::int32_t PlayReadCount = 0;
  std::string RecordFilePath;
  std::string PlayFilePath;
  EegDataFileWriter RecordFile;
  EegDataFileReader PlayFile;
};

extern DataFileRecorderState DataFiles;
// Closes the recorder's files and puts its state back to the program's start.
void ResetDataFileRecorderState();

// Texts the panel shows.
inline constexpr char kFileErrorCaption[] = "File Error Message";
inline constexpr char kFileOpenErrorCaption[] = "File Open Error Message";
inline constexpr char kSourceTypeErrorCaption[] = "Source Type Error Message";
inline constexpr char kCouldNotOpenDataFile[] = "Could not open the data file";
inline constexpr char kOnlyEegUnitMayWrite[] = "Only a selected EEG unit may write to a file";
inline constexpr char kDataFileTooShort[] = "The data file is empty or too short to be a data file";
// "The data file's block size is not 16, 32, 64, 128 or 256": the lengths
// of kBlockSizes, written out when the program is compiled.
inline constexpr auto kBadDataFileBlockSizeText = [] {
  std::array<char, 96> text{};
  std::size_t at = 0;
  // at() out of range is no constant expression: a text too long for the
  // array stops the build.
  const auto put = [&](std::string_view part) {
    for (const char c : part) text.at(at++) = c;
  };
  put("The data file's block size is not ");
  const std::size_t count = std::size(kBlockSizes);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) put(i + 1 < count ? ", " : " or ");
    char digits[10] = {};
    int n = 0;
    for (std::int32_t v = kBlockSizes[i]; v > 0; v /= 10) digits[n++] = char('0' + v % 10);
    while (n > 0) text.at(at++) = digits[--n];
  }
  text.at(at) = '\0';
  return text;
}();
inline constexpr const char* kBadDataFileBlockSize = kBadDataFileBlockSizeText.data();
inline constexpr char kUnnamedSourceTypeMismatch[] =
    "The data file's source type does not match the selected source";
inline constexpr char kRecordingStopped[] =
    "Could not write to the output data file: recording stopped, file closed";
inline constexpr char kEndOfDataFile[] = "End of Data File";

// "Save Data" before its dialog: closes an open output file, then refuses
// (message box, no file touched) unless an EEG unit is the source. True when
// the dialog is to run.
bool BeginSaveData();
// "Save Data" with the chosen path: creates the file and writes its header.
void OpenRecordFile(const std::string& path);
// "Load Data" before its dialog: closes an open input file.
void BeginLoadData();
// "Load Data" with the chosen path: opens the file, checks its source type
// and block size and adopts its rate.
void OpenPlayFile(const std::string& path);
// The Record, Play, Pause and Stop buttons.
void RecordDataFile();
void PlayDataFile();
void PauseDataFile();
void StopDataFiles();
// Closing the main window: both files closed, nothing shown.
void CloseDataFiles();

// The record and play steps of the sound-card and EMG stages are
// ExchangeSourceBlockWithDataFile (engine/SourceDataExchange.h).
// The record and play steps of the TCP and UDP Input sources: MuxChannelBuf
// 1..8 are recorded; a played block replaces them and the source's outputs.
// The end of the file stops the panel and closes both files.
void ExchangeNetworkBlockWithDataFile(const StepContext& step);
