// The oscilloscope windows: trace points, pixels, the grid, the time-scale
// labels, the stored values they show, and handlers run between feeds.
#include <QImage>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "displays/TimeLineForm.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/displays/display_support.h"

namespace {

// Feeds known sample blocks to the oscilloscope windows and checks the resulting points, pixels,
// labels and stored settings. The windows work from the global Settings, which the base fixture
// sets to start values before each test. A typical test writes settings, calls RefreshSettings so
// that the window takes them over, feeds a block and then reads the window's two images. DrawScope
// draws directly, while FeedScope is the run's way in and leaves the images of a hidden window
// alone until it is shown again. Channels count from 1 in the controls and from 0 in the arrays.
class ScopeTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // The base SetUp has to come first: it registers the component classes and layouts before a
    // window is built.
    scope1 = std::make_unique<TTimeLineForm1>(nullptr);
    scope2 = std::make_unique<TTimeLineForm2>(nullptr);
    TimeLineForm1 = scope1.get();
    TimeLineForm2 = scope2.get();
  }
  void TearDown() override {
    // The windows are destroyed with the fixture's members, after TearDown, so the global pointers
    // are cleared while their windows still exist.
    TimeLineForm1 = nullptr;
    TimeLineForm2 = nullptr;
  }

  // Outer height 468 and a trace area of 740 x 400, as a resize leaves them.
  static void UseTraceArea740x400(TTimeLineForm* scope) {
    scope->Height = 468;
    // An aligned panel gets its size from its parent, so the alignment goes off before the bounds
    // are set. FormResize then makes the scope take up the new area.
    scope->TimeBasePanel->Align = alNone;
    scope->TimeBasePanel->SetBounds(0, 0, 740, 400);
    scope->FormResize(scope);
  }

  static TColor PixelOf(TBitmap* image, int x, int y) { return image->Canvas->Pixels[x][y]; }

  std::unique_ptr<TTimeLineForm1> scope1;
  std::unique_ptr<TTimeLineForm2> scope2;
};

TEST_F(ScopeTest, ANewScopeShowsABlackTraceAreaBeforeAnyBlock) {
  for (TTimeLineForm* scope :
       {static_cast<TTimeLineForm*>(scope1.get()), static_cast<TTimeLineForm*>(scope2.get())}) {
    for (TBitmap* image : {scope->DisplayImage.get(), scope->TraceImage.get()}) {
      ASSERT_EQ(image->Width, scope->TimeBasePanel->Width);
      ASSERT_EQ(image->Height, scope->TimeBasePanel->Height);
      const QImage& pixels = image->Image();
      int notBlack = 0;
      for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) notBlack += (pixels.pixel(x, y) & 0xFFFFFF) != 0;
      EXPECT_EQ(notBlack, 0) << scope->Index;
    }
  }
}

