// Oscilloscope windows of the Scope1 and Scope2 blocks: up to eight traces
// that scroll left under a fixed grid, one block at a time. The family is one
// class; each numbered window differs only in its number (Index), which
// picks its resource, its settings, its trace colours, its first number of
// points per block and its gain (decibels on Scope 1, a plain integer
// multiplier on Scope 2).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "displays/NumberedForm.h"
#include "displays/RowSpans.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

class TPanel;
class TPaintBox;
class TButton;
class TGroupBox;
class TMemo;
class TCheckBox;
class TLabel;
class TMainMenu;
class TMenuItem;
class TSaveDialog;
struct ScopeSettings;

class TTimeLineForm : public TForm {
 public:
  static constexpr int kChannels = 8;
  static constexpr int kMaxPoints = 256;

  // Index: the window's number within the family, 1..2.
  TTimeLineForm(TComponent* Owner, int index);
  ~TTimeLineForm() override;

  const int Index;

  // The per-block feed: in[0..7] hold at least blockLength samples each. The
  // mode has no effect. It pumps no messages: handlers run between blocks.
  void DrawScope(const float* const* in, int mode, int blockLength);
  // The run's feed: DrawScope while the window is shown. While it is hidden
  // only the block's points are kept; they are drawn when the window is
  // shown (or resized, painted or fed while shown), so it then shows what it
  // would show had it drawn every block.
  void FeedScope(const float* const* in, int mode, int blockLength);
  // Re-reads the settings store into the controls and derived members.
  void RefreshSettings();

  // Controls.
  TPanel* TimeBasePanel = nullptr;
  TPaintBox* SpectrumBox3 = nullptr;
  TPanel* TimeControlPanel = nullptr;
  TButton* TimeStartBtn = nullptr;
  TButton* TimeStopBtn = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TUpDown* ChannelSelect = nullptr;
  TMemo* ChannelSelectMemo = nullptr;
  TCheckBox* ChanEnableCheck = nullptr;
  TUpDown* GainUpDn = nullptr;
  TMemo* GainMemo = nullptr;
  TUpDown* OffsetUpDn = nullptr;
  TMemo* OffsetMemo = nullptr;
  TUpDown* TimeScaleUpDn = nullptr;
  TMemo* TimeScaleMemo = nullptr;
  TLabel* TimeScalLabel = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* CopytoClipboard1 = nullptr;
  TMenuItem* SavetoFile1 = nullptr;
  TMenuItem* CopyFormtoClipboard1 = nullptr;
  TMenuItem* SaveFormtoClipboard1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TSaveDialog* SaveTimelineDialog = nullptr;

  // What is painted and copied, and where the traces are drawn and scrolled.
  std::unique_ptr<TBitmap> DisplayImage;
  std::unique_ptr<TBitmap> TraceImage;

  int PointsPerBlock = 16;
  int SampleStep = 1;
  int TraceHeight = 0;
  int RightEdge = 0;
  int OffsetUnit = 0;
  int Baseline[kChannels] = {};
  float VerticalScale = 0;
  double GainFactor[kChannels] = {};
  int PointBuffer[kChannels][kMaxPoints + 2] = {};
  // The points of one channel's segments on the trace image.
  TPoint TracePoints[kMaxPoints + 1];
  int LastPoint[kChannels] = {};
  TColor TraceColour[kChannels] = {};
  int GridColumnSpacing = 64;
  int GridRowSpacing = 0;
  int GridColumnCount = 0;

  // Handlers.
  void FormCreate(TObject* Sender) {}
  void FormDestroy(TObject* Sender) {}
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void TimeStopBtnClick(TObject* Sender);
  void TimeStartBtnClick(TObject* Sender);
  void SpectrumBox3Paint(TObject* Sender);
  void TimeBasePanelResize(TObject* Sender);
  void ChannelSelectClick(TObject* Sender, TUDBtnType Button);
  void ChanEnableCheckClick(TObject* Sender);
  void GainUpDnClick(TObject* Sender, TUDBtnType Button);
  void OffsetUpDnClick(TObject* Sender, TUDBtnType Button);
  void TimeScaleUpDnClick(TObject* Sender, TUDBtnType Button);
  void Exit1Click(TObject* Sender);

 private:
  // The steps that show and refresh share.
  void ApplySettings();
  // The scope's entries in the settings store.
  ScopeSettings& Scope() const;
  // The selected channel as an index 0..7, or -1 when the stored channel
  // lies outside 1..8.
  int SelectedChannel() const;
  // Points per block and the label for time-scale position p at a block size.
  void ApplyTimeScale(int p, int blockSize);
  void PlaceTimeScaleLabel();
  void SetGridValues();
  const RowSpans& GridFigures();
  // The steps of the feed: blank the strip for the new points; decimate the
  // block into PointBuffer (returns the number of points, 0 for none); draw
  // one channel's segments; show the block and scroll the traces.
  void FillStrip(int strip, int traceHeight);
  int ComputePoints(const float* const* in, int blockLength);
  int BaselineFor(int offset) const;
  void DrawTrace(TCanvas* trace, int k, const int* values, int points, int rightEdge, int baseline);
  void ShowBlock(int points);
  void ScrollTrace(int points);
  // Draws the blocks kept while hidden, in order.
  void DrawHiddenBlocks();

  // A block fed while the window was hidden, with what drawing it needs.
  struct HiddenBlock {
    int Strip = 0;
    int Points = 0;
    int RightEdge = 0;
    int TraceHeight = 0;
    int Baseline[kChannels] = {};
    bool Enabled[kChannels] = {};
  };
  // Sized once: the blocks kept, and their points (Points + 1 values per
  // channel, channel after channel, block after block).
  std::vector<HiddenBlock> hidden_;
  std::vector<int> hidden_values_;
  int hidden_columns_ = 0;  // the kept blocks' points together
  // The grid, drawn over the display image.
  RowSpans Grid;

  // The block size PointsPerBlock was last computed for.
  int TimeScaleBlockSize_ = 0;
};

using TTimeLineForm1 = TNumberedForm<TTimeLineForm, 1>;
using TTimeLineForm2 = TNumberedForm<TTimeLineForm, 2>;

extern TTimeLineForm1* TimeLineForm1;
extern TTimeLineForm2* TimeLineForm2;
