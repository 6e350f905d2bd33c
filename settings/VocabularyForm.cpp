/*
 * Runs the teaching of voice cursor commands and draws the plots. Start sets VocabularyLearning;
 * each capture then reaches AddCapture, which clears the flag, adds to the running average and
 * sets the flag again until the chosen number of tries is in, when the averages become stored
 * templates. Drawing goes through DrawEnvelope into PlotBitmap and from there to the paint box, in
 * Code mode by way of ScrollBitmap. The plot positions come from FormCreate, which must run before
 * anything is drawn.
 */
#include "settings/VocabularyForm.h"

#include <algorithm>
#include <string>

#include "displays/DisplayConvert.h"
#include "displays/DisplayImageCommands.h"
#include "dsp/NumericConvert.h"
#include "dsp/ResampleBlock.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

TVocabularyForm* VocabularyForm = nullptr;
std::uint8_t VocabularyLearning = 0;
template const bool EnteredInStateReset<VocabularyLearning>;

namespace {

// Must equal ScrollStep: a block adds this many pixels and the plot then moves left by ScrollStep.
constexpr int kMorsePoints = 8;
// The Facial threshold of a finished template (a recognised capture uses 50).
constexpr float kFacialTemplateThreshold = 100.0f;

// Indexed by Settings.VocabularyCommand, so the order must match the command numbers, 0 Stop to 6
// Double-Click.
const char* const kCommandNames[kCommandCount] = {"Stop",  "Up",    "Down",        "Left",
                                                  "Right", "Click", "Double-Click"};

// A plotted value as a pixel offset: whole pixels, and a value far off the
// plot is held just beyond it, so no coordinate overflows and no line runs
// for millions of pixels.
constexpr int kPlotReach = 1024;
int PlotOffset(double value) { return ClampTruncate(value, -kPlotReach, kPlotReach); }

bool CodeMode() { return Settings.VoiceCursorEmgType == kEmgCode; }

// One Morse trace of a block: a line from where the previous block's ended
// (lastPoint above base, at x = start) through every stride-th value of the
// trace, scaled, kMorsePoints of them one pixel apart. Returns the offset of
// its last point, where the next block's line starts.
int PlotMorseTrace(TCanvas* canvas, int start, int base, int lastPoint, const float* trace,
                   int stride, double scale) {
  TPoint points[kMorsePoints + 1];
  points[0] = TPoint(start, base - lastPoint);
  int offset = 0;
  for (int j = 0; j < kMorsePoints; ++j) {
    // The value is cut to a whole number before scaling: a level of 101.7 at scale 0.5 gives 101 *
    // 0.5 = 50.5, so 50 pixels. Subtracting from base draws positive values upwards.
    offset = PlotOffset(scale * TruncToInt(trace[stride * j]));
    points[j + 1] = TPoint(start + j + 1, base - offset);
  }
  canvas->Polyline(points);
  return offset;
}

}  // namespace

TVocabularyForm::TVocabularyForm(TComponent* Owner)
    : TForm(Owner),
      PlotBitmap(std::make_unique<TBitmap>()),
      ScrollBitmap(std::make_unique<TBitmap>()) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(VocabPaintBoxPaint);
  VARELIUM_BIND_HANDLER(StartBtnClick);
  VARELIUM_BIND_HANDLER(StopBtnClick);
  VARELIUM_BIND_HANDLER(UserUpDnClick);
  VARELIUM_BIND_HANDLER(VoiceCurSpeed_UpDownClick);
  VARELIUM_BIND_HANDLER(EpochUpDownClick);
  VARELIUM_BIND_HANDLER(Exit1Click);
  VARELIUM_BIND_HANDLER(CopyGraphic1Click);
  VARELIUM_BIND_HANDLER(SaveGraphicsClick);
  VARELIUM_BIND_HANDLER(CopyForm1Click);
  VARELIUM_BIND_HANDLER(SaveForm1Click);
  VARELIUM_BIND(StatusPanel);
  VARELIUM_BIND(VocabImagePanel);
  VARELIUM_BIND(VocabPaintBox);
  VARELIUM_BIND(UserUpDn);
  VARELIUM_BIND(UserMemo);
  VARELIUM_BIND(VoiceCurSpeed_UpDown);
  VARELIUM_BIND(CommandMemo);
  VARELIUM_BIND(EpochUpDown);
  VARELIUM_BIND(EpochMemo);
  VARELIUM_BIND(StartBtn);
  VARELIUM_BIND(StopBtn);
  VARELIUM_BIND(SaveGraphicsDialog);
  LoadFormResource("TVocabularyForm");
  // Called here, after loading, because it reads the size of VocabImagePanel, which does not exist
  // earlier.
  FormCreate(this);
}

