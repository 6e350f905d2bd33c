#include "model/DesignFileChecks.h"

#include <cstring>
#include <initializer_list>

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

void CheckProcessingRate(Resetter& reset, SettingsStore& s) {
  if (!IsBlockSize(s.BlockSize) ||
      !(s.SampleRate == static_cast<float>(ProcessingRate(s.BlockSize)))) {
    reset.Set(s.BlockSize, 16);
    reset.Set(s.SampleRate, 256.0f);
    reset.Set(s.SampleRateIndex, 1);
  }
  reset.Range(s.SampleRateIndex, 1, 5, 1);
}

// The two formats a design can hold: 2756 frames at 44100 samples/s.
constexpr CaptureFormat kMonoCapture = CaptureFormatFor(1, 44100, 2756);
constexpr CaptureFormat kStereoCapture = CaptureFormatFor(2, 44100, 2756);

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
  reset.Set(s.InputBufferFrames, 2756);
  reset.Range(s.StereoInput, 0, 1, 0);
  const bool mono = HasCaptureFormat(s, kMonoCapture);
  const bool stereo = HasCaptureFormat(s, kStereoCapture);
  if (!mono && !stereo) SetCaptureFormat(reset, s, kMonoCapture);
  if (CaptureFollowsStereoInput(s.SourceType) && s.StereoInput != (stereo ? 1 : 0)) {
    SetCaptureFormat(reset, s, kMonoCapture);
    reset.Set(s.StereoInput, 0);
  }
}

void CheckResampler(Resetter& reset, SettingsStore& s) {
  struct Lengths {
    std::int32_t In, Out, Count;
  };
  constexpr Lengths kKnown[] = {{689, 1024, 689}, {2756, 4096, 2756}, {2756, 4095, 2756}};
  for (const Lengths& l : kKnown) {
    if (s.ResampleInLength == l.In && s.ResampleOutLength == l.Out && s.ResampleInCount == l.Count)
      return;
  }
  reset.Set(s.ResampleInLength, 689);
  reset.Set(s.ResampleOutLength, 1024);
  reset.Set(s.ResampleInCount, 689);
}

// Texts must end inside their 128 bytes; one without its NUL loses its last byte.
void CheckTexts(Resetter& reset, SettingsStore& s) {
  for (char* text : {s.UDPRemoteHost, s.UDPLocalHost, s.TCPRemoteHost, s.TCPLocalHost,
                     s.NeuroServerHost, s.NeuroServerPort}) {
    if (std::memchr(text, 0, 128) == nullptr) reset.Set(text[127], '\0');
  }
}

struct IntRange {
  std::int32_t* Value;
  std::int32_t Low, High, Start;
};

void CheckSelectors(Resetter& reset, SettingsStore& s) {
  const IntRange ranges[] = {
      {&s.SourceType, 0, 92, 0},  // the codes between 12 and 92 are refused below
      {&s.LPInstance, 1, s.LP.Size, 1},
      {&s.BPInstance, 1, s.BP.Size, 1},
      {&s.RewardInstance, 1, s.Reward.Size, 1},
      {&s.SuppressInstance, 1, s.Suppress.Size, 1},
      {&s.CompareInstance, 1, s.Compare.Size, 1},
      {&s.Scope[1].Channel, 1, 8, 1},
      {&s.Scope[2].Channel, 1, 8, 1},
      {&s.Scope[1].TimeScale, 1, 5, 1},
      {&s.Scope[2].TimeScale, 1, 5, 1},
      {&s.FFT[1].VerticalPts, 1, 8, 5},
      {&s.FFT[2].VerticalPts, 1, 8, 5},
      {&s.FFT[3].VerticalPts, 1, 8, 5},
      {&s.FFT[4].VerticalPts, 1, 8, 5},
      {&s.Waterfall[1].VerticalPts, 1, 8, 5},
      {&s.Waterfall[2].VerticalPts, 1, 8, 5},
      {&s.Waterfall[3].VerticalPts, 1, 8, 5},
      {&s.Waterfall[4].VerticalPts, 1, 8, 5},
      {&s.Waterfall[1].ColourMode, 4, 9, 9},
      {&s.Waterfall[2].ColourMode, 4, 9, 9},
      {&s.Waterfall[3].ColourMode, 4, 9, 9},
      {&s.Waterfall[4].ColourMode, 4, 9, 9},
      {&s.ChartTimeScale, 0, 11, 0},
      {&s.ChartGainStep, 1, 8, 1},
      {&s.EyeCursorClickDelay, 1, 10, 3},
      {&s.EEGCursorClickDelay, 0, 10, 0},
      {&s.VocabularyCommand, 0, 6, 0},
      {&s.VocabularyUser, 0, 2, 0},
      {&s.VocabularyEpochs, 1, 120, 1},
  };
  for (const IntRange& r : ranges) reset.Range(*r.Value, r.Low, r.High, r.Start);
  if (!IsSourceType(s.SourceType)) reset.Set(s.SourceType, 0);
  for (auto& channel : s.VocabularyTemplateLength) {
    for (std::int32_t& length : channel) reset.Range(length, 0, 1024, 0);
  }
}

}  // namespace

int ResetOutOfRangeValues() {
  Resetter reset;
  SettingsStore& s = Settings;
  CheckTerminalTable(reset);
  CheckCoordinates(reset);
  CheckSelectors(reset, s);
  CheckProcessingRate(reset, s);
  CheckCapture(reset, s);
  CheckResampler(reset, s);
  CheckTexts(reset, s);
  return reset.Count();
}
