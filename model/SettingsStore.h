// The settings store: every block and display setting of a design, as
// program-wide values named after the block or window that owns them. The
// settings windows, the Insert and Properties commands and the run read and
// write them directly; the design file stores them (see DesignFile.h for the
// order). The settings of a family of blocks or windows are one struct per
// instance, indexed by the instance number 1..N (see InstanceArray); per-channel arrays are
// 0-based. Every value is zero before the start-value routines run.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

#include "model/BlockIds.h"
#include "model/CaptureFormat.h"

// Settings of a family of blocks or windows whose instances are numbered
// 1..Count (the family's size in the block list, model/BlockIds.h). Element 0 is never an instance;
// it exists because the design file stores it for the processing families. An instance number
// outside 1..Count reaches element 0, so a bad number never touches memory beyond the array.
template <class T, int Count>
struct InstanceArray {
  static constexpr int Size = Count;
  T Slots[Count + 1];

  static constexpr bool IsInstance(std::int64_t n) { return n >= 1 && n <= Count; }
  constexpr T& operator[](std::int64_t n) { return Slots[IsInstance(n) ? n : 0]; }
  constexpr const T& operator[](std::int64_t n) const { return Slots[IsInstance(n) ? n : 0]; }
};

struct LPSettings {
  float Cutoff;
  float CoefA[25];
  float CoefB[25];
};

struct BPSettings {
  float LowPassCutoff;
  float HighPassCutoff;
  std::int32_t Reject;
  float LowPassCoefA[25];
  float LowPassCoefB[25];
  float HighPassCoefA[25];
  float HighPassCoefB[25];
};

struct RewardSettings {
  std::uint8_t Rms;
  std::int32_t Reserved;
  float UpThreshold;
  float DnThreshold;
  float Gain;
  float Band;
};

// A suppress gate has its own thresholds and a second set for its gate input.
struct SuppressSettings {
  std::uint8_t Rms;
  std::int32_t Reserved;
  std::int32_t GateReserved;
  float UpThreshold;
  float DnThreshold;
  float Gain;
  float Band;
  float GateUpThreshold;
  float GateDnThreshold;
  float GateGain;
  float GateBand;
};

struct AvgSettings {
  float Band;
};

struct CompareSettings {
  std::int32_t Mode;
  float Level;
};

struct ScopeSettings {
  std::uint8_t Run;
  std::int32_t Reserved[3];
  std::int32_t Channel;
  std::int32_t TimeScale;
  std::int32_t Offset[8];
  std::int32_t Gain[8];
  std::uint8_t Enable[8];
};

struct SpectrumSettings {
  std::uint8_t Run;
  std::uint8_t Enable[2];
  float GainDb[2];
  float Scale;
  std::int32_t VerticalPts;
};

struct WaterfallSettings {
  std::uint8_t Run;
  std::uint8_t Enable[2];
  float GainDb[2];
  float Scale;
  std::int32_t VerticalPts;
  std::int32_t ColourMode;
};

struct BarsSettings {
  double GainDb[4];
  std::int32_t GainStep[4];
  std::uint8_t Reserved;
};

// Scale divisors of a spectrum or waterfall plot (not stored).
struct PlotDivisors {
  float WidthDivisor;
  float HeightDivisor;
};

