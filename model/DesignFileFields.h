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

// Lays out the design file as one ordered list of typed fields, each pointing at the live layout,
// terminal or settings storage it stands for. The Make helpers derive element type and sizes from
// the C++ type of the member, so changing a member's type or extent also changes the file. The
// file is packed in list order, and TotalBytes and OffsetOf find sizes and positions by summing
// over that same list. No bytes are moved here: the codec has to follow each entry's runs, stride
// and hook itself.
enum class FieldType : std::uint8_t { U8, I16, I32, F32, F64, Terminals };

// What the reader does right after a field has been read.
enum class AfterRead : std::uint8_t {
  // The default in MakeField and the fixed value in the leading and family helpers, so a hook can
  // only sit on a field that covers one whole member.
  Nothing,
  ForceInputBufferFrames,
  // Attached to WaveInBufferBytes. InputBufferFrames, WaveInBlockAlign and WaveInBitsPerSample
  // stand earlier in the list, so they already hold the file's values at this point;
  // WaveInBufferBytesCopy, BlockSize and SampleRate stand later and do not yet.
  RecomputeWaveInBufferBytes,
  // This value and the seven below are each used by exactly one host or port field, four for UDP
  // and four for TCP. NeuroServerHost and NeuroServerPort carry no hook.
  UDPLocalPortText,
  UDPRemotePortText,
  UDPRemoteHostText,
  UDPLocalHostText,
  TCPRemoteHostText,
  TCPRemotePortText,
  TCPLocalHostText,
  TCPLocalPortText,
};

// A field is Count elements on disk, back to back. In memory they lie in runs
// of Run elements, one run every Stride bytes: a whole array is one run, a
// member of a family's settings is one run per instance.
struct Field {
  // Lookup key for OffsetOf and MembersStored. It takes no space in the file, and it need not be
  // unique: RewardDnThreshold is listed twice.
  std::string_view Name;
  FieldType Type;
  // First element of the first run. Not const, because the same entry serves reading into the
  // store and writing out of it.
  void* Data;
  // Total over all runs, so Count / Run is the number of runs: five instances of a three-element
  // member give Count 15 and Run 3.
  std::uint32_t Count;  // elements
  AfterRead Hook;
  std::uint32_t Run;     // elements stored together in memory
  // Measured from start to start, so it spans the other members of a settings struct that lie
  // between two runs. With a single run there is no next one to step to.
  std::uint32_t Stride;  // bytes from one run to the next
};

// Strips every array dimension, then asks for an exact type match without any conversion. An
// int16_t[4][25] gives I16, while a bool, an enum or an unsigned 16-bit member stops the build
// until it is given a file type.
template <class T>
constexpr FieldType TypeOf() {
  using E = std::remove_all_extents_t<T>;
  // char and uint8_t are distinct types in C++, so both have to be named for text and byte values
  // to share the one-byte file type.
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
    // The condition depends on E, so it is judged only for a type that none of the branches above
    // took.
    static_assert(std::is_same_v<E, TerminalRecord>, "no file type for this value");
    return FieldType::Terminals;
  }
}

// Divides the whole size by that of the innermost element, which multiplies out all dimensions: a
// float[2][25] gives 200 / 4 = 50, a plain scalar gives 1.
template <class T>
constexpr std::uint32_t ElementsOf() {
  return static_cast<std::uint32_t>(sizeof(T) / sizeof(std::remove_all_extents_t<T>));
}

// The reference parameter keeps an array from decaying to a pointer, so T carries the full extent
// and everything else follows from it: a float[25] becomes F32 with Count 25, Run 25 and Stride
// 100. The value must have static storage, because the constant list keeps its address.
template <class T>
constexpr Field MakeField(std::string_view name, T& value, AfterRead hook = AfterRead::Nothing) {
  constexpr std::uint32_t count = ElementsOf<T>();
  return Field{
      name, TypeOf<T>(), &value, count, hook, count, static_cast<std::uint32_t>(sizeof(T))};
}

