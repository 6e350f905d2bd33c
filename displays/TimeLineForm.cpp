#include "displays/TimeLineForm.h"

#include <algorithm>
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

TTimeLineForm1* TimeLineForm1 = nullptr;
TTimeLineForm2* TimeLineForm2 = nullptr;

namespace {

// What tells the two scopes apart besides their settings.
struct ScopeVariant {
  TColor Colours[TTimeLineForm::kChannels];
  int InitialPointsPerBlock;
  bool IntegerGain;  // the gain position multiplies the truncated pixel value
};

constexpr ScopeVariant kScopeVariants[] = {
    {{clRed, clAqua, clFuchsia, clWhite, clYellow, clLime, clTeal, clWhite}, 16, false},
    {{clRed, clAqua, clFuchsia, clYellow, clWhite, clLime, clWhite, clWhite}, 256, true},
};

// Seconds per 64-pixel division by time-scale position (rows) and block
// size 16, 32, 64, 128, 256 (columns).
constexpr const char* kTimeScaleLabels[5][5] = {
    {"0.25 sec/div", "0.125 sec/div", "0.0625 sec/div", "0.03125 sec/div", "0.0156 sec/div"},
    {"0.5 sec/div", "0.25 sec/div", "0.125 sec/div", "0.0625 sec/div", "0.03125 sec/div"},
    {"1.0 sec/div", "0.5 sec/div", "0.25 sec/div", "0.125 sec/div", "0.0625 sec/div"},
    {"2.0 sec/div", "1.0 sec/div", "0.5 sec/div", "0.25 sec/div", "0.125 sec/div"},
    {"4.0 sec/div", "2.0 sec/div", "1.0 sec/div", "0.5 sec/div", "0.25 sec/div"},
};

// Pixels a trace point may lie beyond the trace area before it is clamped;
// clamped points lie off the image either way.
constexpr int kPointMargin = 64;

// Blocks a hidden window keeps at most: enough to cover the widest trace
// area at one point per block; beyond it they are drawn at once.
constexpr int kHiddenBlocks = 4096 + 2 * (TTimeLineForm::kMaxPoints + 2);

}  // namespace

