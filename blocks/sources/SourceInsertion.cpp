#include "blocks/sources/SourceInsertion.h"

#include <cstdint>
#include <initializer_list>

#include "blocks/BlockCommandHost.h"
#include "engine/SourceBuffers.h"
#include "model/BlockTypeTable.h"
#include "model/CaptureFormat.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "model/TerminalTable.h"

namespace {

enum class Capture : std::uint8_t {
  Keep,      // StereoInput and the capture format stay
  MonoOnly,  // StereoInput 0, the capture format stays
  Mono,      // StereoInput 0 and the mono capture format
  Stereo,    // StereoInput 1 and the stereo capture format
};

enum class FilterStep : std::uint8_t {
  ConfigureSourceFilters,
  DesignBlockFilters,
  UnitBands,  // the fixed bands of a multiplexed or EMG unit
};

struct Resampler {
  std::int32_t in = 0;  // 0: not written
  std::int32_t out = 0;
};

struct Rate {
  float sampleRate = 0.0f;  // 0: not written
  std::int32_t index = 0;
  std::int32_t blockSize = 0;
};

struct SourceRow {
  BlockId source;
  std::int32_t modulation;  // 0: not written
  Capture capture;
  Rate rate;
  Resampler resampler;
  std::initializer_list<FilterStep> filters;
  bool disconnectTcpInput = false;
};

constexpr Resampler kAmResampler{689, 1024};
constexpr Resampler kFmResampler{2756, 4096};
// FM units run at 256 samples per second, with the block length and selector
// that go with it, so rate, block size and block filters agree.
constexpr Rate kRate256{256.0f, 1, 16};

using enum FilterStep;

// clang-format off
const SourceRow kSourceRows[] = {
    {BlockId::SingleChanAM, 1, Capture::Mono, {}, kAmResampler,
     {ConfigureSourceFilters}},
    {BlockId::SingleChanFM, 2, Capture::Mono, kRate256, kFmResampler,
     {DesignBlockFilters, ConfigureSourceFilters}},
    {BlockId::DualChanAM, 1, Capture::Mono, {}, kAmResampler,
     {ConfigureSourceFilters}},
    {BlockId::DualChanFM, 2, Capture::Mono, kRate256, kFmResampler,
     {DesignBlockFilters, ConfigureSourceFilters}},
    {BlockId::FourChanAMStereo, 1, Capture::Stereo, {}, kAmResampler,
     {ConfigureSourceFilters}},
    {BlockId::FourChanFMStereo, 2, Capture::Stereo, kRate256, kFmResampler,
     {DesignBlockFilters, ConfigureSourceFilters}},
    {BlockId::FourChanAMMono, 1, Capture::Mono, kRate256, kFmResampler,
     {DesignBlockFilters, UnitBands}},
    {BlockId::EightChanAMStereo, 1, Capture::Stereo, kRate256, kFmResampler,
     {DesignBlockFilters, UnitBands}},
    {BlockId::EightChanAMMix, 1, Capture::Stereo, kRate256, {2756, 4095},
     {DesignBlockFilters, UnitBands}},
    {BlockId::TestGen, 1, Capture::MonoOnly, {}, {}, {}},
    {BlockId::TCPInput, 0, Capture::Keep, {}, {}, {}},
    {BlockId::UDPInput, 0, Capture::Keep, {}, {}, {}, true},
    {BlockId::EMG, 1, Capture::Stereo, {1024.0f, 3, 64}, kAmResampler,
     {DesignBlockFilters, UnitBands, ConfigureSourceFilters}},
};
// clang-format on

const SourceRow* RowOf(BlockId source) {
  for (const SourceRow& row : kSourceRows) {
    if (row.source == source) return &row;
  }
  return nullptr;
}

void WriteCaptureFormat(bool stereo) {
  Settings.StereoInput = stereo ? 1 : 0;
  StoreCaptureFormat(Settings, CaptureFormatFor(stereo ? 2 : 1, Derived.WaveInSampleRate,
                                                Settings.InputBufferFrames));
  Settings.WaveInChannelSelect = stereo ? 1 : 0;
}

void RunFilterStep(FilterStep step, BlockId source, BlockCommandHost& host) {
  switch (step) {
    case ConfigureSourceFilters:
      host.ConfigureSourceFilters();
      break;
    case DesignBlockFilters:
      host.DesignBlockFilters();
      break;
    case UnitBands:
      DesignUnitBands(ToInt(source));
      break;
  }
}

}  // namespace

void ApplySourceInsertion(BlockId source, BlockCommandHost& host) {
  const SourceRow* row = RowOf(source);
  if (row == nullptr) return;

  Settings.SourceType = ToInt(source);
  if (row->modulation != 0) Settings.Modulation = row->modulation;
  switch (row->capture) {
    case Capture::Keep:
      break;
    case Capture::MonoOnly:
      Settings.StereoInput = 0;
      break;
    case Capture::Mono:
      WriteCaptureFormat(false);
      break;
    case Capture::Stereo:
      WriteCaptureFormat(true);
      break;
  }
  // The EMG unit takes the left line channel of its stereo capture.
  if (source == BlockId::EMG) Settings.WaveInChannelSelect = 2;
  if (row->rate.sampleRate != 0.0f) {
    Settings.SampleRate = row->rate.sampleRate;
    Settings.SampleRateIndex = row->rate.index;
    Settings.BlockSize = row->rate.blockSize;
  }
  if (row->resampler.in != 0) {
    Settings.ResampleInLength = row->resampler.in;
    Settings.ResampleOutLength = row->resampler.out;
    Settings.ResampleInCount = row->resampler.in;
  }

  for (FilterStep step : row->filters) RunFilterStep(step, source, host);

  WireSourceOutputs(ToInt(source));
  if (row->disconnectTcpInput) host.DisconnectTcpInput();
}