// Defined here, where TBitmap is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TVocabularyForm::~TVocabularyForm() = default;

void TVocabularyForm::FormCreate(TObject* Sender) {
  const int width = VocabImagePanel->Width;
  const int height = VocabImagePanel->Height;
  // The bitmaps are 30 pixels taller than the panel. A panel 300 high gives bitmaps of 330, an
  // envelope base at 270, a key trace base at 268 and a level trace base at 158.
  PlotBitmap->SetSize(width, height + 30);
  ScrollBitmap->SetSize(width, height + 30);
  EnvelopeBase = height - 30;
  KeyTraceBase = height - 32;
  LevelTraceBase = height - 142;
  TraceRight = width - 1;
  ScrollStep = 8;
  GridX = PlotBitmap->Width / 10;
  GridY = (PlotBitmap->Height + 30) / 10;
}

void TVocabularyForm::FormShow(TObject* Sender) {
  VoiceCurSpeed_UpDown->Position = Settings.VocabularyCommand;
  VoiceCurSpeed_UpDownClick(VoiceCurSpeed_UpDown, btNext);
  EpochUpDown->Position = Settings.VocabularyEpochs;
  EpochUpDownClick(EpochUpDown, btNext);
  UserUpDn->Position = Settings.VocabularyUser;
  UserUpDnClick(UserUpDn, btNext);
  VocabularyLearning = 0;
  TryNumber = 1;
  LastKeyPoint = 0;
  TCanvas* canvas = PlotBitmap->Canvas;
  // Wiped after the handlers above, two of which have drawn templates into the bitmap, so Code
  // mode scrolling starts on an empty plot.
  canvas->Brush->Color = clWhite;
  canvas->FillRect(TRect(0, 0, PlotBitmap->Width, PlotBitmap->Height));
}

void TVocabularyForm::ShowStatus(const char* text) {
  StatusPanel->Font->Color = clRed;
  StatusPanel->Caption = text;
}

void TVocabularyForm::StartBtnClick(TObject* Sender) {
  if (CodeMode()) return;
  TryNumber = 1;
  VocabularyLearning = 1;
  // Only the sums need clearing: AddCapture overwrites TryAverage from them on the first try.
  for (auto& channel : TryAccumulator) std::fill(std::begin(channel), std::end(channel), 0.0f);
  DrawEnvelope(TryAccumulator[0], TryAccumulator[1], 0.0f);
  ShowStatus("Try No. 1, waiting for speech input");
}

// Abandons the run without storing anything, so the templates stay as they were.
void TVocabularyForm::StopBtnClick(TObject* Sender) {
  if (CodeMode()) return;
  VocabularyLearning = 0;
  ShowStatus(" Input Terminated ");
}

// TryNumber is the try being waited for, starting at 1. With three tries, the first two captures
// set the flag again; the third is averaged by dividing the sum by 3, raises TryNumber to 4 and
// goes on to store the templates in the same call.
void TVocabularyForm::AddCapture(const float* capture1, const float* capture2) {
  VocabularyLearning = 0;
  StatusPanel->Font->Color = clRed;
  const std::int32_t tries = Settings.VocabularyEpochs;
  if (TryNumber <= tries) {
    const float* capture[2] = {capture1, capture2};
    for (int k = 0; k < 2; ++k) {
      for (int i = 0; i < kCaptureLength; ++i) {
        // Sum and average are kept apart so that each try has equal weight, whatever the number of
        // tries.
        TryAccumulator[k][i] += capture[k][i];
        TryAverage[k][i] = TryAccumulator[k][i] / float(TryNumber);
      }
    }
    DrawEnvelope(TryAverage[0], TryAverage[1], 0.0f);
    ++TryNumber;
    if (TryNumber <= tries) {
      StatusPanel->Caption = "Try No." + std::to_string(TryNumber) + ", waiting for speech input";
      VocabularyLearning = 1;
    }
  }
  // The number of tries is read afresh for each capture. If it is lowered from 5 to 2 while try 3
  // is awaited, the next capture is left out and the average of the first two is stored.
  if (TryNumber == tries + 1) {
    VocabularyLearning = 0;
    StoreTemplates();
    StatusPanel->Caption = " No Further Input ";
    DrawStoredTemplates();
  }
}

