// The chart window: block reduction, column averaging, the drawn batch and
// its scroll, the caption tables, the layout by window size, CLEAR and close,
// and handlers run between feeds.
#include <QImage>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "displays/GraphForm.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/displays/display_support.h"

namespace {

// Feeds blocks to one chart window and checks what it collects, draws and stores. DrawChart
// reduces a block to 16 points per channel and averages points into 16 columns; once these are
// full it sets DrawReady and draws them as one batch, so the time scale decides how many blocks a
// batch takes. Settings written directly reach the window through RefreshSettings, while the
// Select helpers go through the click handlers, which write Settings themselves. GraphForm points
// at the window for the length of a test.
class ChartTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    chart = std::make_unique<TGraphForm>(nullptr);
    GraphForm = chart.get();
  }
  // The window itself is destroyed with the fixture, after TearDown, so the global pointer is
  // cleared while it is still valid.
  void TearDown() override { GraphForm = nullptr; }

  // The handler is called directly and takes Position as it stands, so btNext adds no step: p = 4
  // stores time scale 4.
  void SelectTimeScale(int p) {
    chart->TimeSelect->Position = p;
    chart->TimeSelectClick(chart->TimeSelect, btNext);
  }
  void SelectGain(int p) {
    chart->GainUpDn->Position = p;
    chart->GainUpDnClick(chart->GainUpDn, btNext);
  }
  static TColor PixelOf(TBitmap* image, int x, int y) { return image->Canvas->Pixels[x][y]; }

  std::unique_ptr<TGraphForm> chart;
};

TEST_F(ChartTest, ABlockAtTimeScaleOneIsOneBatchDrawnNewestLeftAndScrolledRight) {
  Settings.ChartEnable[0] = 1;
  Settings.ChartTimeScale = 1;
  Settings.ChartGainStep = 4;
  chart->RefreshSettings();
  ASSERT_EQ(chart->Height, 500);
  ASSERT_FLOAT_EQ(Settings.ChartGain, 6.0f);
  const Block ramp([](int, int i) { return float(i); });
  chart->DrawChart(ramp.In(), 1, 64);

  // 64 samples make 16 points, each the mean of 4 neighbours: point 0 is (0+1+2+3)/4 = 1.5 and
  // point 15 is 61.5.
  for (int j = 0; j < 16; ++j) EXPECT_FLOAT_EQ(chart->BlockPoints[0][j], 4 * j + 1.5f) << j;
  EXPECT_EQ(chart->LastPoint[0], 369);  // column 15: 61.5 x 6
  // Values rise from the bottom row, so column 0 lies 1.5 x 6 = 9 pixels above it. The batch fills
  // the 16 columns up to x = 16, and the scroll then carries that pixel on to x = 32 in the trace
  // image.
  const int base = chart->TraceHeight;
  EXPECT_EQ(PixelOf(chart->DisplayImage.get(), 16, base - 9), clRed);  // column 0, oldest
  EXPECT_EQ(PixelOf(chart->TraceImage.get(), 16 + 16, base - 9), clRed);
  EXPECT_NE(PixelOf(chart->TraceImage.get(), 16, base - 9), clRed);
}

TEST_F(ChartTest, ColumnsAverageTheirPointsAcrossBlocks) {
  Settings.ChartTimeScale = 3;  // 10 points per column
  chart->RefreshSettings();
  // A batch needs 16 columns x 10 points = 160 points, and each block brings 16, so the tenth
  // block completes it.
  for (int b = 1; b <= 10; ++b) {
    const Block block([b](int, int i) { return float(b * 100 + i); });
    chart->DrawChart(block.In(), 1, 16);
    EXPECT_EQ(chart->DrawReady, b == 10 ? 1 : 0) << b;
  }
  // Column 1 holds points 10 to 19, which straddle two blocks: 110 to 115 from the first and 200
  // to 203 from the second, a sum of 1481 and a mean of 148.1.
  float second = 0;
  for (int i = 10; i <= 15; ++i) second += float(100 + i);
  for (int i = 0; i <= 3; ++i) second += float(200 + i);
  EXPECT_FLOAT_EQ(chart->ColumnBuffer[0][1], second * (1.0f / 10));
}

