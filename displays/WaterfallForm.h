// Waterfall display windows of the Waterfall1 to Waterfall4 blocks: each
// block adds one row of coloured pixels (the spectra of the two inputs, side
// by side on either side of a red divider) at the top of the picture, which
// scrolls down one row per block under a teal grid.
// The family is one class; each numbered window differs only in its number
// (Index), which picks its resource, its settings and its feed.
#pragma once

#include <memory>

#include "displays/NumberedForm.h"
#include "displays/SpectralForm.h"
#include "platform/vcl/Graphics.h"

class TWaterfallForm : public TSpectralForm {
 public:
  // Index: the window's number within the family, 1..4.
  TWaterfallForm(TComponent* Owner, int index);
  ~TWaterfallForm() override;

  // The per-block feed: writes the new row, scrolls, draws divider and grid.
  // mode has no effect.
  void DrawWaterfall(const float* in1, const float* in2, std::int32_t mode, std::int32_t blockSize);

  // Re-reads the settings store into the controls; the same steps as show.
  void RefreshSettings();

  // The colour of a level (0..255) in the palette colour mode.
  static TColor PaletteColor(std::int32_t level);

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void WaterfallImagePanelResize(TObject* Sender);
  void WaterfallBoxPaint(TObject* Sender) { BoxPaint(Sender); }

  std::unique_ptr<TBitmap> HistoryImage;

 private:
  void ShowSteps();
  void TakeDividers();
  // Row 0 of HistoryImage from column x0 on: the channel's levels in the
  // colour mode, or black for a disabled channel.
  void WriteRow(int x0, bool enabled);
  void Scroll();
  void DrawPicture();
  void DrawRow(int y, bool history = true);
  bool resizing_panel_ = false;
  // What is drawn over the history: the divider and the grid.
  RowSpans Over;
  // The history's stamp after the last block.
  TBitmap::Stamp HistoryStamp;
};

using TWaterfallForm1 = TNumberedForm<TWaterfallForm, 1>;
using TWaterfallForm2 = TNumberedForm<TWaterfallForm, 2>;
using TWaterfallForm3 = TNumberedForm<TWaterfallForm, 3>;
using TWaterfallForm4 = TNumberedForm<TWaterfallForm, 4>;

extern TWaterfallForm1* WaterfallForm1;
extern TWaterfallForm2* WaterfallForm2;
extern TWaterfallForm3* WaterfallForm3;
extern TWaterfallForm4* WaterfallForm4;
