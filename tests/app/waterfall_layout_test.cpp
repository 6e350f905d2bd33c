// The waterfall windows opened from their blocks at their layout size: the
// image area fills the window right of the control panel, as wide as the
// window's image-area resize makes it, and the divider sits at its centre.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <memory>

#include "design/DesignForm.h"
#include "displays/WaterfallForm.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/StdCtrls.h"
#include "program_fixture.h"

namespace {

using WaterfallLayout = ProgramTest;

TEST_F(WaterfallLayout, OpenedAtItsLayoutSizeThePictureFillsTheImageArea) {
  struct Case {
    BlockId block;
    TWaterfallForm* (*window)();
    int clientWidth, clientHeight;
    int pictureWidth;  // the window's outer width - 131 - 8
    int dividerLeft;   // picture width / 2 - 7
  };
  const Case cases[] = {
      {BlockId::Waterfall1, []() -> TWaterfallForm* { return WaterfallForm1; }, 648, 402, 517, 251},
      {BlockId::Waterfall2, []() -> TWaterfallForm* { return WaterfallForm2; }, 640, 400, 509, 247},
      {BlockId::Waterfall3, []() -> TWaterfallForm* { return WaterfallForm3; }, 640, 400, 509, 247},
      {BlockId::Waterfall4, []() -> TWaterfallForm* { return WaterfallForm4; }, 640, 400, 509, 247},
  };
  FinishStartupLoad();
  const float zero[16] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.block));
    TWaterfallForm* form = c.window();
    // Opened as the user opens it: the block inserted, then Properties.
    VareliumForm->InsertBlock(c.block, nullptr);
    CanvasState.SelectedBlock = ToInt(c.block);
    DesignForm->Properties1Click(nullptr);
    ASSERT_TRUE(form->Visible);
    ASSERT_EQ(form->ClientWidth, c.clientWidth);
    ASSERT_EQ(form->ClientHeight, c.clientHeight);

    const int left = c.clientWidth - c.pictureWidth;
    EXPECT_EQ(left, 131) << "right next to the control panel";
    EXPECT_EQ(form->ImagePanel->BoundsRect(), TRect(left, 0, c.clientWidth, c.clientHeight));
    EXPECT_EQ(form->Box->BoundsRect(), TRect(0, 0, c.pictureWidth, c.clientHeight));
    EXPECT_EQ(form->DividerLeft, c.dividerLeft);
    EXPECT_EQ(form->DividerRight, c.dividerLeft + 10);

    // One block with both channels off: a black row under the divider and
    // the grid. What the window shows in row 5, column by column.
    Settings.Waterfall[form->Index].Enable[0] = Settings.Waterfall[form->Index].Enable[1] = 0;
    form->DrawWaterfall(zero, zero, 0, 16);
    ASSERT_EQ(form->DisplayImage->Width, c.pictureWidth);
    std::unique_ptr<TBitmap> shown(form->GetFormImage());
    const QImage& image = shown->Image();
    ASSERT_EQ(image.width(), c.clientWidth);
    const int gridStep = c.pictureWidth / 8;
    for (int x = 0; x < c.pictureWidth; ++x) {
      const QRgb want = (x % gridStep == 0 && x <= 8 * gridStep)         ? qRgb(0, 128, 128)
                        : (x >= c.dividerLeft && x < c.dividerLeft + 10) ? qRgb(255, 0, 0)
                                                                         : qRgb(0, 0, 0);
      ASSERT_EQ(image.pixel(left + x, 5) & 0xFFFFFF, want & 0xFFFFFF) << "picture column " << x;
    }
    EXPECT_NE(image.pixel(left - 1, 5) & 0xFFFFFF, 0u) << "the control panel, not the picture";
  }
}

}  // namespace
