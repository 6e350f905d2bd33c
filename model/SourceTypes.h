// The source types: one constant row per value of Settings.SourceType (the
// id of the source block on the canvas, 0 for none) with everything by which
// one source differs from another outside its own stage: its block and
// channels, what inserting it writes, which buffers its outputs use, how it
// meets the EEG data file, the window refreshed for it and the stage the run
// calls. The run loop, the data file, the design file checks, Insert, the
// design relink and the source settings windows all read these rows; a new
// source type is one row here plus its stage.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/BlockIds.h"
#include "model/BlockTypeTable.h"
#include "model/CaptureFormat.h"
#include "model/SettingsStore.h"

// Where a source's samples come from.
enum class SourceKind : std::uint8_t {
  None,       // no source: the run paces and processes with no source stage
  SoundCard,  // demodulated or filtered from the sound-card capture
  Network,    // blocks received from a TCP or UDP peer
  Generator,  // computed by the program itself
};

// The stage the run calls for the source once per turn, named as the
// engine's stage function is.
enum class SourceStage : std::uint8_t {
  None,
  DemodulateSingleChanAM,
  DemodulateSingleChanFM,
  DemodulateDualChanAM,
  DemodulateDualChanFM,
  DemodulateFourChanAMStereo,
  DemodulateFourChanFMStereo,
  DemodulateFourChanAMMono,
  DemodulateEightChanAMStereo,
  DemodulateEightChanAMMix,
  GenerateTestSignals,
  ReadTCPInputBlock,  // after the wait for a TCP block
  ReadUDPInputBlock,  // after the wait for a UDP block
  FilterEMGInput,
};

// The buffers the source's output terminals are pointed at (Insert and the
// design relink), in pin order from buffer 1.
enum class SourceOutputBuffers : std::uint8_t {
  Own,            // the outputs keep their own buffers
  SourceChannel,  // SourceChannelBuf 1..
  MuxChannel,     // MuxChannelBuf 1..
};

// What Insert writes to StereoInput and the capture format.
enum class SourceCapture : std::uint8_t {
  Keep,        // both stay
  MonoOnly,    // StereoInput 0, the capture format stays
  Mono,        // StereoInput 0 and the mono capture format
  Stereo,      // StereoInput 1 and the stereo capture format
  StereoLeft,  // as Stereo, with the left line channel selected
};

// The processing rate Insert writes: BlockSize, SampleRate and its selector
// position; SampleRate 0 writes none of them.
using SourceRate = ProcessingRateSetting;

// The spline resampler lengths Insert writes (ResampleInCount is In); In 0
// writes none.
struct SourceResampler {
  std::int32_t In = 0;
  std::int32_t Out = 0;
};

// The filter designs Insert runs, in the row's order.
enum class SourceFilterStep : std::uint8_t {
  None,
  DesignBlockFilters,
  UnitBands,  // the fixed bands of a multiplexed or EMG unit
  ConfigureSourceFilters,
};
using SourceFilterSteps = std::array<SourceFilterStep, 3>;

struct SourceTypeRow {
  std::int32_t Type;  // the SourceType value: the block's id
  BlockId Block;
  int Channels;  // output pins, each a channel of the stage
  SourceKind Kind;
  SourceStage Stage;
  SourceOutputBuffers Outputs;
  // The settings window that re-reads the store for this type after Load and
  // New (the source windows refresh only for their own types).
  BlockWindow RefreshedWindow;

  // What Insert writes.
  std::int32_t Modulation;  // 1 AM, 2 FM; 0 leaves it
  SourceCapture Capture;
  SourceRate Rate;
  SourceResampler Resampler;
  SourceFilterSteps Filters;
  bool DisconnectsTcpInput;

  // What Load Data says when a file of this type does not match the source;
  // nullptr gives the general text.
  const char* LoadDataMismatch;

  // Three readings of "a sound-card source", each kept as it was:
  // 1-9: Save Data's; only EEG unit recordings are written, EMG and the rest are refused.
  bool MayRecordDataFile;
  // 1-9, 11, 12, 92: the stage's; it records and plays data file blocks of DataFileRows rows.
  bool ExchangesDataFile;
  // 1-9, 92: the capture's; unpacked by StereoInput, so a design's capture
  // format must agree. These are the sound-card kind.
  constexpr bool CaptureFollowsStereoInput() const { return Kind == SourceKind::SoundCard; }