struct SettingsStore {
  // Source unit, capture format and processing rate.
  std::int32_t SourceType;  // BlockId of the source block, 0 none
  std::uint8_t SourcePresent;
  std::int32_t Modulation;  // 1 AM, 2 FM
  std::int32_t StereoInput;
  std::int32_t DataFileSourceType;
  float CarrierFreq[4];
  std::uint8_t CarrierKeep[4];
  std::int32_t ChannelGainDb[8];
  std::uint8_t ChannelEnable[8];
  float SourceFilterCoefs[20][25];
  std::int32_t InputBufferFrames;
  std::int16_t WaveInChannels;
  std::int16_t WaveInBlockAlign;
  std::int16_t WaveInBitsPerSample;
  std::int32_t WaveInBytesPerSample;
  std::int32_t WaveInBytesPerSecond;
  std::int16_t WaveInBufferBytes;
  std::int32_t WaveInStereoFlag;
  std::int32_t WaveInChannelSelect;
  std::int32_t WaveInBufferBytesCopy;
  std::int32_t ResampleInLength;
  std::int32_t ResampleOutLength;
  std::int32_t ResampleInCount;
  std::int32_t BlockSize;
  float SampleRate;
  std::int32_t SampleRateIndex;
  std::int32_t WindowsVersionCode;
  std::int32_t WindowsVariant;  // 4 "WindowsXP", 5 "Windows2000"
  std::uint8_t SpareFlag;

  // Test generator.
  float TestGenFreq[4];
  float TestGenPhaseStep[4];
  float TestGenAmplitude[4];
  float TestGenNoiseAmplitude;
  std::uint8_t TestGenEnable[4];
  std::uint8_t TestGenNoiseEnable;

  // Instance selectors of the shared settings windows (AvgInstance is not stored).
  std::int32_t LPInstance;
  std::int32_t BPInstance;
  std::int32_t RewardInstance;
  std::int32_t SuppressInstance;
  std::int32_t CompareInstance;
  std::int32_t AvgInstance;

  // Filter blocks LP1-4 and BP1-16.
  InstanceArray<LPSettings, kLPCount> LP;
  InstanceArray<BPSettings, kBPCount> BP;

  // Gates Reward1-8 and Suppress1-8.
  InstanceArray<RewardSettings, kRewardCount> Reward;
  InstanceArray<SuppressSettings, kSuppressCount> Suppress;

  // Averagers and comparators.
  InstanceArray<AvgSettings, kAvgCount> Avg;
  InstanceArray<CompareSettings, kCompareCount> Compare;

  // Oscilloscopes, spectrum and waterfall displays.
  InstanceArray<ScopeSettings, kScopeCount> Scope;
  InstanceArray<SpectrumSettings, kFFTCount> FFT;
  InstanceArray<WaterfallSettings, kWaterfallCount> Waterfall;

  // Chart.
  std::uint8_t ChartReserved;
  std::uint8_t ChartRun;
  std::int32_t ChartReserved2;
  std::int32_t ChartTimeScale;
  std::int32_t ChartReserved3[8];
  std::uint8_t ChartEnable[8];
  float ChartGain;
  std::int32_t ChartGainStep;
  std::uint8_t ChartReserved4;

  // Bar meters; Bars1 and Bars2 use two gains, Bars3 and Bars4 four.
  InstanceArray<BarsSettings, kBarsCount> Bars;

  // Eye and EEG cursor controllers.
  std::uint8_t EyeCursorRun;
  std::int32_t EyeCursorSensitivity;
  std::int32_t EyeCursorSpeed;
  std::int32_t EyeCursorReserved[2];
  std::int32_t EyeCursorClickDelay;
  std::int32_t EyeCursorClickMode;
  std::uint8_t EyeCursorReserved2;
  float EEGCursorSensitivity;
  float EEGCursorUpDnBalance;
  float EEGCursorLRBalance;
  std::int32_t EEGCursorReserved[2];
  float EEGCursorUpDnBalanceSet;
  float EEGCursorLRBalanceSet;
  std::int32_t EEGCursorMoveMode;
  std::int32_t EEGCursorSpeed;
  std::int32_t EEGCursorDirection;
  std::int32_t EEGCursorBalanceMode;
  std::int32_t EEGCursorClickDelay;

  // Sound feedback; inputs 1A, 1B, 2A, 2B are elements 0-3, channels 1, 2 elements 0-1.
  std::uint8_t WaveOutInputEnable[4];
  std::uint8_t WaveOutTone[2];
  std::uint8_t WaveOutNoise[2];
  std::uint8_t WaveOutNone[2];
  std::uint8_t WaveOutFreqMode[2];
  std::uint8_t WaveOutAmplMode[2];
  float WaveOutGain[2];
  float WaveOutFreq[4];
  float WaveOutVolume[2];
  std::int32_t WaveOutGainDb[2];

