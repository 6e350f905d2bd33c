/*
 * Keeps the running trace and the shown picture in separate bitmaps, so figures painted on the
 * picture stay out of the trace; whether the two sizes match decides if the display also serves as
 * scratch space for the scroll.
 */
#include "displays/TraceScroll.h"

#include <cstdint>
#include <cstring>

#include "displays/RowSpans.h"
#include "platform/vcl/Graphics.h"

void FillTraceArea(TBitmap* image, int traceHeight, TColor colour) {
  TCanvas* canvas = image->Canvas;
  canvas->Brush->Color = colour;
  canvas->Pen->Color = colour;
  canvas->Pen->Width = 1;
  // The rectangle's bottom edge is exclusive, hence the + 1 to reach row traceHeight.
  canvas->Rectangle(0, 0, image->Width, traceHeight + 1);
}

void ScrollTraceImage(TBitmap* trace, TBitmap* display, int dx) {
  const int width = trace->Width, height = trace->Height;
  if (display->Width != width || display->Height != height) {
    const TRect whole(0, 0, width, height);
    // With width 740 and dx -16 the target spans columns -16 to 723, so 724 to 739 keep their
    // pixels.
    const TRect shifted(dx, 0, width + dx, height);
    const TRect all(0, 0, display->Width, display->Height);
    display->Canvas->CopyRect(all, trace->Canvas, whole);
    trace->Canvas->CopyRect(shifted, display->Canvas, all);
    return;
  }
  trace->Scroll(dx, 0);
}

void ShowAndScrollTrace(TBitmap* trace, TBitmap* display, const RowSpans& figures, int dx) {
  const int width = display->Width, height = display->Height;
  const TRect all(0, 0, width, height);
  if (trace->Width != width || trace->Height != height) {
    display->Canvas->CopyRect(all, trace->Canvas, TRect(0, 0, trace->Width, trace->Height));
    // Must precede the figures: the trace is read back from the display here and would pick them
    // up.
    ScrollTraceImage(trace, display, dx);
    for (int y = 0; y < height; ++y) figures.Paint(y, display->ScanLine(y));
    return;
  }
  display->WillOverwrite(all);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = display->ScanLine(y);
    std::memcpy(row, trace->ConstScanLine(y), std::size_t(width) * sizeof(std::uint32_t));
    figures.Paint(y, row);
  }
  ScrollTraceImage(trace, display, dx);
}