// The two scopes read the gain differently. In scope 1 it acts as decibels: 20 multiplies by 10,
// and -20 divides by 10, so 15.6 becomes 1.56 and truncates to 1. In scope 2 it is a whole factor
// applied after truncation, so -1 turns 15 into -15.
TEST_F(ScopeTest, PointsFollowTheGainOfEachScope) {
  struct Case {
    int scope;
    int gain;
    int point;  // pixels above the baseline for an input of 10
  } cases[] = {
      {1, 0, 15},    // 10 x 1.56
      {2, 3, 45},    // the truncated 15, three times
      {1, 20, 155},  // 10 x 1.56 (as a float, just below) x 10
      {1, -20, 1},  {2, -1, -15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scope " << c.scope << " gain " << c.gain);
    // One arm needs the cast, because pointers to the two window classes have no common type of
    // their own.
    TTimeLineForm* scope = c.scope == 1 ? static_cast<TTimeLineForm*>(scope1.get()) : scope2.get();
    UseTraceArea740x400(scope);
    int* offset = c.scope == 1 ? Settings.Scope[1].Offset : Settings.Scope[2].Offset;
    int* gain = c.scope == 1 ? Settings.Scope[1].Gain : Settings.Scope[2].Gain;
    offset[0] = 20;
    gain[0] = c.gain;
    (c.scope == 1 ? Settings.Scope[1].Enable : Settings.Scope[2].Enable)[0] = 1;
    scope->RefreshSettings();
    EXPECT_FLOAT_EQ(scope->VerticalScale, 1.56f);
    EXPECT_EQ(scope->Baseline[0], 200);
    const Block block([](int, int) { return 10.0f; });
    scope->DrawScope(block.In(), 1, 16);
    // The 16 points of the block end at index 16, not 15, and the last of them is also kept in
    // LastPoint.
    EXPECT_EQ(scope->PointBuffer[0][16], c.point);
    EXPECT_EQ(scope->LastPoint[0], c.point);
  }
}

TEST_F(ScopeTest, OneBlockDrawsTheTraceScrollsItAndKeepsTheGridOnTheDisplayOnly) {
  UseTraceArea740x400(scope1.get());
  Settings.Scope[1].Offset[0] = 20;
  Settings.Scope[1].Gain[0] = 0;
  Settings.Scope[1].Enable[0] = 1;
  scope1->RefreshSettings();
  const Block block([](int, int) { return 10.0f; });
  scope1->DrawScope(block.In(), 1, 16);

  TBitmap* display = scope1->DisplayImage.get();
  TBitmap* trace = scope1->TraceImage.get();
  // The baseline at 200 less the point value 15 gives row 185. The 16 new points take up the right
  // end of the 740 columns, so column 730 lies among them.
  EXPECT_EQ(PixelOf(display, 730, 185), clRed);
  // The trace image has already moved left by the block's 16 points, so what the display shows at
  // column 730 stands at 714 here.
  EXPECT_EQ(PixelOf(trace, 730 - 16, 185), clRed);
  EXPECT_NE(PixelOf(trace, 730 - 16, 186), clRed);
  // Grid rows are 40 pixels apart and grid columns 64. Column 100 lies between the grid columns at
  // 64 and 128, so only a horizontal line can colour it; row 20 serves the same way for the
  // vertical lines below.
  for (int y = 0; y <= 360; y += 40) {
    SCOPED_TRACE(y);
    EXPECT_EQ(PixelOf(display, 100, y), clTeal);
    EXPECT_NE(PixelOf(trace, 100, y), clTeal);
  }
  for (int x = 0; x <= 704; x += 64) {
    SCOPED_TRACE(x);
    EXPECT_EQ(PixelOf(display, x, 20), clTeal);
    EXPECT_NE(PixelOf(trace, x, 20), clTeal);
  }
  // A point inside a grid cell stays clear, so the hits above come from lines and not from a
  // filled area.
  EXPECT_NE(PixelOf(display, 100, 20), clTeal);
}

TEST_F(ScopeTest, TheTimeScaleSetsPointsAndLabelByBlockSize) {
  struct Case {
    int blockSize, position, points;
    const char* label;
  } cases[] = {
      {64, 3, 16, "0.25 sec/div"},      {256, 1, 256, "0.0156 sec/div"},
      {128, 1, 128, "0.03125 sec/div"}, {16, 1, 16, "0.25 sec/div"},
      {256, 5, 16, "0.25 sec/div"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.blockSize << " at " << c.position);
    Settings.BlockSize = c.blockSize;
    scope1->TimeScaleUpDn->Position = c.position;
    scope1->TimeScaleUpDnClick(scope1->TimeScaleUpDn, btNext);
    EXPECT_EQ(scope1->PointsPerBlock, c.points);
    EXPECT_EQ(scope1->TimeScalLabel->Caption(), c.label);
    EXPECT_EQ(Settings.Scope[1].TimeScale, c.position);
  }
}

TEST_F(ScopeTest, ARateChangeAppliesTheTimeScaleAgainAtTheNextBlock) {
  Settings.BlockSize = 16;
  Settings.Scope[1].Gain[0] = 0;
  Settings.Scope[1].Enable[0] = 1;
  scope1->RefreshSettings();
  ASSERT_EQ(scope1->PointsPerBlock, 16);
  // Each sample equals its index, so LastPoint tells which sample was drawn last: 255 for the
  // large block, 15 for the small one.
  const Block ramp([](int, int i) { return float(i); });
  // Settings.BlockSize is still 16 here; the count passed to DrawScope is what brings about the
  // new scale.
  scope1->DrawScope(ramp.In(), 1, 256);
  EXPECT_EQ(scope1->PointsPerBlock, 256);
  EXPECT_EQ(scope1->SampleStep, 1);
  EXPECT_EQ(scope1->LastPoint[0], int(255 * scope1->VerticalScale));
  EXPECT_EQ(scope1->TimeScalLabel->Caption(), "0.0156 sec/div");
  // Back to a smaller block: never more points than the block holds.
  scope1->DrawScope(ramp.In(), 1, 16);
  EXPECT_EQ(scope1->PointsPerBlock, 16);
  EXPECT_EQ(scope1->LastPoint[0], int(15 * scope1->VerticalScale));
}

TEST_F(ScopeTest, RefreshShowsStoredOffsetsBelowTheRangeAsOneAndStoresOne) {
  Settings.Scope[1].Offset[3] = 17;
  scope1->RefreshSettings();
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Settings.Scope[1].Offset[k], k == 3 ? 17 : 1) << k;
  EXPECT_EQ(scope1->OffsetUpDn->Position, 1);
  EXPECT_EQ(Settings.Scope[1].Channel, 1);
  // Offset 1 puts the baseline one OffsetUnit above the bottom of the trace area.
  EXPECT_EQ(scope1->Baseline[0], scope1->TraceHeight - scope1->OffsetUnit);
}