TTimeLineForm::TTimeLineForm(TComponent* Owner, int index)
    : TForm(Owner),
      Index(index),
      DisplayImage(std::make_unique<TBitmap>()),
      TraceImage(std::make_unique<TBitmap>()) {
  VARELIUM_BIND_HANDLER(FormCreate);
  VARELIUM_BIND_HANDLER(FormDestroy);
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormResize);
  VARELIUM_BIND_HANDLER(TimeStopBtnClick);
  VARELIUM_BIND_HANDLER(TimeStartBtnClick);
  VARELIUM_BIND_HANDLER(SpectrumBox3Paint);
  VARELIUM_BIND_HANDLER(TimeBasePanelResize);
  VARELIUM_BIND_HANDLER(ChannelSelectClick);
  VARELIUM_BIND_HANDLER(ChanEnableCheckClick);
  VARELIUM_BIND_HANDLER(GainUpDnClick);
  VARELIUM_BIND_HANDLER(OffsetUpDnClick);
  VARELIUM_BIND_HANDLER(TimeScaleUpDnClick);
  BindDisplayImageMenu(*this,
                       {"CopytoClipboard1Click", "SavetoFile1Click", "CopyFormtoClipboard1Click",
                        "SaveFormtoClipboard1Click"},
                       DisplayImage, SaveTimelineDialog);
  VARELIUM_BIND_HANDLER(Exit1Click);
  VARELIUM_BIND(TimeBasePanel);
  VARELIUM_BIND(SpectrumBox3);
  VARELIUM_BIND(TimeControlPanel);
  VARELIUM_BIND(TimeStartBtn);
  VARELIUM_BIND(TimeStopBtn);
  VARELIUM_BIND(GroupBox1);
  VARELIUM_BIND(ChannelSelect);
  VARELIUM_BIND(ChannelSelectMemo);
  VARELIUM_BIND(ChanEnableCheck);
  VARELIUM_BIND(GainUpDn);
  VARELIUM_BIND(GainMemo);
  VARELIUM_BIND(OffsetUpDn);
  VARELIUM_BIND(OffsetMemo);
  VARELIUM_BIND(TimeScaleUpDn);
  VARELIUM_BIND(TimeScaleMemo);
  VARELIUM_BIND(TimeScalLabel);
  VARELIUM_BIND(MainMenu1);
  VARELIUM_BIND(CopytoClipboard1);
  VARELIUM_BIND(SavetoFile1);
  VARELIUM_BIND(CopyFormtoClipboard1);
  VARELIUM_BIND(SaveFormtoClipboard1);
  VARELIUM_BIND(Exit1);
  VARELIUM_BIND(SaveTimelineDialog);
  LoadFormResource(NumberedClassName("TTimeLineForm", index));

  // The images exist before the window takes its opening size, so the trace
  // area's resize paints them black; created after it, they would stay white
  // until the traces had scrolled across them.
  DisplayImage->SetSize(TimeBasePanel->Width, TimeBasePanel->Height);
  TraceImage->SetSize(TimeBasePanel->Width, TimeBasePanel->Height);
  const ScopeVariant& variant = kScopeVariants[Index - 1];
  PointsPerBlock = variant.InitialPointsPerBlock;
  std::copy(std::begin(variant.Colours), std::end(variant.Colours), TraceColour);
  // The oscilloscope windows open at 748 x 468 whatever their resource says.
  Height = 468;
  Width = 748;
  TraceHeight = TimeBasePanel->Height;
  RightEdge = TimeBasePanel->Width - 1;
  VerticalScale = float(Height) / 300.0f;
  OffsetUnit = TraceHeight / 40;
  std::fill(std::begin(Baseline), std::end(Baseline), TraceHeight / 2);
  hidden_.reserve(kHiddenBlocks);
  hidden_values_.reserve(size_t(kChannels) * 2 * kHiddenBlocks);
  if (index == 1)
    SetStartValuesTTimeLineForm1();
  else
    SetStartValuesTTimeLineForm2();
}

TTimeLineForm::~TTimeLineForm() = default;

ScopeSettings& TTimeLineForm::Scope() const { return Settings.Scope[Index]; }

int TTimeLineForm::SelectedChannel() const {
  const int n = Scope().Channel;
  return n >= 1 && n <= kChannels ? n - 1 : -1;
}

// ---------------------------------------------------------------------------
// The feed.
// ---------------------------------------------------------------------------

void TTimeLineForm::DrawScope(const float* const* in, int mode, int blockLength) {
  DrawHiddenBlocks();
  // A new sample rate changes the block size under the time scale: apply
  // the scale again so the points and the label follow it.
  if (blockLength != TimeScaleBlockSize_) ApplyTimeScale(TimeScaleUpDn->Position, blockLength);
  FillStrip(PointsPerBlock, TraceHeight);
  const int points = ComputePoints(in, blockLength);
  if (points < 1) return;
  TCanvas* trace = TraceImage->Canvas;
  const ScopeSettings& scope = Scope();
  for (int k = 0; k < kChannels; ++k) {
    if (scope.Enable[k] != 1) continue;
    PointBuffer[k][0] = LastPoint[k];
    DrawTrace(trace, k, PointBuffer[k], points, RightEdge, Baseline[k]);
    LastPoint[k] = PointBuffer[k][points];
  }
  ShowBlock(points);
}

