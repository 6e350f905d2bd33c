// The command vocabulary: teaching a command from tries, the templates it
// stores, the window's controls, and the plots of envelopes and of the
// scrolling Morse trace.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/vcl/Clipboard.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/settings/voice_cursor_support.h"

namespace {

using Trace = std::vector<float>;

// A try: `head` values of `first`, then `rest`.
Trace Try(float first, int head = kCaptureLength, float rest = 0.0f) {
  // The argument head must lie within 0 to kCaptureLength, because the fill below runs to begin()
  // + head unchecked.
  Trace t(kCaptureLength, rest);
  std::fill(t.begin(), t.begin() + head, first);
  return t;
}

// Adds short helpers for teaching to the voice cursor fixture. A run is one Teach and then one Add
// per try; the global VocabularyLearning is 1 while tries are expected, and the template reaches
// Settings only with the last one.
class VocabularyTest : public VoiceCursorTest {
 protected:
  void Teach(int type, int tries) {
    Settings.VoiceCursorEmgType = type;
    Settings.VocabularyEpochs = tries;
    vocabulary->StartBtnClick(vocabulary.get());
  }
  // Both traces must hold kCaptureLength values, as those from Try do, since only bare pointers
  // are passed on.
  void Add(const Trace& one, const Trace& two) { vocabulary->AddCapture(one.data(), two.data()); }
  const float* Template(int user, int channel, int command) const {
    return Settings.VocabularyTemplates[TemplateSlot(user, channel, command)];
  }
  AnsiString Status() const { return vocabulary->StatusPanel->Caption; }
  // PlotBitmap takes the envelope plots and the moving Morse trace; ShownPixel reads ScrollBitmap,
  // which holds the Morse picture with its grid.
  TColor PlotPixel(int x, int y) const { return vocabulary->PlotBitmap->Canvas->Pixels[x][y]; }
  TColor ShownPixel(int x, int y) const { return vocabulary->ScrollBitmap->Canvas->Pixels[x][y]; }
};

TEST_F(VocabularyTest, TriesAreAveragedThenStoredAsTheTemplate) {
  Settings.VocabularyCommand = 2;
  Teach(1, 3);
  EXPECT_EQ(Status(), "Try No. 1, waiting for speech input");
  EXPECT_EQ(TColor(vocabulary->StatusPanel->Font->Color), clRed);
  EXPECT_EQ(VocabularyLearning, 1);
  const float expected[] = {10.0f, 15.0f, 20.0f};
  const char* captions[] = {"Try No.2, waiting for speech input",
                            "Try No.3, waiting for speech input", " No Further Input "};
  for (int t = 0; t < 3; ++t) {
    Add(Try(10.0f * (t + 1)), Try(5.0f));
    // The last average is shaped into the template in place.
    const float average =
        t < 2 ? vocabulary->TryAverage[0][700] : vocabulary->TryAccumulator[0][700] / 3;
    // Channel 0 receives 10, 20 and 30, so the averages are 10, 15 and 20; the last is worked out
    // from the accumulator as 60 / 3.
    EXPECT_EQ(average, expected[t]);
    EXPECT_EQ(Status(), captions[t]);
  }
  EXPECT_EQ(VocabularyLearning, 0);
  for (int channel = 0; channel < 2; ++channel) {
    // Flat averages of 20 and 5 both become 225, so the template keeps the shape of the tries and
    // not their level.
    EXPECT_EQ(Template(0, channel, 2)[0], 225.0f);
    EXPECT_EQ(Template(0, channel, 2)[1023], 225.0f);
    EXPECT_EQ(Settings.VocabularyTemplateLength[channel][2], 1024);
  }
}

TEST_F(VocabularyTest, TemplateIsShapedByTheInputType) {
  struct Case {
    const char* name;
    int type;
    Trace capture;
    float first, after;
    int length;
  } cases[] = {
      {"Voice peaks at 225", 1, Try(100.0f, 300, 1.0f), 225.0f, 2.25f, 300},
      {"Voice length counts values above 4", 1, Try(100.0f, 300, 2.0f), 225.0f, 4.5f, 1024},
      {"Voice never above 0", 1, Try(0.0f), 0.0f, 0.0f, 0},
      {"Facial: two levels", 0, Try(150.0f, 100, 50.0f), 200.0f, 0.0f, 1024},
  };
  // Voice is scaled by 225 / peak: with a peak of 100, a tail of 1 becomes 2.25 and a tail of 2
  // becomes 4.5, so only the second passes 4 and counts towards the length. A trace of zeros has
  // no peak to divide by and stays 0 with length 0. Facial input turns into 200 or 0 and takes the
  // full length.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Teach(c.type, 1);
    Add(c.capture, c.capture);
    EXPECT_FLOAT_EQ(Template(0, 0, 0)[0], c.first);
    EXPECT_FLOAT_EQ(Template(0, 0, 0)[1023], c.after);
    EXPECT_EQ(Settings.VocabularyTemplateLength[0][0], c.length);
  }
}

