// The unit tables the AM and FM stages are driven by: which capture channel
// each carrier reads, and the FM scale per hertz.
#pragma once

#include "engine/InputUnpack.h"

enum class CaptureChannel : unsigned char { Left, Right };

inline const float* CaptureSamples(CaptureChannel channel) {
  return channel == CaptureChannel::Left ? Input.InputSamplesLeft : Input.InputSamplesRight;
}

inline constexpr int kMaxCarriers = 4;

// Carrier c (0-based) uses SourceFilterCoefs sets 4c..4c+3, FM kernel c, the
// source's output c and source channel c's mean and gain.
struct CarrierUnit {
  int Carriers;
  CaptureChannel Inputs[kMaxCarriers];
  float FmScale;  // FM output per hertz of deviation
};

inline constexpr CarrierUnit kSingleChannelUnit{1, {CaptureChannel::Left}, 1.0f};
inline constexpr CarrierUnit kDualChannelUnit{
    2, {CaptureChannel::Left, CaptureChannel::Left}, 4.0f};
inline constexpr CarrierUnit kFourChannelStereoUnit{
    4,
    {CaptureChannel::Left, CaptureChannel::Left, CaptureChannel::Right, CaptureChannel::Right},
    10.0f};
