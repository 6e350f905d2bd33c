/*
 * Turns sample blocks into a scrolling strip chart. ReduceBlock makes the points of a block,
 * CollectColumns averages them at the slower time scales, and DrawBatch draws a finished batch on
 * TraceImage, which is then shown through DisplayImage. Only DisplayImage gets the grid, so
 * scrolling the traces doesn't drag grid lines along. The control handlers write to the Settings
 * store; drawing reads gain and enabled channels from there, but the time scale straight from
 * TimeSelect. Drawing also depends on TraceHeight, Baseline and VerticalScale, which the resize
 * handlers keep in step with the window.
 */
#include "displays/GraphForm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "displays/DisplayConvert.h"
#include "displays/DisplayImageCommands.h"
#include "displays/TraceScroll.h"
#include "displays/UpDownPosition.h"
#include "model/SettingsStore.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

TGraphForm* GraphForm = nullptr;

namespace {

// Time scales by position 1..11: points of 1/256 s per column, the scale's
// caption and the captions of the ten divisions. A division is 128 columns.
struct ChartTimeScaleRow {
  int PointsPerColumn;
  const char* Caption;
  const char* Divisions[10];
};

// Position p uses row p - 1. PointsPerColumn and the captions must agree: 10 points in each of 128
// columns are 1280 points, which at 256 points per second make the 5 seconds of the third row.
constexpr ChartTimeScaleRow kTimeScales[] = {
    {1,
     "0.5 Sec/Div.",
     {" 0.5", " 1.0", " 1.5", " 2.0", " 2.5", " 3.0", " 3.5", " 4.0", " 4.5", " 5.0"}},
    {2,
     "1.0 Sec/Div.",
     {"   1", "   2", "   3", "   4", "   5", "   6", "   7", "   8", "   9", "  10"}},
    {10,
     "5 Sec/Div.",
     {"  5", "  10", "  15", "  20", "  25", "  30", "  35", "  40", "  45", " 50"}},
    {30,
     "15 Sec/Div.",
     {"  15", "  30", "  45", "  60", "  75", "  90", "  105", "  120", "  135", " 150"}},
    {60,
     "30 Sec/Div.",
     {"  30", "  60", "  90", "  120", "  150", "  180", "  210", "  240", "  270", "  300"}},
    {120,
     "1 Min/Div.",
     {"1:00", "2:00", "3:00", "4:00", "5:00", "6:00", "7:00", "8:00", "9:00", "10:00"}},
    {600,
     "5 Min/Div.",
     {"  5", "  10", "  15", "  20", "  25", "  30", "  35", "  40", "  45", "  50"}},
    {1200,
     "10 Min/Div.",
     {"  10", "  20", "  30", "  40", "  50", "  60", "  70", "  80", "  90", "  100"}},
    {1800,
     "15 Min/Div.",
     {"  15", "  30", "  45", "  60", "  75", "  90", "  105", "  120", "  135", " 150"}},
    // 128 columns of 3600 and 7200 points are 30 and 60 minutes at 256
    // points per second, as the captions say.
    {3600,
     "30 Min/Div.",
     {"  30", "  60", "  90", "  120", "  150", "  180", "  210", "  240", "  270", "  300"}},
    {7200,
     "1 Hr/Div.",
     {"1:00", "2:00", "3:00", "4:00", "5:00", "6:00", "7:00", "8:00", "9:00", "10:00"}},
};
constexpr int kTimeScaleCount = int(std::size(kTimeScales));

// Gain steps 1..8: the factor and the captions Vert4 (lowest) ... Vert1. The
// factor times the Vert1 value is 240 pixels at the reference height.
struct ChartGainRow {
  float Gain;
  const char* Captions[4];  // Vert4, Vert3, Vert2, Vert1
};

// Step p uses row p - 1. Factor and captions must change together: 48 times 5 and 0.15 times 1600
// both give 240 pixels.
constexpr ChartGainRow kGains[] = {
    {48.0f, {"1.25 u", "2.5 u", "3.75 u", "5 u"}}, {24.0f, {"2.5 u", "5.0 u", "7.5 u", "10 u"}},
    {12.0f, {"5 u", "10 u", "15 u", "20 u"}},      {6.0f, {"10 u", "20 u", "30 u", "40 u"}},
    {1.5f, {"40 u", "80 u", "120 u", "160 u"}},    {0.75f, {"80 u", "160 u", "240 u", "320 u"}},
    {0.6f, {"100 u", "200 u", "300 u", "400 u"}},  {0.15f, {"400 u", "800 u", "1200 u", "1600 u"}},
};

// Vert1..Vert4 tops at the reference height are a + b - b; both parts scale.
constexpr int kVertPlaces[4][2] = {{56, 44}, {114, 87}, {172, 127}, {230, 171}};

constexpr TColor kTraceColours[TGraphForm::kChannels] = {clRed,    clGreen, clFuchsia, clBlue,
                                                         clMaroon, clLime,  clBlack,   clNavy};

constexpr int kControlPanelGap = 110;
// How far past the trace height a point may lie. With a trace height of 240 the limit is 304, so a
// clamped point ends 64 pixels above the top and its line leaves the picture instead of running
// flat along the edge.
constexpr int kPointMargin = 64;

}  // namespace

