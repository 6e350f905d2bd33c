#include "displays/TraceScroll.h"

#include "platform/vcl/Graphics.h"

void ScrollTraceImage(TBitmap* trace, TBitmap* display, int dx) {
  const int width = trace->Width, height = trace->Height;
  if (display->Width != width || display->Height != height) {
    const TRect whole(0, 0, width, height);
    const TRect shifted(dx, 0, width + dx, height);
    const TRect all(0, 0, display->Width, display->Height);
    display->Canvas->CopyRect(all, trace->Canvas, whole);
    trace->Canvas->CopyRect(shifted, display->Canvas, all);
    return;
  }
  trace->Scroll(dx, 0);
}