  // Channel rows of a data file record the stage writes and reads: one per
  // channel; 0 for a stage that neither records nor plays.
  constexpr int DataFileRows() const { return ExchangesDataFile ? Channels : 0; }
};

namespace source_type_rows {
using K = SourceKind;
using S = SourceStage;
using B = SourceOutputBuffers;
using C = SourceCapture;
using F = SourceFilterStep;
using W = BlockWindow;

inline constexpr SourceRate kKeepRate{};
// FM and multiplexed units run at 256 samples per second, with the block
// length and selector that go with it, so rate, block size and block
// filters agree.
inline constexpr SourceRate kRate256 = RateOfSelectorPosition(1);
inline constexpr SourceRate kRate1024 = RateOfSelectorPosition(3);
inline constexpr SourceResampler kKeepResampler{};
// AM units resample a turn's capture decimated by 4 (to 11025 samples/s);
// the FM and multiplexed units the turn's capture as it is.
inline constexpr SourceResampler kAmResampler{kCaptureFrames / 4, 1024};
inline constexpr SourceResampler kFmResampler{kCaptureFrames, 4096};
inline constexpr SourceResampler kMixResampler{kCaptureFrames, 4095};
inline constexpr SourceFilterSteps kNoFilters{};
inline constexpr SourceFilterSteps kCarrierFilters{F::ConfigureSourceFilters};
inline constexpr SourceFilterSteps kFmFilters{F::DesignBlockFilters, F::ConfigureSourceFilters};
inline constexpr SourceFilterSteps kMuxFilters{F::DesignBlockFilters, F::UnitBands};
inline constexpr SourceFilterSteps kEmgFilters{F::DesignBlockFilters, F::UnitBands,
                                               F::ConfigureSourceFilters};

// clang-format off
inline constexpr SourceTypeRow kRows[] = {
    // type, block, channels, kind, stage, output buffers, window refreshed,
    // Insert: modulation, capture, rate, resampler, filters, disconnects TCP input,
    // Load Data text, readings: may record, exchanges
    {0, BlockId::None, 0, K::None, S::None, B::Own, W::None,
     0, C::Keep, kKeepRate, kKeepResampler, kNoFilters, false,
     nullptr, false, false},
    {1, BlockId::SingleChanAM, 1, K::SoundCard, S::DemodulateSingleChanAM, B::SourceChannel, W::SourceForm,
     1, C::Mono, kKeepRate, kAmResampler, kCarrierFilters, false,
     "Source type must be Single Channel AM Unit", true, true},
    {2, BlockId::SingleChanFM, 1, K::SoundCard, S::DemodulateSingleChanFM, B::SourceChannel, W::SourceForm,
     2, C::Mono, kRate256, kFmResampler, kFmFilters, false,
     "Source type must be Single Channel FM Unit", true, true},
    {3, BlockId::DualChanAM, 2, K::SoundCard, S::DemodulateDualChanAM, B::SourceChannel, W::SourceForm,
     1, C::Mono, kKeepRate, kAmResampler, kCarrierFilters, false,
     "Source type must be Dual Channel AM Unit", true, true},
    {4, BlockId::DualChanFM, 2, K::SoundCard, S::DemodulateDualChanFM, B::SourceChannel, W::SourceForm,
     2, C::Mono, kRate256, kFmResampler, kFmFilters, false,
     "Source type must be Dual Channel FM Unit", true, true},
    {5, BlockId::FourChanAMStereo, 4, K::SoundCard, S::DemodulateFourChanAMStereo, B::SourceChannel, W::SourceForm,
     1, C::Stereo, kKeepRate, kAmResampler, kCarrierFilters, false,
     "Source type must be Four Channel Stereo AM Unit", true, true},
    {6, BlockId::FourChanFMStereo, 4, K::SoundCard, S::DemodulateFourChanFMStereo, B::SourceChannel, W::SourceForm,
     2, C::Stereo, kRate256, kFmResampler, kFmFilters, false,
     "Source type must be Four Channel Stereo FM Unit", true, true},
    {7, BlockId::FourChanAMMono, 4, K::SoundCard, S::DemodulateFourChanAMMono, B::MuxChannel, W::MuxSourceForm,
     1, C::Mono, kRate256, kFmResampler, kMuxFilters, false,
     "Source type must be Four Channel Mono AM Unit", true, true},
    {8, BlockId::EightChanAMStereo, 8, K::SoundCard, S::DemodulateEightChanAMStereo, B::MuxChannel, W::MuxSourceForm,
     1, C::Stereo, kRate256, kFmResampler, kMuxFilters, false,
     "Source type must be Eight Channel AM Stereo Unit", true, true},
    {9, BlockId::EightChanAMMix, 8, K::SoundCard, S::DemodulateEightChanAMMix, B::MuxChannel, W::MuxSourceForm,
     1, C::Stereo, kRate256, kMixResampler, kMuxFilters, false,
     "Source type must be Eight Channel Mix Unit", true, true},
    {10, BlockId::TestGen, 4, K::Generator, S::GenerateTestSignals, B::SourceChannel, W::TestGenForm,
     1, C::MonoOnly, kKeepRate, kKeepResampler, kNoFilters, false,
     nullptr, false, false},
    {11, BlockId::TCPInput, 8, K::Network, S::ReadTCPInputBlock, B::Own, W::None,
     0, C::Keep, kKeepRate, kKeepResampler, kNoFilters, false,
     nullptr, false, true},
    {12, BlockId::UDPInput, 8, K::Network, S::ReadUDPInputBlock, B::Own, W::None,
     0, C::Keep, kKeepRate, kKeepResampler, kNoFilters, true,
     nullptr, false, true},
    {92, BlockId::EMG, 1, K::SoundCard, S::FilterEMGInput, B::SourceChannel, W::None,
     1, C::StereoLeft, kRate1024, kAmResampler, kEmgFilters, false,
     "Source type must be Single Channel EMG Unit", false, true},
};
// clang-format on
}  // namespace source_type_rows

