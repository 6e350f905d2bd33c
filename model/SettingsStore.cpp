#include "model/SettingsStore.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "model/TerminalTable.h"

SettingsStore Settings;
DerivedSettings Derived;

namespace {

template <class T, std::size_t N, class V>
void Fill(T (&array)[N], V value) {
  std::fill(std::begin(array), std::end(array), static_cast<T>(value));
}

// Elements 1..N-1 of an instance-indexed array; element 0 stays as it is.
template <class T, std::size_t N, class V>
void FillInstances(T (&array)[N], V value) {
  std::fill(std::begin(array) + 1, std::end(array), static_cast<T>(value));
}

template <std::size_t N>
void SetText(char (&text)[N], const char* value) {
  std::memset(text, 0, N);
  std::strncpy(text, value, N - 1);
}

// Phase increment per sample at the fixed start rate of 256 samples/s.
float StartPhaseStep(float freq) { return static_cast<float>(2.0 * 3.1415927 * freq * 0.00390625); }

void SetCaptureStartValues(SettingsStore& s) {
  s.InputBufferFrames = 2756;
  Derived.WaveInSampleRate = 44100;
  s.WaveInChannels = 1;
  s.WaveInBlockAlign = 2;
  s.WaveInBitsPerSample = 16;
  s.WaveInBytesPerSample = 2;
  s.WaveInBytesPerSecond = Derived.WaveInSampleRate * s.WaveInBytesPerSample * s.WaveInChannels;
  s.WaveInBufferBytes =
      static_cast<std::int16_t>(s.InputBufferFrames * s.WaveInBytesPerSample * s.WaveInChannels);
  s.WaveInStereoFlag = 0;
  s.WaveInChannelSelect = 0;
  s.WaveInBufferBytesCopy = s.WaveInBufferBytes;
}

void SetSourceStartValues(SettingsStore& s) {
  s.ResampleInLength = 689;
  s.ResampleOutLength = 1024;
  s.ResampleInCount = 689;
  s.WindowsVariant = 4;
  s.SourceType = 0;
  s.Modulation = 1;
  s.StereoInput = 0;
  Derived.MuxSyncOffset = 11;

  Fill(Derived.SourceGainFactor, 1.0f);
  Fill(s.ChannelGainDb, 1);
  Fill(s.ChannelEnable, 1);
  const float carriers[4] = {8192, 4096, 8192, 4096};
  std::copy(std::begin(carriers), std::end(carriers), s.CarrierFreq);
  Derived.CarrierBandwidth = 500;

  const float freqs[4] = {5, 8, 9, 15};
  for (int n = 0; n < 4; ++n) {
    s.TestGenFreq[n] = freqs[n];
    s.TestGenPhaseStep[n] = StartPhaseStep(freqs[n]);
  }
  Fill(s.TestGenAmplitude, 10);
  s.TestGenNoiseAmplitude = 1.0f;
  Fill(s.TestGenEnable, 1);
  s.TestGenNoiseEnable = 0;
}

void SetBlockStartValues(SettingsStore& s) {
  s.BlockSize = 16;
  s.SampleRate = 256.0f;
  s.SampleRateIndex = 1;
  s.LPInstance = 1;
  s.BPInstance = 1;
  FillInstances(s.BPReject, 0);
  s.RewardInstance = 1;
  s.SuppressInstance = 1;
  s.AvgInstance = 1;
  for (int i = 1; i <= 8; ++i) {
    s.RewardRms[i] = 0;
    s.SuppressRms[i] = 0;
    s.RewardReserved[i] = 0;
    s.SuppressReserved[i] = 0;
    s.SuppressGateReserved[i] = 0;
    Derived.RewardGainStep[i] = 10;
    Derived.SuppressGainStep[i] = 10;
    s.RewardUpThreshold[i] = 1;
    s.RewardDnThreshold[i] = 100;
    s.RewardGain[i] = 1.0f;
    s.RewardBand[i] = 2;
    s.SuppressUpThreshold[i] = 1;
    s.SuppressDnThreshold[i] = 100;
    s.SuppressGain[i] = 1.0f;
    s.SuppressBand[i] = 2;
    s.SuppressGateUpThreshold[i] = 1;
    s.SuppressGateDnThreshold[i] = 100;
    s.SuppressGateGain[i] = 1.0f;
    s.SuppressGateBand[i] = 2;
    s.AvgBand[i] = 1;
  }
}

void SetDisplayStartValues(SettingsStore& s) {
  const std::int32_t scopeReserved[3] = {0, 514, 800};
  for (auto* scope : {&s.Scope1Run, &s.Scope2Run}) *scope = 1;
  std::copy(std::begin(scopeReserved), std::end(scopeReserved), s.Scope1Reserved);
  std::copy(std::begin(scopeReserved), std::end(scopeReserved), s.Scope2Reserved);
  s.Scope1Channel = s.Scope2Channel = 1;
  s.Scope1TimeScale = s.Scope2TimeScale = 1;
  Fill(s.Scope1Offset, 0);
  Fill(s.Scope2Offset, 0);

  struct Spectrum {
    std::uint8_t& Run;
    std::uint8_t (&Enable)[2];
    float (&GainDb)[2];
    float& Scale;
    std::int32_t& VerticalPts;
  };
  for (const Spectrum& f :
       {Spectrum{s.FFT1Run, s.FFT1Enable, s.FFT1GainDb, s.FFT1Scale, s.FFT1VerticalPts},
        Spectrum{s.FFT2Run, s.FFT2Enable, s.FFT2GainDb, s.FFT2Scale, s.FFT2VerticalPts},
        Spectrum{s.FFT3Run, s.FFT3Enable, s.FFT3GainDb, s.FFT3Scale, s.FFT3VerticalPts},
        Spectrum{s.FFT4Run, s.FFT4Enable, s.FFT4GainDb, s.FFT4Scale, s.FFT4VerticalPts}}) {
    f.Run = 0;
    Fill(f.Enable, 1);
    Fill(f.GainDb, 0);
    f.Scale = 0;
    f.VerticalPts = 5;
  }

  struct Waterfall {
    std::uint8_t& Run;
    std::uint8_t (&Enable)[2];
    float (&GainDb)[2];
    float& Scale;
    std::int32_t& VerticalPts;
    std::int32_t& ColourMode;
  };
  for (const Waterfall& w :
       {Waterfall{s.Waterfall1Run, s.Waterfall1Enable, s.Waterfall1GainDb, s.Waterfall1Scale,
                  s.Waterfall1VerticalPts, s.Waterfall1ColourMode},
        Waterfall{s.Waterfall2Run, s.Waterfall2Enable, s.Waterfall2GainDb, s.Waterfall2Scale,
                  s.Waterfall2VerticalPts, s.Waterfall2ColourMode},
        Waterfall{s.Waterfall3Run, s.Waterfall3Enable, s.Waterfall3GainDb, s.Waterfall3Scale,
                  s.Waterfall3VerticalPts, s.Waterfall3ColourMode},
        Waterfall{s.Waterfall4Run, s.Waterfall4Enable, s.Waterfall4GainDb, s.Waterfall4Scale,
                  s.Waterfall4VerticalPts, s.Waterfall4ColourMode}}) {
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

  Fill(s.Bars1GainDb, 0.0);
  Fill(s.Bars2GainDb, 0.0);
  Fill(s.Bars3GainDb, 0.0);
  Fill(s.Bars4GainDb, 0.0);
  Fill(s.Bars1GainStep, 1);
  Fill(s.Bars2GainStep, 1);
  Fill(s.Bars3GainStep, 1);
  Fill(s.Bars4GainStep, 1);
  s.Bars1Reserved = s.Bars2Reserved = s.Bars3Reserved = 0;

  for (float* d : {&Derived.Spectrum1WidthDivisor, &Derived.Spectrum2WidthDivisor,
                   &Derived.Spectrum3WidthDivisor, &Derived.Spectrum4WidthDivisor,
                   &Derived.Waterfall1WidthDivisor, &Derived.Waterfall2WidthDivisor,
                   &Derived.Waterfall3WidthDivisor, &Derived.Waterfall4WidthDivisor}) {
    *d = 635.0f;
  }
  for (float* d : {&Derived.Spectrum1HeightDivisor, &Derived.Spectrum2HeightDivisor,
                   &Derived.Spectrum3HeightDivisor, &Derived.Spectrum4HeightDivisor,
                   &Derived.Waterfall1HeightDivisor, &Derived.Waterfall2HeightDivisor,
                   &Derived.Waterfall3HeightDivisor, &Derived.Waterfall4HeightDivisor}) {
    *d = 560.0f;
  }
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
  FillInstances(s.CompareMode, 1);
  FillInstances(s.CompareLevel, 1.0f);

  Fill(s.WaveOutInputEnable, 0);
  for (auto* flags :
       {&s.WaveOutTone, &s.WaveOutNoise, &s.WaveOutNone, &s.WaveOutFreqMode, &s.WaveOutAmplMode}) {
    Fill(*flags, 0);
  }
  Fill(s.WaveOutGainDb, 0);
  Fill(s.WaveOutGain, 0);
  const float toneFreqs[4] = {330, 440, 330, 440};
  std::copy(std::begin(toneFreqs), std::end(toneFreqs), s.WaveOutFreq);
  Fill(s.WaveOutVolume, 175);

  s.MIDIOutStartProgram = 74;
  s.MIDIOutDevice = 0;
  for (int k = 0; k < 4; ++k) s.MIDIOutChannel[k] = k + 1;
  s.MIDIOutActive = 0;
  Fill(s.MIDIOutMode, 2);
  Fill(s.MIDIOutInstrument, 74);
  Fill(s.MIDIOutGainDb, 0);
  Fill(s.MIDIOutNote, 36);
  s.MIDIOutVolume = 175;
  Fill(s.MIDIOutEnable, 0);
  Fill(Derived.MidiGainFactor, 1.0f);
}

void SetNetworkStartValues(SettingsStore& s) {
  SetText(s.UDPRemoteHost, "");
  s.UDPRemotePort = 1080;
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

void SetScopeWindowStartValues(std::uint8_t& run, std::int32_t (&gain)[8],
                               std::uint8_t (&enable)[8]) {
  run = 1;
  Fill(gain, 1);
  Fill(enable, 0);
}

}  // namespace

void SetStartValuesTVareliumForm() {
  SettingsStore& s = Settings;
  SetCaptureStartValues(s);
  Canvas = CanvasFlags{};
  SetSourceStartValues(s);
  SetBlockStartValues(s);
  SetDisplayStartValues(s);
  SetCursorAndFeedbackStartValues(s);
  SetNetworkStartValues(s);
  SetVoiceStartValues(s);
}

void SetFormShowDefaults(IirDesignFunction design) {
  SettingsStore& s = Settings;
  constexpr float kRipple = 0.5f;
  constexpr std::int32_t kPoles = 4;
  constexpr std::int32_t kChebyshev = 1;
  constexpr float kStartRateFactor = 0.00390625f;  // 1/256, the start SampleRate

  // Carrier filter sets 0-15: carriers 1 and 3 share one pair of designs,
  // carriers 2 and 4 the other.
  struct CarrierDesign {
    float Cutoff;
    std::int32_t HighPass;
  };
  constexpr CarrierDesign kCarrierDesigns[4] = {
      {0.3798186f, 0}, {0.345805f, 1}, {0.44784582f, 0}, {0.4138322f, 1}};
  if (design) {
    for (int pair = 0; pair < 8; ++pair) {
      const CarrierDesign& d = kCarrierDesigns[pair % 4];
      design(s.SourceFilterCoefs[2 * pair], s.SourceFilterCoefs[2 * pair + 1], kRipple, d.Cutoff,
             kPoles, d.HighPass, kChebyshev);
    }
  }

  for (int i = 1; i <= 4; ++i) {
    s.LPCutoff[i] = 32;
    if (design) {
      design(s.LPCoefA[i], s.LPCoefB[i], kRipple, s.LPCutoff[i] * kStartRateFactor, kPoles, 0,
             kChebyshev);
    }
  }
  for (int i = 1; i <= 16; ++i) {
    s.BPLowPassCutoff[i] = 32;
    if (design) {
      design(s.BPLowPassCoefA[i], s.BPLowPassCoefB[i], kRipple, 32 * kStartRateFactor, kPoles, 0,
             kChebyshev);
    }
    s.BPHighPassCutoff[i] = 1;
    if (design) {
      design(s.BPHighPassCoefA[i], s.BPHighPassCoefB[i], kRipple, 1 * kStartRateFactor, kPoles, 1,
             kChebyshev);
    }
  }

  SetText(Derived.StartupDesignPath, "C:\\Varelium\\Varelium.cfg");
  SetText(Derived.HelpFilePath, "C:\\Varelium\\VareliumHlp.chm");
  s.WindowsVariant = 4;
}

void SetStartValuesTGraphForm() { Fill(Settings.ChartEnable, 0); }

void SetStartValuesTTimeLineForm1() {
  SetScopeWindowStartValues(Settings.Scope1Run, Settings.Scope1Gain, Settings.Scope1Enable);
}

void SetStartValuesTTimeLineForm2() {
  SetScopeWindowStartValues(Settings.Scope2Run, Settings.Scope2Gain, Settings.Scope2Enable);
}