TEST_F(ChartTest, TheLongestTimeScalesCollectAsManyPointsAsTheirCaptionsSay) {
  for (const auto& [position, blocks, caption] :
       {std::tuple{10, 3600, "30 Min/Div."}, std::tuple{11, 7200, "1 Hr/Div."}}) {
    SCOPED_TRACE(position);
    chart->RefreshSettings();
    SelectTimeScale(position);
    EXPECT_EQ(chart->TimeIncrMemo->Text(), caption);
    const Block block([](int, int) { return 1.0f; });
    // The first round ends with DrawReady at 1, so the flag is cleared before the second round
    // counts its blocks.
    chart->DrawReady = 0;
    for (int b = 1; b < blocks; ++b) chart->DrawChart(block.In(), 1, 16);
    EXPECT_EQ(chart->DrawReady, 0);
    chart->DrawChart(block.In(), 1, 16);
    EXPECT_EQ(chart->DrawReady, 1);
  }
}

TEST_F(ChartTest, TimeScaleAndGainCaptions) {
  SelectTimeScale(4);
  EXPECT_EQ(chart->TimeIncrMemo->Text(), "15 Sec/Div.");
  EXPECT_EQ(chart->Horz[0]->Caption(), "  15");
  EXPECT_EQ(chart->Horz[9]->Caption(), " 150");
  EXPECT_FALSE(chart->Horz[9]->Visible);
  EXPECT_EQ(Settings.ChartTimeScale, 4);
  SelectTimeScale(12);  // outside the range: nothing changes
  EXPECT_EQ(Settings.ChartTimeScale, 4);

  // The labels run against the gain: from step 5 to step 8 the gain falls tenfold, 1.5 to 0.15,
  // and the top label grows from 160 to 1600.
  SelectGain(5);
  EXPECT_FLOAT_EQ(Settings.ChartGain, 1.5f);
  EXPECT_EQ(chart->Vert[3]->Caption(), "40 u");
  EXPECT_EQ(chart->Vert[0]->Caption(), "160 u");
  SelectGain(8);
  EXPECT_EQ(Settings.ChartGain, 0.15f);
  EXPECT_EQ(chart->Vert[0]->Caption(), "1600 u");
}

TEST_F(ChartTest, AStoredTimeScaleOfZeroShowsAsOneAndIsStoredAsOne) {
  Settings.ChartTimeScale = 0;
  chart->RefreshSettings();
  // Zero is corrected in the control, the stored setting and the caption alike, so the three agree
  // after the refresh.
  EXPECT_EQ(chart->TimeSelect->Position, 1);
  EXPECT_EQ(Settings.ChartTimeScale, 1);
  EXPECT_EQ(chart->TimeIncrMemo->Text(), "0.5 Sec/Div.");
}

TEST_F(ChartTest, TheLayoutFollowsTheWindowSize) {
  chart->SetBounds(0, 0, 800, 500);
  EXPECT_EQ(chart->GraphImagePanel->Width, 720);
  EXPECT_EQ(chart->GraphImagePanel->Height, 309);
  EXPECT_EQ(chart->GraphImagePanel->Left, 50);
  EXPECT_EQ(chart->GraphImagePanel->Top, 10);
  const int tops500[] = {56, 114, 172, 230};
  for (int v = 0; v < 4; ++v) EXPECT_EQ(chart->Vert[v]->Top, tops500[v]) << v;
  chart->SetBounds(0, 0, 800, 600);
  // The gaps are 78, 78 and 79 pixels, so the labels cannot be placed by adding one fixed whole
  // step.
  const int tops600[] = {75, 153, 231, 310};
  for (int v = 0; v < 4; ++v) EXPECT_EQ(chart->Vert[v]->Top, tops600[v]) << v;
}

TEST_F(ChartTest, VerticalGridLinesFollowTheWidthRatio) {
  Settings.ChartTimeScale = 1;
  chart->RefreshSettings();
  const Block block([](int, int) { return 0.0f; });
  struct Case {
    int width;
    int lastLine;  // x of the rightmost grid line, 0 for none
  } cases[] = {{800, 640}, {799, 0}, {1600, 1408}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    chart->SetBounds(0, 0, c.width, 500);
    chart->DrawChart(block.In(), 1, 16);
    TBitmap* display = chart->DisplayImage.get();
    // This row has to lie clear of the horizontal grid lines, which would make the checks for a
    // missing vertical line fail.
    const int y = chart->TraceHeight / 10;
    EXPECT_EQ(PixelOf(display, 128, y) == clSilver, c.lastLine != 0);
    if (c.lastLine != 0) {
      EXPECT_EQ(PixelOf(display, c.lastLine, y), clSilver);
    }
    // No line may follow the last one: x = 704 is tested at width 800, 1472 at 1600, and 64 at
    // 799, where there are none at all.
    EXPECT_NE(PixelOf(display, c.lastLine + 64, y), clSilver);
  }
}