TEST_F(ScopeTest, ChannelControlsEditTheSelectedChannelOnly) {
  scope2->RefreshSettings();
  scope2->ChannelSelect->Position = 4;
  // Assigning Position is followed by a direct call of the handler. The channel has to be selected
  // before the edits below, because they go to whichever channel is current.
  scope2->ChannelSelectClick(scope2->ChannelSelect, btNext);
  // No handler call is needed here: setting Checked runs the check box's click handler, which
  // stores the flag.
  scope2->ChanEnableCheck->Checked = true;
  scope2->GainUpDn->Position = -7;
  scope2->GainUpDnClick(scope2->GainUpDn, btNext);
  EXPECT_EQ(Settings.Scope[2].Channel, 4);
  EXPECT_EQ(Settings.Scope[2].Enable[3], 1);
  EXPECT_EQ(Settings.Scope[2].Gain[3], -7);
  // Index 2 is the neighbouring channel and must still hold its start values.
  EXPECT_EQ(Settings.Scope[2].Enable[2], 0);
  EXPECT_EQ(Settings.Scope[2].Gain[2], 1);
  EXPECT_EQ(scope2->GainMemo->Text(), "-7");
  scope2->TimeStopBtnClick(nullptr);
  EXPECT_EQ(Settings.Scope[2].Run, 0);
  scope2->TimeStartBtnClick(nullptr);
  EXPECT_EQ(Settings.Scope[2].Run, 1);
}

TEST_F(ScopeTest, HandlersRunBetweenFeedsTouchNothingOutOfRange) {
  // The actions add up: each one finds the window as the earlier ones left it, so the later ones
  // work at 1600 x 1000 and with position 5 of the time scale.
  const std::function<void(TTimeLineForm*)> actions[] = {
      [](TTimeLineForm* s) { s->SetBounds(0, 0, 0, 0); },
      [](TTimeLineForm* s) { s->SetBounds(0, 0, 1600, 1000); },
      [](TTimeLineForm* s) {
        s->TimeScaleUpDn->Position = 5;
        s->TimeScaleUpDnClick(s->TimeScaleUpDn, btNext);
      },
      [](TTimeLineForm* s) {
        s->GainUpDn->Position = 100;
        s->GainUpDnClick(s->GainUpDn, btNext);
      },
      [](TTimeLineForm* s) { s->Close(); },
      [](TTimeLineForm* s) { s->TimeStopBtnClick(nullptr); },
      [](TTimeLineForm* s) { s->RefreshSettings(); },
  };
  for (int k = 0; k < 8; ++k) Settings.Scope[1].Enable[k] = Settings.Scope[2].Enable[k] = 1;
  Settings.Scope[2].Gain[0] = 100;
  // Every seventh sample is NaN and the others swing between huge positive and negative values.
  // Converting either kind directly to int is undefined in C++, so the points have to be limited
  // before that conversion.
  const Block big([](int k, int i) {
    return i % 7 == 0 ? std::nanf("") : (i % 2 ? 1e30f : -1e30f) * float(k + 1);
  });
  for (TTimeLineForm* scope :
       {static_cast<TTimeLineForm*>(scope1.get()), static_cast<TTimeLineForm*>(scope2.get())}) {
    scope->Visible = true;
    scope->RefreshSettings();
    // The trace area shows black, its grid, the sweep's white edge and the
    // traces, nothing else, and the last channel's steep lines stay in it.
    std::vector<TColor> palette = {clBlack, clTeal, clWhite};
    palette.insert(palette.end(), std::begin(scope->TraceColour), std::end(scope->TraceColour));
    int step = 0;
    for (const auto& action : actions) {
      BetweenFeeds([scope, &action] { action(scope); });
      // The block length alternates between 256 and 16, so the time scale is applied again on
      // these feeds as well. The traces are expected after Close and after the stop button too,
      // since DrawScope is called directly.
      scope->DrawScope(big.In(), 1, 256);
      scope->DrawScope(big.In(), 1, 16);
      const QImage& shown = scope->DisplayImage->Image();
      const ColourCount count =
          CountColours(shown, palette, scope->TraceColour[7], 0, shown.width());
      EXPECT_EQ(count.Outside, 0) << scope->Index << " after action " << step;
      // A window shrunk to nothing may leave an empty image, in which no trace pixel can be asked
      // for.
      if (shown.width() > 0 && shown.height() > 0) {
        EXPECT_GT(count.Of, 0) << scope->Index << " after action " << step;
      }
      ++step;
    }
  }
}

