#include "displays/SpectrumForm.h"

#include <algorithm>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

TSpectrumForm1* SpectrumForm1 = nullptr;
TSpectrumForm2* SpectrumForm2 = nullptr;
TSpectrumForm3* SpectrumForm3 = nullptr;
TSpectrumForm4* SpectrumForm4 = nullptr;

namespace {

const SpectralFormNames kNames = {
    "SpecCntrlPanel",
    "SpectrumImagePanel",
    "SpectrumBox",
    "AbSpectrumSw",
    "AbSpectrumSwClick",
    "SaveGraphicsDialog3",
    {"CopyGraphic1Click", "SaveGraphic1Click", "CopyForm1Click", "SaveForm1Click"}};

}  // namespace

TSpectrumForm::TSpectrumForm(TComponent* Owner, int index)
    : TSpectralForm(Owner, index, kNames, SpectrumEntries(index)) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormResize);
  VARELIUM_BIND_HANDLER(SpectrumImagePanelResize);
  VARELIUM_BIND_HANDLER(SpectrumBoxPaint);
  LoadFormResource(NumberedClassName("TSpectrumForm", index));
  SizeImage(DisplayImage.get());
  ImageHeight = ImagePanel->Height;
  Front.SizeAxis(ImageHeight);
}

void TSpectrumForm::FormShow(TObject*) { ShowSteps(); }

void TSpectrumForm::RefreshSettings() { ShowSteps(); }

void TSpectrumForm::ShowSteps() {
  PrepareShow();
  Front.SizeAxis(ImageHeight);
  RestoreSwitches();
  RestoreGains(true);
  RestoreSpan();
}

void TSpectrumForm::FormResize(TObject*) {
  ImagePanel->Width = Width - CntrlPanel->Width - 8;
  SizeImage(DisplayImage.get());
  ImageHeight = ImagePanel->Height;
  Front.SizeAxis(ImageHeight);
  Front.WidthRatio = static_cast<float>(ImagePanel->Width) / *Entries.WidthDivisor;
  GridStepY = TruncToInt(DisplayImage->Height * 0.125);
  GridStepX = TruncToInt(DisplayImage->Width * 0.1);
}

void TSpectrumForm::SpectrumImagePanelResize(TObject*) {
  TCanvas* canvas = DisplayImage->Canvas;
  canvas->Brush->Color = clBlack;
  canvas->Pen->Color = clBlack;
  canvas->Pen->Width = 1;
  canvas->Rectangle(0, 0, ImagePanel->Width, ImageHeight);
}

void TSpectrumForm::TakeBars(int c, int h) {
  std::vector<int>& bars = BarLength[c];
  bars.assign(static_cast<size_t>(std::max(h, 0)), 0);
  const float* levels = Front.PixelLevels.data();
  for (int l = 1; l < h; ++l) bars[static_cast<size_t>(l)] = TruncToInt(levels[l]);
}

void TSpectrumForm::DrawSpectrum(const float* in1, const float* in2, std::int32_t,
                                 std::int32_t blockSize) {
  // At a block size the analysis does not know, the picture stays as it was.
  if (!SpectralFrontEnd::Analyses(blockSize)) return;
  const int w = ImagePanel->Width;
  const int h = ImageHeight;
  // Spectrum 1's divider sits left of the centre, the others' on it.
  DividerLeft = Index == 1 ? w / 2 - 7 : w / 2 - 5;
  DividerRight = Index == 1 ? w / 2 + 3 : w / 2 + 5;

  PrepareForBlockSize(blockSize);
  const float scale = *Entries.Scale;
  const float* inputs[2] = {in1, in2};
  // The axis is the image height; a height below one row draws no bars.
  for (int c = 0; c < 2; ++c) {
    BarLength[c].clear();
    if (Entries.Enable[c] != 1) continue;
    Front.Analyse(c, inputs[c], blockSize, scale, w, h);
    if (h >= 1) TakeBars(c, h);
  }
  DrawPicture(w, h);
  Box->Canvas->Draw(0, 0, DisplayImage.get());
}

namespace {

// The pixels of a bar of `length` from the divider edge x0 outwards (left
// for channel 0, right for channel 1), the far end left out as a line leaves
// it; false for no pixels.
bool BarPixels(int c, int x0, const std::vector<int>& lengths, int l, long long& a, long long& b) {
  if (l < 1 || l >= static_cast<int>(lengths.size())) return false;
  const long long x1 = x0 + (c == 0 ? -1LL : 1LL) * lengths[static_cast<size_t>(l)];
  if (x1 == x0) return false;
  a = std::min<long long>(x0, x1 + 1);
  b = std::max<long long>(x0, x1 - 1);
  return true;
}

}  // namespace

