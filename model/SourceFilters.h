// The recursive filters designed from the settings store: the band-pass of
// each source carrier (a low-pass above it and a high-pass below it for AM,
// a windowed-sinc kernel for FM) and the LP1-4 and BP1-16 block filters.
// Every corner goes through the stable-cutoff clamp of the design routines,
// so whatever the stored corners, carriers and rates, the poles of each
// design lie inside the unit circle.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/SettingsStore.h"

// Order of every FM carrier band-pass kernel.
inline constexpr int kFmKernelOrder = 1024;

// The arrays of one FM carrier's band-pass: Taps (at least 2048 entries, zero
// from entry 1025 on: the padding of the 2048-point transform) and the
// 1-based spectrum KernelRe[1..1024], KernelIm[1..1024].
struct FmCarrierKernelArrays {
  float* Taps;
  float* KernelRe;
  float* KernelIm;
};

// The order-1024 FM kernel between two band edges, given as fractions of
// the FM stage's rate, into one carrier's arrays.
void DesignFmCarrierKernel(const FmCarrierKernelArrays& arrays, float fLow, float fHigh);

// The designs a carrier's band-pass is made with: Iir for the two stored AM
// sections; Kernel for the FM kernel of carrier n (0-3), its band edges
// given as fractions of the FM stage's rate.
struct CarrierDesigners {
  IirDesignFunction Iir;
  std::function<void(int n, float fLow, float fHigh)> Kernel;
};

// Carrier n's (0-3) band-pass from CarrierFreq[n], by Modulation: with AM (1)
// the four-pole 0.5 % Chebyshev low-pass at carrier + CarrierBandwidth and
// high-pass at carrier - CarrierBandwidth of the capture rate into that
// carrier's four SourceFilterCoefs sets; with FM the kernel from
// carrier - 2200 to carrier + 2200 Hz at the FM stage's 65536 samples/s.
// The source window designs a carrier so when its frequency moves.
void DesignCarrierFilter(int n, const CarrierDesigners& designers);

// Carrier defaults of the current SourceType, then the filters of all four
// carriers (DesignCarrierFilter, FM kernels into fmCarriers; sets 16-19 are
// left alone), after which with AM a multiplexed unit gets its own bands
// again (DesignUnitBands), so a saved and reloaded design decodes as the
// inserted one did. The EMG source (SourceType 92) is left alone entirely:
// its Insert command designs its own input filters into sets 0-3.
void ConfigureSourceFilters(std::span<const FmCarrierKernelArrays, 4> fmCarriers);

// The fixed bands a unit brings instead of carrier bands, by SourceType:
// FourChanAMMono its data carrier and frame-mark bands into sets 0-7,
// EightChanAMStereo and EightChanAMMix their two data carriers into sets 0-7
// and the mark band into sets 16-19, the EMG unit its input band into sets
// 0-3. Four poles, 0.5 % ripple, Chebyshev, each corner / the capture rate
// as float32.
// Any other type designs nothing.
void DesignUnitBands(std::int32_t sourceType);

// Redesigns LP1-4 and BP1-16 (the BP low-pass at the upper band edge, the
// high-pass at the lower) from their stored corners at the current
// SampleRate: four poles, 0.5 % ripple, Chebyshev. A pair whose corner and
// rate are still those it was last designed at here or read with
// (RecordBlockFilterCorners) keeps its stored coefficients: a design read
// and saved again keeps the pairs it was saved with, also those designed
// without the stable-cutoff clamp, as the start values' are.
void DesignBlockFilters();

// Sets every stored LP and BP corner at or above the current SampleRate's
// limit to the clamped corner (model/FilterContract.h); returns a status
// line for each, naming the block, the corner, the new value and the limit.
std::vector<std::string> ClampBlockCornersToRate();

// Notes that the stored LP and BP pairs belong to the corners and the
// SampleRate the store holds now (after a design read).
void RecordBlockFilterCorners();