TGraphForm::TGraphForm(TComponent* Owner)
    : TForm(Owner),
      DisplayImage(std::make_unique<TBitmap>()),
      TraceImage(std::make_unique<TBitmap>()) {
  // Handlers and fields are registered by name before LoadFormResource, which connects them to the
  // layout. Every name here must match the one in the resource.
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormResize);
  VARELIUM_BIND_HANDLER(FormClose);
  VARELIUM_BIND_HANDLER(ChartBoxPaint);
  VARELIUM_BIND_HANDLER(GraphImagePanelResize);
  VARELIUM_BIND_HANDLER(GStartBtnClick);
  VARELIUM_BIND_HANDLER(GStopBtnClick);
  VARELIUM_BIND_HANDLER(ClearBtnClick);
  VARELIUM_BIND_HANDLER(ChannelSelectClick);
  VARELIUM_BIND_HANDLER(ChanEnableCheckClick);
  VARELIUM_BIND_HANDLER(TimeSelectClick);
  VARELIUM_BIND_HANDLER(GainUpDnClick);
  BindDisplayImageMenu(
      *this,
      {"CopyBitmap1Click", "BitmaptoFile1Click", "CopytoClipboard1Click", "CopytoFile1Click"},
      DisplayImage, SaveGraphicsDialog);
  VARELIUM_BIND(GraphImagePanel);
  VARELIUM_BIND(ChartBox);
  VARELIUM_BIND(GraphControlPanel);
  VARELIUM_BIND(GStartBtn);
  VARELIUM_BIND(GStopBtn);
  VARELIUM_BIND(ClearBtn);
  VARELIUM_BIND(ChannelSelect);
  VARELIUM_BIND(ChannelSelectMemo);
  VARELIUM_BIND(ChanEnableCheck);
  VARELIUM_BIND(GainUpDn);
  VARELIUM_BIND(GainMemo);
  VARELIUM_BIND(TimeSelect);
  VARELIUM_BIND(TimeIncrMemo);
  // The array is 0-based and the layout's names are 1-based: Vert[0] is bound to "Vert1", the top
  // label.
  for (int v = 0; v < 4; ++v) BindComponent("Vert" + std::to_string(v + 1), Vert[v]);
  for (int h = 0; h < 10; ++h) BindComponent("Horz" + std::to_string(h + 1), Horz[h]);
  VARELIUM_BIND(MainMenu1);
  VARELIUM_BIND(CopyBitmap1);
  VARELIUM_BIND(BitmaptoFile1);
  VARELIUM_BIND(CopytoClipboard1);
  VARELIUM_BIND(CopytoFile1);
  VARELIUM_BIND(SaveGraphicsDialog);
  LoadFormResource("TGraphForm");

  std::copy(std::begin(kTraceColours), std::end(kTraceColours), TraceColour);
  SetBounds(Derived.ChartFormLeft, Derived.ChartFormTop, Derived.ChartFormWidth,
            Derived.ChartFormHeight);
  // Lays out the panels for the bounds just set; the bitmap sizes and the trace height below are
  // taken from the resulting panel size.
  FormResize(this);
  DisplayImage->SetSize(GraphImagePanel->Width, GraphImagePanel->Height);
  TraceImage->SetSize(GraphImagePanel->Width, GraphImagePanel->Height);
  TraceHeight = GraphImagePanel->Height;
  TraceWidth = GraphImagePanel->Width;
  VerticalScale = ScaleOfWindowHeight();
  std::fill(std::begin(Baseline), std::end(Baseline), TraceHeight);
  SetStartValuesTGraphForm();
}

TGraphForm::~TGraphForm() = default;

float TGraphForm::ScaleOfWindowHeight() const {
  const int reference = Derived.ChartFormHeight;
  // The factor that keeps the gain captions true when the window is stretched: at twice the
  // reference height a value is drawn twice as high. Without a usable reference height the scale
  // is 1, which also avoids dividing by zero.
  return reference > 0 ? float(Height) * 1 / float(reference) : 1.0f;
}

