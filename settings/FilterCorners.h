// What the LP and BP windows share: corner bars in tenths of a hertz, the
// typed corner range and the section design every corner change requests.
#pragma once

#include <cstdint>

#include "settings/TypedFrequencyField.h"

class TScrollBar;

// A typed corner stays below half the processing rate (CornerLimit).
double CornerLimitNow();

inline constexpr TypedFrequencyRange kFilterCornerRange{
    1, 2048, "Frequency must be greater than 1 Hz and less than 2048 Hz", clAqua, CornerLimitNow};

// The corner a bar stands for: position x 0.1 Hz.
float CornerOfBar(TScrollBar* bar);

// Sets the bar to a typed corner's tenths; true when the bar moved (its
// own handling then stored and designed the corner).
bool MoveCornerBar(TScrollBar* bar, double corner);

// The stored section of the block filter (model/FilterContract.h) at
// corner / SampleRate, held to the stable range, low-pass (highPass 0) or
// high-pass (1), into the coefficient arrays a and b.
void DesignFilterSection(float* a, float* b, float corner, std::int32_t highPass);