void TTimeLineForm::FeedScope(const float* const* in, int mode, int blockLength) {
  if (Visible) {
    DrawScope(in, mode, blockLength);
    return;
  }
  // Hidden: the block's points are kept and drawn when the window is shown,
  // so it then shows what it would have shown had it drawn every block.
  if (blockLength != TimeScaleBlockSize_) ApplyTimeScale(TimeScaleUpDn->Position, blockLength);
  const int strip = PointsPerBlock;
  const int points = ComputePoints(in, blockLength);
  if (points < 1) return;
  const int width = TraceImage->Width;
  const int values = kChannels * (points + 1);
  // Blocks whose pixels the later ones have scrolled out of the image are
  // dropped.
  size_t drop = 0;
  int dropped = 0;
  while (drop < hidden_.size() && hidden_columns_ - hidden_[drop].Points + points >= width + 2) {
    hidden_columns_ -= hidden_[drop].Points;
    dropped += kChannels * (hidden_[drop].Points + 1);
    ++drop;
  }
  hidden_.erase(hidden_.begin(), hidden_.begin() + static_cast<std::ptrdiff_t>(drop));
  hidden_values_.erase(hidden_values_.begin(), hidden_values_.begin() + dropped);
  if (hidden_.size() == hidden_.capacity() ||
      hidden_values_.size() + size_t(values) > hidden_values_.capacity())
    DrawHiddenBlocks();

  HiddenBlock block;
  block.Strip = strip;
  block.Points = points;
  block.RightEdge = RightEdge;
  block.TraceHeight = TraceHeight;
  const ScopeSettings& scope = Scope();
  for (int k = 0; k < kChannels; ++k) {
    block.Baseline[k] = Baseline[k];
    block.Enabled[k] = scope.Enable[k] == 1;
    if (!block.Enabled[k]) continue;
    PointBuffer[k][0] = LastPoint[k];
    LastPoint[k] = PointBuffer[k][points];
  }
  hidden_.push_back(block);
  hidden_columns_ += points;
  for (int k = 0; k < kChannels; ++k)
    hidden_values_.insert(hidden_values_.end(), PointBuffer[k], PointBuffer[k] + points + 1);
}

void TTimeLineForm::DrawHiddenBlocks() {
  if (hidden_.empty()) return;
  TCanvas* trace = TraceImage->Canvas;
  const int* values = hidden_values_.data();
  for (size_t i = 0; i < hidden_.size(); ++i) {
    const HiddenBlock& block = hidden_[i];
    FillStrip(block.Strip, block.TraceHeight);
    for (int k = 0; k < kChannels; ++k, values += block.Points + 1)
      if (block.Enabled[k])
        DrawTrace(trace, k, values, block.Points, block.RightEdge, block.Baseline[k]);
    if (i + 1 == hidden_.size())
      ShowBlock(block.Points);
    else
      ScrollTrace(block.Points);
  }
  hidden_.clear();
  hidden_values_.clear();
  hidden_columns_ = 0;
}

void TTimeLineForm::FillStrip(int strip, int traceHeight) {
  // The strip that receives the new points.
  TCanvas* trace = TraceImage->Canvas;
  trace->Brush->Color = clBlack;
  trace->Pen->Color = clBlack;
  trace->Pen->Width = 1;
  trace->Rectangle(TraceImage->Width - strip, 0, TraceImage->Width, traceHeight + 1);
  trace->Brush->Color = clWhite;
  trace->Pen->Color = clWhite;
}

int TTimeLineForm::ComputePoints(const float* const* in, int blockLength) {
  // Never more points than the block holds or the buffers take.
  const int points = std::min({PointsPerBlock, blockLength, kMaxPoints});
  if (points < 1) return 0;
  SampleStep = std::max(1, blockLength / points);
  const ScopeSettings& scope = Scope();
  const bool integerGain = kScopeVariants[Index - 1].IntegerGain;
  const int limit = TraceHeight + kPointMargin;
  for (int k = 0; k < kChannels; ++k) {
    const float* samples = in[k];
    for (int j = 1; j <= points; ++j) {
      const long double x = samples[(j - 1) * SampleStep];
      if (integerGain) {
        const int pixel = ClampTruncate(static_cast<long double>(VerticalScale) * x, -limit, limit);
        PointBuffer[k][j] =
            ClampTruncate(static_cast<long double>(pixel) * scope.Gain[k], -limit, limit);
      } else {
        PointBuffer[k][j] = ClampTruncate(
            static_cast<long double>(VerticalScale) * x * GainFactor[k], -limit, limit);
      }
    }
  }
  return points;
}