// ---------------------------------------------------------------------------
// The feed.
// ---------------------------------------------------------------------------

void TGraphForm::DrawChart(const float* const* in, int mode, int blockLength) {
  // The block is reduced on every call, also when no batch comes due, because CollectColumns
  // averages these points.
  ReduceBlock(in, blockLength);
  const int p = TimeSelect->Position;
  if (p == 1) {
    // At position 1 a point is a column, so the block's 16 points are a complete batch and are
    // drawn at once, bypassing the averaging.
    BatchIsBlock_ = true;
    DrawReady = 1;
  } else if (p >= 2 && p <= kTimeScaleCount) {
    CollectColumns(kTimeScales[p - 1].PointsPerColumn);
  }

  // The strip for the next batch.
  TCanvas* trace = TraceImage->Canvas;
  // Clears the leftmost 16 columns, whose former traces have already been moved right. The pen
  // width of 2 set here also serves the traces, as DrawBatch changes only the colours.
  trace->Brush->Color = clWhite;
  trace->Pen->Color = clWhite;
  trace->Pen->Width = 2;
  trace->Rectangle(0, 0, kBatch, TraceHeight + 1);

  if (DrawReady != 1) return;
  DrawBatch(BatchIsBlock_ ? BlockPoints : ColumnBuffer);
}

// 16 points per channel: the mean of each sixteenth of the block. Other
// block lengths leave the points as they were.
void TGraphForm::ReduceBlock(const float* const* in, int blockLength) {
  if (!IsBlockSize(blockLength)) return;
  // Samples per point: a length of 64 would give 4, and point 2 would average samples 8 to 11.
  const int m = blockLength / kBatch;
  for (int k = 0; k < kChannels; ++k) {
    const float* samples = in[k];
    for (int j = 0; j < kBatch; ++j) {
      float sum = 0;
      for (int i = 0; i < m; ++i) sum += samples[j * m + i];
      BlockPoints[k][j] = m == 1 ? sum : sum / float(m);
    }
  }
}

// Adds the block's points to the column being averaged; a column holds n
// points and may straddle blocks. The 16th column of a batch makes it ready.
void TGraphForm::CollectColumns(int n) {
  // The previous call has drawn the finished batch. Without this reset it would be drawn and
  // scrolled again on every block until the next one is full.
  if (DrawReady == 1) DrawReady = 0;
  BatchIsBlock_ = false;
  const float factor = 1.0f / float(n);
  for (int j = 0; j < kBatch; ++j) {
    for (int k = 0; k < kChannels; ++k) ColumnSums[k] += BlockPoints[k][j];
    // The point that completes a column. With n = 10, a block starting at counter 0 completes one
    // column at its tenth point and leaves six points in ColumnSums for the next block. With n = 2
    // a block gives eight columns, so every second block completes a batch.
    if (PointCounter == n - 1) {
      for (int k = 0; k < kChannels; ++k) {
        ColumnBuffer[k][ColumnIndex] = ColumnSums[k] * factor;
        ColumnSums[k] = 0;
      }
      if (ColumnIndex == kBatch - 1) DrawReady = 1;
      // Wraps to 0 after the 16th column. As n is at least 2 here, a block fills at most eight
      // columns, so a finished batch is drawn before any of it is overwritten.
      ColumnIndex = (ColumnIndex + 1) % kBatch;
    }
    ++PointCounter;
    if (PointCounter > n - 1) PointCounter = 0;
  }
}

void TGraphForm::DrawBatch(const float (&batch)[kChannels][kBatch]) {
  TCanvas* trace = TraceImage->Canvas;
  const int limit = TraceHeight + kPointMargin;
  // One entry more than the batch: y[0] is the channel's last point of the previous batch, y[1] to
  // y[16] are the new points, oldest first.
  int y[kBatch + 1];
  for (int k = 0; k < kChannels; ++k) {
    // A disabled channel also keeps its LastPoint, so once enabled again its trace starts from the
    // height where it was last drawn.
    if (Settings.ChartEnable[k] != 1) continue;
    for (int j = 1; j <= kBatch; ++j)
      y[j] = ClampTruncate(static_cast<long double>(VerticalScale) * Settings.ChartGain *
                               static_cast<long double>(batch[k][j - 1]),
                           -limit, limit);
    trace->Brush->Color = TraceColour[k];
    trace->Pen->Color = TraceColour[k];
    y[0] = LastPoint[k];
    // Draws from right to left, oldest first. The first segment runs from column 17 to 16: the
    // previous batch ended at column 1, and the scroll by 16 moved that point to 17, so the traces
    // join. The newest point ends at column 1. Heights are subtracted from the baseline because y
    // grows downwards.
    for (int c = kBatch, i = 0; c >= 1; --c, ++i) {
      trace->MoveTo(c + 1, Baseline[k] - y[i]);
      trace->LineTo(c, Baseline[k] - y[i + 1]);
    }
    LastPoint[k] = y[kBatch];
  }

  // Show the batch with the frame and grid over it, then move the history 16
  // pixels right.
  ShowAndScrollTrace(TraceImage.get(), DisplayImage.get(), FrameFigures(), kBatch);
  ChartBox->Canvas->Draw(0, 0, DisplayImage.get());
}