  // MIDI output.
  std::int32_t MIDIOutStartProgram;
  std::int32_t MIDIOutDevice;
  std::int32_t MIDIOutChannel[4];
  std::uint8_t MIDIOutActive;
  std::int32_t MIDIOutMode[4];
  std::int32_t MIDIOutInstrument[4];
  std::int32_t MIDIOutGainDb[4];
  std::int32_t MIDIOutNote[4];
  std::int32_t MIDIOutVolume;
  std::uint8_t MIDIOutEnable[4];

  // Network links; texts are NUL-ended within their 128 bytes.
  std::int32_t UDPLocalPort;
  std::int32_t UDPRemotePort;
  char UDPRemoteHost[128];
  char UDPLocalHost[128];
  char TCPRemoteHost[128];
  std::int32_t TCPRemotePort;
  char TCPLocalHost[128];
  std::int32_t TCPLocalPort;
  char NeuroServerHost[128];
  char NeuroServerPort[128];

  // Voice cursor, command vocabulary and EMG source.
  float VoiceCursorSensitivity;
  std::int32_t VoiceCursorSpeed;
  std::int32_t VoiceCursorReserved;
  std::uint8_t VoiceCursorReserved2;
  std::int32_t VocabularyCommand;  // 0..6
  // Slot = 20 x user + 10 x channel + command.
  float VocabularyTemplates[96][1025];
  std::int32_t VocabularyTemplateLength[2][17];  // [channel][command]
  std::int32_t VocabularyEpochs;
  std::int32_t VocabularyUser;  // 0..2
  std::int32_t VoiceCursorEmgType;
  std::int32_t VoiceCursorToneMode;
  float EMGGainDb;
  float EMGGain;
};

extern SettingsStore Settings;

// The processing rate and the corners (1-based, by block) the stored LP and
// BP pairs were last designed at or read with; Known is false until then.
struct BlockFilterCorners {
  bool Known = false;
  float SampleRate;
  float LPCutoff[kLPCount + 1];
  float BPLowPassCutoff[kBPCount + 1];
  float BPHighPassCutoff[kBPCount + 1];
};

// Values kept beside the store and not written to the design file: derived
// from stored settings by the windows (or by a design read), plus the program
// paths and the texts of the network set-up dialogs.
struct DerivedSettings {
  float SourceGainFactor[8];
  float MidiGainFactor[4];
  std::int32_t RewardGainStep[kRewardCount + 1];  // gain up-down positions; gain = step x 0.1
  std::int32_t SuppressGainStep[kSuppressCount + 1];
  float CarrierBandwidth;
  std::int32_t MuxSyncOffset;
  std::int32_t WaveInSampleRate;
  InstanceArray<PlotDivisors, kFFTCount> Spectrum;
  InstanceArray<PlotDivisors, kWaterfallCount> Waterfall;
  std::int32_t ChartFormTop;
  std::int32_t ChartFormLeft;
  std::int32_t ChartFormHeight;
  std::int32_t ChartFormWidth;
  BlockFilterCorners BlockFiltersDesignedAt;

  char StartupDesignPath[256];  // "C:\Varelium\Varelium.cfg"
  char HelpFilePath[256];       // kHelpFilePath (model/ProgramPaths.h)

  // Texts the UDP and TCP set-up dialogs show; rebuilt by every design read.
  std::string UDPLocalPortText = "Default String";
  std::string UDPRemotePortText = "Default String";
  std::string UDPRemoteHostText = "Default String";
  std::string UDPLocalHostText = "Default String";
  std::string TCPRemoteHostText = "Default String";
  std::string TCPRemotePortText = "Default String";
  std::string TCPLocalHostText = "Default String";
  std::string TCPLocalPortText = "Default String";
};