TEST_F(VocabularyTest, UserAndCommandPickTheSlotsAndUsersShareTheLength) {
  // Marks user 0's template for the same command, to show that teaching user 1 leaves it alone.
  for (float& v : Settings.VocabularyTemplates[TemplateSlot(0, 0, 4)]) v = 7.0f;
  vocabulary->Visible = true;
  vocabulary->UserUpDn->Position = 1;
  vocabulary->UserUpDnClick(vocabulary->UserUpDn, btNext);
  vocabulary->VoiceCurSpeed_UpDown->Position = 4;
  vocabulary->VoiceCurSpeed_UpDownClick(vocabulary->VoiceCurSpeed_UpDown, btNext);
  EXPECT_EQ(vocabulary->UserMemo->Text(), "2");
  EXPECT_EQ(vocabulary->CommandMemo->Text(), "Right");
  Teach(1, 1);
  Add(Try(10.0f, 500), Try(10.0f, 600));
  // Slots are counted as 20 * user + 10 * channel + command, so user 1 with command 4 uses 24 and
  // 34.
  EXPECT_EQ(Settings.VocabularyTemplates[24][0], 225.0f);
  EXPECT_EQ(Settings.VocabularyTemplates[34][599], 225.0f);
  EXPECT_EQ(Settings.VocabularyTemplates[34][600], 0.0f);
  // User 1's template stays; its length is now the one just taught.
  EXPECT_EQ(Template(0, 0, 4)[0], 7.0f);
  EXPECT_EQ(Settings.VocabularyTemplateLength[0][4], 500);
  EXPECT_EQ(Settings.VocabularyTemplateLength[1][4], 600);
}

TEST_F(VocabularyTest, StopAndLoweredTriesEndTeachingWithoutStoring) {
  Teach(1, 2);
  Add(Try(10.0f), Try(10.0f));
  vocabulary->StopBtnClick(vocabulary.get());
  EXPECT_EQ(Status(), " Input Terminated ");
  EXPECT_EQ(VocabularyLearning, 0);
  EXPECT_EQ(Template(0, 0, 0)[0], 0.0f);

  Teach(1, 3);
  Add(Try(10.0f), Try(10.0f));
  Add(Try(10.0f), Try(10.0f));
  // Two of three tries are in when the number is lowered to 1. The next try is not added, so the
  // sum stays 10 + 10 = 20, and the run ends without storing a template.
  Settings.VocabularyEpochs = 1;
  Add(Try(50.0f), Try(50.0f));
  EXPECT_EQ(vocabulary->TryAccumulator[0][0], 20.0f);
  EXPECT_EQ(VocabularyLearning, 0);
  EXPECT_EQ(Template(0, 0, 0)[0], 0.0f);
}

TEST_F(VocabularyTest, StartAndStopDoNothingInCode) {
  Settings.VoiceCursorEmgType = 2;
  vocabulary->StartBtnClick(vocabulary.get());
  EXPECT_EQ(VocabularyLearning, 0);
  EXPECT_EQ(Status(), "Waiting Start");
  // Raised by hand, so that a Stop that did act would show by clearing it.
  VocabularyLearning = 1;
  vocabulary->StopBtnClick(vocabulary.get());
  EXPECT_EQ(VocabularyLearning, 1);
}

TEST_F(VocabularyTest, ShowTakesTheStoredChoices) {
  Settings.VocabularyUser = 2;
  Settings.VocabularyCommand = 6;
  Settings.VocabularyEpochs = 12;
  // Stands for a run left unfinished; showing the window must end it.
  VocabularyLearning = 1;
  vocabulary->Visible = true;
  EXPECT_EQ(vocabulary->UserMemo->Text(), "3");
  EXPECT_EQ(vocabulary->CommandMemo->Text(), "Double-Click");
  EXPECT_EQ(vocabulary->EpochMemo->Text(), "12");
  EXPECT_EQ(VocabularyLearning, 0);
  EXPECT_EQ(PlotPixel(100, 100), clWhite);
}

