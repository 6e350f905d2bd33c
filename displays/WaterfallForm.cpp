#include "displays/WaterfallForm.h"

#include <algorithm>
#include <cstring>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/StdCtrls.h"

TWaterfallForm1* WaterfallForm1 = nullptr;
TWaterfallForm2* WaterfallForm2 = nullptr;
TWaterfallForm3* WaterfallForm3 = nullptr;
TWaterfallForm4* WaterfallForm4 = nullptr;

namespace {

const SpectralFormNames kNames = {"WaterfallCntrlPanel",
                                  "WaterfallImagePanel",
                                  "WaterfallBox",
                                  "AbWaterfallSw",
                                  "AbWaterfallSwClick",
                                  "SaveGraphicsDialog2",
                                  {"CopyGraphictoClipboard1Click", "SaveGraphictoFile1Click",
                                   "CopyFormtoClipboard1Click", "SaveFormtoFile1Click"}};

// Palette bands: a level below Below takes the colour (levels under 10 are
// black, levels from 235 on yellow).
struct PaletteBand {
  std::int32_t Below;
  TColor Color;
};
constexpr PaletteBand kPalette[] = {{10, clBlack}, {20, clMaroon},  {30, clPurple}, {40, clNavy},
                                    {50, clBlue},  {60, clOlive},   {80, clGray},   {100, clSilver},
                                    {120, clTeal}, {160, clGreen},  {180, clTeal},  {200, clLime},
                                    {220, clRed},  {235, clFuchsia}};

constexpr std::uint32_t Rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
  return 0xFF000000u | std::uint32_t(r & 0xFF) << 16 | std::uint32_t(g & 0xFF) << 8 |
         std::uint32_t(b & 0xFF);
}

// The pixel of a level in a colour mode; false: the mode writes no pixel.
bool LevelPixel(std::int32_t mode, std::int32_t level, std::uint32_t& pixel) {
  if (mode < 4 || mode > 9) return false;
  if (level < 0) {
    pixel = Rgb(0, 0, 0);
    return true;
  }
  switch (mode) {
    case 4:
      pixel = ColorToQRgb(TWaterfallForm::PaletteColor(level));
      break;
    case 5:
      pixel = Rgb(level, level, level);
      break;
    case 6:
      pixel = Rgb(level, 0, 0);
      break;
    case 7:
      pixel = Rgb(0, level, 0);
      break;
    case 8:
      pixel = Rgb(0, 0, level);
      break;
    default:
      pixel = Rgb(0, level, level);
      break;
  }
  return true;
}

}  // namespace

TWaterfallForm::TWaterfallForm(TComponent* Owner, int index)
    : TSpectralForm(Owner, index, kNames, WaterfallEntries(index)),
      HistoryImage(std::make_unique<TBitmap>()) {
  VARELIUM_BIND_HANDLER(FormCreate);
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormResize);
  VARELIUM_BIND_HANDLER(WaterfallImagePanelResize);
  VARELIUM_BIND_HANDLER(WaterfallBoxPaint);
  LoadFormResource(NumberedClassName("TWaterfallForm", index));
  if (index == 2) ImagePanel->Left = CntrlPanel->Width + 1;
  TakeDividers();
  ImageHeight = ImagePanel->Height;
  Front.DisplaySpan = 64;
  // The images exist from construction, so a feed before OnCreate is safe.
  FormCreate(this);
}

TWaterfallForm::~TWaterfallForm() = default;

void TWaterfallForm::FormCreate(TObject*) {
  SizeImage(HistoryImage.get());
  SizeImage(DisplayImage.get());
}

TColor TWaterfallForm::PaletteColor(std::int32_t level) {
  for (const PaletteBand& band : kPalette)
    if (level < band.Below) return band.Color;
  return clYellow;
}

void TWaterfallForm::TakeDividers() {
  DividerLeft = Box->Width / 2 - 7;
  DividerRight = Box->Width / 2 + 3;
  Front.SizeAxis(DividerLeft);
}

void TWaterfallForm::FormShow(TObject*) { ShowSteps(); }

void TWaterfallForm::RefreshSettings() { ShowSteps(); }

void TWaterfallForm::ShowSteps() {
  PrepareShow();
  RestoreSwitches();
  RestoreSpan();
  RestoreGains(false);
}

void TWaterfallForm::FormResize(TObject*) {
  // The images come out cleared: the image area's own resize runs before the
  // window's, while the images still had the old size.
  SizeImage(HistoryImage.get());
  SizeImage(DisplayImage.get());
  ImageHeight = ImagePanel->Height;
  TakeDividers();
  Front.WidthRatio = static_cast<float>(ImagePanel->Width) / *Entries.WidthDivisor;
}

