#include "displays/SpectrumForm.h"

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

void TSpectrumForm::DrawBars(int x0, int direction) {
  TCanvas* canvas = DisplayImage->Canvas;
  const int h = ImageHeight;
  const float* levels = Front.PixelLevels.data();
  for (int l = 1; l < h; ++l) {
    canvas->MoveTo(x0, h - l);
    canvas->LineTo(x0 + direction * TruncToInt(levels[l]), h - l);
  }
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

  TCanvas* canvas = DisplayImage->Canvas;
  canvas->Pen->Width = 1;
  canvas->Brush->Color = clBlack;
  canvas->Pen->Color = clBlack;
  canvas->Rectangle(0, 0, w, h);
  canvas->Brush->Color = clRed;
  canvas->Pen->Color = clRed;
  canvas->Rectangle(DividerLeft, 0, DividerRight, h - 2);
  canvas->Brush->Color = clLime;
  canvas->Pen->Color = clLime;

  PrepareForBlockSize(blockSize);
  const float scale = *Entries.Scale;
  // The axis is the image height; a height below one row draws no bars.
  if (Entries.Enable[0] == 1) {
    Front.Analyse(0, in1, blockSize, scale, w, h);
    if (h >= 1) DrawBars(DividerLeft, -1);
  }
  if (Entries.Enable[1] == 1) {
    Front.Analyse(1, in2, blockSize, scale, w, h);
    if (h >= 1) DrawBars(DividerRight, 1);
  }
  DrawGrid(0.125, 8, 0.1, 10);
  Box->Canvas->Draw(0, 0, DisplayImage.get());
}
