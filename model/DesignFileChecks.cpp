#include "model/DesignFileChecks.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "model/CaptureFormat.h"
#include "model/LayoutTables.h"
#include "model/SettingsStore.h"
#include "model/SourceTypes.h"
#include "model/TerminalTable.h"

namespace {

// Counts the values it changes.
class Resetter {
 public:
  template <class T>
  void Set(T& value, T start) {
    if (std::memcmp(&value, &start, sizeof(T)) != 0) {
      value = start;
      ++count_;
    }
  }
  template <class T>
  void Range(T& value, T low, T high, T start) {
    if (value < low || value > high) Set(value, start);
  }
  // Brings a value to the nearer end of low..high.
  template <class T>
  void Clamp(T& value, T low, T high) {
    if (value < low) Set(value, low);
    if (value > high) Set(value, high);
  }
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

bool IsKindAllowed(int n, std::int32_t kind) {
  if (kind == kTerminalNoPin) return true;
  if (kind == kTerminalInput) return IsInputTerminal(n);
  if (kind == kTerminalOutput) return IsOutputTerminal(n);
  return false;
}

void CheckTerminalTable(Resetter& reset) {
  for (int n = 0; n < kTerminalCount; ++n) {
    TerminalRecord& r = TerminalTable[n];
    // A record's kind must match what its number is: only pins are pins.
    if (!IsKindAllowed(n, r.Kind)) reset.Set(r.Kind, kTerminalNoPin);
    reset.Range(r.InNumber, 0, kTerminalCount - 1, n);
    reset.Range(r.InLink, 0, kTerminalCount - 1, n);
    reset.Range(r.OutNumber, 0, kTerminalCount - 1, 0);
    reset.Range(r.OutLink, 0, kTerminalCount - 1, n);
    // A wire is an input's Connected flag with an output at its other end.
    const bool wire = r.Kind == kTerminalInput && r.Connected == 1 && IsOutputTerminal(r.OutLink);
    if (!wire) reset.Set(r.Connected, std::uint8_t{0});
  }
}

// Places on the canvas and on the screen: end points of wires that the line
// drawing walks, pin boxes that the hit tests compare with, and block and
// window places from which parts are placed by addition. Within these ranges
// none of that arithmetic can overflow.
constexpr std::int32_t kPlaceLow = -32768, kPlaceHigh = 32767;
constexpr std::int32_t kSizeLow = 0, kSizeHigh = 32767;

void CheckPlace(Resetter& reset, TermPoint& p) {
  reset.Clamp(p.x, kPlaceLow, kPlaceHigh);
  reset.Clamp(p.y, kPlaceLow, kPlaceHigh);
}

void CheckBox(Resetter& reset, TermRect& r) {
  for (std::int32_t* v : {&r.Left, &r.Top, &r.Right, &r.Bottom})
    reset.Clamp(*v, kPlaceLow, kPlaceHigh);
}

void CheckCoordinates(Resetter& reset) {
  for (TerminalRecord& r : TerminalTable) {
    CheckBox(reset, r.InBounds);
    CheckBox(reset, r.OutBounds);
    CheckPlace(reset, r.WireStart);
    CheckPlace(reset, r.WireEnd);
  }
  for (int i = 0; i < kLayoutEntryCount; ++i) {
    reset.Clamp(Layout.LayoutTop[i], kPlaceLow, kPlaceHigh);
    reset.Clamp(Layout.LayoutLeft[i], kPlaceLow, kPlaceHigh);
    reset.Clamp(Layout.LayoutHeight[i], kSizeLow, kSizeHigh);
    reset.Clamp(Layout.LayoutWidth[i], kSizeLow, kSizeHigh);
  }
}

bool IsSourceType(std::int32_t type) { return FindSourceType(type) != nullptr; }

// The sources whose capture is unpacked by StereoInput.
bool CaptureFollowsStereoInput(std::int32_t type) {
  const SourceTypeRow* source = FindSourceType(type);
  return source != nullptr && source->CaptureFollowsStereoInput();
}

// Block size, rate and selector position are one selector position's, or
// all three get the start rate: the source and test generator windows set
// the rate from the position whenever they show the design, so a position
// that disagrees would change the design after the load.
void CheckProcessingRate(Resetter& reset, SettingsStore& s) {
  if (IsProcessingRate(s.BlockSize, s.SampleRate, s.SampleRateIndex)) return;
  reset.Set(s.BlockSize, kStartProcessingRate.BlockSize);
  reset.Set(s.SampleRate, kStartProcessingRate.SampleRate);
  reset.Set(s.SampleRateIndex, kStartProcessingRate.Index);
}

bool HasCaptureFormat(const SettingsStore& s, const CaptureFormat& f) {
  return s.WaveInChannels == f.Channels && s.WaveInBlockAlign == f.BlockAlign &&
         s.WaveInBitsPerSample == f.BitsPerSample && s.WaveInBytesPerSample == f.BytesPerSample &&
         s.WaveInBytesPerSecond == f.BytesPerSecond && s.WaveInBufferBytes == f.BufferBytes &&
         s.WaveInStereoFlag == f.StereoFlag && s.WaveInBufferBytesCopy == f.BufferBytesCopy;
}

void SetCaptureFormat(Resetter& reset, SettingsStore& s, const CaptureFormat& f) {
  reset.Set(s.WaveInChannels, f.Channels);
  reset.Set(s.WaveInBlockAlign, f.BlockAlign);
  reset.Set(s.WaveInBitsPerSample, f.BitsPerSample);
  reset.Set(s.WaveInBytesPerSample, f.BytesPerSample);
  reset.Set(s.WaveInBytesPerSecond, f.BytesPerSecond);
  reset.Set(s.WaveInBufferBytes, f.BufferBytes);
  reset.Set(s.WaveInStereoFlag, f.StereoFlag);
  reset.Set(s.WaveInBufferBytesCopy, f.BufferBytesCopy);
}

// The capture format sizes the capture buffers: only the mono and the stereo
// format exist. A sound-card source unpacks by StereoInput, so there the two
// must agree; the other sources leave the format of the previous source.
void CheckCapture(Resetter& reset, SettingsStore& s) {
  reset.Set(s.InputBufferFrames, kCaptureFrames);
  reset.Range(s.StereoInput, 0, 1, 0);
  const bool mono = HasCaptureFormat(s, kMonoCapture);
  const bool stereo = HasCaptureFormat(s, kStereoCapture);
  if (!mono && !stereo) SetCaptureFormat(reset, s, kMonoCapture);
  if (CaptureFollowsStereoInput(s.SourceType) && s.StereoInput != (stereo ? 1 : 0)) {
    SetCaptureFormat(reset, s, kMonoCapture);
    reset.Set(s.StereoInput, 0);
  }
}

// The resampler lengths are those a source's Insert writes, or the start ones.
void CheckResampler(Resetter& reset, SettingsStore& s) {
  for (const SourceTypeRow& row : kSourceTypes) {
    const SourceResampler& r = row.Resampler;
    if (r.In != 0 && s.ResampleInLength == r.In && s.ResampleOutLength == r.Out &&
        s.ResampleInCount == r.In)
      return;
  }
  reset.Set(s.ResampleInLength, kStartResampler.In);
  reset.Set(s.ResampleOutLength, kStartResampler.Out);
  reset.Set(s.ResampleInCount, kStartResampler.In);
}

// Texts must end inside their 128 bytes; one without its NUL loses its last byte.
void CheckTexts(Resetter& reset, SettingsStore& s) {
  for (char* text : {s.UDPRemoteHost, s.UDPLocalHost, s.TCPRemoteHost, s.TCPLocalHost,
                     s.NeuroServerHost, s.NeuroServerPort}) {
    if (std::memchr(text, 0, 128) == nullptr) reset.Set(text[127], '\0');
  }
}

// One checked setting: Count values Stride bytes apart from First (one
// value, an array, or one member of every instance of a family), each of
// which must lie in Low..High; one that does not gets Start. A value kept in
// a float for a selector must be one of the whole numbers Low..High.
template <class T>
struct Checked {
  T* First;
  int Count;
  std::size_t Stride;
  T Low, High, Start;