TEST_F(VocabularyTest, EnvelopePlotShowsTheTracesAndTheLevel) {
  struct Case {
    const char* name;
    int type;
    bool red;  // the second trace is drawn
  } cases[] = {{"Voice", 1, true}, {"Facial", 0, false}};
  vocabulary->Visible = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.VoiceCursorEmgType = c.type;
    const Trace one = Try(100.0f), two = Try(50.0f);
    vocabulary->DrawEnvelope(one.data(), two.data(), 30.0f);
    EXPECT_EQ(PlotPixel(200, 140), clBlue);  // 240 - 100
    // The row is 240 - 50. The Facial case runs second, so white here also shows that the red
    // trace of the first case is gone.
    EXPECT_EQ(PlotPixel(200, 190), c.red ? clRed : clWhite);
    EXPECT_EQ(PlotPixel(200, 210), clMaroon);
    EXPECT_EQ(PlotPixel(51, 20), clTeal);
    EXPECT_EQ(PlotPixel(200, 20), clWhite);
  }
}

TEST_F(VocabularyTest, CopyGraphicCopiesWhatThePaintBoxShowsStretchedToThePlot) {
  RecordingClipboard clipboard;
  ServiceOverride<ClipboardService> useClipboard(&clipboard);
  vocabulary->Visible = true;
  const Trace one = Try(100.0f), two = Try(0.0f);
  vocabulary->DrawEnvelope(one.data(), two.data(), 0.0f);
  vocabulary->CopyGraphic1Click(vocabulary.get());
  ASSERT_EQ(clipboard.images.size(), 1u);
  const ClipboardImage& image = clipboard.images[0];
  EXPECT_EQ(image.width, 512);
  EXPECT_EQ(image.height, 300);
  // The trace at 140 of the paint box's 270 rows lies near 155 of 300.
  int blueRows = 0;
  // 140 * 300 / 270 is about 155.6; the range around it leaves room for the stretching, and the
  // second trace, at 0, lies well below it.
  for (int y = 145; y < 166; ++y) blueRows += image.pixel(200, y) == 0xFF0000FFu;
  EXPECT_GE(blueRows, 2);
  EXPECT_EQ(image.pixel(200, 100), 0xFFFFFFFFu);
}

TEST_F(VocabularyTest, PlotOfValuesFarOffTheImageStaysInside) {
  vocabulary->Visible = true;
  Settings.VoiceCursorEmgType = 1;
  Trace wild(kCaptureLength);
  for (int i = 0; i < kCaptureLength; ++i)
    wild[i] = i % 3 == 0 ? 3e38f : i % 3 == 1 ? -3e38f : std::numeric_limits<float>::quiet_NaN();
  // Such values cannot become pixel rows directly, since converting them to an integer is
  // undefined in C++; the envelope plot and the Morse plot both have to bound them first.
  vocabulary->DrawEnvelope(wild.data(), wild.data(), 3e38f);
  Settings.VoiceCursorEmgType = 2;
  vocabulary->DrawEnvelope(wild.data(), wild.data(), 0.0f);
  EXPECT_EQ(ShownPixel(51, 20), clTeal);
}

TEST_F(VocabularyTest, MorseTraceScrollsEightPixelsPerBlock) {
  vocabulary->Visible = true;
  Settings.VoiceCursorEmgType = 2;
  Settings.BlockSize = 16;
  // One block with the key down and a level of 100, one with the key up:
  // 16 values each, eight points taken every second sample.
  const Trace keyDown(16, 1.0f), keyUp(16, 0.0f), level(16, 100.0f);
  vocabulary->DrawEnvelope(keyDown.data(), level.data(), 0.0f);
  EXPECT_EQ(ShownPixel(508, 188), clBlue);  // 238 - 50
  EXPECT_EQ(ShownPixel(508, 78), clRed);    // 128 - 100 / 2
  EXPECT_EQ(PlotPixel(500, 188), clBlue);   // already moved left for the next block
  // Adds a block with the key up: the first block's points now show eight pixels further left, at
  // 500, and the new ones appear at 508.
  vocabulary->DrawEnvelope(keyUp.data(), level.data(), 0.0f);
  EXPECT_EQ(ShownPixel(500, 188), clBlue);
  EXPECT_EQ(ShownPixel(508, 238), clBlue);
  EXPECT_EQ(ShownPixel(508, 188), clWhite);
  // The last points of the block are kept in plot units: 0 for the key up and 100 / 2 = 50 for the
  // level.
  EXPECT_EQ(vocabulary->LastKeyPoint, 0);
  EXPECT_EQ(vocabulary->LastLevelPoint, 50);
  // The grid is drawn on what is shown, not on the plot that scrolls.
  EXPECT_EQ(ShownPixel(51, 20), clTeal);
  EXPECT_EQ(PlotPixel(51, 20), clWhite);
}

}  // namespace
