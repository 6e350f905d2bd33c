/*
 * Turns the carriers, bandwidth and block corners in the global settings store into filter
 * coefficients, which go back into that store, and into FM kernels, which go into arrays the
 * caller supplies. Source setup runs in a fixed order: carrier defaults first, then a band-pass
 * for each of four carriers, then the unit's own bands over some of the same coefficient sets.
 * Block filters take a separate path that remembers the corners and rate of the last design, so
 * unchanged pairs are skipped. Clamping alters only the stored corners; the coefficients follow
 * when the block filters are next designed.
 */
#include "model/SourceFilters.h"

#include <cstdint>
#include <cstdio>

#include "dsp/BandPassKernel.h"
#include "dsp/IirDesign.h"
#include "model/BlockIds.h"
#include "model/CaptureFormat.h"
#include "model/FilterContract.h"
#include "model/SettingsStore.h"

namespace {

constexpr std::int32_t kAmModulation = 1;
constexpr float kFmHalfBandHz = 2200.0f;
constexpr float kFmStageRate = 65536.0f;

// One stored section of the filter every carrier and block has.
void DesignSection(float* a, float* b, float cutoff, std::int32_t highPass) {
  DesignStoredSection(&DesignIirFilter, a, b, cutoff, highPass);
}

// The carrier defaults a source unit brings. Zero means "left as it is".
struct CarrierDefaults {
  std::int32_t sourceType;
  float bandwidth;
  float carrier1;
  float carrier2;
  // CarrierKeep entries 0 and 1 protect carriers 1 and 2 (a design file can
  // pin them); for the single-channel unit entry 0 protects the bandwidth too.
  bool honoursKeep;
  // Set only in the single-channel row. The dual-channel row writes its bandwidth of 500 even when
  // both carriers are kept.
  bool bandwidthKeptWithCarrier1;
};

constexpr CarrierDefaults kCarrierDefaults[] = {
    {static_cast<std::int32_t>(BlockId::SingleChanAM), 500.0f, 8192.0f, 0.0f, true, true},
    {static_cast<std::int32_t>(BlockId::DualChanAM), 500.0f, 8192.0f, 4096.0f, true, false},
    {static_cast<std::int32_t>(BlockId::FourChanAMStereo), 500.0f, 0.0f, 0.0f, false, false},
    {static_cast<std::int32_t>(BlockId::EightChanAMStereo), 2000.0f, 16384.0f, 16384.0f, false,
     false},
    {static_cast<std::int32_t>(BlockId::EightChanAMMix), 1000.0f, 8192.0f, 0.0f, false, false},
};

// Overwrites the stored values of the current source type's row and changes nothing for a type
// without a row. The four-channel stereo row, for example, sets the bandwidth to 500 but leaves
// both frequencies, as its carriers are zero.
void ApplyCarrierDefaults() {
  for (const CarrierDefaults& row : kCarrierDefaults) {
    if (row.sourceType != Settings.SourceType) continue;
    const bool keep1 = row.honoursKeep && Settings.CarrierKeep[0] != 0;
    const bool keep2 = row.honoursKeep && Settings.CarrierKeep[1] != 0;
    if (row.bandwidth != 0.0f && !(row.bandwidthKeptWithCarrier1 && keep1))
      Derived.CarrierBandwidth = row.bandwidth;
    if (row.carrier1 != 0.0f && !keep1) Settings.CarrierFreq[0] = row.carrier1;
    if (row.carrier2 != 0.0f && !keep2) Settings.CarrierFreq[1] = row.carrier2;
    return;
  }
}

// The band edges go through the stable-corner clamp: a low carrier with a
// wide band would put the high-pass corner below 0 Hz.
void DesignAmCarrier(int n, IirDesignFunction design) {
  const float f = Settings.CarrierFreq[n];
  const float bandwidth = Derived.CarrierBandwidth;
  // Carrier n owns sets 4n to 4n+3, so carrier 3 ends at set 15 and sets 16-19 stay out of reach.
  float(&sets)[20][25] = Settings.SourceFilterCoefs;
  // With a carrier of 8192 and a bandwidth of 500, the low-pass corner is 8692 Hz and the
  // high-pass corner 7692 Hz.
  DesignStoredSection(design, sets[4 * n], sets[4 * n + 1], CaptureCornerCutoff(f + bandwidth), 0);
  DesignStoredSection(design, sets[4 * n + 2], sets[4 * n + 3], CaptureCornerCutoff(f - bandwidth),
                      1);
}

// One band edge of a unit's fixed design, in Hz of the 44100 samples/s
// capture, with its feed-forward and feedback sets.
struct UnitBand {
  std::int32_t highPass;
  float cornerHz;
  int a;
  int b;
};

struct UnitBandDesign {
  BlockId unit;
  // Entries of bands past this count are zero-filled; designing them would overwrite set 0.
  int count;
  UnitBand bands[6];
};

// clang-format off
constexpr UnitBandDesign kUnitBands[] = {
    {BlockId::FourChanAMMono, 4,
     {{0, 9700, 0, 1}, {1, 6700, 2, 3}, {0, 750, 4, 5}, {1, 120, 6, 7}}},
    {BlockId::EightChanAMStereo, 6,
     {{0, 18500, 0, 1}, {1, 14300, 2, 3}, {0, 16700, 4, 5}, {1, 15800, 6, 7},
      {0, 18500, 16, 17}, {1, 14300, 18, 19}}},
    {BlockId::EightChanAMMix, 6,
     {{0, 18500, 0, 1}, {1, 14300, 2, 3}, {0, 18500, 4, 5}, {1, 14300, 6, 7},
      {0, 18500, 16, 17}, {1, 14300, 18, 19}}},
    {BlockId::EMG, 2, {{0, 600, 0, 1}, {1, 160, 2, 3}}},
};
// clang-format on

const UnitBandDesign* UnitBandsOf(std::int32_t sourceType) {
  for (const UnitBandDesign& d : kUnitBands) {
    if (static_cast<std::int32_t>(d.unit) == sourceType) return &d;
  }
  // A null result is the normal answer for a type that has no fixed bands.
  return nullptr;
}

}  // namespace

