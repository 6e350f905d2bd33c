// Aligned controls keep their alignment whatever bounds code gives them, also
// when the code runs in a resize handler called by a realignment.
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/StdCtrls.h"
#include "tests/platform/vcl/core_support.h"

namespace {

std::unique_ptr<TForm> SizeableForm(int clientWidth, int clientHeight) {
  auto form = std::make_unique<TForm>(nullptr);
  form->BorderStyle = bsSizeable;
  form->ClientWidth = clientWidth;
  form->ClientHeight = clientHeight;
  return form;
}

TPanel* AlignedPanel(TForm* form, TAlign align, TRect bounds) {
  auto* panel = new TPanel(form);
  panel->BoundsRect = bounds;
  panel->Parent = form;
  panel->Align = align;
  return panel;
}

TEST(Align, BoundsSetOnAnAlignedControlGiveWayToItsAlignment) {
  // Beside a 50-wide left panel, on a 300 x 200 client area: the control
  // keeps the extent its alignment leaves to it and goes to its edge.
  struct Case {
    TAlign align;
    TRect want;
  };
  for (const Case c : {Case{alTop, TRect(0, 0, 300, 30)}, Case{alBottom, TRect(0, 170, 300, 200)},
                       Case{alLeft, TRect(50, 0, 90, 200)}, Case{alRight, TRect(260, 0, 300, 200)},
                       Case{alClient, TRect(50, 0, 300, 200)}}) {
    SCOPED_TRACE(static_cast<int>(c.align));
    auto form = SizeableForm(300, 200);
    AlignedPanel(form.get(), alLeft, TRect(0, 0, 50, 200));
    TPanel* panel = AlignedPanel(form.get(), c.align, TRect(60, 10, 120, 70));
    panel->SetBounds(7, 9, 40, 30);
    EXPECT_EQ(panel->BoundsRect(), c.want);
    // One property at a time, as handlers set them.
    panel->Width = 40;
    panel->Height = 30;
    panel->Left = 3;
    panel->Top = 4;
    EXPECT_EQ(panel->BoundsRect(), c.want);
  }
}

TEST(Align, ARightAlignedPanelSizedByItsOwnResizeHandlerEndsAgainstTheRightEdge) {
  // The handler widens the panel to the window's width less the left
  // panel and the frame, and moves it next to the left panel; it runs
  // inside the window's realignment when the window's height changes.
  auto form = SizeableForm(648, 402);
  TPanel* left = AlignedPanel(form.get(), alLeft, TRect(0, 0, 131, 402));
  TPanel* right = AlignedPanel(form.get(), alRight, TRect(133, 0, 648, 402));
  ASSERT_EQ(right->BoundsRect(), TRect(133, 0, 648, 402));
  const int frame = form->Width - form->ClientWidth;
  int resizes = 0;
  right->OnResize = [&](TObject*) {
    ++resizes;
    right->Width = form->Width - left->Width - frame;
    right->Left = left->Width + 1;
  };
  for (const int clientHeight : {403, 402, 300}) {
    SCOPED_TRACE(clientHeight);
    form->ClientHeight = clientHeight;
    EXPECT_EQ(right->BoundsRect(), TRect(131, 0, 648, clientHeight));
    EXPECT_EQ(right->GetHandle()->geometry(), QRect(131, 0, 517, clientHeight));
  }
  EXPECT_GE(resizes, 3);
  EXPECT_EQ(left->BoundsRect(), TRect(0, 0, 131, 300));
}

}  // namespace
