// The chart window of the Chart block: a slow eight-channel strip chart.
// Every block is reduced to 16 points per channel; by the time scale one or
// more points are averaged into a pixel column, and every 16 columns are
// drawn at the left edge while the history scrolls right, so the newest data
// is always at the left.
#pragma once

#include <cstdint>
#include <memory>

#include "displays/RowSpans.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

class TPanel;
class TPaintBox;
class TBitBtn;
class TMemo;
class TCheckBox;
class TLabel;
class TMainMenu;
class TMenuItem;
class TSaveDialog;

class TGraphForm : public TForm {
 public:
  static constexpr int kChannels = 8;
  static constexpr int kBatch = 16;  // columns drawn together, and points per block

  explicit TGraphForm(TComponent* Owner);
  ~TGraphForm() override;

  // The per-block feed: in[0..7] hold at least blockLength samples each. The
  // mode has no effect. It pumps no messages: handlers run between blocks.
  void DrawChart(const float* const* in, int mode, int blockLength);
  // Re-reads the settings store into the controls and clears the averaging.
  void RefreshSettings();

  TPanel* GraphImagePanel = nullptr;
  TPaintBox* ChartBox = nullptr;
  TPanel* GraphControlPanel = nullptr;
  TBitBtn* GStartBtn = nullptr;
  TBitBtn* GStopBtn = nullptr;
  TBitBtn* ClearBtn = nullptr;
  TUpDown* ChannelSelect = nullptr;
  TMemo* ChannelSelectMemo = nullptr;
  TCheckBox* ChanEnableCheck = nullptr;
  TUpDown* GainUpDn = nullptr;
  TMemo* GainMemo = nullptr;
  TUpDown* TimeSelect = nullptr;
  TMemo* TimeIncrMemo = nullptr;
  TLabel* Vert[4] = {};   // Vert1 (top) ... Vert4
  TLabel* Horz[10] = {};  // Horz1 ... Horz10
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* CopyBitmap1 = nullptr;
  TMenuItem* BitmaptoFile1 = nullptr;
  TMenuItem* CopytoClipboard1 = nullptr;
  TMenuItem* CopytoFile1 = nullptr;
  TSaveDialog* SaveGraphicsDialog = nullptr;

  std::unique_ptr<TBitmap> DisplayImage;
  std::unique_ptr<TBitmap> TraceImage;

  int ChartChannel = 1;
  float BlockPoints[kChannels][kBatch] = {};
  float ColumnSums[kChannels] = {};
  int PointCounter = 0;
  float ColumnBuffer[kChannels][kBatch] = {};
  int ColumnIndex = 0;
  std::uint8_t DrawReady = 0;
  float VerticalScale = 1;
  int TraceHeight = 0;
  int TraceWidth = 0;
  int Baseline[kChannels] = {};
  float WidthRatio = 1;
  float HeightRatio = 1;
  int LastPoint[kChannels] = {};
  TColor TraceColour[kChannels] = {};

  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void ChartBoxPaint(TObject* Sender);
  void GraphImagePanelResize(TObject* Sender);
  void GStartBtnClick(TObject* Sender);
  void GStopBtnClick(TObject* Sender);
  void ClearBtnClick(TObject* Sender);
  void ChannelSelectClick(TObject* Sender, TUDBtnType Button);
  void ChanEnableCheckClick(TObject* Sender);
  void TimeSelectClick(TObject* Sender, TUDBtnType Button);
  void GainUpDnClick(TObject* Sender, TUDBtnType Button);

 private:
  // The steps that show and refresh share.
  void ApplySettings();
  void ReduceBlock(const float* const* in, int blockLength);
  void CollectColumns(int pointsPerColumn);
  void DrawBatch(const float (&batch)[kChannels][kBatch]);
  const RowSpans& FrameFigures();
  float ScaleOfWindowHeight() const;

  // Whether the waiting batch is the block points themselves (time scale 1)
  // rather than the averaged columns.
  bool BatchIsBlock_ = false;
  // The frame and grid over the display image.
  RowSpans Frame;
};

extern TGraphForm* GraphForm;