void TTimeLineForm::DrawTrace(TCanvas* trace, int k, const int* values, int points, int rightEdge,
                              int baseline) {
  trace->Brush->Color = TraceColour[k];
  trace->Pen->Color = TraceColour[k];
  // One segment from each point to the next, as one line through them all.
  for (int i = 0; i <= points; ++i)
    TracePoints[i] = TPoint(rightEdge - points + i, baseline - values[i]);
  trace->Polyline(std::span<const TPoint>(TracePoints, size_t(points) + 1));
}

void TTimeLineForm::ShowBlock(int points) {
  // Show the traces with the grid over them, then scroll them left by the new
  // points.
  ShowAndScrollTrace(TraceImage.get(), DisplayImage.get(), GridFigures(), -points);
  SpectrumBox3->Canvas->Draw(0, 0, DisplayImage.get());
}

void TTimeLineForm::ScrollTrace(int points) {
  ScrollTraceImage(TraceImage.get(), DisplayImage.get(), -points);
}

// The teal grid over the display image. It lies on the display image only,
// so it stays put while the traces scroll under it.
const RowSpans& TTimeLineForm::GridFigures() {
  const int width = DisplayImage->Width;
  const int height = DisplayImage->Height;
  if (!Grid.BuiltFor({width, height, GridRowSpacing, GridColumnCount, GridColumnSpacing}, width,
                     height)) {
    const std::uint32_t teal = ColorToQRgb(clTeal);
    for (int i = 0; i <= 10; ++i) Grid.Line(1, i * GridRowSpacing, width, i * GridRowSpacing, teal);
    for (int j = 0; j <= GridColumnCount; ++j)
      Grid.Line(j * GridColumnSpacing, height, j * GridColumnSpacing, 0, teal);
  }
  return Grid;
}

// ---------------------------------------------------------------------------
// Controls.
// ---------------------------------------------------------------------------

void TTimeLineForm::TimeStartBtnClick(TObject* Sender) { Scope().Run = 1; }

void TTimeLineForm::TimeStopBtnClick(TObject* Sender) { Scope().Run = 0; }

void TTimeLineForm::ChannelSelectClick(TObject* Sender, TUDBtnType Button) {
  const int n = ChannelSelect->Position;
  if (n < 1 || n > kChannels) return;
  ScopeSettings& scope = Scope();
  ChannelSelectMemo->Text = std::to_string(n);
  scope.Channel = n;
  SetStoredPosition(GainUpDn, scope.Gain[n - 1]);
  GainMemo->Text = std::to_string(scope.Gain[n - 1]);
  SetStoredPosition(OffsetUpDn, scope.Offset[n - 1]);
  OffsetMemo->Text = std::to_string(int(OffsetUpDn->Position));
  ChanEnableCheck->Checked = scope.Enable[n - 1] == 1;
}

void TTimeLineForm::ChanEnableCheckClick(TObject* Sender) {
  const int k = SelectedChannel();
  if (k >= 0) Scope().Enable[k] = ChanEnableCheck->Checked ? 1 : 0;
}

void TTimeLineForm::GainUpDnClick(TObject* Sender, TUDBtnType Button) {
  const int k = SelectedChannel();
  if (k < 0) return;
  const int p = GainUpDn->Position;
  Scope().Gain[k] = p;
  GainFactor[k] = DecibelFactor(p);
  GainMemo->Text = std::to_string(p);
}

// A stored offset far out of the up-down's range (a damaged design file)
// puts the trace far off the picture instead of overflowing.
int TTimeLineForm::BaselineFor(int offset) const {
  constexpr int kFarOff = 1 << 20;
  return ClampTruncate(
      static_cast<long double>(TraceHeight) - static_cast<long double>(offset) * OffsetUnit,
      -kFarOff, kFarOff);
}

void TTimeLineForm::OffsetUpDnClick(TObject* Sender, TUDBtnType Button) {
  const int k = SelectedChannel();
  if (k < 0) return;
  const int p = OffsetUpDn->Position;
  Scope().Offset[k] = p;
  Baseline[k] = BaselineFor(p);
  OffsetMemo->Text = std::to_string(p);
}

