// The field list of the design file, shared by its reader and its writer.
// Internal to the design file codec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "model/LayoutTables.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"

namespace design_file {

enum class FieldType : std::uint8_t { U8, I16, I32, F32, F64, Terminals };

// What the reader does right after a field has been read.
enum class AfterRead : std::uint8_t {
  Nothing,
  ForceInputBufferFrames,
  RecomputeWaveInBufferBytes,
  UDPLocalPortText,
  UDPRemotePortText,
  UDPRemoteHostText,
  UDPLocalHostText,
  TCPRemoteHostText,
  TCPRemotePortText,
  TCPLocalHostText,
  TCPLocalPortText,
};

struct Field {
  std::string_view Name;
  FieldType Type;
  void* Data;
  std::uint32_t Count;  // elements
  AfterRead Hook;
};

template <class T>
constexpr FieldType TypeOf() {
  using E = std::remove_all_extents_t<T>;
  if constexpr (std::is_same_v<E, std::uint8_t> || std::is_same_v<E, char>) {
    return FieldType::U8;
  } else if constexpr (std::is_same_v<E, std::int16_t>) {
    return FieldType::I16;
  } else if constexpr (std::is_same_v<E, std::int32_t>) {
    return FieldType::I32;
  } else if constexpr (std::is_same_v<E, float>) {
    return FieldType::F32;
  } else if constexpr (std::is_same_v<E, double>) {
    return FieldType::F64;
  } else {
    static_assert(std::is_same_v<E, TerminalRecord>, "no file type for this value");
    return FieldType::Terminals;
  }
}

template <class T>
constexpr Field MakeField(std::string_view name, T& value, AfterRead hook = AfterRead::Nothing) {
  using E = std::remove_all_extents_t<T>;
  return Field{name, TypeOf<T>(), &value, static_cast<std::uint32_t>(sizeof(T) / sizeof(E)), hook};
}

constexpr std::size_t ElementBytes(FieldType type) {
  switch (type) {
    case FieldType::U8:
      return 1;
    case FieldType::I16:
      return 2;
    case FieldType::I32:
    case FieldType::F32:
      return 4;
    case FieldType::F64:
      return 8;
    case FieldType::Terminals:
      return 100;
  }
  return 0;
}

constexpr std::size_t FieldBytes(const Field& f) { return ElementBytes(f.Type) * f.Count; }

#define VARELIUM_LAYOUT_FIELD(member) MakeField(#member, Layout.member)
#define VARELIUM_FIELD(member, ...) MakeField(#member, Settings.member __VA_OPT__(, ) __VA_ARGS__)

inline constexpr Field kFields[] = {
    VARELIUM_LAYOUT_FIELD(LayoutVisible),
    VARELIUM_LAYOUT_FIELD(LayoutTop),
    VARELIUM_LAYOUT_FIELD(LayoutLeft),
    VARELIUM_LAYOUT_FIELD(LayoutHeight),
    VARELIUM_LAYOUT_FIELD(LayoutWidth),
    MakeField("TerminalTable", TerminalTable),
    VARELIUM_FIELD(CarrierFreq),
    VARELIUM_FIELD(ChannelGainDb),
    VARELIUM_FIELD(ChannelEnable),
    VARELIUM_FIELD(InputBufferFrames, AfterRead::ForceInputBufferFrames),
    VARELIUM_FIELD(WindowsVersionCode),
    VARELIUM_FIELD(WindowsVariant),
    VARELIUM_FIELD(SpareFlag),
    VARELIUM_FIELD(SourcePresent),
    VARELIUM_FIELD(SourceType),
    VARELIUM_FIELD(DataFileSourceType),
    VARELIUM_FIELD(Modulation),
    VARELIUM_FIELD(StereoInput),
    VARELIUM_FIELD(SampleRateIndex),
    VARELIUM_FIELD(WaveInChannels),
    VARELIUM_FIELD(WaveInBlockAlign),
    VARELIUM_FIELD(WaveInBitsPerSample),
    VARELIUM_FIELD(WaveInBytesPerSample),
    VARELIUM_FIELD(WaveInBytesPerSecond),
    VARELIUM_FIELD(WaveInBufferBytes, AfterRead::RecomputeWaveInBufferBytes),
    VARELIUM_FIELD(WaveInStereoFlag),
    VARELIUM_FIELD(WaveInChannelSelect),
    VARELIUM_FIELD(WaveInBufferBytesCopy),
    VARELIUM_FIELD(ResampleInLength),
    VARELIUM_FIELD(ResampleOutLength),
    VARELIUM_FIELD(ResampleInCount),
    VARELIUM_FIELD(TestGenFreq),
    VARELIUM_FIELD(TestGenPhaseStep),
    VARELIUM_FIELD(TestGenAmplitude),
    VARELIUM_FIELD(TestGenNoiseAmplitude),
    VARELIUM_FIELD(TestGenEnable),
    VARELIUM_FIELD(TestGenNoiseEnable),
    VARELIUM_FIELD(BlockSize),
    VARELIUM_FIELD(SampleRate),
    VARELIUM_FIELD(LPInstance),
    VARELIUM_FIELD(BPInstance),
    VARELIUM_FIELD(LPCutoff),
    VARELIUM_FIELD(BPLowPassCutoff),
    VARELIUM_FIELD(BPHighPassCutoff),
    VARELIUM_FIELD(LPCoefA),
    VARELIUM_FIELD(LPCoefB),
    VARELIUM_FIELD(BPLowPassCoefA),
    VARELIUM_FIELD(BPLowPassCoefB),
    VARELIUM_FIELD(BPHighPassCoefA),
    VARELIUM_FIELD(BPHighPassCoefB),
    VARELIUM_FIELD(SourceFilterCoefs),
    VARELIUM_FIELD(RewardInstance),
    VARELIUM_FIELD(SuppressInstance),
    VARELIUM_FIELD(RewardRms),
    VARELIUM_FIELD(SuppressRms),
    VARELIUM_FIELD(RewardReserved),
    VARELIUM_FIELD(SuppressReserved),
    VARELIUM_FIELD(SuppressGateReserved),
    VARELIUM_FIELD(RewardUpThreshold),
    VARELIUM_FIELD(RewardDnThreshold),
    VARELIUM_FIELD(RewardGain),
    VARELIUM_FIELD(RewardBand),
    VARELIUM_FIELD(SuppressUpThreshold),
    VARELIUM_FIELD(SuppressDnThreshold),
    // Stored a second time; on reading, this later copy is the one that stays.
    VARELIUM_FIELD(RewardDnThreshold),
    VARELIUM_FIELD(SuppressGain),
    VARELIUM_FIELD(SuppressBand),
    VARELIUM_FIELD(SuppressGateUpThreshold),
    VARELIUM_FIELD(SuppressGateDnThreshold),
    VARELIUM_FIELD(SuppressGateGain),
    VARELIUM_FIELD(SuppressGateBand),
    VARELIUM_FIELD(CompareInstance),
    VARELIUM_FIELD(CompareMode),
    VARELIUM_FIELD(CompareLevel),
    VARELIUM_FIELD(Scope1Run),
    VARELIUM_FIELD(Scope1Reserved),
    VARELIUM_FIELD(Scope1Channel),
    VARELIUM_FIELD(Scope1TimeScale),
    VARELIUM_FIELD(Scope1Offset),
    VARELIUM_FIELD(Scope1Gain),
    VARELIUM_FIELD(Scope1Enable),
    VARELIUM_FIELD(Scope2Run),
    VARELIUM_FIELD(Scope2Reserved),
    VARELIUM_FIELD(Scope2Channel),
    VARELIUM_FIELD(Scope2TimeScale),
    VARELIUM_FIELD(Scope2Offset),
    VARELIUM_FIELD(Scope2Gain),
    VARELIUM_FIELD(Scope2Enable),
    VARELIUM_FIELD(FFT1Run),
    VARELIUM_FIELD(FFT1Enable),
    VARELIUM_FIELD(FFT1GainDb),
    VARELIUM_FIELD(FFT1Scale),
    VARELIUM_FIELD(FFT1VerticalPts),
    VARELIUM_FIELD(FFT2Run),
    VARELIUM_FIELD(FFT2Enable),
    VARELIUM_FIELD(FFT2GainDb),
    VARELIUM_FIELD(FFT2Scale),
    VARELIUM_FIELD(FFT2VerticalPts),
    VARELIUM_FIELD(FFT3Run),
    VARELIUM_FIELD(FFT3Enable),
    VARELIUM_FIELD(FFT3GainDb),
    VARELIUM_FIELD(FFT3Scale),
    VARELIUM_FIELD(FFT3VerticalPts),
    VARELIUM_FIELD(FFT4Run),
    VARELIUM_FIELD(FFT4Enable),
    VARELIUM_FIELD(FFT4GainDb),
    VARELIUM_FIELD(FFT4Scale),
    VARELIUM_FIELD(FFT4VerticalPts),
    VARELIUM_FIELD(Waterfall1Run),
    VARELIUM_FIELD(Waterfall1Enable),
    VARELIUM_FIELD(Waterfall1GainDb),
    VARELIUM_FIELD(Waterfall1Scale),
    VARELIUM_FIELD(Waterfall1VerticalPts),
    VARELIUM_FIELD(Waterfall1ColourMode),
    VARELIUM_FIELD(Waterfall2Run),
    VARELIUM_FIELD(Waterfall2Enable),
    VARELIUM_FIELD(Waterfall2GainDb),
    VARELIUM_FIELD(Waterfall2Scale),
    VARELIUM_FIELD(Waterfall2VerticalPts),
    VARELIUM_FIELD(Waterfall2ColourMode),
    VARELIUM_FIELD(Waterfall3Run),
    VARELIUM_FIELD(Waterfall3Enable),
    VARELIUM_FIELD(Waterfall3GainDb),
    VARELIUM_FIELD(Waterfall3Scale),
    VARELIUM_FIELD(Waterfall3VerticalPts),
    VARELIUM_FIELD(Waterfall3ColourMode),
    VARELIUM_FIELD(Waterfall4Run),
    VARELIUM_FIELD(Waterfall4Enable),
    VARELIUM_FIELD(Waterfall4GainDb),
    VARELIUM_FIELD(Waterfall4Scale),
    VARELIUM_FIELD(Waterfall4VerticalPts),
    VARELIUM_FIELD(Waterfall4ColourMode),
    VARELIUM_FIELD(ChartReserved),
    VARELIUM_FIELD(ChartRun),
    VARELIUM_FIELD(ChartReserved2),
    VARELIUM_FIELD(ChartTimeScale),
    VARELIUM_FIELD(ChartReserved3),
    VARELIUM_FIELD(ChartEnable),
    VARELIUM_FIELD(ChartGain),
    VARELIUM_FIELD(ChartGainStep),
    VARELIUM_FIELD(ChartReserved4),
    VARELIUM_FIELD(Bars1GainDb),
    VARELIUM_FIELD(Bars1GainStep),
    VARELIUM_FIELD(Bars1Reserved),
    VARELIUM_FIELD(Bars2GainDb),
    VARELIUM_FIELD(Bars2GainStep),
    VARELIUM_FIELD(Bars2Reserved),
    VARELIUM_FIELD(Bars3GainDb),
    VARELIUM_FIELD(Bars3GainStep),
    VARELIUM_FIELD(Bars3Reserved),
    VARELIUM_FIELD(Bars4GainDb),
    VARELIUM_FIELD(Bars4GainStep),
    VARELIUM_FIELD(EyeCursorRun),
    VARELIUM_FIELD(EyeCursorSensitivity),
    VARELIUM_FIELD(EyeCursorSpeed),
    VARELIUM_FIELD(EyeCursorReserved),
    VARELIUM_FIELD(EyeCursorClickDelay),
    VARELIUM_FIELD(EyeCursorClickMode),
    VARELIUM_FIELD(EyeCursorReserved2),
    VARELIUM_FIELD(EEGCursorSensitivity),
    VARELIUM_FIELD(EEGCursorUpDnBalance),
    VARELIUM_FIELD(EEGCursorLRBalance),
    VARELIUM_FIELD(EEGCursorReserved),
    VARELIUM_FIELD(EEGCursorUpDnBalanceSet),
    VARELIUM_FIELD(EEGCursorLRBalanceSet),
    VARELIUM_FIELD(EEGCursorMoveMode),
    VARELIUM_FIELD(EEGCursorSpeed),
    VARELIUM_FIELD(EEGCursorDirection),
    VARELIUM_FIELD(EEGCursorBalanceMode),
    VARELIUM_FIELD(EEGCursorClickDelay),
    VARELIUM_FIELD(WaveOutInputEnable),
    VARELIUM_FIELD(WaveOutTone),
    VARELIUM_FIELD(WaveOutNoise),
    VARELIUM_FIELD(WaveOutNone),
    VARELIUM_FIELD(WaveOutFreqMode),
    VARELIUM_FIELD(WaveOutAmplMode),
    VARELIUM_FIELD(WaveOutGain),
    VARELIUM_FIELD(WaveOutFreq),
    VARELIUM_FIELD(WaveOutVolume),
    VARELIUM_FIELD(WaveOutGainDb),
    VARELIUM_FIELD(MIDIOutStartProgram),
    VARELIUM_FIELD(MIDIOutDevice),
    VARELIUM_FIELD(MIDIOutChannel),
    VARELIUM_FIELD(MIDIOutActive),
    VARELIUM_FIELD(MIDIOutMode),
    VARELIUM_FIELD(MIDIOutInstrument),
    VARELIUM_FIELD(MIDIOutGainDb),
    VARELIUM_FIELD(MIDIOutNote),
    VARELIUM_FIELD(MIDIOutVolume),
    VARELIUM_FIELD(MIDIOutEnable),
    VARELIUM_FIELD(BPReject),
    VARELIUM_FIELD(UDPLocalPort, AfterRead::UDPLocalPortText),
    VARELIUM_FIELD(UDPRemotePort, AfterRead::UDPRemotePortText),
    VARELIUM_FIELD(UDPRemoteHost, AfterRead::UDPRemoteHostText),
    VARELIUM_FIELD(UDPLocalHost, AfterRead::UDPLocalHostText),
    VARELIUM_FIELD(TCPRemoteHost, AfterRead::TCPRemoteHostText),
    VARELIUM_FIELD(TCPRemotePort, AfterRead::TCPRemotePortText),
    VARELIUM_FIELD(TCPLocalHost, AfterRead::TCPLocalHostText),
    VARELIUM_FIELD(TCPLocalPort, AfterRead::TCPLocalPortText),
    VARELIUM_FIELD(AvgBand),
    VARELIUM_FIELD(NeuroServerHost),
    VARELIUM_FIELD(NeuroServerPort),
    VARELIUM_FIELD(VoiceCursorSensitivity),
    VARELIUM_FIELD(VoiceCursorSpeed),
    VARELIUM_FIELD(VoiceCursorReserved),
    VARELIUM_FIELD(VocabularyCommand),
    VARELIUM_FIELD(VoiceCursorReserved2),
    VARELIUM_FIELD(VocabularyTemplates),
    VARELIUM_FIELD(VocabularyTemplateLength),
    VARELIUM_FIELD(VocabularyEpochs),
    VARELIUM_FIELD(VocabularyUser),
    VARELIUM_FIELD(VoiceCursorEmgType),
    VARELIUM_FIELD(EMGGainDb),
    VARELIUM_FIELD(EMGGain),
    VARELIUM_FIELD(VoiceCursorToneMode),
    VARELIUM_FIELD(CarrierKeep),
};

#undef VARELIUM_FIELD
#undef VARELIUM_LAYOUT_FIELD

constexpr std::size_t TotalBytes() {
  std::size_t total = 0;
  for (const Field& f : kFields) total += FieldBytes(f);
  return total;
}

// Offset of the first field of that name; the file size when there is none.
constexpr std::size_t OffsetOf(std::string_view name) {
  std::size_t offset = 0;
  for (const Field& f : kFields) {
    if (f.Name == name) return offset;
    offset += FieldBytes(f);
  }
  return offset;
}

}  // namespace design_file