// The run's feed draws nothing while the window is hidden, yet the window
// shown again holds the pixels of one that drew every block: after a few
// blocks, after more blocks than the trace area holds, and with the time
// scale and an offset changed while hidden.
TEST_F(ScopeTest, AHiddenScopeDrawsNothingAndShowsEveryBlockWhenShownAgain) {
  struct Case {
    const char* name;
    int hiddenBlocks;
    bool changeWhileHidden;
  };
  const Case cases[] = {
      {"a few blocks", 5, false},
      {"more blocks than the trace area holds", 70, false},
      {"time scale and offset changed while hidden", 40, true},
  };
  // Channels 0, 2, 3, 5 and 6 are on. Index 2, whose offset changes below, has to be among them
  // for the change to show in the pixels.
  for (int k = 0; k < 8; ++k) Settings.Scope[1].Enable[k] = k % 3 != 1;
  Settings.BlockSize = 64;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both windows are of the same class and so share Settings.Scope[1]; the only difference
    // between them is that one gets hidden.
    TTimeLineForm1 drawn(nullptr), hidden(nullptr);
    for (TTimeLineForm* scope :
         {static_cast<TTimeLineForm*>(&drawn), static_cast<TTimeLineForm*>(&hidden)}) {
      // Put back for each case, since a case that changes the scale and offset leaves its values
      // in the shared settings.
      Settings.Scope[1].TimeScale = 1;
      Settings.Scope[1].Offset[2] = 20;
      scope->Visible = true;
      UseTraceArea740x400(scope);
      scope->RefreshSettings();
    }
    int block = 0;
    // The block counter runs on across calls, so the sine continues without a jump: block 3 starts
    // at sample 192, right after sample 191 of block 2. Channel k runs k + 1 times as fast as
    // channel 0.
    const auto feedBoth = [&](int blocks) {
      for (int b = 0; b < blocks; ++b, ++block) {
        const Block in([block](int k, int i) {
          return 60.0f * std::sin(0.02f * float((block * 64 + i) * (k + 1)));
        });
        drawn.FeedScope(in.In(), 1, 64);
        hidden.FeedScope(in.In(), 1, 64);
      }
    };
    feedBoth(3);
    hidden.Visible = false;
    const QImage traceBefore = hidden.TraceImage->Image().copy();
    const QImage displayBefore = hidden.DisplayImage->Image().copy();
    feedBoth(c.hiddenBlocks / 2);
    // At position 3 a block of 64 samples takes 16 points instead of 64. The 20 blocks fed after
    // the change cover 320 of the 740 columns, so the picture shown again has to hold older blocks
    // at the former scale to their left.
    if (c.changeWhileHidden) {
      Settings.Scope[1].TimeScale = 3;
      Settings.Scope[1].Offset[2] = 30;
      for (TTimeLineForm* scope :
           {static_cast<TTimeLineForm*>(&drawn), static_cast<TTimeLineForm*>(&hidden)}) {
        scope->TimeScaleUpDn->Position = 3;
        scope->TimeScaleUpDnClick(scope->TimeScaleUpDn, btNext);
        scope->ChannelSelect->Position = 3;
        scope->ChannelSelectClick(scope->ChannelSelect, btNext);
        scope->OffsetUpDn->Position = 30;
        scope->OffsetUpDnClick(scope->OffsetUpDn, btNext);
      }
    }
    feedBoth(c.hiddenBlocks - c.hiddenBlocks / 2);
    EXPECT_TRUE(hidden.TraceImage->Image() == traceBefore);
    EXPECT_TRUE(hidden.DisplayImage->Image() == displayBefore);
    // The visible window did change, so the two equalities above are not owed to blocks that draw
    // nothing.
    EXPECT_NE(drawn.TraceImage->Image(), traceBefore);

    // Showing the window has to bring its images up to date by itself, as no block is fed before
    // the comparison.
    hidden.Visible = true;
    EXPECT_TRUE(hidden.TraceImage->Image() == drawn.TraceImage->Image());
    EXPECT_TRUE(hidden.DisplayImage->Image() == drawn.DisplayImage->Image());
    // Two more blocks check that the caught-up window also continues from the right state, not
    // only that its picture matched once.
    feedBoth(2);
    EXPECT_TRUE(hidden.DisplayImage->Image() == drawn.DisplayImage->Image());
    for (int k = 0; k < 8; ++k) EXPECT_EQ(hidden.LastPoint[k], drawn.LastPoint[k]) << k;
  }
}

}  // namespace