  T& At(int k) const {
    return *reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(First) + k * Stride);
  }
  bool Holds(T v) const {
    if constexpr (std::is_floating_point_v<T>) {
      if (v != std::trunc(v)) return false;  // NaN too
    }
    return v >= Low && v <= High;
  }
  void Apply(Resetter& reset) const {
    for (int k = 0; k < Count; ++k) {
      if (!Holds(At(k))) reset.Set(At(k), Start);
    }
  }
};

template <class T>
Checked<T> One(T& value, T low, T high, T start) {
  return {&value, 1, sizeof(T), low, high, start};
}
template <class T, std::size_t N>
Checked<T> Each(T (&values)[N], T low, T high, T start) {
  return {values, static_cast<int>(N), sizeof(T), low, high, start};
}
// A member of instances 1..N of a family (element 0 is never an instance).
template <class S, class T, int N>
Checked<T> Instances(InstanceArray<S, N>& family, T S::*member, T low, T high, T start) {
  return {&(family.Slots[1].*member), N, sizeof(S), low, high, start};
}

// The flags a run or a window reads: 0 or 1.
void CheckFlags(Resetter& reset, SettingsStore& s) {
  using U8 = std::uint8_t;
  const Checked<U8> flags[] = {
      Each<U8>(s.ChannelEnable, 0, 1, 1),
      Each<U8>(s.CarrierKeep, 0, 1, 0),
      Each<U8>(s.TestGenEnable, 0, 1, 1),
      One<U8>(s.TestGenNoiseEnable, 0, 1, 0),
      Instances<RewardSettings, U8>(s.Reward, &RewardSettings::Rms, 0, 1, 0),
      Instances<SuppressSettings, U8>(s.Suppress, &SuppressSettings::Rms, 0, 1, 0),
      Instances<ScopeSettings, U8>(s.Scope, &ScopeSettings::Run, 0, 1, 1),
      Each<U8>(s.Scope[1].Enable, 0, 1, 0),
      Each<U8>(s.Scope[2].Enable, 0, 1, 0),
      Instances<SpectrumSettings, U8>(s.FFT, &SpectrumSettings::Run, 0, 1, 0),
      Instances<WaterfallSettings, U8>(s.Waterfall, &WaterfallSettings::Run, 0, 1, 0),
      One<U8>(s.ChartRun, 0, 1, 1),
      Each<U8>(s.ChartEnable, 0, 1, 0),
      One<U8>(s.EyeCursorRun, 0, 1, 0),
      Each<U8>(s.WaveOutInputEnable, 0, 1, 0),
      Each<U8>(s.WaveOutTone, 0, 1, 0),
      Each<U8>(s.WaveOutNoise, 0, 1, 0),
      Each<U8>(s.WaveOutNone, 0, 1, 0),
      Each<U8>(s.WaveOutFreqMode, 0, 1, 0),
      Each<U8>(s.WaveOutAmplMode, 0, 1, 0),
      One<U8>(s.MIDIOutActive, 0, 1, 0),
      Each<U8>(s.MIDIOutEnable, 0, 1, 0),
  };
  for (const Checked<U8>& f : flags) f.Apply(reset);
  for (int n = 1; n <= s.FFT.Size; ++n) Each<U8>(s.FFT[n].Enable, 0, 1, 1).Apply(reset);
  for (int n = 1; n <= s.Waterfall.Size; ++n) Each<U8>(s.Waterfall[n].Enable, 0, 1, 0).Apply(reset);
}

void CheckSelectors(Resetter& reset, SettingsStore& s) {
  using I32 = std::int32_t;
  const Checked<I32> ranges[] = {
      One<I32>(s.SourceType, 0, 92, 0),  // the codes between 12 and 92 are refused below
      One<I32>(s.Modulation, 1, 2, 1),
      One<I32>(s.WaveInChannelSelect, 0, 3, 0),
      One<I32>(s.WindowsVariant, 4, 5, 4),
      Each<I32>(s.ChannelGainDb, -100, 100, 1),
      One<I32>(s.LPInstance, 1, s.LP.Size, 1),
      One<I32>(s.BPInstance, 1, s.BP.Size, 1),
      One<I32>(s.RewardInstance, 1, s.Reward.Size, 1),
      One<I32>(s.SuppressInstance, 1, s.Suppress.Size, 1),
      One<I32>(s.CompareInstance, 1, s.Compare.Size, 1),
      Instances<BPSettings, I32>(s.BP, &BPSettings::Reject, 0, 1, 0),
      Instances<CompareSettings, I32>(s.Compare, &CompareSettings::Mode, 1, 3, 1),
      Instances<ScopeSettings, I32>(s.Scope, &ScopeSettings::Channel, 1, 8, 1),
      Instances<ScopeSettings, I32>(s.Scope, &ScopeSettings::TimeScale, 1, 5, 1),
      // Offsets run 1..40 on the up-down; 0 is the start value.
      Each<I32>(s.Scope[1].Offset, 0, 40, 0),
      Each<I32>(s.Scope[2].Offset, 0, 40, 0),
      Each<I32>(s.Scope[1].Gain, -100, 100, 1),
      Each<I32>(s.Scope[2].Gain, -100, 100, 1),
      Instances<SpectrumSettings, I32>(s.FFT, &SpectrumSettings::VerticalPts, 1, 8, 5),
      Instances<WaterfallSettings, I32>(s.Waterfall, &WaterfallSettings::VerticalPts, 1, 8, 5),
      Instances<WaterfallSettings, I32>(s.Waterfall, &WaterfallSettings::ColourMode, 4, 9, 9),
      One<I32>(s.ChartTimeScale, 0, 11, 0),
      One<I32>(s.ChartGainStep, 1, 8, 1),
      Each<I32>(s.Bars[1].GainStep, -100, 100, 1),
      Each<I32>(s.Bars[2].GainStep, -100, 100, 1),
      Each<I32>(s.Bars[3].GainStep, -100, 100, 1),
      Each<I32>(s.Bars[4].GainStep, -100, 100, 1),
      One<I32>(s.EyeCursorSensitivity, 1, 25, 1),
      One<I32>(s.EyeCursorSpeed, 1, 10, 1),
      One<I32>(s.EyeCursorClickDelay, 1, 10, 3),
      One<I32>(s.EyeCursorClickMode, 1, 2, 1),
      One<I32>(s.EEGCursorMoveMode, 1, 3, 3),
      One<I32>(s.EEGCursorSpeed, 1, 10, 1),
      One<I32>(s.EEGCursorDirection, 5, 7, 7),
      One<I32>(s.EEGCursorBalanceMode, 1, 2, 1),
      One<I32>(s.EEGCursorClickDelay, 0, 10, 0),
      Each<I32>(s.WaveOutGainDb, -100, 100, 0),
      One<I32>(s.MIDIOutStartProgram, 0, 129, 74),
      One<I32>(s.MIDIOutChannel[0], 1, 16, 1),
      One<I32>(s.MIDIOutChannel[1], 1, 16, 2),
      One<I32>(s.MIDIOutChannel[2], 1, 16, 3),
      One<I32>(s.MIDIOutChannel[3], 1, 16, 4),
      Each<I32>(s.MIDIOutMode, 1, 2, 2),
      Each<I32>(s.MIDIOutInstrument, 0, 129, 74),
      Each<I32>(s.MIDIOutGainDb, -100, 100, 0),
      Each<I32>(s.MIDIOutNote, 36, 96, 36),
      One<I32>(s.MIDIOutVolume, 10, 180, 175),
      One<I32>(s.VoiceCursorSpeed, 1, 10, 1),
      One<I32>(s.VocabularyCommand, 0, 6, 0),
      One<I32>(s.VocabularyUser, 0, 2, 0),
      One<I32>(s.VocabularyEpochs, 1, 120, 1),
      One<I32>(s.VoiceCursorEmgType, 0, 2, 1),
      One<I32>(s.VoiceCursorToneMode, 0, 1, 1),
  };
  for (const Checked<I32>& r : ranges) r.Apply(reset);
  if (!IsSourceType(s.SourceType)) reset.Set(s.SourceType, 0);
  for (auto& channel : s.VocabularyTemplateLength) {
    for (std::int32_t& length : channel) reset.Range(length, 0, 1024, 0);
  }
  // The pass bands of the gates and averagers: 1 or 2.
  const Checked<float> bands[] = {
      Instances<RewardSettings, float>(s.Reward, &RewardSettings::Band, 1, 2, 2),
      Instances<SuppressSettings, float>(s.Suppress, &SuppressSettings::Band, 1, 2, 2),
      Instances<SuppressSettings, float>(s.Suppress, &SuppressSettings::GateBand, 1, 2, 2),
      Instances<AvgSettings, float>(s.Avg, &AvgSettings::Band, 1, 2, 1),
  };
  for (const Checked<float>& b : bands) b.Apply(reset);
}

}  // namespace

int ResetOutOfRangeValues() {
  Resetter reset;
  SettingsStore& s = Settings;
  CheckTerminalTable(reset);
  CheckCoordinates(reset);
  CheckSelectors(reset, s);
  CheckFlags(reset, s);
  CheckProcessingRate(reset, s);
  CheckCapture(reset, s);
  CheckResampler(reset, s);
  CheckTexts(reset, s);
  return reset.Count();
}
