// The pictures of the scrolling traces (the oscilloscopes and the chart):
// shown with their grid, and moved sideways within their own image.
#pragma once

#include <cstdint>

class RowSpans;
class TBitmap;

// Paints the image's rows 0..traceHeight in one colour (a TColor), pen and
// brush alike: the empty trace area of a scope (black) or the chart (white).
void FillTraceArea(TBitmap* image, int traceHeight, std::int32_t colour);

// Moves the trace image's pixels dx columns (left when negative), leaving the
// uncovered columns as they were: the pixels that copying the trace to the
// display image and back shifted gives. When both images are of one size the
// trace's window moves within its store (no pixel but the uncovered columns
// is copied); otherwise the display image takes the trace (stretched) and
// gives it back shifted.
void ScrollTraceImage(TBitmap* trace, TBitmap* display, int dx);

// Shows the trace on the display image with `figures` (a grid, a frame) over
// it, then scrolls the trace dx columns as ScrollTraceImage does. A trace of
// the display's size is copied row by row with the figures drawn over each
// row while it is in the cache; another is stretched onto the display, and
// the figures drawn once the scroll, which passes it through the display
// image, is done.
void ShowAndScrollTrace(TBitmap* trace, TBitmap* display, const RowSpans& figures, int dx);
