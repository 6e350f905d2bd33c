/*
 * Holds the two program-wide stores, Settings and Derived, and writes the values they start with.
 * The main window's start routine passes the store through one helper per group of settings; a
 * second routine adds filter corners and, when given a designer, their coefficients; the chart and
 * oscilloscope windows add a few values of their own. Several helpers also write Derived directly,
 * so a setting and the value derived from it are set side by side and have to be changed together.
 */
#include "model/SettingsStore.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "model/CaptureFormat.h"
#include "model/FilterContract.h"
#include "model/LayoutTables.h"
#include "model/ProgramPaths.h"
#include "model/SourceTypes.h"
#include "model/StartValue.h"
#include "model/TerminalTable.h"

SettingsStore Settings;
DerivedSettings Derived;

// Does not run the start-value routines below, and leaves CanvasState as it is.
void ResetSettingsStore() {
  RestoreStartValue(Settings);
  RestoreStartValue(Derived);
  RestoreStartValue(Layout);
}

namespace {

// The array length is deduced, so the whole array is filled and a bare pointer does not compile.
// The cast lets callers pass a plain 1 or 0 for float and byte arrays alike.
template <class T, std::size_t N, class V>
void Fill(T (&array)[N], V value) {
  std::fill(std::begin(array), std::end(array), static_cast<T>(value));
}

// Copies at most N - 1 characters, so the zero in the last byte always ends the text: a 128-byte
// field keeps 127 characters and longer input is cut. Clearing first leaves no remains of an
// earlier, longer text.
template <std::size_t N>
void SetText(char (&text)[N], const char* value) {
  std::memset(text, 0, N);
  std::strncpy(text, value, N - 1);
}

// Phase increment per sample at the fixed start rate of 256 samples/s.
float StartPhaseStep(float freq) { return static_cast<float>(2.0 * 3.1415927 * freq * 0.00390625); }

void SetCaptureStartValues(SettingsStore& s) {
  s.InputBufferFrames = kCaptureFrames;
  Derived.WaveInSampleRate = kCaptureRate;
  StoreCaptureFormat(s, kMonoCapture);
  s.WaveInChannelSelect = 0;
}

void SetSourceStartValues(SettingsStore& s) {
  StoreResampler(s, kStartResampler);
  s.WindowsVariant = 4;
  s.SourceType = 0;
  s.Modulation = 1;
  s.StereoInput = 0;
  Derived.MuxSyncOffset = 11;

  Fill(Derived.SourceGainFactor, 1.0f);
  Fill(s.ChannelGainDb, 1);
  Fill(s.ChannelEnable, 1);
  // Channels 1 and 3 share one carrier and 2 and 4 the other, the same pairing that the filter
  // designs in SetFormShowDefaults follow.
  const float carriers[4] = {8192, 4096, 8192, 4096};
  std::copy(std::begin(carriers), std::end(carriers), s.CarrierFreq);
  Derived.CarrierBandwidth = 500;

  const float freqs[4] = {5, 8, 9, 15};
  for (int n = 0; n < 4; ++n) {
    s.TestGenFreq[n] = freqs[n];
    // The step is in radians: 8 Hz gives 2 pi x 8 / 256, about 0.196, so one cycle takes 32
    // samples.
    s.TestGenPhaseStep[n] = StartPhaseStep(freqs[n]);
  }
  Fill(s.TestGenAmplitude, 10);
  s.TestGenNoiseAmplitude = 1.0f;
  Fill(s.TestGenEnable, 1);
  s.TestGenNoiseEnable = 0;
}

// The start thresholds, gain and interval of one gate detector: a reward's,
// a suppress's own or its gate input's.
void SetGateStartValues(float& upThreshold, float& dnThreshold, float& gain, float& band) {
  upThreshold = 1;
  dnThreshold = 100;
  gain = 1.0f;
  band = 2;
}

void SetBlockStartValues(SettingsStore& s) {
  // Sets block length 16, rate 256 and selector position 1 in one go, as the three must agree.
  // StartPhaseStep and kStartRateFactor have 256 built in, so another start rate means changing
  // both of them too.
  StoreProcessingRate(s, kStartProcessingRate);
  s.LPInstance = 1;
  s.BPInstance = 1;
  // Instances count from 1, so the loop ends at Size inclusive and element 0 is left alone. The
  // filter corners are not set here but in SetFormShowDefaults.
  for (int k = 1; k <= s.BP.Size; ++k) s.BP[k].Reject = 0;
  s.RewardInstance = 1;
  s.SuppressInstance = 1;
  s.AvgInstance = 1;
  for (int i = 1; i <= s.Reward.Size; ++i) {
    RewardSettings& reward = s.Reward[i];
    reward.Rms = 0;
    reward.Reserved = 0;
    // Position 10 stands for gain 10 x 0.1 = 1.0, the Gain that SetGateStartValues writes just
    // below.
    Derived.RewardGainStep[i] = 10;
    SetGateStartValues(reward.UpThreshold, reward.DnThreshold, reward.Gain, reward.Band);
  }
  for (int i = 1; i <= s.Suppress.Size; ++i) {
    SuppressSettings& suppress = s.Suppress[i];
    suppress.Rms = 0;
    suppress.Reserved = 0;
    suppress.GateReserved = 0;
    Derived.SuppressGainStep[i] = 10;
    SetGateStartValues(suppress.UpThreshold, suppress.DnThreshold, suppress.Gain, suppress.Band);
    SetGateStartValues(suppress.GateUpThreshold, suppress.GateDnThreshold, suppress.GateGain,
                       suppress.GateBand);
  }
  for (int i = 1; i <= s.Avg.Size; ++i) s.Avg[i].Band = 1;
}

void SetDisplayStartValues(SettingsStore& s) {
  const std::int32_t scopeReserved[3] = {0, 514, 800};
  // Gain and Enable are left out here; SetScopeWindowStartValues fills them for scopes 1 and 2.
  for (int k = 1; k <= s.Scope.Size; ++k) {
    ScopeSettings& scope = s.Scope[k];
    scope.Run = 1;
    std::copy(std::begin(scopeReserved), std::end(scopeReserved), scope.Reserved);
    scope.Channel = 1;
    scope.TimeScale = 1;
    Fill(scope.Offset, 0);
  }
  for (int k = 1; k <= s.FFT.Size; ++k) {
    SpectrumSettings& f = s.FFT[k];
    f.Run = 0;
    Fill(f.Enable, 1);
    Fill(f.GainDb, 0);
    f.Scale = 0;
    f.VerticalPts = 5;
  }
  for (int k = 1; k <= s.Waterfall.Size; ++k) {
    WaterfallSettings& w = s.Waterfall[k];
    w.Run = 0;
    Fill(w.Enable, 0);
    Fill(w.GainDb, 0);
    w.Scale = 3.5f;
    w.VerticalPts = 5;
    w.ColourMode = 9;
  }

  s.ChartRun = 1;
  s.ChartTimeScale = 0;
  s.ChartGain = 48.0f;
  s.ChartGainStep = 1;
  s.ChartReserved = s.ChartReserved4 = 0;
  s.ChartReserved2 = 0;
  Fill(s.ChartReserved3, 0);

  for (int k = 1; k <= s.Bars.Size; ++k) {
    Fill(s.Bars[k].GainDb, 0.0);
    Fill(s.Bars[k].GainStep, 1);
    s.Bars[k].Reserved = 0;
  }
  constexpr PlotDivisors kStartDivisors{635.0f, 560.0f};
  for (int k = 1; k <= Derived.Spectrum.Size; ++k) Derived.Spectrum[k] = kStartDivisors;
  for (int k = 1; k <= Derived.Waterfall.Size; ++k) Derived.Waterfall[k] = kStartDivisors;
  Derived.ChartFormTop = 0;
  Derived.ChartFormLeft = 0;
  Derived.ChartFormHeight = 500;
  Derived.ChartFormWidth = 800;
}

void SetCursorAndFeedbackStartValues(SettingsStore& s) {
  s.EyeCursorRun = 0;
  s.EyeCursorSensitivity = 1;
  s.EyeCursorSpeed = 1;
  Fill(s.EyeCursorReserved, 0);
  s.EyeCursorClickDelay = 3;
  s.EyeCursorClickMode = 1;
  s.EyeCursorReserved2 = 0;
  s.EEGCursorSensitivity = 1.0f;
  s.EEGCursorUpDnBalance = 500;
  s.EEGCursorLRBalance = 500;
  Fill(s.EEGCursorReserved, 0);
  s.EEGCursorUpDnBalanceSet = 500;
  s.EEGCursorLRBalanceSet = 500;
  s.EEGCursorMoveMode = 3;
  s.EEGCursorSpeed = 1;
  s.EEGCursorDirection = 7;
  s.EEGCursorBalanceMode = 1;
  s.EEGCursorClickDelay = 0;

  s.CompareInstance = 1;
  for (int k = 1; k <= s.Compare.Size; ++k) s.Compare[k] = CompareSettings{1, 1.0f};

  Fill(s.WaveOutInputEnable, 0);
  // The loop works because all five members have the same type, two bytes each; an array of
  // another length or element type could not join this list.
  for (auto* flags :
       {&s.WaveOutTone, &s.WaveOutNoise, &s.WaveOutNone, &s.WaveOutFreqMode, &s.WaveOutAmplMode}) {
    Fill(*flags, 0);
  }
  Fill(s.WaveOutGainDb, 0);
  Fill(s.WaveOutGain, 0);
  // Both channels start alike: the A inputs at 330 and the B inputs at 440.
  const float toneFreqs[4] = {330, 440, 330, 440};
  std::copy(std::begin(toneFreqs), std::end(toneFreqs), s.WaveOutFreq);
  Fill(s.WaveOutVolume, 175);

  s.MIDIOutStartProgram = 74;
  s.MIDIOutDevice = 0;
  // Elements count from 0 but channels from 1, giving 1, 2, 3, 4.
  for (int k = 0; k < 4; ++k) s.MIDIOutChannel[k] = k + 1;
  s.MIDIOutActive = 0;
  Fill(s.MIDIOutMode, 2);
  Fill(s.MIDIOutInstrument, 74);
  Fill(s.MIDIOutGainDb, 0);
  Fill(s.MIDIOutNote, 36);
  s.MIDIOutVolume = 175;
  Fill(s.MIDIOutEnable, 0);
  // A factor of 1 is the 0 dB set in MIDIOutGainDb above.
  Fill(Derived.MidiGainFactor, 1.0f);
}

void SetNetworkStartValues(SettingsStore& s) {
  SetText(s.UDPRemoteHost, "");
  s.UDPRemotePort = 1080;
  // The port is held as a number and again as dialog text, so both need the same digits.
  Derived.UDPRemotePortText = "1080";
  s.UDPLocalPort = 1090;
  Derived.UDPLocalPortText = "1090";
  s.TCPRemotePort = 1090;
  SetText(s.NeuroServerHost, "");
  SetText(s.NeuroServerPort, "8336");
}

void SetVoiceStartValues(SettingsStore& s) {
  s.VoiceCursorSensitivity = 1.0f;
  s.VoiceCursorSpeed = 1;
  s.VoiceCursorReserved = 1;
  s.VoiceCursorReserved2 = 0;
  s.VocabularyCommand = 0;
  s.VocabularyEpochs = 1;
  s.VocabularyUser = 0;
  s.VoiceCursorEmgType = 1;
  s.VoiceCursorToneMode = 1;
  s.EMGGainDb = 0;
  s.EMGGain = 1.0f;
}

// Shared by the two oscilloscope start routines, each of which passes its own instance.
void SetScopeWindowStartValues(ScopeSettings& scope) {
  scope.Run = 1;
  Fill(scope.Gain, 1);
  Fill(scope.Enable, 0);
}

}  // namespace