void DesignFmCarrierKernel(const FmCarrierKernelArrays& arrays, float fLow, float fHigh) {
  DesignBandPassKernel(kFmKernelOrder, arrays.Taps, fLow, fHigh, arrays.KernelRe, arrays.KernelIm);
}

void DesignCarrierFilter(int n, const CarrierDesigners& designers) {
  if (Settings.Modulation == kAmModulation) {
    DesignAmCarrier(n, designers.Iir);
    return;
  }
  // Any modulation other than 1 ends up here. A carrier of 8192 gives edges 5992 / 65536 = 0.0914
  // and 10392 / 65536 = 0.1586.
  const float f = Settings.CarrierFreq[n];
  designers.Kernel(n, (f - kFmHalfBandHz) / kFmStageRate, (f + kFmHalfBandHz) / kFmStageRate);
}

void DesignUnitBands(std::int32_t sourceType) {
  const UnitBandDesign* design = UnitBandsOf(sourceType);
  if (design == nullptr) return;
  for (int i = 0; i < design->count; ++i) {
    const UnitBand& band = design->bands[i];
    // A corner of 9700 Hz becomes 9700 / 44100, about 0.22 of the capture rate.
    DesignSection(Settings.SourceFilterCoefs[band.a], Settings.SourceFilterCoefs[band.b],
                  band.cornerHz / static_cast<float>(kCaptureRate), band.highPass);
  }
}