void TTimeLineForm::TimeScaleUpDnClick(TObject* Sender, TUDBtnType Button) {
  const int p = TimeScaleUpDn->Position;
  Scope().TimeScale = p;
  ApplyTimeScale(p, Settings.BlockSize);
}

void TTimeLineForm::ApplyTimeScale(int p, int blockSize) {
  TimeScaleBlockSize_ = blockSize;
  if (p < 1 || p > 5) return;
  PointsPerBlock = blockSize / (1 << (p - 1));
  TimeScaleMemo->Text = std::to_string(p);
  const int column = BlockSizeIndex(blockSize);
  if (column >= 0) TimeScalLabel->Caption = kTimeScaleLabels[p - 1][column];
}

// ---------------------------------------------------------------------------
// Show, refresh, sizes and paint.
// ---------------------------------------------------------------------------

void TTimeLineForm::FormShow(TObject* Sender) {
  DrawHiddenBlocks();
  ApplySettings();
}

void TTimeLineForm::RefreshSettings() { ApplySettings(); }

void TTimeLineForm::ApplySettings() {
  PlaceTimeScaleLabel();
  ScopeSettings& scope = Scope();
  for (int n = 1; n <= kChannels; ++n) {
    ChannelSelect->Position = n;
    ChannelSelectClick(ChannelSelect, btNext);
    scope.Channel = n;
    GainUpDnClick(GainUpDn, btNext);
    OffsetUpDnClick(OffsetUpDn, btNext);
  }
  ChannelSelect->Position = 1;
  ChannelSelectClick(ChannelSelect, btNext);
  scope.Channel = 1;
  TimeScaleUpDn->Position = scope.TimeScale;
  TimeScaleUpDnClick(TimeScaleUpDn, btNext);
  SetGridValues();
}

void TTimeLineForm::PlaceTimeScaleLabel() {
  TimeScalLabel->Left = Width - TimeScalLabel->Width - 15;
}

void TTimeLineForm::SetGridValues() {
  GridColumnSpacing = 64;
  GridRowSpacing = TraceHeight / 10;
  GridColumnCount = TimeBasePanel->Width / 64;
}

void TTimeLineForm::FormResize(TObject* Sender) {
  if (!TimeBasePanel) return;  // while the resource is still loading
  DrawHiddenBlocks();
  DisplayImage->SetSize(TimeBasePanel->Width, TimeBasePanel->Height);
  TraceImage->SetSize(TimeBasePanel->Width, TimeBasePanel->Height);
  PlaceTimeScaleLabel();
  TraceHeight = TimeBasePanel->Height;
  RightEdge = TimeBasePanel->Width - 1;
  SetGridValues();
}

void TTimeLineForm::TimeBasePanelResize(TObject* Sender) {
  if (!TimeBasePanel) return;  // while the resource is still loading
  DrawHiddenBlocks();
  TraceHeight = TimeBasePanel->Height;
  RightEdge = TimeBasePanel->Width;
  FillTraceArea(TraceImage.get(), TraceHeight, clBlack);
  FillTraceArea(DisplayImage.get(), TraceHeight, clBlack);
  VerticalScale = float(Height) / 300.0f;
  OffsetUnit = TraceHeight / 40;
  ScopeSettings& scope = Scope();
  for (int k = 0; k < kChannels; ++k) Baseline[k] = BaselineFor(scope.Offset[k]);
}

void TTimeLineForm::SpectrumBox3Paint(TObject* Sender) {
  DrawHiddenBlocks();
  VerticalScale = float(Height) * 1 / 300.0f;
  SpectrumBox3->Canvas->Draw(0, 0, DisplayImage.get());
}

// ---------------------------------------------------------------------------
// File menu.
// ---------------------------------------------------------------------------

// Exit hides the window as its close box does.
void TTimeLineForm::Exit1Click(TObject* Sender) { Close(); }