void SetStartValuesTVareliumForm() {
  SettingsStore& s = Settings;
  SetCaptureStartValues(s);
  CanvasState = CanvasFlags{};
  SetSourceStartValues(s);
  SetBlockStartValues(s);
  SetDisplayStartValues(s);
  SetCursorAndFeedbackStartValues(s);
  SetNetworkStartValues(s);
  SetVoiceStartValues(s);
}

// With a null design the corners and paths are still written, but the coefficient arrays keep what
// they held.
void SetFormShowDefaults(IirDesignFunction design) {
  SettingsStore& s = Settings;
  // The designer takes a corner as a fraction of the sample rate, so 32 becomes 32 / 256 = 0.125.
  constexpr float kStartRateFactor = 0.00390625f;  // 1/256, the start SampleRate

  // Carrier filter sets 0-15: carriers 1 and 3 share one pair of designs,
  // carriers 2 and 4 the other.
  struct CarrierDesign {
    // Already a fraction of the sample rate, so it is passed on without kStartRateFactor.
    float Cutoff;
    std::int32_t HighPass;
  };
  constexpr CarrierDesign kCarrierDesigns[4] = {
      {0.3798186f, 0}, {0.345805f, 1}, {0.44784582f, 0}, {0.4138322f, 1}};
  if (design) {
    // Each pass fills two neighbouring sets, feed-forward then feedback. Pair 5 takes design 5 % 4
    // = 1, the high-pass at 0.345805, into sets 10 and 11. Sets 16 to 19 are not touched.
    for (int pair = 0; pair < 8; ++pair) {
      const CarrierDesign& d = kCarrierDesigns[pair % 4];
      DesignStoredSection(design, s.SourceFilterCoefs[2 * pair], s.SourceFilterCoefs[2 * pair + 1],
                          d.Cutoff, d.HighPass);
    }
  }

  for (int i = 1; i <= s.LP.Size; ++i) {
    s.LP[i].Cutoff = 32;
    if (design) {
      DesignStoredSection(design, s.LP[i].CoefA, s.LP[i].CoefB, s.LP[i].Cutoff * kStartRateFactor,
                          0);
    }
  }
  for (int i = 1; i <= s.BP.Size; ++i) {
    s.BP[i].LowPassCutoff = 32;
    if (design) {
      // The 32 here repeats the LowPassCutoff stored above, as the 1 below repeats HighPassCutoff;
      // change each with its partner, or the coefficients no longer match the stored corner.
      DesignStoredSection(design, s.BP[i].LowPassCoefA, s.BP[i].LowPassCoefB, 32 * kStartRateFactor,
                          0);
    }
    s.BP[i].HighPassCutoff = 1;
    if (design) {
      DesignStoredSection(design, s.BP[i].HighPassCoefA, s.BP[i].HighPassCoefB,
                          1 * kStartRateFactor, 1);
    }
  }

  SetText(Derived.StartupDesignPath, "C:\\Varelium\\Varelium.cfg");
  SetText(Derived.HelpFilePath, kHelpFilePath);
  s.WindowsVariant = 4;
}

// SetDisplayStartValues sets the other chart values but not ChartEnable, which is cleared only
// here.
void SetStartValuesTGraphForm() { Fill(Settings.ChartEnable, 0); }

void SetStartValuesTTimeLineForm1() { SetScopeWindowStartValues(Settings.Scope[1]); }

void SetStartValuesTTimeLineForm2() { SetScopeWindowStartValues(Settings.Scope[2]); }