void ConfigureSourceFilters(std::span<const FmCarrierKernelArrays, 4> fmCarriers) {
  // The EMG unit keeps the input filters its Insert command designed; the
  // carrier band-pass would replace them with a filter around carrier 1.
  if (Settings.SourceType == static_cast<std::int32_t>(BlockId::EMG)) return;

  // Must precede the designs, which read the frequencies and bandwidth written here.
  ApplyCarrierDefaults();
  // The lambda copies the span, not the arrays, so the kernels land directly in the caller's
  // storage.
  const CarrierDesigners designers{&DesignIirFilter, [fmCarriers](int n, float fLow, float fHigh) {
                                     DesignFmCarrierKernel(fmCarriers[n], fLow, fHigh);
                                   }};
  // All four carriers, whatever the number of channels of the unit.
  for (int n = 0; n < 4; ++n) DesignCarrierFilter(n, designers);
  // The multiplexed units decode with their own bands, not carrier bands.
  if (Settings.Modulation == kAmModulation) DesignUnitBands(Settings.SourceType);
}

// Designs nothing: it only makes the next DesignBlockFilters treat the present coefficients as
// matching these corners and this rate.
void RecordBlockFilterCorners() {
  const SettingsStore& s = Settings;
  BlockFilterCorners& at = Derived.BlockFiltersDesignedAt;
  at.Known = true;
  at.SampleRate = s.SampleRate;
  for (int n = 1; n <= s.LP.Size; ++n) at.LPCutoff[n] = s.LP[n].Cutoff;
  for (int n = 1; n <= s.BP.Size; ++n) {
    at.BPLowPassCutoff[n] = s.BP[n].LowPassCutoff;
    at.BPHighPassCutoff[n] = s.BP[n].HighPassCutoff;
  }
}

std::vector<std::string> ClampBlockCornersToRate() {
  SettingsStore& s = Settings;
  const float rate = s.SampleRate;
  const float limit = CornerLimit(rate);
  std::vector<std::string> lines;
  const auto clamp = [&](const char* family, int n, const char* field, float& corner) {
    // Written as a negation so that a NaN corner also returns here and is left as it is.
    if (!(corner >= limit)) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "%s%d %s %.1f Hz clamped to %.1f Hz: less than %.0f Hz at %.0f samples/s", family,
                  n, field, static_cast<double>(corner), static_cast<double>(ClampedCorner(rate)),
                  static_cast<double>(limit), static_cast<double>(rate));
    // Overwritten only after the line is formatted, because the text quotes the old corner.
    corner = ClampedCorner(rate);
    lines.emplace_back(line);
  };
  for (int n = 1; n <= s.LP.Size; ++n) clamp("LP", n, "LowPass Freq", s.LP[n].Cutoff);
  for (int n = 1; n <= s.BP.Size; ++n) {
    clamp("BP", n, "LowPass Freq", s.BP[n].LowPassCutoff);
    clamp("BP", n, "HiPass Freq", s.BP[n].HighPassCutoff);
  }
  return lines;
}

void DesignBlockFilters() {
  SettingsStore& s = Settings;
  BlockFilterCorners& at = Derived.BlockFiltersDesignedAt;
  const float rate = s.SampleRate;
  // Taken once before the loops; a new rate, or no earlier record, makes every pair be designed
  // again.
  const bool sameRate = at.Known && rate == at.SampleRate;
  auto design = [&](float* a, float* b, float corner, float& designedAt, std::int32_t highPass) {
    // The comparison is exact, so the smallest change of a corner triggers a new design.
    if (sameRate && corner == designedAt) return;
    DesignSection(a, b, StoredCutoff(corner, rate), highPass);
    // Keeps the corner as stored, not the cutoff passed to the design, since the next call
    // compares it with the stored corner.
    designedAt = corner;
  };
  for (int n = 1; n <= s.LP.Size; ++n)
    design(s.LP[n].CoefA, s.LP[n].CoefB, s.LP[n].Cutoff, at.LPCutoff[n], 0);
  for (int n = 1; n <= s.BP.Size; ++n) {
    design(s.BP[n].LowPassCoefA, s.BP[n].LowPassCoefB, s.BP[n].LowPassCutoff, at.BPLowPassCutoff[n],
           0);
    design(s.BP[n].HighPassCoefA, s.BP[n].HighPassCoefB, s.BP[n].HighPassCutoff,
           at.BPHighPassCutoff[n], 1);
  }
  // The rate is recorded after both loops, when every pair matches it.
  at.Known = true;
  at.SampleRate = rate;
}
