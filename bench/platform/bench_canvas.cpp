// Canvas costs on the paths the program leans on: XOR wires on the design
// canvas, the oscilloscope's scroll by CopyRect, and a control that moves
// every turn (invalidation and repaint); each counts its allocations.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_count.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicControls.h"

namespace {

// A 1000-pixel line in the inverting mode, drawn on a bitmap.
void BM_NotXorLineOnBitmap(benchmark::State& state) {
  TBitmap b;
  b.SetSize(1100, 800);
  TCanvas* c = b.Canvas;
  c->Pen->Mode = pmNotXor;
  c->Pen->Color = clNavy;
  c->Pen->Width = static_cast<int>(state.range(0));
  bench::MeasureTurns(state, [&] {
    c->MoveTo(10, 20);
    c->LineTo(1010, 620);
  });
}
BENCHMARK(BM_NotXorLineOnBitmap)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same line on a paint box filling a form, as wires are drawn.
void BM_NotXorLineOnPaintBox(benchmark::State& state) {
  TForm form(nullptr);
  form.ClientWidth = 1100;
  form.ClientHeight = 800;
  auto* box = new TPaintBox(&form);
  box->Parent = &form;
  box->Align = alClient;
  TCanvas* c = box->Canvas;
  c->Pen->Mode = pmNotXor;
  c->Pen->Width = static_cast<int>(state.range(0));
  bench::MeasureTurns(state, [&] {
    c->MoveTo(10, 20);
    c->LineTo(1010, 620);
  });
}
BENCHMARK(BM_NotXorLineOnPaintBox)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Scrolling a 740 x 400 trace image left by 16 pixels.
void BM_CopyRectScroll(benchmark::State& state) {
  TBitmap display, trace;
  display.SetSize(740, 400);
  trace.SetSize(740, 400);
  bench::MeasureTurns(state, [&] {
    trace.Canvas->CopyRect(TRect(-16, 0, 740 - 16, 400), display.Canvas, TRect(0, 0, 740, 400));
  });
}
BENCHMARK(BM_CopyRectScroll)->Unit(benchmark::kMicrosecond);

// The same scroll within one image.
void BM_CopyRectScrollInPlace(benchmark::State& state) {
  TBitmap image;
  image.SetSize(740, 400);
  bench::MeasureTurns(state, [&] {
    image.Canvas->CopyRect(TRect(-16, 0, 740 - 16, 400), image.Canvas, TRect(0, 0, 740, 400));
  });
}
BENCHMARK(BM_CopyRectScrollInPlace)->Unit(benchmark::kMicrosecond);

// A shape on a form moves each turn and the messages are pumped: its old
// and new places are invalidated and repainted, as a moving cursor or meter.
void BM_MovedShapeRepainted(benchmark::State& state) {
  TForm form(nullptr);
  form.ClientWidth = 400;
  form.ClientHeight = 300;
  auto* shape = new TShape(&form);
  shape->SetBounds(10, 10, 40, 40);
  shape->Parent = &form;
  Application->ProcessMessages();
  int turn = 0;
  bench::MeasureTurns(state, [&] {
    shape->Left = 10 + (++turn % 300);
    Application->ProcessMessages();
  });
}
BENCHMARK(BM_MovedShapeRepainted)->Unit(benchmark::kMicrosecond);

}  // namespace