// The first count elements of an array (a family member stored shorter than
// its largest instance).
template <class T>
constexpr Field MakeLeadingField(std::string_view name, T& value, std::uint32_t count) {
  using E = std::remove_all_extents_t<T>;
  // One run over the front of the array; the elements past count get no file space from this
  // field. Stride comes from count, not from sizeof(T), so two 4-byte elements give 8. count is
  // taken as given and must not exceed the array's length.
  return Field{name,
               TypeOf<T>(),
               &value,
               count,
               AfterRead::Nothing,
               count,
               static_cast<std::uint32_t>(count * sizeof(E))};
}

// One member of every element (instance 0 included) of a family's settings.
template <class S, class M, int N>
constexpr Field MakeFamilyField(std::string_view name, InstanceArray<S, N>& family, M S::*member) {
  constexpr std::uint32_t run = ElementsOf<M>();
  // Starts at the member inside Slots[0] and steps by sizeof(S), so one field gathers the same
  // member from N + 1 neighbouring slots. With N = 4 and a float[25] member, Run is 25 and Count
  // 125, which is 500 bytes in instance order 0 to 4. Leaving slot 0 out would move every later
  // field.
  return Field{name,
               TypeOf<M>(),
               &(family.Slots[0].*member),
               run * static_cast<std::uint32_t>(N + 1),
               AfterRead::Nothing,
               run,
               static_cast<std::uint32_t>(sizeof(S))};
}

constexpr std::size_t ElementBytes(FieldType type) {
  // There is no default label, so a compiler that warns about unhandled enumerators points here
  // when a FieldType is added.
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
      // Size of one terminal record in the file, written as a number instead of
      // sizeof(TerminalRecord), so padding or a change of the struct in memory does not shift the
      // fields after the table.
      return 100;
  }
  return 0;
}

// Run and Stride play no part, since gaps between runs exist only in memory. F32 with Count 125
// gives 4 * 125 = 500.
constexpr std::size_t FieldBytes(const Field& f) { return ElementBytes(f.Type) * f.Count; }