TEST_F(ChartTest, ClearBlanksTheChartAndCloseLetsItRunAgain) {
  Settings.ChartEnable[0] = 1;
  Settings.ChartTimeScale = 1;
  chart->RefreshSettings();
  const Block block([](int, int) { return 5.0f; });
  chart->DrawChart(block.In(), 1, 16);
  Settings.ChartRun = 0;
  chart->ClearBtnClick(chart->ClearBtn);
  EXPECT_EQ(Settings.ChartRun, 1);
  const QImage& display = chart->DisplayImage->Image();
  // Every seventh pixel both ways is sampled, and the mask drops the alpha byte so that only the
  // colour is compared.
  for (int y = 0; y < display.height(); y += 7)
    for (int x = 0; x < display.width(); x += 7)
      ASSERT_EQ(display.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;

  chart->Visible = true;
  // CLEAR has just set ChartRun to 1, so it is zeroed again to show that Close sets it too.
  Settings.ChartRun = 0;
  chart->Close();
  EXPECT_FALSE(chart->Visible);
  EXPECT_EQ(Settings.ChartRun, 1);
}

TEST_F(ChartTest, HandlersRunBetweenFeedsTouchNothingOutOfRange) {
  // The actions run in this order on one window and their effects add up: a size or time scale set
  // by one is what the next one meets.
  const std::function<void(TGraphForm*)> actions[] = {
      [](TGraphForm* c) { c->SetBounds(0, 0, 0, 0); },
      [](TGraphForm* c) { c->SetBounds(0, 0, 1600, 1000); },
      [](TGraphForm* c) {
        c->TimeSelect->Position = 11;
        c->TimeSelectClick(c->TimeSelect, btNext);
      },
      [](TGraphForm* c) {
        c->GainUpDn->Position = 1;
        c->GainUpDnClick(c->GainUpDn, btNext);
      },
      [](TGraphForm* c) { c->ClearBtnClick(c->ClearBtn); },
      [](TGraphForm* c) { c->Close(); },
      [](TGraphForm* c) { c->GStopBtnClick(nullptr); },
      [](TGraphForm* c) { c->RefreshSettings(); },
  };
  for (int k = 0; k < 8; ++k) Settings.ChartEnable[k] = 1;
  Settings.ChartTimeScale = 1;
  // Sample 0 and every seventh after it are NaN; the rest alternate between huge values of either
  // sign, larger for each higher channel.
  const Block big([](int k, int i) {
    return i % 7 == 0 ? std::nanf("") : (i % 2 ? 1e30f : -1e30f) * float(k + 1);
  });
  chart->Visible = true;
  chart->RefreshSettings();
  // The chart shows white, its grid and the traces, nothing else; while the
  // time scale is one block a batch, each feed's batch is drawn in the newest
  // strip, where the last channel's steep lines cover the others.
  std::vector<TColor> palette = {clWhite, clSilver};
  palette.insert(palette.end(), std::begin(chart->TraceColour), std::end(chart->TraceColour));
  int step = 0;
  for (const auto& action : actions) {
    BetweenFeeds([this, &action] { action(chart.get()); });
    // With 256 samples a point covers 16 of them, and any 16 in a row include a NaN. With 16
    // samples each point is a single one, so the huge values also arrive without a NaN mixed in.
    chart->DrawChart(big.In(), 1, 256);
    chart->DrawChart(big.In(), 1, 16);
    const QImage& shown = chart->DisplayImage->Image();
    const ColourCount count = CountColours(shown, palette, chart->TraceColour[7], 1, 17);
    EXPECT_EQ(count.Outside, 0) << "after action " << step;
    // The strip exists only in an image wider than 17 pixels with some height, which the zero-size
    // action may not leave. Position 11 needs 7200 blocks a batch, so two feeds need not draw
    // anything new and the trace colour is not demanded there.
    if (chart->TimeSelect->Position == 1 && shown.width() > 17 && shown.height() > 0) {
      EXPECT_GT(count.Of, 0) << "after action " << step;
    }
    ++step;
  }
}

}  // namespace