void TVocabularyForm::StoreTemplates() {
  const int user = Settings.VocabularyUser;
  const int command = Settings.VocabularyCommand;
  for (int k = 0; k < 2; ++k) {
    // The average is shaped in place, which leaves TryAccumulator untouched. For voice, the length
    // is measured on the scaled values, so scaling must come first; otherwise the full capture
    // length applies.
    float* average = TryAverage[k];
    std::int32_t length = kCaptureLength;
    if (Settings.VoiceCursorEmgType == kEmgVoice) {
      ScaleCaptureToPeak(average, kCaptureLength);
      length = VoiceTemplateLength(average);
    } else {
      ThresholdCapture(average, kCaptureLength, kFacialTemplateThreshold);
    }
    Settings.VocabularyTemplateLength[k][command] = length;
    std::copy_n(average, kCaptureLength,
                Settings.VocabularyTemplates[TemplateSlot(user, k, command)]);
  }
}

void TVocabularyForm::DrawStoredTemplates() {
  const int user = Settings.VocabularyUser;
  const int command = Settings.VocabularyCommand;
  DrawEnvelope(Settings.VocabularyTemplates[TemplateSlot(user, 0, command)],
               Settings.VocabularyTemplates[TemplateSlot(user, 1, command)], 0.0f);
}

void TVocabularyForm::UserUpDnClick(TObject* Sender, TUDBtnType Button) {
  Settings.VocabularyUser = UserUpDn->Position;
  UserMemo->Text = std::to_string(UserUpDn->Position + 1);
  DrawStoredTemplates();
}

void TVocabularyForm::VoiceCurSpeed_UpDownClick(TObject* Sender, TUDBtnType Button) {
  Settings.VocabularyCommand = VoiceCurSpeed_UpDown->Position;
  // The up-down's range must stay within 0 to 6, as the position indexes the name table unchecked.
  CommandMemo->Text = kCommandNames[Settings.VocabularyCommand];
  DrawStoredTemplates();
}

void TVocabularyForm::EpochUpDownClick(TObject* Sender, TUDBtnType Button) {
  Settings.VocabularyEpochs = EpochUpDown->Position;
  EpochMemo->Text = std::to_string(EpochUpDown->Position);
}

void TVocabularyForm::DrawEnvelope(const float* trace1, const float* trace2, float level) {
  TCanvas* canvas = PlotBitmap->Canvas;
  const int width = PlotBitmap->Width;
  const bool code = CodeMode();
  canvas->Pen->Color = clWhite;
  canvas->Brush->Color = clWhite;
  canvas->Pen->Width = 1;
  // Code mode clears only the strip for the newest block, keeping the older trace to its left; the
  // other modes redraw the whole plot.
  if (code) {
    canvas->Rectangle(width - ScrollStep, 0, width, EnvelopeBase + 30);
  } else {
    canvas->Rectangle(0, 0, VocabImagePanel->Width, VocabImagePanel->Height);
  }
  canvas->Pen->Color = clBlue;
  canvas->Brush->Color = clBlue;
  canvas->Pen->Width = 2;
  if (code) {
    DrawMorseTraces(trace1, trace2);
    // ScrollBitmap receives the plot before the shift and serves twice: as the source for moving
    // PlotBitmap left by ScrollStep, and as the surface for the grid. The grid therefore stands
    // still on screen while the traces move, and never gets into the scrolled picture.
    ScrollBitmap->Canvas->Draw(0, 0, PlotBitmap.get());
    const int height = PlotBitmap->Height;
    canvas->CopyRect(TRect(0, 0, width - ScrollStep, height), ScrollBitmap->Canvas,
                     TRect(ScrollStep, 0, width, height));
    DrawGrid(ScrollBitmap.get());
    VocabPaintBox->Canvas->Draw(0, 0, ScrollBitmap.get());
    return;
  }
  DrawThinnedTrace(trace1);
  if (Settings.VoiceCursorEmgType == kEmgVoice) {
    canvas->Pen->Color = clRed;
    canvas->Brush->Color = clRed;
    DrawThinnedTrace(trace2);
  }
  const int levelOffset = PlotOffset(TruncToInt(level));
  // A level of zero or below draws no line; the calls from this class pass 0.
  if (levelOffset > 0) {
    canvas->Pen->Color = clMaroon;
    canvas->Pen->Width = 2;
    canvas->MoveTo(1, EnvelopeBase - levelOffset);
    canvas->LineTo(width, EnvelopeBase - levelOffset);
  }
  DrawGrid(PlotBitmap.get());
  VocabPaintBox->Canvas->Draw(0, 0, PlotBitmap.get());
}