// The token serves as both lookup name and member access, so renaming a member changes its key but
// not the bytes in the file.
#define VARELIUM_LAYOUT_FIELD(member) MakeField(#member, Layout.member)
// Adjacent literals join, so (Scope, 1, Run) is named "Scope1Run" and points into Slots[1]. n must
// be a literal number, as its spelling becomes part of the name that MembersStored parses.
#define VARELIUM_INSTANCE_FIELD(family, n, member) \
  MakeField(#family #n #member, Settings.family.Slots[n].member)
// __VA_OPT__ adds the comma only when a hook is passed; without one, MakeField falls back to its
// default.
#define VARELIUM_FIELD(member, ...) MakeField(#member, Settings.member __VA_OPT__(, ) __VA_ARGS__)

// The order here is the order in the file. Inserting, removing, moving or resizing an entry shifts
// the offset of the entries behind it, so files written with the former list no longer line up.
// Family fields store one member for all instances together, whereas instance fields store one
// member of a single slot.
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
    MakeFamilyField("LPCutoff", Settings.LP, &LPSettings::Cutoff),
    MakeFamilyField("BPLowPassCutoff", Settings.BP, &BPSettings::LowPassCutoff),
    MakeFamilyField("BPHighPassCutoff", Settings.BP, &BPSettings::HighPassCutoff),
    MakeFamilyField("LPCoefA", Settings.LP, &LPSettings::CoefA),
    MakeFamilyField("LPCoefB", Settings.LP, &LPSettings::CoefB),
    MakeFamilyField("BPLowPassCoefA", Settings.BP, &BPSettings::LowPassCoefA),
    MakeFamilyField("BPLowPassCoefB", Settings.BP, &BPSettings::LowPassCoefB),
    MakeFamilyField("BPHighPassCoefA", Settings.BP, &BPSettings::HighPassCoefA),
    MakeFamilyField("BPHighPassCoefB", Settings.BP, &BPSettings::HighPassCoefB),
    VARELIUM_FIELD(SourceFilterCoefs),
    VARELIUM_FIELD(RewardInstance),
    VARELIUM_FIELD(SuppressInstance),
    MakeFamilyField("RewardRms", Settings.Reward, &RewardSettings::Rms),
    MakeFamilyField("SuppressRms", Settings.Suppress, &SuppressSettings::Rms),
    MakeFamilyField("RewardReserved", Settings.Reward, &RewardSettings::Reserved),
    MakeFamilyField("SuppressReserved", Settings.Suppress, &SuppressSettings::Reserved),
    MakeFamilyField("SuppressGateReserved", Settings.Suppress, &SuppressSettings::GateReserved),
    MakeFamilyField("RewardUpThreshold", Settings.Reward, &RewardSettings::UpThreshold),
    MakeFamilyField("RewardDnThreshold", Settings.Reward, &RewardSettings::DnThreshold),
    MakeFamilyField("RewardGain", Settings.Reward, &RewardSettings::Gain),
    MakeFamilyField("RewardBand", Settings.Reward, &RewardSettings::Band),
    MakeFamilyField("SuppressUpThreshold", Settings.Suppress, &SuppressSettings::UpThreshold),
    MakeFamilyField("SuppressDnThreshold", Settings.Suppress, &SuppressSettings::DnThreshold),
    // Stored a second time; on reading, this later copy is the one that stays.
    MakeFamilyField("RewardDnThreshold", Settings.Reward, &RewardSettings::DnThreshold),
    MakeFamilyField("SuppressGain", Settings.Suppress, &SuppressSettings::Gain),
    MakeFamilyField("SuppressBand", Settings.Suppress, &SuppressSettings::Band),
    MakeFamilyField("SuppressGateUpThreshold", Settings.Suppress,
                    &SuppressSettings::GateUpThreshold),
    MakeFamilyField("SuppressGateDnThreshold", Settings.Suppress,
                    &SuppressSettings::GateDnThreshold),
    MakeFamilyField("SuppressGateGain", Settings.Suppress, &SuppressSettings::GateGain),
    MakeFamilyField("SuppressGateBand", Settings.Suppress, &SuppressSettings::GateBand),
    VARELIUM_FIELD(CompareInstance),
    MakeFamilyField("CompareMode", Settings.Compare, &CompareSettings::Mode),
    MakeFamilyField("CompareLevel", Settings.Compare, &CompareSettings::Level),
    VARELIUM_INSTANCE_FIELD(Scope, 1, Run),
    VARELIUM_INSTANCE_FIELD(Scope, 1, Reserved),
    VARELIUM_INSTANCE_FIELD(Scope, 1, Channel),
    VARELIUM_INSTANCE_FIELD(Scope, 1, TimeScale),
    VARELIUM_INSTANCE_FIELD(Scope, 1, Offset),
    VARELIUM_INSTANCE_FIELD(Scope, 1, Gain),
    VARELIUM_INSTANCE_FIELD(Scope, 1, Enable),
    VARELIUM_INSTANCE_FIELD(Scope, 2, Run),
    VARELIUM_INSTANCE_FIELD(Scope, 2, Reserved),
    VARELIUM_INSTANCE_FIELD(Scope, 2, Channel),
    VARELIUM_INSTANCE_FIELD(Scope, 2, TimeScale),
    VARELIUM_INSTANCE_FIELD(Scope, 2, Offset),
    VARELIUM_INSTANCE_FIELD(Scope, 2, Gain),
    VARELIUM_INSTANCE_FIELD(Scope, 2, Enable),
    VARELIUM_INSTANCE_FIELD(FFT, 1, Run),
    VARELIUM_INSTANCE_FIELD(FFT, 1, Enable),
    VARELIUM_INSTANCE_FIELD(FFT, 1, GainDb),
    VARELIUM_INSTANCE_FIELD(FFT, 1, Scale),
    VARELIUM_INSTANCE_FIELD(FFT, 1, VerticalPts),
    VARELIUM_INSTANCE_FIELD(FFT, 2, Run),
    VARELIUM_INSTANCE_FIELD(FFT, 2, Enable),
    VARELIUM_INSTANCE_FIELD(FFT, 2, GainDb),
    VARELIUM_INSTANCE_FIELD(FFT, 2, Scale),
    VARELIUM_INSTANCE_FIELD(FFT, 2, VerticalPts),
    VARELIUM_INSTANCE_FIELD(FFT, 3, Run),
    VARELIUM_INSTANCE_FIELD(FFT, 3, Enable),
    VARELIUM_INSTANCE_FIELD(FFT, 3, GainDb),
    VARELIUM_INSTANCE_FIELD(FFT, 3, Scale),
    VARELIUM_INSTANCE_FIELD(FFT, 3, VerticalPts),
    VARELIUM_INSTANCE_FIELD(FFT, 4, Run),
    VARELIUM_INSTANCE_FIELD(FFT, 4, Enable),
    VARELIUM_INSTANCE_FIELD(FFT, 4, GainDb),
    VARELIUM_INSTANCE_FIELD(FFT, 4, Scale),
    VARELIUM_INSTANCE_FIELD(FFT, 4, VerticalPts),
    VARELIUM_INSTANCE_FIELD(Waterfall, 1, Run),
    VARELIUM_INSTANCE_FIELD(Waterfall, 1, Enable),
    VARELIUM_INSTANCE_FIELD(Waterfall, 1, GainDb),
    VARELIUM_INSTANCE_FIELD(Waterfall, 1, Scale),
    VARELIUM_INSTANCE_FIELD(Waterfall, 1, VerticalPts),
    VARELIUM_INSTANCE_FIELD(Waterfall, 1, ColourMode),
    VARELIUM_INSTANCE_FIELD(Waterfall, 2, Run),
    VARELIUM_INSTANCE_FIELD(Waterfall, 2, Enable),
    VARELIUM_INSTANCE_FIELD(Waterfall, 2, GainDb),
    VARELIUM_INSTANCE_FIELD(Waterfall, 2, Scale),
    VARELIUM_INSTANCE_FIELD(Waterfall, 2, VerticalPts),
    VARELIUM_INSTANCE_FIELD(Waterfall, 2, ColourMode),
    VARELIUM_INSTANCE_FIELD(Waterfall, 3, Run),
    VARELIUM_INSTANCE_FIELD(Waterfall, 3, Enable),
    VARELIUM_INSTANCE_FIELD(Waterfall, 3, GainDb),
    VARELIUM_INSTANCE_FIELD(Waterfall, 3, Scale),
    VARELIUM_INSTANCE_FIELD(Waterfall, 3, VerticalPts),
    VARELIUM_INSTANCE_FIELD(Waterfall, 3, ColourMode),
    VARELIUM_INSTANCE_FIELD(Waterfall, 4, Run),
    VARELIUM_INSTANCE_FIELD(Waterfall, 4, Enable),
    VARELIUM_INSTANCE_FIELD(Waterfall, 4, GainDb),
    VARELIUM_INSTANCE_FIELD(Waterfall, 4, Scale),
    VARELIUM_INSTANCE_FIELD(Waterfall, 4, VerticalPts),
    VARELIUM_INSTANCE_FIELD(Waterfall, 4, ColourMode),
    VARELIUM_FIELD(ChartReserved),
    VARELIUM_FIELD(ChartRun),
    VARELIUM_FIELD(ChartReserved2),
    VARELIUM_FIELD(ChartTimeScale),
    VARELIUM_FIELD(ChartReserved3),
    VARELIUM_FIELD(ChartEnable),
    VARELIUM_FIELD(ChartGain),
    VARELIUM_FIELD(ChartGainStep),
    VARELIUM_FIELD(ChartReserved4),
    MakeLeadingField("Bars1GainDb", Settings.Bars.Slots[1].GainDb, 2),
    MakeLeadingField("Bars1GainStep", Settings.Bars.Slots[1].GainStep, 2),
    VARELIUM_INSTANCE_FIELD(Bars, 1, Reserved),
    MakeLeadingField("Bars2GainDb", Settings.Bars.Slots[2].GainDb, 2),
    MakeLeadingField("Bars2GainStep", Settings.Bars.Slots[2].GainStep, 2),
    VARELIUM_INSTANCE_FIELD(Bars, 2, Reserved),
    VARELIUM_INSTANCE_FIELD(Bars, 3, GainDb),
    VARELIUM_INSTANCE_FIELD(Bars, 3, GainStep),
    VARELIUM_INSTANCE_FIELD(Bars, 3, Reserved),
    VARELIUM_INSTANCE_FIELD(Bars, 4, GainDb),
    VARELIUM_INSTANCE_FIELD(Bars, 4, GainStep),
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
    MakeFamilyField("BPReject", Settings.BP, &BPSettings::Reject),
    VARELIUM_FIELD(UDPLocalPort, AfterRead::UDPLocalPortText),
    VARELIUM_FIELD(UDPRemotePort, AfterRead::UDPRemotePortText),
    VARELIUM_FIELD(UDPRemoteHost, AfterRead::UDPRemoteHostText),
    VARELIUM_FIELD(UDPLocalHost, AfterRead::UDPLocalHostText),
    VARELIUM_FIELD(TCPRemoteHost, AfterRead::TCPRemoteHostText),
    VARELIUM_FIELD(TCPRemotePort, AfterRead::TCPRemotePortText),
    VARELIUM_FIELD(TCPLocalHost, AfterRead::TCPLocalHostText),
    VARELIUM_FIELD(TCPLocalPort, AfterRead::TCPLocalPortText),
    MakeFamilyField("AvgBand", Settings.Avg, &AvgSettings::Band),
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
#undef VARELIUM_INSTANCE_FIELD
#undef VARELIUM_LAYOUT_FIELD

// Counts entries as listed, so both copies of RewardDnThreshold are included. Being constexpr, it
// can be compared with an expected size at compile time.
constexpr std::size_t TotalBytes() {
  std::size_t total = 0;
  for (const Field& f : kFields) total += FieldBytes(f);
  return total;
}

// How many members of a display family the file stores one by one: the
// fields named stem, a number and then `member` ("FFT3Run").
constexpr int MembersStored(std::string_view stem, std::string_view member) {
  int count = 0;
  for (const Field& f : kFields) {
    const std::string_view name = f.Name;
    // The size test demands at least one character between stem and member. It also keeps the two
    // from overlapping and the unsigned subtraction below from wrapping: "SuppressBand" with stem
    // "Suppress" and member "Band" is skipped here.
    if (!name.starts_with(stem) || !name.ends_with(member) ||
        name.size() <= stem.size() + member.size())
      continue;
    bool digits = true;
    // Checks the middle part: "FFT3Run" leaves "3" and counts, "SuppressGateBand" leaves "Gate"
    // and does not. For "Bars" and "Reserved" the result is 3, as the list has no such field for
    // instance 4.
    for (const char c : name.substr(stem.size(), name.size() - stem.size() - member.size()))
      digits = digits && c >= '0' && c <= '9';
    count += digits ? 1 : 0;
  }
  return count;
}

// Offset of the first field of that name; the file size when there is none.
constexpr std::size_t OffsetOf(std::string_view name) {
  std::size_t offset = 0;
  for (const Field& f : kFields) {
    // Tested before the size is added, so the result is the field's first byte. For a name listed
    // twice this is the earlier copy, not the one that stays after reading.
    if (f.Name == name) return offset;
    offset += FieldBytes(f);
  }
  // Equal to TotalBytes() here, one past the last byte, so a caller can tell a missing name from a
  // real field.
  return offset;
}

}  // namespace design_file