// The frame (silver), five rows and a column every 128 pixels (one
// division), on the display image only.
const RowSpans& TGraphForm::FrameFigures() {
  const int w = DisplayImage->Width;
  const int h = DisplayImage->Height;
  // Ten division lines for each whole multiple of the reference width: a ratio of 1.9 gives 10, a
  // ratio of 2 gives 20, and a ratio below 1 gives none.
  const int columns = 10 * int(std::floor(WidthRatio));
  // The figures are rebuilt only when a value they depend on changes. Any new quantity used in the
  // lines below must join this key, or a stale grid would stay. On false, BuiltFor has already
  // emptied the figures.
  if (!Frame.BuiltFor({w, h, TraceHeight, columns}, w, h)) {
    const std::uint32_t silver = ColorToQRgb(clSilver);
    Frame.Line(0, 0, w - 1, 0, silver);
    Frame.Line(w - 1, 0, w - 1, h - 1, silver);
    Frame.Line(w - 1, h - 1, 0, h - 1, silver);
    Frame.Line(0, 0, 0, h - 1, silver);
    for (int i = 0; i <= 4; ++i)
      Frame.Line(1, i * (TraceHeight / 5), w, i * (TraceHeight / 5), silver);
    for (int j = 0; j < columns; ++j) Frame.Line(j * 128, TraceHeight, j * 128, 0, silver);
  }
  return Frame;
}

// ---------------------------------------------------------------------------
// Controls.
// ---------------------------------------------------------------------------

void TGraphForm::GStartBtnClick(TObject* Sender) { Settings.ChartRun = 1; }

void TGraphForm::GStopBtnClick(TObject* Sender) { Settings.ChartRun = 0; }

// Blanks the chart and lets it run again; the averaging goes on.
void TGraphForm::ClearBtnClick(TObject* Sender) {
  // The run flag is off while both images are blanked. LastPoint is left alone, so the first
  // segment after clearing starts at the last height drawn.
  Settings.ChartRun = 0;
  FillTraceArea(TraceImage.get(), TraceHeight, clWhite);
  FillTraceArea(DisplayImage.get(), TraceHeight, clWhite);
  Settings.ChartRun = 1;
}

void TGraphForm::ChannelSelectClick(TObject* Sender, TUDBtnType Button) {
  const int n = ChannelSelect->Position;
  if (n < 1 || n > kChannels) return;
  ChannelSelectMemo->Text = std::to_string(n);
  // Set before Checked, because a VCL check box runs its click handler when Checked is assigned;
  // ChanEnableCheckClick then writes the state back to the channel it came from.
  ChartChannel = n;
  ChanEnableCheck->Checked = Settings.ChartEnable[n - 1] == 1;
}

void TGraphForm::ChanEnableCheckClick(TObject* Sender) {
  Settings.ChartEnable[ChartChannel - 1] = ChanEnableCheck->Checked ? 1 : 0;
}

void TGraphForm::TimeSelectClick(TObject* Sender, TUDBtnType Button) {
  const int p = TimeSelect->Position;
  // A position without a table row changes neither the stored scale nor the captions.
  if (p < 1 || p > kTimeScaleCount) return;
  const ChartTimeScaleRow& row = kTimeScales[p - 1];
  Settings.ChartTimeScale = p;
  TimeIncrMemo->Text = row.Caption;
  for (int h = 0; h < 10; ++h) Horz[h]->Caption = row.Divisions[h];
}

void TGraphForm::GainUpDnClick(TObject* Sender, TUDBtnType Button) {
  const int p = GainUpDn->Position;
  Settings.ChartGainStep = p;
  if (p < 1 || p > int(std::size(kGains))) return;
  const ChartGainRow& row = kGains[p - 1];
  Settings.ChartGain = row.Gain;
  GainMemo->Text = std::to_string(p);
  // Captions run from the lowest label up while Vert[0] is the top one, hence the reversed index:
  // at step 1, "1.25 u" goes to Vert[3] and "5 u" to Vert[0].
  for (int v = 0; v < 4; ++v) Vert[3 - v]->Caption = row.Captions[v];
}

