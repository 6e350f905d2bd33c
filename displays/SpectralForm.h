// What the spectrum and waterfall windows share: the spectral front end, the
// control panel (two gain dials, the span selector and its memo, the two
// channel switches and the run switch) with its handlers, the display image
// and the four image commands. Each family names its own panels, switch,
// dialog and menu handlers; SpectralFormNames carries those names.
#pragma once

#include <memory>

#include "displays/DisplayImageCommands.h"
#include "displays/PicturePair.h"
#include "displays/RowSpans.h"
#include "displays/SpectralFrontEnd.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

class TAbDial;
class TAbRockerSwitch;
class TBitmap;
class TGroupBox;
class TMemo;
class TPaintBox;
class TPanel;
class TSaveDialog;

struct SpectralFormNames {
  const char* CntrlPanel;  // the control panel, aligned left
  const char* ImagePanel;  // the image area, aligned right
  const char* Box;         // the paint box in the image area
  const char* RunSw;       // the run switch
  const char* RunSwClick;
  const char* SaveDialog;
  DisplayImageMenu ImageMenu;  // the Options menu's image commands
};

class TSpectralForm : public TForm {
 public:
  TSpectralForm(TComponent* Owner, int index, const SpectralFormNames& names,
                SpectralEntries entries);
  ~TSpectralForm() override;

  const int Index;
  const SpectralEntries Entries;
  SpectralFrontEnd Front;

  // The window's own copy of the front end's routines.
  static void MakeHammingWindow(float* window, std::int32_t n) {
    SpectralFrontEnd::MakeHammingWindow(window, n);
  }
  static void ResampleBins(float* levels, std::int32_t span, float* out, std::int32_t pixels) {
    SpectralFrontEnd::ResampleBins(levels, span, out, pixels);
  }

  // Control-panel handlers.
  void AbDialChan1Click(TObject* Sender);
  void AbDialChan1ValueChange(TObject* Sender);
  void AbDialChan2Click(TObject* Sender);
  void AbDialChan2ValueChange(TObject* Sender);
  void Chan1EnableSwClick(TObject* Sender);
  void Chan2EnableSwClick(TObject* Sender);
  void RunSwClick(TObject* Sender);
  void VerticalPtsUpDnClick(TObject* Sender, TUDBtnType Button);

  TPanel* CntrlPanel = nullptr;
  TPanel* ImagePanel = nullptr;
  TPaintBox* Box = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TGroupBox* GroupBox3 = nullptr;
  TAbDial* AbDialChan1 = nullptr;
  TAbDial* AbDialChan2 = nullptr;
  TMemo* VerticalPointsMemo = nullptr;
  TUpDown* VerticalPtsUpDn = nullptr;
  TAbRockerSwitch* Chan1EnableSw = nullptr;
  TAbRockerSwitch* Chan2EnableSw = nullptr;
  TAbRockerSwitch* RunSw = nullptr;
  TSaveDialog* SaveDialog = nullptr;

  std::unique_ptr<TBitmap> DisplayImage;
  std::int32_t ImageHeight = 0;
  std::int32_t DividerLeft = 0;
  std::int32_t DividerRight = 0;
  std::int32_t GridStepX = 0;
  std::int32_t GridStepY = 0;

 protected:
  // Show and refresh steps shared by both families.
  void PrepareShow();                     // scale 5.0, Hamming window, image height, width ratio
  void RestoreSwitches();                 // channel and run switches from the store
  void RestoreSpan();                     // selector from the store, then span selection
  void RestoreGains(bool wholeDecibels);  // dials from the store, then their click
  // Feed step: rebuild window and span after a change of block size.
  void PrepareForBlockSize(std::int32_t blockSize);
  void SetGain(int c, TAbDial* dial);
  // The width of the image area, the axis of a level.
  int ImagePanelWidth() const;
  // Paints DisplayImage into the paint box.
  void BoxPaint(TObject* Sender);
  // Resizes an image to the image area, cleared to black.
  void SizeImage(TBitmap* image);
  // The teal grid over DisplayImage as figures: rows x columns divisions,
  // each step the image's extent times its factor, truncated.
  void AddGrid(RowSpans& figures, double stepYFactor, int rows, double stepXFactor, int columns);
  // Whether `figures` are the ones for DisplayImage's size, the image area's
  // size and the dividers as they are now; if not, they are cleared for them.
  bool FiguresFit(RowSpans& figures);
  // DisplayImage and the picture before it, drawn into in turn.
  PicturePair Pictures;
};
