// Spectrum display windows of the FFT1 to FFT4 blocks: the amplitude spectra
// of the block's two inputs as horizontal lime bars, one per pixel row, with
// frequency rising from the bottom; channel 1 grows left and channel 2 right
// of a red divider, under a teal grid.
// The family is one class; each numbered window differs only in its number
// (Index), which picks its resource, its settings, its divider and its feed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "displays/NumberedForm.h"
#include "displays/SpectralForm.h"
#include "platform/vcl/Graphics.h"

class TSpectrumForm : public TSpectralForm {
 public:
  // Index: the window's number within the family, 1..4.
  TSpectrumForm(TComponent* Owner, int index);

  // The per-block feed: analyses the enabled channels and redraws the image.
  // mode has no effect.
  void DrawSpectrum(const float* in1, const float* in2, std::int32_t mode, std::int32_t blockSize);

  // Re-reads the settings store into the controls; the same steps as show.
  void RefreshSettings();

  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void SpectrumImagePanelResize(TObject* Sender);
  void SpectrumBoxPaint(TObject* Sender) { BoxPaint(Sender); }

 private:
  void ShowSteps();
  // Keeps the bar lengths of channel c (0, 1) from the analysis just made.
  void TakeBars(int c, int h);
  void DrawPicture(int w, int h);
  void DrawWholePicture(int w, int h);
  // `held`: the bars of the picture in DisplayImage before.
  void DrawChangedBars(int h, const std::vector<int> (&held)[2]);
  void PaintBars(int y, int h, std::uint32_t* row, int x0, int x1) const;

  // Bar lengths per level (index 1 .. image height - 1) of each channel;
  // empty for a channel that draws none this time.
  std::vector<int> BarLength[2];
  // What lies under the bars (the black ground and the divider) and over
  // them (the grid).
  RowSpans Under, Over;
  // The bars each of the two pictures holds, by side.
  std::vector<int> HeldBars[2][2];
};

using TSpectrumForm1 = TNumberedForm<TSpectrumForm, 1>;
using TSpectrumForm2 = TNumberedForm<TSpectrumForm, 2>;
using TSpectrumForm3 = TNumberedForm<TSpectrumForm, 3>;
using TSpectrumForm4 = TNumberedForm<TSpectrumForm, 4>;

extern TSpectrumForm1* SpectrumForm1;
extern TSpectrumForm2* SpectrumForm2;
extern TSpectrumForm3* SpectrumForm3;
extern TSpectrumForm4* SpectrumForm4;