void TWaterfallForm::WaterfallImagePanelResize(TObject*) {
  if (resizing_panel_) return;
  for (TBitmap* image : {HistoryImage.get(), DisplayImage.get()}) {
    TCanvas* canvas = image->Canvas;
    canvas->Brush->Color = clBlack;
    canvas->Pen->Color = clBlack;
    canvas->Pen->Width = 1;
    canvas->Rectangle(0, 0, ImagePanel->Width, ImageHeight);
  }
  // Setting the panel's place resizes it again; that resize has nothing left
  // to do.
  resizing_panel_ = true;
  ImagePanel->Width = Width - CntrlPanel->Width - 8;
  ImagePanel->Left = CntrlPanel->Width + 1;
  resizing_panel_ = false;
}

void TWaterfallForm::WriteRow(int x0, bool enabled) {
  std::uint32_t* row = HistoryImage->ScanLine(0);
  if (row == nullptr || x0 < 0) return;
  // Columns beyond the image (a stale divider) are left out.
  const int columns = std::min(DividerLeft, HistoryImage->Width - x0);
  const std::int32_t mode = *Entries.ColourMode;
  const float* levels = Front.PixelLevels.data();
  for (int x = 0; x < columns; ++x) {
    if (!enabled) {
      row[x0 + x] = Rgb(0, 0, 0);
      continue;
    }
    const std::int32_t level = TruncToInt(std::min(levels[x], 255.0f));
    std::uint32_t pixel;
    if (LevelPixel(mode, level, pixel)) row[x0 + x] = pixel;
  }
}

void TWaterfallForm::Scroll() {
  // The history's window moves one row down over its store; the rows stay
  // where they are.
  if (HistoryImage->Height >= 2) HistoryImage->Scroll(0, 1);
}

void TWaterfallForm::DrawWaterfall(const float* in1, const float* in2, std::int32_t,
                                   std::int32_t blockSize) {
  // At a block size the analysis does not know, the picture stays as it was.
  if (!SpectralFrontEnd::Analyses(blockSize)) return;
  // A history changed by anything but these steps (cleared by a resize, say)
  // no longer follows from the pictures kept.
  if (HistoryImage->PixelsStamp() != HistoryStamp) Pictures.Forget();
  PrepareForBlockSize(blockSize);
  const float scale = *Entries.Scale;
  const int width = ImagePanel->Width;
  const float* inputs[2] = {in1, in2};
  const int starts[2] = {0, DividerRight};
  for (int c = 0; c < 2; ++c) {
    const bool enabled = Entries.Enable[c] == 1;
    // An axis below one pixel still moves the history.
    if (enabled) Front.Analyse(c, inputs[c], blockSize, scale, width, DividerLeft);
    if (DividerLeft >= 1) WriteRow(starts[c], enabled);
  }
  Scroll();
  HistoryStamp = HistoryImage->PixelsStamp();
  DrawPicture();
  Box->Canvas->Draw(0, 0, DisplayImage.get());
}

// The picture is the history one row down (row 0 keeps what it had) with the
// red divider and the teal grid over it; a history of another size than the
// picture is not shown. Each picture goes into the image shown before the
// current one, which the window holds no more. When that image still holds
// its picture (nothing else drew on it, the history went on only by these
// steps and the figures are as they were), its rows have moved two down
// since: its window over its store moves two rows, and only rows whose
// figures differ from those two rows up, and the new top rows, are drawn.
void TWaterfallForm::DrawPicture() {
  const bool kept = Pictures.Next(DisplayImage);
  const int w = DisplayImage->Width, h = DisplayImage->Height;
  const bool fits = FiguresFit(Over);
  if (!fits) {
    Over.Rectangle(DividerLeft, 0, DividerRight, ImageHeight - 2, ColorToQRgb(clRed));
    AddGrid(Over, 0.1, 10, 0.125, 8);
  }
  const bool history = HistoryImage->Width == w && HistoryImage->Height == h && h >= 2;
  if (kept && fits && history && h >= 4) {
    DisplayImage->Scroll(0, 2);
    for (int y = 0; y < h; ++y)
      if (y < 4 || !Over.SameRuns(y, y - 2)) DrawRow(y);
  } else {
    DisplayImage->Assign(Pictures.Shown());
    if (history) DisplayImage->WillOverwrite(TRect(0, 1, w, h));
    for (int y = 0; y < h; ++y) DrawRow(y, history);
  }
  Pictures.Drawn(*DisplayImage, history);
}

// Row y of the picture: the history's row above it (row 0: the row of the
// picture before), and the figures over it.
void TWaterfallForm::DrawRow(int y, bool history) {
  const std::size_t bytes = std::size_t(DisplayImage->Width) * sizeof(std::uint32_t);
  std::uint32_t* row = DisplayImage->ScanLine(y);
  if (y == 0) {
    TBitmap* before = Pictures.Shown();
    if (before->Width == DisplayImage->Width && before->Height >= 1)
      std::memcpy(row, before->ConstScanLine(0), bytes);
  } else if (history) {
    std::memcpy(row, HistoryImage->ConstScanLine(y - 1), bytes);
  }
  Over.Paint(y, row);
}