void TVocabularyForm::DrawMorseTraces(const float* keyTrace, const float* levelTrace) {
  TCanvas* canvas = PlotBitmap->Canvas;
  // Eight points spread over the block, whatever its length.
  const int stride = std::max(1, int(Settings.BlockSize) / kMorsePoints);
  // The last point lands on TraceRight, and the shift carries it to the next block's start: in a
  // bitmap 400 wide, start is 391 and the last point 399, which moves to 391.
  const int start = TraceRight - kMorsePoints;
  // Uses the blue pen DrawEnvelope has set, so it must come before the change to red.
  LastKeyPoint = PlotMorseTrace(canvas, start, KeyTraceBase, LastKeyPoint, keyTrace, stride, 50.0);

  canvas->Pen->Color = clRed;
  canvas->Brush->Color = clRed;
  canvas->Pen->Width = 2;
  LastLevelPoint =
      PlotMorseTrace(canvas, start, LevelTraceBase, LastLevelPoint, levelTrace, stride, 0.5);
}

void TVocabularyForm::DrawThinnedTrace(const float* trace) {
  // The spline reads two values past the trace: a copy holds them, repeating
  // its last value, so the plot never reads past the 1024.
  std::copy_n(trace, kCaptureLength, PaddedTrace);
  PaddedTrace[kCaptureLength] = PaddedTrace[kCaptureLength + 1] = trace[kCaptureLength - 1];
  const int written =
      ResampleBlock(PaddedTrace, kCaptureLength, kCaptureLength, ThinnedTrace, kCaptureLength / 2);
  // Stops at the panel's width or the last value written, whichever comes first: 512 values in a
  // panel 600 wide give columns = 511.
  const int columns = std::min(int(VocabImagePanel->Width), written - 1);
  TPoint points[kCaptureLength / 2 + 1];
  for (int x = 0; x <= columns; ++x)
    points[x] = TPoint(x, EnvelopeBase - PlotOffset(ThinnedTrace[x]));
  // A line needs two points, so nothing is drawn when fewer than two values were written.
  if (columns > 0) PlotBitmap->Canvas->Polyline(std::span<const TPoint>(points, columns + 1));
}

void TVocabularyForm::DrawGrid(TBitmap* bitmap) {
  TCanvas* canvas = bitmap->Canvas;
  canvas->Pen->Color = clTeal;
  canvas->Pen->Width = 1;
  canvas->Brush->Color = clTeal;
  const int width = bitmap->Width;
  // A bitmap 330 high gives a spacing of 36; the last line, at 360, falls below the bitmap and is
  // clipped.
  GridY = (bitmap->Height + 30) / 10;
  GridX = width / 10;
  // A horizontal line from x = 1 to the right edge (leaving out its end
  // point) is filled as the row of exactly those pixels: far quicker.
  for (int i = 0; i <= 10; ++i) canvas->FillRect(TRect(1, i * GridY, width, i * GridY + 1));
  for (int j = 0; j <= 10; ++j) {
    canvas->MoveTo(j * GridX, EnvelopeBase + 30);
    canvas->LineTo(j * GridX, 0);
  }
}

void TVocabularyForm::VocabPaintBoxPaint(TObject* Sender) {
  VocabPaintBox->Canvas->Draw(0, 0, PlotBitmap.get());
}

void TVocabularyForm::Exit1Click(TObject* Sender) { Visible = false; }

// Takes the picture from the screen because in Code mode the grid is drawn on ScrollBitmap and not
// on PlotBitmap. The former content of PlotBitmap is overwritten.
void TVocabularyForm::CopyPaintBoxToPlot() {
  PlotBitmap->Canvas->CopyRect(TRect(0, 0, PlotBitmap->Width, PlotBitmap->Height),
                               VocabPaintBox->Canvas,
                               TRect(0, 0, VocabPaintBox->Width, VocabPaintBox->Height));
}

void TVocabularyForm::CopyGraphic1Click(TObject* Sender) {
  CopyPaintBoxToPlot();
  CopyDisplayImage(PlotBitmap.get());
}

void TVocabularyForm::SaveGraphicsClick(TObject* Sender) {
  CopyPaintBoxToPlot();
  SaveDisplayImage(PlotBitmap.get(), SaveGraphicsDialog);
}

void TVocabularyForm::CopyForm1Click(TObject* Sender) { CopyWindowImage(this); }

void TVocabularyForm::SaveForm1Click(TObject* Sender) { SaveWindowImage(this, SaveGraphicsDialog); }
