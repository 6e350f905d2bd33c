// The history of a scrolling trace picture (the oscilloscopes and the chart)
// moved sideways within its own image.
#pragma once

class TBitmap;

// Moves the trace image's pixels dx columns (left when negative), leaving the
// uncovered columns as they were: the pixels that copying the trace to the
// display image and back shifted gives. When both images are of one size the
// trace's window moves within its store (no pixel but the uncovered columns
// is copied); otherwise the display image takes the trace (stretched) and
// gives it back shifted.
void ScrollTraceImage(TBitmap* trace, TBitmap* display, int dx);