inline constexpr std::span<const SourceTypeRow> kSourceTypes{source_type_rows::kRows};

// The row of a SourceType value, or nullptr for a value that names no source
// type (the codes 13..91, negative ones, ...).
constexpr const SourceTypeRow* FindSourceType(std::int32_t type) {
  for (const SourceTypeRow& row : kSourceTypes) {
    if (row.Type == type) return &row;
  }
  return nullptr;
}

// The source types for which a window is refreshed: First..Last, every type
// between them included; First > Last when none is.
struct SourceTypeSpan {
  std::int32_t First;
  std::int32_t Last;
};
constexpr SourceTypeSpan SourceTypesRefreshing(BlockWindow window) {
  SourceTypeSpan span{1, 0};
  bool any = false;
  for (const SourceTypeRow& row : kSourceTypes) {
    if (window == BlockWindow::None || row.RefreshedWindow != window) continue;
    span.First = any && span.First < row.Type ? span.First : row.Type;
    span.Last = any && span.Last > row.Type ? span.Last : row.Type;
    any = true;
  }
  return span;
}

// The most channels of the source types a window is refreshed for.
constexpr int MostChannelsRefreshing(BlockWindow window) {
  int most = 0;
  for (const SourceTypeRow& row : kSourceTypes) {
    if (row.RefreshedWindow == window && row.Channels > most) most = row.Channels;
  }
  return most;
}

// Facts the rows must keep among themselves, checked as the program builds.
constexpr bool SourceTypeRowsAgree() {
  for (const SourceTypeRow& row : kSourceTypes) {
    if (row.Type != ToInt(row.Block)) return false;
    // The window's refresh takes a range: no other type may stand inside it.
    const SourceTypeSpan span = SourceTypesRefreshing(row.RefreshedWindow);
    for (const SourceTypeRow& other : kSourceTypes) {
      const bool inside = other.Type >= span.First && other.Type <= span.Last;
      if (inside && other.RefreshedWindow != row.RefreshedWindow) return false;
    }
    // Only a stage that captures from the sound card takes its capture format.
    const bool writesFormat = row.Capture == SourceCapture::Mono ||
                              row.Capture == SourceCapture::Stereo ||
                              row.Capture == SourceCapture::StereoLeft;
    if (row.CaptureFollowsStereoInput() != writesFormat) return false;
    if (row.MayRecordDataFile && !row.ExchangesDataFile) return false;
  }
  return true;
}
static_assert(SourceTypeRowsAgree());

// The resampler lengths the store starts with, and which a design holding
// lengths that no source writes gets: the AM units'.
inline constexpr SourceResampler kStartResampler = source_type_rows::kAmResampler;

// Writes a resampler's lengths into the store (ResampleInCount is In).
inline void StoreResampler(SettingsStore& s, const SourceResampler& r) {
  s.ResampleInLength = r.In;
  s.ResampleOutLength = r.Out;
  s.ResampleInCount = r.In;
}
