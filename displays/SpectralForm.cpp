/*
 * Common base of the spectral display windows, joining panel controls, the settings store and the
 * analysis front end. Control handlers write each change to the store through Entries and, for
 * gain and span, also into Front, where the next block picks it up. On show, the Restore steps go
 * the other way, from store to controls, and then rerun the same handler code so that Front
 * agrees. The remaining methods size the off-screen image, paint it and supply the grid drawn over
 * it.
 */
#include "displays/SpectralForm.h"

#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/components/AbDial.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

// Binding goes by name and comes before the derived constructor loads the form resource, as
// TSpectrumForm does. The control pointers start out null, so this body must not use them.
TSpectralForm::TSpectralForm(TComponent* Owner, int index, const SpectralFormNames& names,
                             SpectralEntries entries)
    : TForm(Owner), Index(index), Entries(entries), DisplayImage(std::make_unique<TBitmap>()) {
  VARELIUM_BIND_HANDLER(AbDialChan1Click);
  VARELIUM_BIND_HANDLER(AbDialChan1ValueChange);
  VARELIUM_BIND_HANDLER(AbDialChan2Click);
  VARELIUM_BIND_HANDLER(AbDialChan2ValueChange);
  VARELIUM_BIND_HANDLER(Chan1EnableSwClick);
  VARELIUM_BIND_HANDLER(Chan2EnableSwClick);
  // Names that differ between families come from the table; the macros serve those that both
  // share.
  Bind(names.RunSwClick, &TSpectralForm::RunSwClick);
  VARELIUM_BIND_HANDLER(VerticalPtsUpDnClick);
  BindDisplayImageMenu(*this, names.ImageMenu, DisplayImage, SaveDialog);
  BindComponent(names.CntrlPanel, CntrlPanel);
  BindComponent(names.ImagePanel, ImagePanel);
  BindComponent(names.Box, Box);
  VARELIUM_BIND(GroupBox1);
  VARELIUM_BIND(GroupBox2);
  VARELIUM_BIND(GroupBox3);
  VARELIUM_BIND(AbDialChan1);
  VARELIUM_BIND(AbDialChan2);
  VARELIUM_BIND(VerticalPointsMemo);
  VARELIUM_BIND(VerticalPtsUpDn);
  VARELIUM_BIND(Chan1EnableSw);
  VARELIUM_BIND(Chan2EnableSw);
  BindComponent(names.RunSw, RunSw);
  BindComponent(names.SaveDialog, SaveDialog);
}

// Defined here because the header only forward-declares TBitmap, and unique_ptr needs the full
// type to delete it.
TSpectralForm::~TSpectralForm() = default;

// Keeps the stored decibels and the linear factor in step: 6 dB stores 6 and gives Front about
// 1.995.
void TSpectralForm::SetGain(int c, TAbDial* dial) {
  const auto g = static_cast<float>(dial->Value);
  Entries.GainDb[c] = g;
  Front.ChannelGain[c] = SpectralFrontEnd::GainOf(g);
}

void TSpectralForm::AbDialChan1Click(TObject*) { SetGain(0, AbDialChan1); }
void TSpectralForm::AbDialChan1ValueChange(TObject*) { SetGain(0, AbDialChan1); }
void TSpectralForm::AbDialChan2Click(TObject*) { SetGain(1, AbDialChan2); }
void TSpectralForm::AbDialChan2ValueChange(TObject*) { SetGain(1, AbDialChan2); }

void TSpectralForm::Chan1EnableSwClick(TObject*) {
  Entries.Enable[0] = Chan1EnableSw->Checked ? 1 : 0;
}
void TSpectralForm::Chan2EnableSwClick(TObject*) {
  Entries.Enable[1] = Chan2EnableSw->Checked ? 1 : 0;
}
void TSpectralForm::RunSwClick(TObject*) { *Entries.Run = RunSw->Checked ? 1 : 0; }