// ---------------------------------------------------------------------------
// Show, refresh, close, sizes and paint.
// ---------------------------------------------------------------------------

void TGraphForm::FormShow(TObject* Sender) { ApplySettings(); }

void TGraphForm::RefreshSettings() { ApplySettings(); }

void TGraphForm::ApplySettings() {
  // Counts down so that channel 1 is the one left selected, with ChartChannel, memo and check box
  // to match.
  for (int n = kChannels; n >= 1; --n) {
    ChannelSelect->Position = n;
    ChannelSelectClick(ChannelSelect, btNext);
  }
  SetStoredPosition(TimeSelect, Settings.ChartTimeScale);
  TimeSelectClick(TimeSelect, btNext);
  GainUpDn->Position = Settings.ChartGainStep;
  GainUpDnClick(GainUpDn, btNext);
  // Drops the half-filled column and batch, so points gathered before the settings were applied
  // don't mix with later ones. Sums, counter and index belong together and must be cleared
  // together.
  std::fill(std::begin(ColumnSums), std::end(ColumnSums), 0.0f);
  PointCounter = 0;
  ColumnIndex = 0;
}

// Closing hides the window and lets the chart run again when next shown.
void TGraphForm::FormClose(TObject* Sender, TCloseAction& Action) {
  Action = caHide;
  Settings.ChartRun = 1;
}

void TGraphForm::FormResize(TObject* Sender) {
  if (!GraphImagePanel || !GraphControlPanel) return;  // while the resource is loading
  // A window smaller than the margins leaves an empty trace area.
  GraphImagePanel->Height = std::max(0, Height - GraphControlPanel->Height - kControlPanelGap);
  // The 80 pixels are the side margins: 30 remain on the right, which puts Left at 50 whenever the
  // width isn't cut to 0. A window 1360 wide leaves 1280 pixels, ten divisions of 128.
  GraphImagePanel->Width = std::max(0, Width - 80);
  GraphImagePanel->Top = 10;
  GraphImagePanel->Left = Width - GraphImagePanel->Width - 30;
  TraceHeight = GraphImagePanel->Height;
  TraceWidth = GraphImagePanel->Width;
  // Zero lies at the bottom edge for every channel, so positive values rise from there.
  std::fill(std::begin(Baseline), std::end(Baseline), TraceHeight);
  WidthRatio = Derived.ChartFormWidth > 0 ? float(Width) / float(Derived.ChartFormWidth) : 0.0f;
  HeightRatio = Derived.ChartFormHeight > 0 ? float(Height) / float(Derived.ChartFormHeight) : 0.0f;
  for (TLabel* h : Horz)
    if (h) h->Top = GraphControlPanel->Top - 32;
  for (int v = 0; v < 4; ++v) {
    const float a = kVertPlaces[v][0] * HeightRatio;
    const float b = kVertPlaces[v][1] * HeightRatio;
    // Both parts are rounded down separately, then the unscaled second part is taken off. For
    // Vert1 a ratio of 1 gives 56 + 44 - 44 = 56, and a ratio of 1.5 gives 84 + 66 - 44 = 106.
    if (Vert[v]) Vert[v]->Top = int(std::floor(a)) + int(std::floor(b)) - kVertPlaces[v][1];
  }
}

void TGraphForm::GraphImagePanelResize(TObject* Sender) {
  if (!GraphImagePanel) return;  // while the resource is loading
  // Both bitmaps must keep the panel's size and match each other, since the trace is shown through
  // the display image. The history is blanked, not rescaled.
  DisplayImage->SetSize(GraphImagePanel->Width, GraphImagePanel->Height);
  TraceImage->SetSize(GraphImagePanel->Width, GraphImagePanel->Height);
  FillTraceArea(TraceImage.get(), TraceHeight, clWhite);
  FillTraceArea(DisplayImage.get(), TraceHeight, clWhite);
  std::fill(std::begin(Baseline), std::end(Baseline), GraphImagePanel->Height);
  VerticalScale = ScaleOfWindowHeight();
}

void TGraphForm::ChartBoxPaint(TObject* Sender) {
  VerticalScale = ScaleOfWindowHeight();
  // Repaints from the finished image, so uncovering the window needs no new block and doesn't
  // advance the chart.
  ChartBox->Canvas->Draw(0, 0, DisplayImage.get());
}

// ---------------------------------------------------------------------------
// File menu.
// ---------------------------------------------------------------------------