// Each picture goes into the image shown before the current one, which the
// window holds no more. When that image still holds the picture it was given
// (nothing else drew on it) for the figures as they are, only the pixels
// whose bars differ are drawn again; otherwise the picture is drawn whole.
void TSpectrumForm::DrawPicture(int w, int h) {
  const bool kept = Pictures.Next(DisplayImage);
  std::vector<int>(&held)[2] = HeldBars[Pictures.Side()];
  const bool underFits = FiguresFit(Under), overFits = FiguresFit(Over);
  if (!underFits) {
    Under.Rectangle(0, 0, w, h, ColorToQRgb(clBlack));
    Under.Rectangle(DividerLeft, 0, DividerRight, h - 2, ColorToQRgb(clRed));
  }
  if (!overFits) AddGrid(Over, 0.125, 8, 0.1, 10);
  if (kept && underFits && overFits)
    DrawChangedBars(h, held);
  else
    DrawWholePicture(w, h);
  for (int c = 0; c < 2; ++c) std::swap(held[c], BarLength[c]);
  Pictures.Drawn(*DisplayImage);
}

// The whole picture, one row at a time: black over the image area, the red
// divider, the lime bars (one per row, from the divider's edges outwards),
// the teal grid. Pixels outside the image area keep those of the picture
// before.
void TSpectrumForm::DrawWholePicture(int w, int h) {
  const int width = DisplayImage->Width, height = DisplayImage->Height;
  DisplayImage->Assign(Pictures.Shown());
  DisplayImage->WillOverwrite(TRect(0, 0, std::clamp(w, 0, width), std::clamp(h, 0, height)));
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = DisplayImage->ScanLine(y);
    Under.Paint(y, row);
    PaintBars(y, h, row, 0, width - 1);
    Over.Paint(y, row);
  }
}

// Only where a bar's end moved: the pixels between its old and new end, with
// what lies under and over them.
void TSpectrumForm::DrawChangedBars(int h, const std::vector<int> (&held)[2]) {
  const int width = DisplayImage->Width, height = DisplayImage->Height;
  const int edges[2] = {DividerLeft, DividerRight};
  for (int y = 0; y < height; ++y) {
    const int l = h - y;
    long long spans[4][2];
    int count = 0;
    for (int c = 0; c < 2; ++c) {
      long long oa, ob, na, nb;
      const bool was = BarPixels(c, edges[c], held[c], l, oa, ob);
      const bool is = BarPixels(c, edges[c], BarLength[c], l, na, nb);
      if (was && is && oa <= nb && na <= ob) {
        // Overlapping: what lies in one and not the other, on either side.
        if (oa != na) spans[count][0] = std::min(oa, na), spans[count++][1] = std::max(oa, na) - 1;
        if (ob != nb) spans[count][0] = std::min(ob, nb) + 1, spans[count++][1] = std::max(ob, nb);
        continue;
      }
      if (was) spans[count][0] = oa, spans[count++][1] = ob;
      if (is) spans[count][0] = na, spans[count++][1] = nb;
    }
    if (count == 0) continue;
    std::uint32_t* row = DisplayImage->ScanLine(y);
    for (int i = 0; i < count; ++i) {
      const int a = static_cast<int>(std::max(spans[i][0], 0LL));
      const int b = static_cast<int>(std::min(spans[i][1], static_cast<long long>(width) - 1));
      if (a > b) continue;
      Under.Paint(y, row, a, b);
      PaintBars(y, h, row, a, b);
      Over.Paint(y, row, a, b);
    }
  }
}

// The lime of row y's bars over the pixels x0..x1 of the row.
void TSpectrumForm::PaintBars(int y, int h, std::uint32_t* row, int x0, int x1) const {
  const std::uint32_t lime = ColorToQRgb(clLime);
  const int edges[2] = {DividerLeft, DividerRight};
  for (int c = 0; c < 2; ++c) {
    long long a, b;
    if (!BarPixels(c, edges[c], BarLength[c], h - y, a, b)) continue;
    a = std::max<long long>(a, x0);
    b = std::min<long long>(b, x1);
    if (a <= b) std::fill(row + a, row + b + 1, lime);
  }
}