void TSpectralForm::VerticalPtsUpDnClick(TObject*, TUDBtnType) {
  // The memo changes only when a span was set: position 4 at block size 256 gives 3 * 256 / 2 =
  // 384.
  if (Front.SelectSpan(VerticalPtsUpDn->Position, Settings.BlockSize, Entries.VerticalPts))
    VerticalPointsMemo->Lines->Text = std::to_string(Front.DisplaySpan);
}

int TSpectralForm::ImagePanelWidth() const { return ImagePanel->Width; }

void TSpectralForm::PrepareShow() {
  *Entries.Scale = 5.0f;
  Front.BuildWindow(Settings.BlockSize);
  ImageHeight = ImagePanel->Height;
  Front.WidthRatio = static_cast<float>(ImagePanelWidth()) / *Entries.WidthDivisor;
}

void TSpectralForm::RestoreSwitches() {
  Chan1EnableSw->Checked = Entries.Enable[0] == 1;
  Chan2EnableSw->Checked = Entries.Enable[1] == 1;
  RunSw->Checked = *Entries.Run == 1;
}

void TSpectralForm::RestoreSpan() {
  VerticalPtsUpDn->Position = *Entries.VerticalPts;
  // The handler reads the position just set and ignores the button, so btNext is only a filler.
  VerticalPtsUpDnClick(VerticalPtsUpDn, btNext);
}

void TSpectralForm::RestoreGains(bool wholeDecibels) {
  TAbDial* dials[2] = {AbDialChan1, AbDialChan2};
  for (int c = 0; c < 2; ++c) {
    const float stored = Entries.GainDb[c];
    // With wholeDecibels a stored 2.7 puts 2 on the dial, and SetGain then writes the dial's value
    // back to the store.
    dials[c]->Value = wholeDecibels ? TruncToInt(stored) : stored;
    SetGain(c, dials[c]);
  }
}

void TSpectralForm::PrepareForBlockSize(std::int32_t blockSize) {
  if (Front.Prepare(blockSize, VerticalPtsUpDn->Position, Entries.VerticalPts))
    VerticalPointsMemo->Lines->Text = std::to_string(Front.DisplaySpan);
}

void TSpectralForm::BoxPaint(TObject*) { Box->Canvas->Draw(0, 0, DisplayImage.get()); }

void TSpectralForm::SizeImage(TBitmap* image) {
  // Emptied first, so the black image holds no pixels until a feed draws.
  image->SetSize(0, 0);
  image->SetSize(ImagePanel->Width, ImagePanel->Height);
  image->Canvas->Brush->Color = clBlack;
  image->Canvas->FillRect(TRect(0, 0, image->Width, image->Height));
}

void TSpectralForm::AddGrid(RowSpans& figures, double stepYFactor, int rows, double stepXFactor,
                            int columns) {
  const int width = DisplayImage->Width;
  GridStepY = TruncToInt(DisplayImage->Height * stepYFactor);
  GridStepX = TruncToInt(width * stepXFactor);
  const std::uint32_t teal = ColorToQRgb(clTeal);
  // The inclusive bound gives rows + 1 lines: height 300 at 0.125 steps by 37, so the ninth lies
  // at 296, not on the edge.
  for (int i = 0; i <= rows; ++i) figures.Line(1, i * GridStepY, width, i * GridStepY, teal);
  for (int j = 0; j <= columns; ++j)
    figures.Line(j * GridStepX, ImageHeight, j * GridStepX, 0, teal);
}

// Call once per drawing for each set of figures: a false answer has already stored the new key, so
// asking again returns true with the figures still empty.
bool TSpectralForm::FiguresFit(RowSpans& figures) {
  const int width = DisplayImage->Width, height = DisplayImage->Height;
  return figures.BuiltFor(
      {width, height, ImagePanelWidth(), ImageHeight, DividerLeft, DividerRight}, width, height);
}