extern DerivedSettings Derived;

// Puts the settings store, the values derived from it and the window layout
// tables (the three a design file holds) back to their program-start values.
void ResetSettingsStore();

// The processing rates and their block lengths (SampleRate = 16 x BlockSize),
// by selector position 1..5.
inline constexpr std::int32_t kBlockSizes[5] = {16, 32, 64, 128, 256};

// The processing rate in samples per second of a block length: the capture
// paces the run in sixteenths of a second, so one second is 16 blocks.
constexpr std::int32_t ProcessingRate(std::int32_t blockSize) {
  return kTurnsPerSecond * blockSize;
}

// A processing rate as the store holds it (BlockSize, SampleRate,
// SampleRateIndex): the block length, its rate and the rate selector's
// position, which always go together. All three follow from the position.
struct ProcessingRateSetting {
  std::int32_t BlockSize = 0;
  float SampleRate = 0.0f;
  std::int32_t Index = 0;
};

constexpr bool IsRateSelectorPosition(std::int32_t position) {
  return position >= 1 && position <= static_cast<std::int32_t>(std::size(kBlockSizes));
}

// The rate of selector position 1..5.
constexpr ProcessingRateSetting RateOfSelectorPosition(std::int32_t position) {
  const std::int32_t blockSize = kBlockSizes[position - 1];
  return {blockSize, static_cast<float>(ProcessingRate(blockSize)), position};
}

// The rate at which the store starts, and which a design whose three values
// disagree gets.
inline constexpr ProcessingRateSetting kStartProcessingRate = RateOfSelectorPosition(1);

// Whether the three stored values are those of one selector position.
constexpr bool IsProcessingRate(std::int32_t blockSize, float sampleRate, std::int32_t index) {
  if (!IsRateSelectorPosition(index)) return false;
  const ProcessingRateSetting rate = RateOfSelectorPosition(index);
  return blockSize == rate.BlockSize && sampleRate == rate.SampleRate;
}

// Writes a rate's three values into the store.
inline void StoreProcessingRate(SettingsStore& s, const ProcessingRateSetting& rate) {
  s.BlockSize = rate.BlockSize;
  s.SampleRate = rate.SampleRate;
  s.SampleRateIndex = rate.Index;
}

// The place of a block length in kBlockSizes (selector position - 1), or -1
// for a length that is none of the processing rates'.
constexpr int BlockSizeIndex(std::int32_t blockSize) {
  for (int i = 0; i < static_cast<int>(std::size(kBlockSizes)); ++i)
    if (kBlockSizes[i] == blockSize) return i;
  return -1;
}
constexpr bool IsBlockSize(std::int32_t blockSize) { return BlockSizeIndex(blockSize) >= 0; }

// The designer of a recursive filter: fills the feed-forward array a and the
// feedback array b (25 entries each) for a corner given as a fraction of the
// sample rate.
using IirDesignFunction = void (*)(float* a, float* b, float ripple, float cutoff,
                                   std::int32_t poles, std::int32_t highPass,
                                   std::int32_t chebyshev);

// Start values set by the main window's constructor: most stored settings,
// the derived values, the canvas flags and the two UDP port texts.
void SetStartValuesTVareliumForm();

// The default-setting steps of the main window's first show: the carrier
// filter sets 0-15, LPCutoff 32 and BP corners 32 / 1 with their filter
// designs (made with design; none are made when it is null), the two
// program paths and WindowsVariant 4. WindowsVersionCode comes from the
// system: the main window's first show sets it.
void SetFormShowDefaults(IirDesignFunction design);

// Start values set by the chart window's constructor (ChartEnable 0).
void SetStartValuesTGraphForm();

// Start values set by the oscilloscope windows' constructors: run 1, every
// channel's gain 1 and enable 0.
void SetStartValuesTTimeLineForm1();
void SetStartValuesTTimeLineForm2();
